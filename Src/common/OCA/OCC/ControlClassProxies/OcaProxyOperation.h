#ifndef OCAPROXYOPERATION_H
#define OCAPROXYOPERATION_H

#include <limits>
#include <tuple>
#include <type_traits>

#include "common/OCA/OCC/ControlClasses/OcaDeclaration.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"
#include "common/OCA/OCF/OcaMessageParameters.h"

// One proxy operation is one declaration: the class that defines the method,
// the method index, the argument types and the result types, all taken from
// the method's declaration (OcaDeclaration.h). The command path behind every
// operation (OcaRootProxy::SendCommandWithResponse) is written once; these
// templates only turn a call into its tuples.
//
//   class OcaGainProxy : public OcaActuatorProxy
//   {
//   public:
//       typedef OcaGainDeclaration Declaration;
//       static constexpr OcaProxyOperation<Declaration::SetGain> SetGain{};
//   };
//   OcaStatus status(OcaGainProxy::SetGain(sessionID, targetONo, 3.5f));
//
// The operation is a constant function object, so it is called like a static
// member function and is inherited by every derived proxy.
// - OcaProxyMethod<Class, index, OcaProxyInputs<In...>, OcaProxyResults<Out...>>:
//   (session, target object, In... by value or const reference, Out&...)
//   -> OcaStatus; the results are copied to the Out& references only when
//   the status is 0.
// - OcaProxyFixedTargetMethod<Class, index, Inputs, Results>: the same
//   without the object-number argument; the target is Class::OBJECT_NUMBER
//   (the singleton managers).
// - OcaProxyRangeGetter<Class, index, Value, Defaults, Bound = Value>: no arguments,
//   (session, target, Value&, Bound& minimum, Bound& maximum) -> OcaStatus.
//   The device may answer the value alone, in which case the bounds take
//   Defaults (OcaProxyRangeFromZero or OcaProxyRangeUnbounded); any failure,
//   including an answer of 0 or 2 results, sets all three outputs to their
//   type's default value.
// - OcaProxyOneWayMethod<Class, index, Inputs>: (session, target, In...)
//   -> bool; a command without response (OcaRootProxy::SendCommand).
//
// The definition level of the method ID is the field count of
// Class::CLASS_ID, taken on every call. Include the header of the proxy the
// new one derives from (at least OcaRootProxy.h), which brings this one.
// An operation with a rule of its own (results the device may leave out)
// calls OcaRootProxy::SendCommandWithResponse with allowOptional itself.

template <class... Types>
struct OcaProxyInputs
{
};

template <class... Types>
struct OcaProxyResults
{
};

// Numbers, booleans and enumerations travel by value, everything else by
// constant reference.
template <class Type>
using OcaProxyArgument = typename std::conditional<std::is_scalar<Type>::value, Type, const Type&>::type;

// The parameter tuple of a list of types; the empty list is NullTuple.
template <class... Types>
struct OcaProxyTuple
{
    typedef std::tuple<Types...> Type;
};

template <>
struct OcaProxyTuple<>
{
    typedef NullTuple Type;
};

class OcaRootProxy;

namespace OcaProxyDetail
{
// Names the root proxy through a template argument, so that the lookup of
// its command path waits until an operation is used: the root proxy
// declares operations of its own before it is complete.
template <class Any>
struct CommandPath
{
    typedef OcaRootProxy Type;
};

template <class DefiningClass, OcaUint16 methodIndex>
OcaMethodID MakeMethodID()
{
    return OcaMethodID(DefiningClass::CLASS_ID.GetFieldCount(), methodIndex);
}

// Logs "The application has returned %u parameters, it must return either 1 or 3."
void LogRangeResultCount(OcaUint8 count);

// The largest value of a type: infinity where the type has one.
template <class Type>
Type Top()
{
    return std::numeric_limits<Type>::has_infinity ? std::numeric_limits<Type>::infinity()
                                                   : std::numeric_limits<Type>::max();
}
} // namespace OcaProxyDetail

// Range defaults when the device sends the value alone: 0 to the top of the
// type (plus infinity, 65535 for an OcaUint16).
struct OcaProxyRangeFromZero
{
    template <class Bound>
    static Bound Minimum()
    {
        return Bound(0);
    }
    template <class Bound>
    static Bound Maximum()
    {
        return OcaProxyDetail::Top<Bound>();
    }
};

// Range defaults when the device sends the value alone: minus to plus
// infinity.
struct OcaProxyRangeUnbounded
{
    template <class Bound>
    static Bound Minimum()
    {
        return -OcaProxyDetail::Top<Bound>();
    }
    template <class Bound>
    static Bound Maximum()
    {
        return OcaProxyDetail::Top<Bound>();
    }
};

template <class DefiningClass, OcaUint16 methodIndex, class Inputs = OcaProxyInputs<>,
          class Results = OcaProxyResults<>>
class OcaProxyMethod;

