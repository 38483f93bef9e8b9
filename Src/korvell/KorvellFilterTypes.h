/*
 * Integer codes for the filter kinds that a filter record's filterType field can hold. Records
 * carry and compare them as plain OcaInt32, so each number is exactly what travels between the
 * application and the device. Codes 1 to 9 name a shape with no pass direction; codes 10 to 37
 * name a family, an order and a slope together with the direction.
 */
#ifndef KORVELLFILTERTYPES_H
#define KORVELLFILTERTYPES_H

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"

// The kind of a filter as it travels in the filterType field of a filter
// record. 0 is no known kind, the value of a new record. From 10 to 37 the
// codes come in pairs: even codes low-pass, odd codes high-pass.
constexpr OcaInt32 IIR_PEQ = 1;
constexpr OcaInt32 IIR_ALL_PASS = 2;
constexpr OcaInt32 IIR_HS = 3;
constexpr OcaInt32 IIR_LS = 4;
constexpr OcaInt32 FIR_PEQ = 5;
constexpr OcaInt32 FIR_RAISED_COSINE = 6;
// Butterworth codes 7 to 9 give only an order class; the Butterworth codes that carry a direction
// start at 10.
constexpr OcaInt32 Butterworth_1st_Order = 7;
constexpr OcaInt32 Butterworth_2nd_Order = 8;
constexpr OcaInt32 Butterworth_Higher_Order = 9;
constexpr OcaInt32 Butterworth_2nd_Order_Low_Pass_12dB = 10;
constexpr OcaInt32 Butterworth_2nd_Order_High_Pass_12dB = 11;
constexpr OcaInt32 Butterworth_3rd_Order_Low_Pass_18dB = 12;
constexpr OcaInt32 Butterworth_3rd_Order_High_Pass_18dB = 13;
constexpr OcaInt32 Butterworth_4th_Order_Low_Pass_24dB = 14;
constexpr OcaInt32 Butterworth_4th_Order_High_Pass_24dB = 15;
constexpr OcaInt32 Butterworth_8th_Order_Low_Pass_48dB = 16;
constexpr OcaInt32 Butterworth_8th_Order_High_Pass_48dB = 17;
constexpr OcaInt32 Linkwitz_Riley_2nd_Order_Low_Pass_12dB = 18;
constexpr OcaInt32 Linkwitz_Riley_2nd_Order_High_Pass_12dB = 19;
constexpr OcaInt32 Linkwitz_Riley_4th_Order_Low_Pass_24dB = 20;
constexpr OcaInt32 Linkwitz_Riley_4th_Order_High_Pass_24dB = 21;
constexpr OcaInt32 Linkwitz_Riley_8th_Order_Low_Pass_48dB = 22;
constexpr OcaInt32 Linkwitz_Riley_8th_Order_High_Pass_48dB = 23;
// The FIR pairs 24 to 29 keep the even-low, odd-high rule, and Brickwall is a pair with no slope
// figure.
constexpr OcaInt32 FIR_Low_Pass_24dB = 24;
constexpr OcaInt32 FIR_High_Pass_24dB = 25;
constexpr OcaInt32 FIR_Low_Pass_48dB = 26;
constexpr OcaInt32 FIR_High_Pass_48dB = 27;
constexpr OcaInt32 FIR_Low_Pass_Brickwall = 28;
constexpr OcaInt32 FIR_High_Pass_Brickwall = 29;
// The Bessel orders mirror the Butterworth pairs 10 to 17 shifted by 20: the 12 dB low-pass is 10
// there and 30 here, and the 48 dB high-pass is 17 there and 37 here.
constexpr OcaInt32 Bessel_2nd_Order_Low_Pass_12dB = 30;
constexpr OcaInt32 Bessel_2nd_Order_High_Pass_12dB = 31;
constexpr OcaInt32 Bessel_3rd_Order_Low_Pass_18dB = 32;
constexpr OcaInt32 Bessel_3rd_Order_High_Pass_18dB = 33;
constexpr OcaInt32 Bessel_4th_Order_Low_Pass_24dB = 34;
constexpr OcaInt32 Bessel_4th_Order_High_Pass_24dB = 35;
constexpr OcaInt32 Bessel_8th_Order_Low_Pass_48dB = 36;
constexpr OcaInt32 Bessel_8th_Order_High_Pass_48dB = 37;

#endif // KORVELLFILTERTYPES_H
