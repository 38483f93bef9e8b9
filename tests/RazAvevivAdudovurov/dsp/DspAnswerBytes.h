#ifndef DSP_ANSWER_BYTES_H
#define DSP_ANSWER_BYTES_H

#include <string>
#include <vector>

#include "simulator/SimCodec.h"

// A stored FIR filter's answer as the metadata getters read it: frequency
// 900, gain -3, then the float, text and integer lists.
inline SimBytes StoredFir(const std::vector<float>& floats, const std::vector<std::string>& texts,
                          const std::vector<OcaInt32>& numbers)
{
    return SimCodec::Concat({SimCodec::F32(900.0f), SimCodec::F32(-3.0f), SimCodec::F32List(floats),
                             SimCodec::TextList(texts), SimCodec::I32List(numbers)});
}

#endif
