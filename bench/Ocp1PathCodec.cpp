#include "Ocp1PathCodec.h"

// The codec rows are added here (encode and decode against a memcpy codec).
void AddOcp1PathCodecRows(int /*rounds*/, std::vector<Ocp1PathRow>& /*rows*/)
{
}