template <class DefiningClass, OcaUint16 methodIndex, class... In, class... Out>
class OcaProxyMethod<DefiningClass, methodIndex, OcaProxyInputs<In...>, OcaProxyResults<Out...>>
{
public:
    // The declared inputs, and the results as the values a call fills.
    typedef OcaProxyInputs<In...> Inputs;
    typedef std::tuple<Out...> ResultValues;

    static OcaMethodID GetMethodID() { return OcaProxyDetail::MakeMethodID<DefiningClass, methodIndex>(); }

    OcaStatus operator()(OcaSessionID sessionID, OcaONo targetONo, OcaProxyArgument<In>... inputs,
                         Out&... results) const
    {
        return Call(sessionID, targetONo, inputs..., results...);
    }

    static OcaStatus Call(OcaSessionID sessionID, OcaONo targetONo, OcaProxyArgument<In>... inputs, Out&... results)
    {
        const typename OcaProxyTuple<const In&...>::Type parmsIn{inputs...};
        typename OcaProxyTuple<Out...>::Type parmsOut{};
        const OcaStatus status(OcaProxyDetail::CommandPath<DefiningClass>::Type::SendCommandWithResponse(
            sessionID, targetONo, GetMethodID(), parmsIn, parmsOut));
        if constexpr (sizeof...(Out) > 0)
        {
            if (OCASTATUS_OK == status)
            {
                std::tie(results...) = parmsOut;
            }
        }
        return status;
    }
};

template <class DefiningClass, OcaUint16 methodIndex, class Inputs = OcaProxyInputs<>,
          class Results = OcaProxyResults<>>
class OcaProxyFixedTargetMethod;

template <class DefiningClass, OcaUint16 methodIndex, class... In, class... Out>
class OcaProxyFixedTargetMethod<DefiningClass, methodIndex, OcaProxyInputs<In...>, OcaProxyResults<Out...>>
{
public:
    typedef OcaProxyMethod<DefiningClass, methodIndex, OcaProxyInputs<In...>, OcaProxyResults<Out...>> Method;

    static OcaMethodID GetMethodID() { return Method::GetMethodID(); }
    static OcaONo GetTargetONo() { return DefiningClass::OBJECT_NUMBER; }

    OcaStatus operator()(OcaSessionID sessionID, OcaProxyArgument<In>... inputs, Out&... results) const
    {
        return Method::Call(sessionID, GetTargetONo(), inputs..., results...);
    }
};

template <class DefiningClass, OcaUint16 methodIndex, class Value, class Defaults, class Bound = Value>
class OcaProxyRangeGetter
{
public:
    static OcaMethodID GetMethodID() { return OcaProxyDetail::MakeMethodID<DefiningClass, methodIndex>(); }

    OcaStatus operator()(OcaSessionID sessionID, OcaONo targetONo, Value& value, Bound& minimum,
                         Bound& maximum) const
    {
        const NullTuple parmsIn;
        std::tuple<Value, Bound, Bound> parmsOut{};
        OcaUint8 count(0);
        OcaStatus status(OcaProxyDetail::CommandPath<DefiningClass>::Type::SendCommandWithResponse(
            sessionID, targetONo, GetMethodID(), parmsIn, parmsOut, true, count));
        if (OCASTATUS_OK == status)
        {
            value = std::get<0>(parmsOut);
            if (1 == count)
            {
                minimum = Defaults::template Minimum<Bound>();
                maximum = Defaults::template Maximum<Bound>();
            }
            else if (3 == count)
            {
                minimum = std::get<1>(parmsOut);
                maximum = std::get<2>(parmsOut);
            }
            else
            {
                OcaProxyDetail::LogRangeResultCount(count);
                status = OCASTATUS_PARAMETER_ERROR;
            }
        }
        if (OCASTATUS_OK != status)
        {
            value = Value{};
            minimum = Bound{};
            maximum = Bound{};
        }
        return status;
    }
};

template <class DefiningClass, OcaUint16 methodIndex, class Inputs = OcaProxyInputs<>>
class OcaProxyOneWayMethod;

template <class DefiningClass, OcaUint16 methodIndex, class... In>
class OcaProxyOneWayMethod<DefiningClass, methodIndex, OcaProxyInputs<In...>>
{
public:
    static OcaMethodID GetMethodID() { return OcaProxyDetail::MakeMethodID<DefiningClass, methodIndex>(); }

    bool operator()(OcaSessionID sessionID, OcaONo targetONo, OcaProxyArgument<In>... inputs) const
    {
        const typename OcaProxyTuple<const In&...>::Type parmsIn{inputs...};
        return OcaProxyDetail::CommandPath<DefiningClass>::Type::SendCommand(sessionID, targetONo, GetMethodID(),
                                                                             parmsIn);
    }
};

