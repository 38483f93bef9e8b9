/*
 * Checks the filter-type lookups against a fixed table of 37 codes: each code must give its exact
 * name and come back from it, and report its FIR class, its crossover class and its low- or
 * high-pass side. The tested codes outside the table, and any name that is not an exact valid
 * match, give the empty text, code 0 or false. The last test pins how filter names map to
 * parametric EQ shapes in both directions, including what unknown names and unmatched shapes
 * become.
 */
#include <gtest/gtest.h>

#include <string>

#include "RazAvevivAdudovurov/DspFilterTypes.h"

namespace
{
// One expected row: the code, its exact name, whether that name counts as FIR and as a crossover,
// and "LP", "HP" or the empty text for types that are neither.
struct FilterTypeCase
{
    int code;
    const char* name;
    bool fir;
    bool crossover;
    const char* lpHp;
};

// The whole table as the host sees it.
const FilterTypeCase FILTER_TYPES[] = {
    {1, "IIR PEQ", false, false, ""},
    {2, "IIR All Pass", false, false, ""},
    {3, "IIR High Shelf", false, false, ""},
    {4, "IIR Low Shelf", false, false, ""},
    {5, "FIR PEQ", true, false, ""},
    {6, "FIR Raised Cosine", true, false, ""},
    {7, "Butterworth 1st Order", false, false, ""},
    {8, "Butterworth 2nd Order", false, false, ""},
    {9, "Butterworth Higher Order", false, false, ""},
    {10, "Butterworth 2nd Order Low Pass 12dB", false, true, "LP"},
    {11, "Butterworth 2nd Order High Pass 12dB", false, true, "HP"},
    {12, "Butterworth 3rd Order Low Pass 18dB", false, true, "LP"},
    {13, "Butterworth 3rd Order High Pass 18dB", false, true, "HP"},
    {14, "Butterworth 4th Order Low Pass 24dB", false, true, "LP"},
    {15, "Butterworth 4th Order High Pass 24dB", false, true, "HP"},
    {16, "Butterworth 8th Order Low Pass 48dB", false, true, "LP"},
    {17, "Butterworth 8th Order High Pass 48dB", false, true, "HP"},
    {18, "Linkwitz-Riley 2nd Order Low Pass 12dB", false, true, "LP"},
    {19, "Linkwitz-Riley 2nd Order High Pass 12dB", false, true, "HP"},
    {20, "Linkwitz-Riley 4th Order Low Pass 24dB", false, true, "LP"},
    {21, "Linkwitz-Riley 4th Order High Pass 24dB", false, true, "HP"},
    {22, "Linkwitz-Riley 8th Order Low Pass 48dB", false, true, "LP"},
    {23, "Linkwitz-Riley 8th Order High Pass 48dB", false, true, "HP"},
    {24, "FIR Low Pass 24dB", true, true, "LP"},
    {25, "FIR High Pass 24dB", true, true, "HP"},
    {26, "FIR Low Pass 48dB", true, true, "LP"},
    {27, "FIR High Pass 48dB", true, true, "HP"},
    {28, "FIR Low Pass Brickwall", true, true, "LP"},
    {29, "FIR High Pass Brickwall", true, true, "HP"},
    {30, "Bessel 2nd Order Low Pass 12dB", false, true, "LP"},
    {31, "Bessel 2nd Order High Pass 12dB", false, true, "HP"},
    {32, "Bessel 3rd Order Low Pass 18dB", false, true, "LP"},
    {33, "Bessel 3rd Order High Pass 18dB", false, true, "HP"},
    {34, "Bessel 4th Order Low Pass 24dB", false, true, "LP"},
    {35, "Bessel 4th Order High Pass 24dB", false, true, "HP"},
    {36, "Bessel 8th Order Low Pass 48dB", false, true, "LP"},
    {37, "Bessel 8th Order High Pass 48dB", false, true, "HP"},
};
} // namespace

TEST(DspFilterTypes, EveryCodeHasItsNameItsClassesAndComesBack)
{
    for (const FilterTypeCase& c : FILTER_TYPES)
    {
        SCOPED_TRACE(c.code);
        // Each check runs on every row, and SCOPED_TRACE tags any failure with the row's code, so
        // a bad row is reported without stopping the loop.
        EXPECT_EQ(OcaString(c.name), getStrFilterType(c.code));
        EXPECT_EQ(c.code, getIntFilterType(OcaString(c.name)));
        // Chains both lookups, so a name that comes from the code but leads back to a different
        // code fails, even if each direction alone matched the table.
        EXPECT_EQ(c.code, getIntFilterType(getStrFilterType(c.code)));
        // The class checks take the name rather than the code, so they are tried on the same text
        // the host would send.
        EXPECT_EQ(c.fir, isFirFilter(OcaString(c.name)));
        EXPECT_EQ(c.crossover, isCrossOverFilter(OcaString(c.name)));
        EXPECT_EQ(OcaString(c.lpHp), getLPorHPFilterType(c.code));
    }
}

TEST(DspFilterTypes, CodesOutsideTheTableGiveTheEmptyValidText)
{
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int before it is negated.
    for (int code : {0, 38, -1, 99, -2147483647 - 1, 2147483647})
    {
        SCOPED_TRACE(code);
        const OcaString name(getStrFilterType(code));
        EXPECT_EQ(OcaString(), name);
        // Equality with the default text does not show validity, so validity is checked as a
        // separate condition.
        EXPECT_TRUE(name.IsValid());
        EXPECT_EQ(OcaString(), getLPorHPFilterType(code));
    }
}

TEST(DspFilterTypes, NamesMatchOnlyAsWholeExactValidTexts)
{
    const std::string bessel("Bessel 3rd Order High Pass 18dB");
    EXPECT_EQ(33, getIntFilterType(OcaString(bessel)));
    // Each stranger differs from a real name by case, a leading or trailing space, a trailing
    // newline, being cut short or being empty; none may match, and none may count as FIR or
    // crossover.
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

    // Bytes that are not UTF-8 make an invalid text, which matches nothing,
    // not even where the repaired bytes would.
    const OcaString invalid(std::string("FIR PEQ\xFF"));
    // If the text were still valid, the three checks below would not exercise invalid input, so
    // the test stops here instead.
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
    // Names sent when a filter is created: only the three exact all-pass and shelf names map to
    // their own shapes; IIR PEQ, FIR PEQ, and any unknown, miscased or empty name all go as
    // band-pass.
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
    // Reading back, band-pass is named "IIR PEQ", so a filter sent as "FIR PEQ" comes back under
    // that name. PEQ, NONE, LOWPASS, NOTCH and the out-of-range value 200 all give the empty name.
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
