/*
 * Both public comparisons forward to one template, so float and double follow the same NaN,
 * infinity and tolerance rules.
 */
#include "common/Utilities/FloatHelpers.h"

#include <cmath>

namespace
{
    template <typename T>
    int CompareWithin(T firstValue, T secondValue, T delta)
    {
        bool equal;
        if (std::isnan(firstValue) && std::isnan(secondValue))
        {
            equal = true;
        }
        else if (std::isinf(firstValue) && std::isinf(secondValue))
        {
            equal = true;
        }
        else
        {
            // A NaN or infinite difference never lies within the tolerance.
            equal = delta > std::fabs(firstValue - secondValue);
        }
        // The tolerance is strict: with delta 0.01, the values 1.0 and 1.005 differ by 0.005 <
        // 0.01 and give -1, but a difference of exactly delta gives 0.
        return equal ? -1 : 0;
    }
}

int CompareFloats(float firstValue, float secondValue, float delta)
{
    return CompareWithin(firstValue, secondValue, delta);
}

int CompareDoubles(double firstValue, double secondValue, double delta)
{
    return CompareWithin(firstValue, secondValue, delta);
}
