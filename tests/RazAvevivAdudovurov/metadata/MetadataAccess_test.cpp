// The metadata frames take an operation's inputs only in exactly their
// declared types: a converted argument would still compile in a plain call
// and change the bytes sent (a 2-byte box index, a 4-byte host flag).
#include <utility>

#include "RazAvevivAdudovurov/metadata/MetadataAccess.h"

namespace
{
// Short alias for the proxy whose operations the asserts below name.
typedef KorvellMetadataProxy Meta;

// Chosen for the argument 0 because int beats the ellipsis, but it exists only when
// SetMetadata<Operation> accepts two null pointers followed by exactly one const In& per input.
// Any mismatch in type, count or order removes it by substitution failure, and the call falls to
// the overload returning false.
template <auto& Operation, class... In>
constexpr auto SetterTakes(int)
    -> decltype(SetMetadata<Operation>(nullptr, nullptr, std::declval<const In&>()...), true)
{
    return true;
}

// Fallback for any input list the setter rejects, so the static_asserts see false instead of a
// compile error.
template <auto& Operation, class... In>
constexpr bool SetterTakes(...)
{
    return false;
}

// Same detection for getters; Host is the type of the output pointer, which sits between the two
// null pointers and the inputs.
template <auto& Operation, class Host, class... In>
constexpr auto GetterTakes(int)
    -> decltype(GetMetadataValue<Operation>(nullptr, nullptr, std::declval<Host*>(), std::declval<const In&>()...),
                true)
{
    return true;
}

template <auto& Operation, class Host, class... In>
constexpr bool GetterTakes(...)
{
    return false;
}

// The accepted form comes first, and each assert after it changes one thing, so a false result
// points to that one change.
static_assert(SetterTakes<Meta::SetBoxIdx, OcaInt32>(0), "the box index as declared");
// OcaUint16 converts implicitly to OcaInt32, so only an exact-type constraint on SetMetadata
// rejects this call.
static_assert(!SetterTakes<Meta::SetBoxIdx, OcaUint16>(0), "a 2-byte box index");
static_assert(!SetterTakes<Meta::SetBoxIdx>(0), "a missing input");
static_assert(!SetterTakes<Meta::SetBoxIdx, OcaInt32, OcaInt32>(0), "an extra input");
static_assert(SetterTakes<Meta::SetYArrayBoolData, OcaString, OcaBoolean>(0), "a flag as declared");
// An int converts to OcaBoolean, yet it must not be accepted unconverted.
static_assert(!SetterTakes<Meta::SetYArrayBoolData, OcaString, int>(0), "the host's flag unconverted");
static_assert(!SetterTakes<Meta::SetYArrayBoolData, OcaBoolean, OcaString>(0), "inputs out of order");
static_assert(!SetterTakes<Meta::SetPresetVersion, const char*>(0), "the host's text unconverted");
static_assert(SetterTakes<Meta::SetSubRefLocData, Meta::FloatList>(0), "a float list as declared");
// A list of doubles must not be taken for the float list, even though its items convert.
static_assert(!SetterTakes<Meta::SetSubRefLocData, OcaList<double>>(0), "a list of other items");
static_assert(GetterTakes<Meta::GetSubBoxIntData, int, OcaInt32, OcaString>(0), "a box getter as declared");
// The getter's box index is held to the same exact type as the setter's.
static_assert(!GetterTakes<Meta::GetSubBoxIntData, int, OcaUint16, OcaString>(0), "a getter's 2-byte box index");
} // namespace