// A getter whose device may answer without its one result:
// (session, target, Result&) -> OcaStatus. An answer of status 0 without a
// result gives Result's default value, one result gives that value; more
// results fail with 6 like any answer that does not decode. Method names the
// plain operation of the same row.
template <class DefiningClass, OcaUint16 methodIndex, class Result>
class OcaProxyOptionalResultGetter
{
public:
    typedef OcaProxyMethod<DefiningClass, methodIndex, OcaProxyInputs<>, OcaProxyResults<Result>> Method;

    static OcaMethodID GetMethodID() { return Method::GetMethodID(); }

    OcaStatus operator()(OcaSessionID sessionID, OcaONo targetONo, Result& result) const
    {
        const NullTuple parmsIn;
        std::tuple<Result> parmsOut{};
        // The count says whether the result came; the default stands in for it.
        OcaUint8 count(0);
        const OcaStatus status(OcaProxyDetail::CommandPath<DefiningClass>::Type::SendCommandWithResponse(
            sessionID, targetONo, GetMethodID(), parmsIn, parmsOut, true, count));
        if (OCASTATUS_OK == status)
        {
            result = std::get<0>(parmsOut);
        }
        return status;
    }
};

// The operations of a method declaration (OcaDeclaration.h): the class,
// index, argument and result types all come from the declaration, so a
// proxy declares an operation in one line and states nothing twice:
//
//   static constexpr OcaProxyOperation<OcaGainDeclaration::SetGain> SetGain{};
//
// - OcaProxyOperation<M>: OcaProxyMethod of the declaration;
// - OcaProxyFixedTargetOperation<M>: OcaProxyFixedTargetMethod;
// - OcaProxyOneWayOperation<M>: OcaProxyOneWayMethod (no results);
// - OcaProxyRangeOperation<M, Defaults>: OcaProxyRangeGetter of a method
//   answering (value, minimum, maximum) of which only the value is required;
// - OcaProxyOptionalResultOperation<M>: OcaProxyOptionalResultGetter of a
//   method whose one result is not required.
namespace OcaProxyDetail
{
template <class Method, class Parameters = typename Method::Parameters, class Results = typename Method::Results>
struct FromDeclaration;

template <class Method, class... In, class... Out>
struct FromDeclaration<Method, OcaTypes<In...>, OcaTypes<Out...>>
{
    typedef typename Method::Class Class;
    typedef OcaProxyMethod<Class, Method::INDEX, OcaProxyInputs<In...>, OcaProxyResults<Out...>> Operation;
    typedef OcaProxyFixedTargetMethod<Class, Method::INDEX, OcaProxyInputs<In...>, OcaProxyResults<Out...>>
        FixedTarget;
};

template <class Method, class Parameters = typename Method::Parameters, class Results = typename Method::Results>
struct OneWayFromDeclaration;

template <class Method, class... In>
struct OneWayFromDeclaration<Method, OcaTypes<In...>, OcaTypes<>>
{
    typedef OcaProxyOneWayMethod<typename Method::Class, Method::INDEX, OcaProxyInputs<In...>> Operation;
};

template <class Method, class Defaults, class Parameters = typename Method::Parameters,
          class Results = typename Method::Results>
struct RangeFromDeclaration;

template <class Method, class Defaults, class Value, class Bound>
struct RangeFromDeclaration<Method, Defaults, OcaTypes<>, OcaTypes<Value, Bound, Bound>>
{
    static_assert(1 == Method::ROW.requiredResults, "a range getter requires its value alone");
    typedef OcaProxyRangeGetter<typename Method::Class, Method::INDEX, Value, Defaults, Bound> Operation;
};

template <class Method, class Parameters = typename Method::Parameters, class Results = typename Method::Results>
struct OptionalResultFromDeclaration;

template <class Method, class Result>
struct OptionalResultFromDeclaration<Method, OcaTypes<>, OcaTypes<Result>>
{
    static_assert(0 == Method::ROW.requiredResults, "the result must be optional");
    typedef OcaProxyOptionalResultGetter<typename Method::Class, Method::INDEX, Result> Operation;
};
} // namespace OcaProxyDetail

template <class Method>
using OcaProxyOperation = typename OcaProxyDetail::FromDeclaration<Method>::Operation;

template <class Method>
using OcaProxyFixedTargetOperation = typename OcaProxyDetail::FromDeclaration<Method>::FixedTarget;

template <class Method>
using OcaProxyOneWayOperation = typename OcaProxyDetail::OneWayFromDeclaration<Method>::Operation;

template <class Method, class Defaults>
using OcaProxyRangeOperation = typename OcaProxyDetail::RangeFromDeclaration<Method, Defaults>::Operation;

template <class Method>
using OcaProxyOptionalResultOperation = typename OcaProxyDetail::OptionalResultFromDeclaration<Method>::Operation;

// Instantiating an operation needs the complete root proxy.
#include "common/OCA/OCC/ControlClassProxies/OcaRootProxy.h"

#endif // OCAPROXYOPERATION_H
