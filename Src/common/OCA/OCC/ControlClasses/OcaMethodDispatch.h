#ifndef OCAMETHODDISPATCH_H
#define OCAMETHODDISPATCH_H

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/OCA/OCC/ControlClasses/OcaDeclaration.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"
#include "common/OCA/OCF/IOcaReader.h"
#include "common/OCA/OCF/IOcaWriter.h"
#include "common/OCA/OCF/Messages/OcaMessageResponse.h"
#include "common/OCA/OCF/OcaMessageParameters.h"

// How a device-side class answers its own methods: a table that binds each
// method declaration (see OcaDeclaration.h) to the operation that serves it,
// read by one dispatcher. A class derives from OcaControlClass<Class, Base>
// (OcaControlClass.h), whose Execute reads the class's table:
//
//   constexpr OcaBinder<OcaAgent> Bind;
//   constexpr OcaMethodBinding<OcaAgent> gs_methods[] = {
//       Bind.Call<OcaAgentDeclaration::GetLabel, &OcaAgent::GetLabel>(),
//       Bind.Call<OcaAgentDeclaration::SetLabel, &OcaAgent::SetLabel>(), ...};
//   const OcaMethodTable<OcaAgent> OcaAgent::METHODS(gs_methods);
//
// The checks and their statuses, in order: another session's complete lock
// 3 (asked once, by the level that answers); a definition level other than
// the class's goes to the base class's Execute (the root, which has none,
// answers 2); an index the table lacks
// 11; a method the device does not implement 8; a changing method under
// another session's read-only lock 3, before its parameters are read; a
// row's own refusal (admit); parameters that do not read exactly 6; the
// operation's status; a response that cannot be written 14 (the operation's
// effect stays).

// One command as Execute sees it: reads the inputs exactly, runs the
// operation and, on success, writes the outputs into the response.
class OcaMethodCall
{
public:
    OcaMethodCall(const IOcaReader& reader, const IOcaWriter& writer, const OcaMessageParameters& parameters,
                  OcaMessageResponse* response)
        : m_reader(reader), m_writer(writer), m_parameters(parameters), m_response(response)
    {
    }

    const IOcaReader& Reader() const { return m_reader; }
    const IOcaWriter& Writer() const { return m_writer; }
    const OcaMessageParameters& Parameters() const { return m_parameters; }

    // operation() gives the status; it reads inputs and fills outputs
    // through the tuples, which it captures.
    template <class InTuple, class OutTuple, class Operation>
    OcaStatus Run(InTuple& inputs, OutTuple& outputs, Operation operation) const
    {
        if (!m_parameters.ReadParameters(inputs, m_reader, false, false))
        {
            return OCASTATUS_PARAMETER_ERROR;
        }
        return WriteOutputs(operation(), outputs);
    }

    // The outputs of an operation that already ran.
    template <class OutTuple>
    OcaStatus WriteOutputs(OcaStatus status, const OutTuple& outputs) const
    {
        if ((OCASTATUS_OK == status) && (nullptr != m_response) && !m_response->WriteParameters(outputs, m_writer))
        {
            status = OCASTATUS_BUFFER_OVERFLOW;
        }
        return status;
    }

private:
    const IOcaReader& m_reader;
    const IOcaWriter& m_writer;
    const OcaMessageParameters& m_parameters;
    OcaMessageResponse* m_response;
};

// One method of a class's table.
template <class Object>
struct OcaMethodBinding
{
    typedef OcaStatus (*Serve)(Object& object, OcaSessionID sessionID, const OcaMethodCall& call);
    typedef OcaStatus (*Admit)(Object& object, OcaSessionID sessionID);

    const OcaMethodRow* method;
    // Reads the inputs, calls the operation, writes the outputs; null: the
    // device does not implement the method (8, nothing read).
    Serve serve;
    // Whether another session's read-only lock refuses the method.
    bool refusedUnderReadonlyLock;
    // A refusal that comes before the parameters are read; null: none.
    Admit admit;

    // The same row with a refusal of its own before the parameters are read.
    constexpr OcaMethodBinding Admitting(Admit check) const
    {
        return OcaMethodBinding{method, serve, refusedUnderReadonlyLock, check};
    }
    // The same row for a method that keeps its own lock rules.
    constexpr OcaMethodBinding WhateverTheReadonlyLock() const
    {
        return OcaMethodBinding{method, serve, false, admit};
    }
};

namespace OcaDispatchDetail
{
// The parameter tuple of a type list; the empty list is NullTuple.
template <class List>
struct ValueTuple;

template <class... Types>
struct ValueTuple<OcaTypes<Types...>>
{
    typedef typename std::conditional<(0 == sizeof...(Types)), NullTuple, std::tuple<Types...>>::type Type;
};

// Calls operation(object, [session,] inputs..., outputs...).
template <auto operation, bool withSession, class Object, class In, class Out, std::size_t... i, std::size_t... o>
OcaStatus Invoke(Object& object, OcaSessionID sessionID, In& inputs, Out& outputs, std::index_sequence<i...>,
                 std::index_sequence<o...>)
{
    if constexpr (withSession)
    {
        return std::invoke(operation, object, sessionID, std::get<i>(inputs)..., std::get<o>(outputs)...);
    }
    else
    {
        static_cast<void>(sessionID);
        return std::invoke(operation, object, std::get<i>(inputs)..., std::get<o>(outputs)...);
    }
}

template <class Method, auto operation, bool withSession, class Object>
OcaStatus Serve(Object& object, OcaSessionID sessionID, const OcaMethodCall& call)
{
    typename ValueTuple<typename Method::Parameters>::Type inputs;
    typename ValueTuple<typename Method::Results>::Type outputs;
    return call.Run(inputs, outputs, [&]() {
        return Invoke<operation, withSession>(object, sessionID, inputs, outputs,
                                              std::make_index_sequence<Method::Parameters::COUNT>(),
                                              std::make_index_sequence<Method::Results::COUNT>());
    });
}
} // namespace OcaDispatchDetail

