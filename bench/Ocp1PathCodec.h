#ifndef BENCH_OCP1PATHCODEC_H
#define BENCH_OCP1PATHCODEC_H

#include <string>
#include <vector>

// One line of the OCP.1 path benchmark: our figure and the raw limit it is
// measured against in the same run, as medians over the rounds.
struct Ocp1PathRow
{
    std::string name;
    double ours = 0.0;
    double limit = 0.0;
    // The median over the rounds of ours / limit of each round.
    double ratio = 0.0;
    std::string unit;
    // What the ratio should stay below; 0: no target.
    double target = 0.0;
    // Whether the row's target is the one judged; a row that only compares
    // with its target says so instead of ok or MISSED.
    bool judged = true;
};

// Hook for the codec rows (our encoder and decoder against the minimal
// owning memcpy codec of the same bytes, and beside it the older references):
// appends its rows, measured over the given rounds, to the run's table.
// Implemented in Ocp1PathCodec.cpp.
void AddOcp1PathCodecRows(int rounds, std::vector<Ocp1PathRow>& rows);
// Runs one codec's encode and decode (kind "blob" or "floats" for ours,
// "minimal" for the minimal owning memcpy codec of the blob's bytes) the
// given number of times and nothing else, untimed: run under callgrind with
// two counts, the difference of the totals over the difference of the counts
// is its instructions per command. False for an unknown kind or a decode
// that failed.
bool RunOcp1PathCodecLoop(const char* kind, int iterations);
// What the codec rows measure against, in words, for under the table.
const char* Ocp1PathCodecReference();

#endif
