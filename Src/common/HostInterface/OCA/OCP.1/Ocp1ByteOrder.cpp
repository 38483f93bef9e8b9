#include "common/HostInterface/OCA/OCP.1/Ocp1ByteOrder.h"

#include "common/Utilities/OcaAssert.h"

// On x86-64 each loop is built for AVX2, for SSSE3 (which reverses the bytes
// of 16 at a time) and for the base instruction set, and the first the
// processor supports is chosen when the program is loaded. Not under
// ThreadSanitizer: the resolver that chooses runs while the program is being
// loaded, before ThreadSanitizer's runtime is ready, and crashes there.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define OCP1_RUN_CLONES __attribute__((target_clones("avx2", "ssse3", "default")))
#else
#define OCP1_RUN_CLONES
#endif

// The loop is inlined into each run function, so that every clone gets its
// own copy built for its instruction set.
#if defined(__GNUC__)
#define OCP1_INLINE_INTO_CLONES __attribute__((always_inline)) inline
#else
#define OCP1_INLINE_INTO_CLONES inline
#endif

namespace
{
    // One value per step with no call inside, so that the compiler turns
    // the loop into vector instructions where the host is little-endian;
    // unrolled, so that a run of a kilobyte spends its steps on the bytes
    // rather than on the loop.
    template <typename T>
    OCP1_INLINE_INTO_CLONES void SwapRun(const void* from, void* to, std::size_t count)
    {
        if (0 == count)
        {
            return;
        }
        OCA_ASSERT(nullptr != from);
        OCA_ASSERT(nullptr != to);
        const std::uint8_t* source(static_cast<const std::uint8_t*>(from));
        std::uint8_t* destination(static_cast<std::uint8_t*>(to));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC unroll 4
#endif
        for (std::size_t i = 0; i < count; ++i)
        {
            T value;
            std::memcpy(&value, source + (i * sizeof(value)), sizeof(value));
            value = Ocp1SwapToBigEndian(value);
            std::memcpy(destination + (i * sizeof(value)), &value, sizeof(value));
        }
    }
}

OCP1_RUN_CLONES void ConvertRun16BetweenHostAndNetworkOrder(const void* source, void* destination, std::size_t count)
{
    SwapRun<std::uint16_t>(source, destination, count);
}

OCP1_RUN_CLONES void ConvertRun32BetweenHostAndNetworkOrder(const void* source, void* destination, std::size_t count)
{
    SwapRun<std::uint32_t>(source, destination, count);
}

OCP1_RUN_CLONES void ConvertRun64BetweenHostAndNetworkOrder(const void* source, void* destination, std::size_t count)
{
    SwapRun<std::uint64_t>(source, destination, count);
}