// Makes the rows of Object's table. An operation is a member function of
// Object (or of a base) or a function taking Object& first; it takes the
// method's parameters, then references to its results, and gives the status.
template <class Object>
struct OcaBinder
{
    typedef OcaMethodBinding<Object> Binding;

    // operation(parameters..., results&...).
    template <class Method, auto operation>
    constexpr Binding Call() const
    {
        return Binding{&Method::ROW, &OcaDispatchDetail::Serve<Method, operation, false, Object>,
                       OcaMethodAccess::CHANGES == Method::ROW.access, nullptr};
    }

    // operation(session, parameters..., results&...).
    template <class Method, auto operation>
    constexpr Binding CallWithSession() const
    {
        return Binding{&Method::ROW, &OcaDispatchDetail::Serve<Method, operation, true, Object>,
                       OcaMethodAccess::CHANGES == Method::ROW.access, nullptr};
    }

    // A method that reads its parameters itself.
    template <class Method>
    constexpr Binding Custom(typename Binding::Serve serve) const
    {
        return Binding{&Method::ROW, serve, OcaMethodAccess::CHANGES == Method::ROW.access, nullptr};
    }

    // A declared method this device does not implement.
    template <class Method>
    constexpr Binding NotImplemented() const
    {
        return Binding{&Method::ROW, nullptr, false, nullptr};
    }
};

// A class level's table as its class holds it: the rows of a constant
// array, or none for a level that defines no methods.
template <class Object>
class OcaMethodTable
{
public:
    constexpr OcaMethodTable() : m_begin(nullptr), m_end(nullptr) {}
    template <std::size_t N>
    constexpr OcaMethodTable(const OcaMethodBinding<Object> (&rows)[N]) : m_begin(rows), m_end(rows + N)
    {
    }

    constexpr const OcaMethodBinding<Object>* begin() const { return m_begin; }
    constexpr const OcaMethodBinding<Object>* end() const { return m_end; }

private:
    const OcaMethodBinding<Object>* m_begin;
    const OcaMethodBinding<Object>* m_end;
};

// The row of a method index in a table; null when it has none.
template <class Object, class Bindings>
const OcaMethodBinding<Object>* OcaFindBinding(const Bindings& bindings, OcaUint16 index)
{
    for (const OcaMethodBinding<Object>& binding : bindings)
    {
        if (index == binding.method->index)
        {
            return &binding;
        }
    }
    return nullptr;
}

// Serves one method of the table whose level and lock checks have passed.
template <class Object>
OcaStatus OcaServe(Object& object, const OcaMethodBinding<Object>& binding, OcaSessionID sessionID,
                   const OcaMethodCall& call)
{
    if (nullptr == binding.serve)
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    if (binding.refusedUnderReadonlyLock && object.IsLockedReadonly(sessionID))
    {
        return OCASTATUS_LOCKED;
    }
    if (nullptr != binding.admit)
    {
        const OcaStatus refusal(binding.admit(object, sessionID));
        if (OCASTATUS_OK != refusal)
        {
            return refusal;
        }
    }
    return binding.serve(object, sessionID, call);
}

// Execute of Object, whose own methods the table holds; Base is the class
// whose Execute answers the other levels (void for the root).
template <class Base, class Object, class Bindings>
OcaStatus OcaExecute(Object& object, const Bindings& bindings, const IOcaReader& reader,
                     const IOcaWriter& writer, OcaSessionID sessionID, const OcaMethodID& methodID,
                     const OcaMessageParameters& parameters, OcaMessageResponse* response)
{
    // The complete lock is asked once, by the level that answers; a level no
    // class owns answers it at the root.
    if (methodID.GetDefLevel() != Object::CLASS_ID.GetFieldCount())
    {
        if constexpr (std::is_void<Base>::value)
        {
            return object.IsLocked(sessionID) ? OCASTATUS_LOCKED : OCASTATUS_DEVICE_ERROR;
        }
        else
        {
            return object.Base::Execute(reader, writer, sessionID, methodID, parameters, response);
        }
    }
    if (object.IsLocked(sessionID))
    {
        return OCASTATUS_LOCKED;
    }
    const OcaMethodBinding<Object>* binding(OcaFindBinding<Object>(bindings, methodID.GetMethodIndex()));
    if (nullptr == binding)
    {
        return OCASTATUS_BAD_METHOD;
    }
    return OcaServe(object, *binding, sessionID, OcaMethodCall(reader, writer, parameters, response));
}

// Execute of Object, which answers some methods of its base class's own level
// itself (the table's) and leaves every other method to Base.
template <class Base, class Object, class Bindings>
OcaStatus OcaExecuteBefore(Object& object, const Bindings& bindings, const IOcaReader& reader,
                           const IOcaWriter& writer, OcaSessionID sessionID, const OcaMethodID& methodID,
                           const OcaMessageParameters& parameters, OcaMessageResponse* response)
{
    const OcaMethodBinding<Object>* binding((methodID.GetDefLevel() == Object::CLASS_ID.GetFieldCount())
                                                ? OcaFindBinding<Object>(bindings, methodID.GetMethodIndex())
                                                : nullptr);
    if (nullptr == binding)
    {
        return object.Base::Execute(reader, writer, sessionID, methodID, parameters, response);
    }
    if (object.IsLocked(sessionID))
    {
        return OCASTATUS_LOCKED;
    }
    return OcaServe(object, *binding, sessionID, OcaMethodCall(reader, writer, parameters, response));
}

#endif // OCAMETHODDISPATCH_H
