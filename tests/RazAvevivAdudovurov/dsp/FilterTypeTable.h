/*
 * Lists every filter type the host knows, with contiguous codes from 1 to 37. Each entry gives the
 * display name, whether the filter is FIR, whether it is a crossover, and a low or high pass tag.
 * Codes 1 to 9 are the non-crossover types. From code 10 on, every entry is a crossover, with "LP"
 * on even codes and "HP" on odd codes. FIR types sit at codes 5, 6 and 24 to 29.
 */
#ifndef TESTS_RAZAVEVIVADUDOVUROV_FILTERTYPETABLE_H
#define TESTS_RAZAVEVIVADUDOVUROV_FILTERTYPETABLE_H

// The filter types as the host sees them: code, display name, FIR,
// crossover, and "LP" or "HP".
struct FilterTypeCase
{
    // The host's numeric code for the type; the table keeps codes unique and in ascending order.
    int code;
    // Display text as the host shows it, a string literal with static storage.
    const char* name;
    // True only for codes 5, 6 and 24 to 29; every other type is IIR.
    bool fir;
    // True for every code from 10 to 37; crossovers are exactly the entries that carry an LP or HP
    // tag.
    bool crossover;
    // Empty for the non-crossover types; otherwise "LP" or "HP", matching the pass direction in
    // the name.
    const char* lpHp;
};

// The whole table as the host sees it.
inline const FilterTypeCase FILTER_TYPES[] = {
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

#endif
