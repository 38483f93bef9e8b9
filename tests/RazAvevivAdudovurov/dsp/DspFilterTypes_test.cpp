/*
 * Checks the filter-type conversions against FILTER_TYPES: code to name, name to code, the FIR and
 * crossover classes, and the low- or high-pass text. Also checks the mapping between type names
 * and parametric EQ shapes in both directions. Names match only as exact, whole, valid texts;
 * anything else gives code 0, false, an empty text or the band-pass shape.
 */
#include <gtest/gtest.h>

#include <string>

#include "FilterTypeTable.h"
#include "RazAvevivAdudovurov/dsp/DspFilterTypes.h"

TEST(DspFilterTypes, EveryCodeHasItsNameItsClassesAndComesBack)
{
    // Each row must round-trip both ways, so no two rows may share a name or a code.
    for (const FilterTypeCase& c : FILTER_TYPES)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(OcaString(c.name), getStrFilterType(c.code));
        EXPECT_EQ(c.code, getIntFilterType(OcaString(c.name)));
        EXPECT_EQ(c.code, getIntFilterType(getStrFilterType(c.code)));
        EXPECT_EQ(c.fir, isFirFilter(OcaString(c.name)));
        EXPECT_EQ(c.crossover, isCrossOverFilter(OcaString(c.name)));
        EXPECT_EQ(OcaString(c.lpHp), getLPorHPFilterType(c.code));
    }
}

TEST(DspFilterTypes, CodesOutsideTheTableGiveTheEmptyValidText)
{
    // The lowest int is written as -2147483647 - 1 because 2147483648 on its own is not an int
    // literal.
    for (int code : {0, 38, -1, 99, -2147483647 - 1, 2147483647})
    {
        SCOPED_TRACE(code);
        const OcaString name(getStrFilterType(code));
        EXPECT_EQ(OcaString(), name);
        // An unknown code yields a valid empty OcaString, not an invalid one.
        EXPECT_TRUE(name.IsValid());
        EXPECT_EQ(OcaString(), getLPorHPFilterType(code));
    }
}

TEST(DspFilterTypes, NamesMatchOnlyAsWholeExactValidTexts)
{
    const std::string bessel("Bessel 3rd Order High Pass 18dB");
    EXPECT_EQ(33, getIntFilterType(OcaString(bessel)));
    // Each text differs from a table name by case, a space at either end, a cut, a trailing
    // newline, or being empty or a bare family word.
    const char* const strangers[] = {
        "bessel 3rd order high pass 18db", " Bessel 3rd Order High Pass 18dB", "Bessel 3rd Order High Pass 18dB ",
        "", "Bessel 3rd Order High Pass", "IIR", "FIR Low Pass Brickwall\n",
    };
    for (const char* name : strangers)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(0, getIntFilterType(OcaString(name)));
        EXPECT_FALSE(isFirFilter(OcaString(name)));
        EXPECT_FALSE(isCrossOverFilter(OcaString(name)));
    }
    // A prefix of a longer name is a type of its own.
    EXPECT_EQ(8, getIntFilterType(OcaString("Butterworth 2nd Order")));

    // Bytes that are not UTF-8 make an invalid text, which matches nothing.
    const OcaString invalid(std::string("FIR PEQ\xFF"));
    ASSERT_FALSE(invalid.IsValid());
    EXPECT_EQ(0, getIntFilterType(invalid));
    EXPECT_FALSE(isFirFilter(invalid));
    EXPECT_FALSE(isCrossOverFilter(invalid));
}

TEST(DspFilterTypes, ParametricShapesTravelAsBandPassForThePeakingFilter)
{
    struct Case
    {
        const char* name;
        OcaParametricEQShape sent;
    };
    // Only the three IIR names for all-pass and the two shelves get their own shape. Every other
    // text, including FIR PEQ, an unknown name and a lowercase match, is sent as band-pass.
    const Case created[] = {
        {"IIR All Pass", OCAPARAMETRICEQSHAPE_ALLPASS},
        {"IIR High Shelf", OCAPARAMETRICEQSHAPE_HIGHSHELV},
        {"IIR Low Shelf", OCAPARAMETRICEQSHAPE_LOWSHELV},
        {"IIR PEQ", OCAPARAMETRICEQSHAPE_BANDPASS},
        {"FIR PEQ", OCAPARAMETRICEQSHAPE_BANDPASS},
        {"not a filter", OCAPARAMETRICEQSHAPE_BANDPASS},
        {"iir all pass", OCAPARAMETRICEQSHAPE_BANDPASS},
        {"", OCAPARAMETRICEQSHAPE_BANDPASS},
    };
    for (const Case& c : created)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.sent, GetParametricShape(OcaString(c.name)));
    }

    struct ReadCase
    {
        OcaParametricEQShape shape;
        const char* name;
    };
    // Reading back is narrower: band-pass returns "IIR PEQ", so FIR PEQ does not survive the round
    // trip. Every other shape, PEQ included, and the cast value 200 give an empty text.
    const ReadCase readBack[] = {
        {OCAPARAMETRICEQSHAPE_ALLPASS, "IIR All Pass"},
        {OCAPARAMETRICEQSHAPE_HIGHSHELV, "IIR High Shelf"},
        {OCAPARAMETRICEQSHAPE_LOWSHELV, "IIR Low Shelf"},
        {OCAPARAMETRICEQSHAPE_BANDPASS, "IIR PEQ"},
        {OCAPARAMETRICEQSHAPE_PEQ, ""},
        {OCAPARAMETRICEQSHAPE_NONE, ""},
        {OCAPARAMETRICEQSHAPE_LOWPASS, ""},
        {OCAPARAMETRICEQSHAPE_NOTCH, ""},
        {static_cast<OcaParametricEQShape>(200), ""},
    };
    for (const ReadCase& c : readBack)
    {
        SCOPED_TRACE(static_cast<int>(c.shape));
        EXPECT_EQ(OcaString(c.name), GetParametricFilterType(c.shape));
    }
}
