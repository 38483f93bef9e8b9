/*
 * Maps numeric filter-type codes 1 to 37 to display names and back, and tells whether a type is a
 * FIR filter, a crossover, and which crossover side it is. One constant table holds a row per
 * code. Compile-time checks keep it in code order, so a code finds its row by position, while a
 * name is found by walking the table. Unknown codes and names give an empty text, code 0 or false.
 * Two more helpers translate the IIR parametric names to and from the parametric EQ shapes.
 */
#include "RazAvevivAdudovurov/dsp/DspFilterTypes.h"

#include <cstddef>

#include "korvell/KorvellFilterTypes.h"

namespace
{
struct FilterTypeRow
{
    OcaInt32 code;
    const char* name;
    // True on the eight FIR rows, crossover or not; isFirFilter reads it.
    bool fir;
    // True for codes 10 to 37; the Butterworth rows of codes 7 to 9 are not crossovers.
    bool crossover;
};

// In code order: row i holds code i + 1.
constexpr FilterTypeRow gs_filterTypes[] = {
    {IIR_PEQ, "IIR PEQ", false, false},
    {IIR_ALL_PASS, "IIR All Pass", false, false},
    {IIR_HS, "IIR High Shelf", false, false},
    {IIR_LS, "IIR Low Shelf", false, false},
    {FIR_PEQ, "FIR PEQ", true, false},
    {FIR_RAISED_COSINE, "FIR Raised Cosine", true, false},
    {Butterworth_1st_Order, "Butterworth 1st Order", false, false},
    {Butterworth_2nd_Order, "Butterworth 2nd Order", false, false},
    {Butterworth_Higher_Order, "Butterworth Higher Order", false, false},
    {Butterworth_2nd_Order_Low_Pass_12dB, "Butterworth 2nd Order Low Pass 12dB", false, true},
    {Butterworth_2nd_Order_High_Pass_12dB, "Butterworth 2nd Order High Pass 12dB", false, true},
    {Butterworth_3rd_Order_Low_Pass_18dB, "Butterworth 3rd Order Low Pass 18dB", false, true},
    {Butterworth_3rd_Order_High_Pass_18dB, "Butterworth 3rd Order High Pass 18dB", false, true},
    {Butterworth_4th_Order_Low_Pass_24dB, "Butterworth 4th Order Low Pass 24dB", false, true},
    {Butterworth_4th_Order_High_Pass_24dB, "Butterworth 4th Order High Pass 24dB", false, true},
    {Butterworth_8th_Order_Low_Pass_48dB, "Butterworth 8th Order Low Pass 48dB", false, true},
    {Butterworth_8th_Order_High_Pass_48dB, "Butterworth 8th Order High Pass 48dB", false, true},
    {Linkwitz_Riley_2nd_Order_Low_Pass_12dB, "Linkwitz-Riley 2nd Order Low Pass 12dB", false, true},
    {Linkwitz_Riley_2nd_Order_High_Pass_12dB, "Linkwitz-Riley 2nd Order High Pass 12dB", false, true},
    {Linkwitz_Riley_4th_Order_Low_Pass_24dB, "Linkwitz-Riley 4th Order Low Pass 24dB", false, true},
    {Linkwitz_Riley_4th_Order_High_Pass_24dB, "Linkwitz-Riley 4th Order High Pass 24dB", false, true},
    {Linkwitz_Riley_8th_Order_Low_Pass_48dB, "Linkwitz-Riley 8th Order Low Pass 48dB", false, true},
    {Linkwitz_Riley_8th_Order_High_Pass_48dB, "Linkwitz-Riley 8th Order High Pass 48dB", false, true},
    {FIR_Low_Pass_24dB, "FIR Low Pass 24dB", true, true},
    {FIR_High_Pass_24dB, "FIR High Pass 24dB", true, true},
    {FIR_Low_Pass_48dB, "FIR Low Pass 48dB", true, true},
    {FIR_High_Pass_48dB, "FIR High Pass 48dB", true, true},
    {FIR_Low_Pass_Brickwall, "FIR Low Pass Brickwall", true, true},
    {FIR_High_Pass_Brickwall, "FIR High Pass Brickwall", true, true},
    {Bessel_2nd_Order_Low_Pass_12dB, "Bessel 2nd Order Low Pass 12dB", false, true},
    {Bessel_2nd_Order_High_Pass_12dB, "Bessel 2nd Order High Pass 12dB", false, true},
    {Bessel_3rd_Order_Low_Pass_18dB, "Bessel 3rd Order Low Pass 18dB", false, true},
    {Bessel_3rd_Order_High_Pass_18dB, "Bessel 3rd Order High Pass 18dB", false, true},
    {Bessel_4th_Order_Low_Pass_24dB, "Bessel 4th Order Low Pass 24dB", false, true},
    {Bessel_4th_Order_High_Pass_24dB, "Bessel 4th Order High Pass 24dB", false, true},
    {Bessel_8th_Order_Low_Pass_48dB, "Bessel 8th Order Low Pass 48dB", false, true},
    {Bessel_8th_Order_High_Pass_48dB, "Bessel 8th Order High Pass 48dB", false, true},
};

// Counted from the table itself, so the assertion below stops the build when rows are added or
// removed.
constexpr std::size_t FILTER_TYPE_COUNT = sizeof(gs_filterTypes) / sizeof(gs_filterTypes[0]);
static_assert(37 == FILTER_TYPE_COUNT, "codes 1 to 37");

// Evaluated at compile time: any row whose code is not its position plus one fails the assertion
// after it.
constexpr bool InCodeOrder()
{
    for (std::size_t i = 0; i < FILTER_TYPE_COUNT; ++i)
    {
        if (gs_filterTypes[i].code != static_cast<OcaInt32>(i + 1))
        {
            return false;
        }
    }
    return true;
}
static_assert(InCodeOrder(), "a code is found by its position");

// The row whose display name equals the text (validity flag included: a
// text repaired from invalid UTF-8 matches nothing), or null.
const FilterTypeRow* FindByName(const OcaString& fType)
{
    for (const FilterTypeRow& row : gs_filterTypes)
    {
        if (OcaString(row.name) == fType)
        {
            return &row;
        }
    }
    return nullptr;
}

// A direct index with no search: code 5 reads row 4, while 0, negatives and anything above 37 give
// null.
const FilterTypeRow* FindByCode(int fType)
{
    if ((fType < 1) || (fType > static_cast<int>(FILTER_TYPE_COUNT)))
    {
        return nullptr;
    }
    return &gs_filterTypes[fType - 1];
}

// The four IIR parametric names, equal to their rows' display names; only the shape translations
// use them.
const char* const ALL_PASS = "IIR All Pass";
const char* const HIGH_SHELF = "IIR High Shelf";
const char* const LOW_SHELF = "IIR Low Shelf";
const char* const PEAKING = "IIR PEQ";
} // namespace

