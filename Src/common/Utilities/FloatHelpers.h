#ifndef FLOATHELPERS_H
#define FLOATHELPERS_H

// Equality of floating-point values within an absolute tolerance. Two NaNs
// count as equal, and so do two infinities whatever their signs. Each returns
// -1 (all bits set) when the values count as equal and 0 otherwise.
int CompareFloats(float firstValue, float secondValue, float delta);
int CompareDoubles(double firstValue, double secondValue, double delta);

#endif // FLOATHELPERS_H