// An unknown code, such as 0 or 38, gives an empty text.
OcaString getStrFilterType(int fType)
{
    const FilterTypeRow* row(FindByCode(fType));
    return (nullptr == row) ? OcaString() : OcaString(row->name);
}

// Matches the whole text exactly; an unknown name gives 0, a code no row holds.
int getIntFilterType(OcaString fType)
{
    const FilterTypeRow* row(FindByName(fType));
    return (nullptr == row) ? 0 : row->code;
}

OcaString getLPorHPFilterType(int fType)
{
    const FilterTypeRow* row(FindByCode(fType));
    if ((nullptr == row) || !row->crossover)
    {
        return OcaString();
    }
    // Among crossover rows each low pass has an even code and its high pass the next odd one: 10
    // gives LP, 11 gives HP, 24 gives LP. A non-crossover or unknown code returns empty text,
    // which IsLowPass in clearCOFilters takes as high pass.
    return (0 == (fType % 2)) ? OcaString("LP") : OcaString("HP");
}

// A name missing from the table counts as not FIR, so deleteFilter neutralises a parametric EQ for
// it.
bool isFirFilter(OcaString fType)
{
    const FilterTypeRow* row(FindByName(fType));
    return (nullptr != row) && row->fir;
}

// Also false for unknown names; deleteFilter refuses an output-channel delete only when this is
// true.
bool isCrossOverFilter(OcaString fType)
{
    const FilterTypeRow* row(FindByName(fType));
    return (nullptr != row) && row->crossover;
}

OcaParametricEQShape GetParametricShape(const OcaString& fType)
{
    if (OcaString(ALL_PASS) == fType)
    {
        return OCAPARAMETRICEQSHAPE_ALLPASS;
    }
    if (OcaString(HIGH_SHELF) == fType)
    {
        return OCAPARAMETRICEQSHAPE_HIGHSHELV;
    }
    if (OcaString(LOW_SHELF) == fType)
    {
        return OCAPARAMETRICEQSHAPE_LOWSHELV;
    }
    // Every other text, "IIR PEQ", an unknown name or an empty one, ends here as band pass.
    return OCAPARAMETRICEQSHAPE_BANDPASS;
}

// Reverses GetParametricShape for its four shapes; band pass gives back "IIR PEQ".
OcaString GetParametricFilterType(OcaParametricEQShape shape)
{
    switch (shape)
    {
    case OCAPARAMETRICEQSHAPE_ALLPASS:
        return OcaString(ALL_PASS);
    case OCAPARAMETRICEQSHAPE_HIGHSHELV:
        return OcaString(HIGH_SHELF);
    case OCAPARAMETRICEQSHAPE_LOWSHELV:
        return OcaString(LOW_SHELF);
    case OCAPARAMETRICEQSHAPE_BANDPASS:
        return OcaString(PEAKING);
    // Any other shape yields empty text, which getIntFilterType would turn into 0.
    default:
        return OcaString();
    }
}
