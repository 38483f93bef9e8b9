#ifndef OCADECLARATION_H
#define OCADECLARATION_H

#include <cstddef>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCF/IOcaReader.h"
#include "common/OCA/OCF/IOcaWriter.h"
#include "common/OCA/OCF/LocalReader.h"
#include "common/OCA/OCF/LocalWriter.h"

// The one declaration of a class's methods, properties and events, read by
// everything that has to know them: the proxies (operation types), the proxy
// event handlers (property value types), the device simulator (dispatch,
// decoding, default values, notifications) and the device-side Execute
// (through the tables of OcaMethodDispatch.h). Every fact of a method is
// written once, here.
//
// Usage. A class's declaration is a struct deriving from
// OcaClassDeclaration<Class>, where Class is the class whose ID gives the
// definition level (an identity class, or a device-side class that names its
// level with OCA_DECLARE_CLASS_LEVEL):
//
//   struct OcaGainDeclaration : OcaClassDeclaration<OcaGain>
//   {
//       typedef Property<1, OcaDB> Gain;
//       typedef RangeGetter<1, Gain> GetGain;        // (value, minimum, maximum); 1 or 3 results
//       typedef Setter<2, Gain> SetGain;             // changes 4.1 and notifies it
//       static constexpr OcaMethodRow METHODS[] = {GetGain::ROW, SetGain::ROW};
//       static constexpr OcaPropertyRow PROPERTIES[] = {Gain::ROW};
//       static constexpr OcaClassRow CLASS{"OcaGain", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
//                                          &OcaActuatorDeclaration::CLASS};
//   };
//
// Compile time: a method declaration M has M::LEVEL, M::INDEX, M::Class,
// M::Parameters and M::Results (OcaTypes<...> of the C++ value types);
// OcaProxyOperation<M> in the proxies turns it into an operation. A property
// declaration P has P::LEVEL, P::INDEX and P::Type, an event declaration
// E::LEVEL, E::INDEX and E::Payload.
// Run time: M::ROW, P::ROW and E::ROW are constant rows whose types are
// OcaTypeDescriptor pointers (the class's METHODS, PROPERTIES and EVENTS
// arrays hold copies of them); CLASS chains a class's rows to its base's,
// and OcaFindMethod / OcaFindProperty / OcaFindEvent look a (level, index) up
// along that chain. OcaSplitParameters decodes a parameter block against a
// type list into the encoding of each value, and each descriptor appends its
// type's default value, so that values can be kept and answered as bytes.
//
// General methods take Method<index, OcaTypes<parameters...>,
// OcaTypes<results...>, Effect>, where Effect is
// - OcaReads<property, keptBy, requiredResults>: changes nothing; answers
//   the property (0: none) or what method keptBy of the same level kept
//   (0: none); the device may leave out the results after requiredResults;
// - OcaChanges<property, notifies>: changes the property (0: none, or an
//   action that keeps nothing) and, when notifies (the default with a
//   property), raises its property-changed event after a successful call.
// For the vendor agents, whose properties are announcements, a setter's
// property is the one it announces and its getter names the setter in
// keptBy: the setter takes the getter's parameters (the keys), then the
// values the getter answers, then at most the originator's name.
//
// The declarations: OcaRootDeclaration.h, Workers/OcaWorkerDeclaration.h,
// Workers/Actuators/OcaActuatorDeclarations.h,
// Workers/Sensors/OcaSensorDeclarations.h,
// Workers/BlocksAndMatrices/OcaBlockDeclarations.h, Agents/OcaAgentDeclarations.h,
// Managers/OcaManagerDeclarations.h here; the vendor classes' in
// korvell/ZavEduziveAgents (metadata agents, network agents),
// korvell/ZavEduziveWorkers and korvell/ZavEduziveManagers.

// What a value is on the wire, for the code that handles values generically.
enum class OcaTypeKind : OcaUint8
{
    BOOLEAN,
    SIGNED,
    UNSIGNED,
    FLOAT,
    // An enumeration: a number of the width its default value encodes in.
    ENUMERATION,
    STRING,
    BLOB,
    // A list (element) or a map (key and element).
    LIST,
    MAP,
    // Any other structured value; the descriptor reads and writes it whole.
    RECORD
};

// A value type at run time.
struct OcaTypeDescriptor
{
    OcaTypeKind kind;
    // Bytes of a number; 0 for enumerations and every other kind.
    OcaUint8 width;
    // The element of a list, the value of a map; null otherwise.
    const OcaTypeDescriptor* element;
    // The key of a map; null otherwise.
    const OcaTypeDescriptor* key;
    // Reads one value at *source, advancing it and decreasing bytesLeft;
    // false when the bytes do not hold a value of the type.
    bool (*read)(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    // Appends the encoding of the type's default value.
    void (*appendDefault)(std::vector<OcaUint8>& bytes, const IOcaWriter& writer);
};

namespace OcaDeclarationDetail
{
template <class Type>
struct Shape
{
    static constexpr OcaTypeKind KIND =
        std::is_same<Type, OcaBoolean>::value
            ? OcaTypeKind::BOOLEAN
            : std::is_floating_point<Type>::value
                  ? OcaTypeKind::FLOAT
                  : std::is_enum<Type>::value
                        ? OcaTypeKind::ENUMERATION
                        : std::is_integral<Type>::value
                              ? (std::is_signed<Type>::value ? OcaTypeKind::SIGNED : OcaTypeKind::UNSIGNED)
                              : std::is_same<Type, OcaString>::value
                                    ? OcaTypeKind::STRING
                                    : std::is_same<Type, OcaBlob>::value ? OcaTypeKind::BLOB : OcaTypeKind::RECORD;
    static constexpr OcaUint8 WIDTH = std::is_arithmetic<Type>::value ? static_cast<OcaUint8>(sizeof(Type)) : 0;
    static constexpr const OcaTypeDescriptor* ELEMENT = nullptr;
    static constexpr const OcaTypeDescriptor* KEY = nullptr;
};

template <class Type>
bool Read(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    Type value(GetDefaultValue<Type>());
    return UnmarshalValue(value, bytesLeft, source, reader);
}

template <class Type>
void Append(const Type& value, std::vector<OcaUint8>& bytes, const IOcaWriter& writer)
{
    const std::size_t start(bytes.size());
    bytes.resize(start + GetSizeValue(value, writer));
    OcaUint8* cursor(bytes.data() + start);
    MarshalValue(value, &cursor, writer);
}

// The lowest value of an enumeration, from its default up, that decodes
// (checked in host order: the range does not depend on the byte order); the
// default where none within a byte does.
template <class Type>
Type FirstValid()
{
    const LocalWriter writer;
    const LocalReader reader;
    const Type first(GetDefaultValue<Type>());
    for (int step(0); step < 256; ++step)
    {
        const Type candidate(static_cast<Type>(static_cast<int>(first) + step));
        std::vector<OcaUint8> bytes;
        Append(candidate, bytes, writer);
        OcaUint32 bytesLeft(static_cast<OcaUint32>(bytes.size()));
        const OcaUint8* cursor(bytes.data());
        if (Read<Type>(bytesLeft, &cursor, reader))
        {
            return candidate;
        }
    }
    return first;
}

template <class Type>
void AppendDefault(std::vector<OcaUint8>& bytes, const IOcaWriter& writer)
{
    if constexpr (std::is_enum<Type>::value)
    {
        Append(FirstValid<Type>(), bytes, writer);
    }
    else
    {
        Append(GetDefaultValue<Type>(), bytes, writer);
    }
}
} // namespace OcaDeclarationDetail

// The descriptor of a value type.
template <class Type>
inline constexpr OcaTypeDescriptor OcaTypeOf{
    OcaDeclarationDetail::Shape<Type>::KIND,        OcaDeclarationDetail::Shape<Type>::WIDTH,
    OcaDeclarationDetail::Shape<Type>::ELEMENT,     OcaDeclarationDetail::Shape<Type>::KEY,
    &OcaDeclarationDetail::Read<Type>,              &OcaDeclarationDetail::AppendDefault<Type>};

namespace OcaDeclarationDetail
{
template <class Element>
struct Shape<OcaList<Element>>
{
    static constexpr OcaTypeKind KIND = OcaTypeKind::LIST;
    static constexpr OcaUint8 WIDTH = 0;
    static constexpr const OcaTypeDescriptor* ELEMENT = &OcaTypeOf<Element>;
    static constexpr const OcaTypeDescriptor* KEY = nullptr;
};

template <class Key, class Value>
struct Shape<OcaMap<Key, Value>>
{
    static constexpr OcaTypeKind KIND = OcaTypeKind::MAP;
    static constexpr OcaUint8 WIDTH = 0;
    static constexpr const OcaTypeDescriptor* ELEMENT = &OcaTypeOf<Value>;
    static constexpr const OcaTypeDescriptor* KEY = &OcaTypeOf<Key>;
};
} // namespace OcaDeclarationDetail

// The types of a parameter list, a result list or an event payload, in order.
struct OcaTypeList
{
    const OcaTypeDescriptor* const* items;
    OcaUint8 count;
};

template <class... Types>
struct OcaTypes
{
    static constexpr OcaUint8 COUNT = static_cast<OcaUint8>(sizeof...(Types));
    // One more than needed, so that an empty list is an array too.
    static constexpr const OcaTypeDescriptor* ITEMS[sizeof...(Types) + 1] = {&OcaTypeOf<Types>..., nullptr};
    static constexpr OcaTypeList LIST{ITEMS, COUNT};
    // The values themselves, in order.
    typedef std::tuple<Types...> Tuple;
};

// Whether a method only reads, or changes its object (the read-only lock
// refuses those).
enum class OcaMethodAccess : OcaUint8
{
    READS,
    CHANGES
};

// "All results are required".
inline constexpr OcaUint8 OCA_ALL_RESULTS = 0xFF;

template <OcaUint16 property = 0, OcaUint16 keptBy = 0, OcaUint8 requiredResults = OCA_ALL_RESULTS>
struct OcaReads
{
    static constexpr OcaMethodAccess ACCESS = OcaMethodAccess::READS;
    static constexpr OcaUint16 PROPERTY = property;
    static constexpr bool NOTIFIES = false;
    static constexpr OcaUint16 KEPT_BY = keptBy;
    static constexpr OcaUint8 REQUIRED_RESULTS = requiredResults;
};

template <OcaUint16 property = 0, bool notifies = (property != 0)>
struct OcaChanges
{
    static constexpr OcaMethodAccess ACCESS = OcaMethodAccess::CHANGES;
    static constexpr OcaUint16 PROPERTY = property;
    static constexpr bool NOTIFIES = notifies;
    static constexpr OcaUint16 KEPT_BY = 0;
    static constexpr OcaUint8 REQUIRED_RESULTS = OCA_ALL_RESULTS;
};

// One method at run time.
struct OcaMethodRow
{
    OcaUint16 level;
    OcaUint16 index;
    OcaTypeList parameters;
    OcaTypeList results;
    // How many leading results a response must hold (the rest may be left out).
    OcaUint8 requiredResults;
    OcaMethodAccess access;
    // The property the method reads or changes; 0: none.
    OcaUint16 property;
    // Whether a successful call raises the property's property-changed event.
    bool notifies;
    // For a getter: the index of the method (same level) whose kept value it
    // answers; 0: none.
    OcaUint16 keptBy;
};

// One property at run time.
struct OcaPropertyRow
{
    OcaUint16 level;
    OcaUint16 index;
    const OcaTypeDescriptor* type;
};

// One event (other than property-changed, which every object has) at run
// time: the payload after the event data.
struct OcaEventRow
{
    OcaUint16 level;
    OcaUint16 index;
    OcaTypeList payload;
};

template <class Row>
struct OcaRows
{
    const Row* rows;
    std::size_t count;

    constexpr const Row* begin() const { return rows; }
    constexpr const Row* end() const { return rows + count; }
};

// A class at run time: its own rows and its base class's.
struct OcaClassRow
{
    const char* name;
    OcaUint16 level;
    OcaRows<OcaMethodRow> methods;
    OcaRows<OcaPropertyRow> properties;
    OcaRows<OcaEventRow> events;
    // Null for the root.
    const OcaClassRow* base;
};

// The definition level of a class: the field count of its class ID.
// Device-side classes whose ID is defined out of line specialise it next to
// their declaration.
template <class Class, class = void>
struct OcaClassLevel;

template <class Class>
struct OcaClassLevel<Class, std::void_t<decltype(Class::CLASS_ID_FIELDS)>>
    : std::integral_constant<OcaUint16, static_cast<OcaUint16>(sizeof(Class::CLASS_ID_FIELDS) /
                                                                sizeof(Class::CLASS_ID_FIELDS[0]))>
{
};

// The field count of a class ID macro's fields.
#define OCA_CLASSID_LEVEL(...) static_cast<::OcaUint16>(std::initializer_list<::OcaUint16>{__VA_ARGS__}.size())

// Gives a device-side class whose ID is defined out of line its level, from
// the fields of its class ID macro.
#define OCA_DECLARE_CLASS_LEVEL(className, ...)                                                        \
    template <>                                                                                        \
    struct OcaClassLevel<className> : std::integral_constant<::OcaUint16, OCA_CLASSID_LEVEL(__VA_ARGS__)> \
    {                                                                                                  \
    }

// What every method, property and event declaration has: its class, the
// class's level and its own index.
template <class DefiningClass, OcaUint16 index>
struct OcaMemberDeclaration
{
    typedef DefiningClass Class;
    static constexpr OcaUint16 LEVEL = OcaClassLevel<DefiningClass>::value;
    static constexpr OcaUint16 INDEX = index;
};

template <class DefiningClass, OcaUint16 index, class ParameterTypes, class ResultTypes, class Effect>
struct OcaMethodDeclaration : OcaMemberDeclaration<DefiningClass, index>
{
    typedef OcaMemberDeclaration<DefiningClass, index> Member;
    typedef ParameterTypes Parameters;
    typedef ResultTypes Results;
    static constexpr OcaMethodRow ROW{Member::LEVEL,
                                      Member::INDEX,
                                      ParameterTypes::LIST,
                                      ResultTypes::LIST,
                                      (Effect::REQUIRED_RESULTS == OCA_ALL_RESULTS) ? ResultTypes::COUNT
                                                                                     : Effect::REQUIRED_RESULTS,
                                      Effect::ACCESS,
                                      Effect::PROPERTY,
                                      Effect::NOTIFIES,
                                      Effect::KEPT_BY};
};

template <class DefiningClass, OcaUint16 index, class ValueType>
struct OcaPropertyDeclaration : OcaMemberDeclaration<DefiningClass, index>
{
    typedef ValueType Type;
    static constexpr OcaPropertyRow ROW{OcaClassLevel<DefiningClass>::value, index, &OcaTypeOf<ValueType>};
};

template <class DefiningClass, OcaUint16 index, class PayloadTypes>
struct OcaEventDeclaration : OcaMemberDeclaration<DefiningClass, index>
{
    typedef PayloadTypes Payload;
    static constexpr OcaEventRow ROW{OcaClassLevel<DefiningClass>::value, index, PayloadTypes::LIST};
};

// Base of every class declaration: the shapes of its rows, bound to the
// class whose level they carry.
template <class DefiningClass>
struct OcaClassDeclaration
{
    typedef DefiningClass Class;
    static constexpr OcaUint16 LEVEL = OcaClassLevel<DefiningClass>::value;

    template <OcaUint16 index, class Type>
    using Property = OcaPropertyDeclaration<DefiningClass, index, Type>;

    template <OcaUint16 index, class Payload>
    using Event = OcaEventDeclaration<DefiningClass, index, Payload>;

    template <OcaUint16 index, class Parameters, class Results, class Effect>
    using Method = OcaMethodDeclaration<DefiningClass, index, Parameters, Results, Effect>;

    // Answers the property's value.
    template <OcaUint16 index, class P>
    using Getter = Method<index, OcaTypes<>, OcaTypes<typename P::Type>, OcaReads<P::INDEX>>;

    // Answers the property's value, then its minimum and maximum (of Bound),
    // which the device may leave out.
    template <OcaUint16 index, class P, class Bound = typename P::Type>
    using RangeGetter =
        Method<index, OcaTypes<>, OcaTypes<typename P::Type, Bound, Bound>, OcaReads<P::INDEX, 0, 1>>;

    // Sets the property's value and notifies its change.
    template <OcaUint16 index, class P>
    using Setter = Method<index, OcaTypes<typename P::Type>, OcaTypes<>, OcaChanges<P::INDEX>>;

    template <class Row, std::size_t count>
    static constexpr OcaRows<Row> Rows(const Row (&rows)[count])
    {
        return OcaRows<Row>{rows, count};
    }
    static constexpr OcaRows<OcaMethodRow> NoMethods() { return OcaRows<OcaMethodRow>{nullptr, 0}; }
    static constexpr OcaRows<OcaPropertyRow> NoProperties() { return OcaRows<OcaPropertyRow>{nullptr, 0}; }
    static constexpr OcaRows<OcaEventRow> NoEvents() { return OcaRows<OcaEventRow>{nullptr, 0}; }
};

// The row of (level, index) in the class or its bases; null when none has it.
const OcaMethodRow* OcaFindMethod(const OcaClassRow& declaration, OcaUint16 level, OcaUint16 index);
const OcaPropertyRow* OcaFindProperty(const OcaClassRow& declaration, OcaUint16 level, OcaUint16 index);
const OcaEventRow* OcaFindEvent(const OcaClassRow& declaration, OcaUint16 level, OcaUint16 index);

// A method whose kept value a getter answers: the row of the same level whose
// index is the getter's keptBy; null when it has none.
const OcaMethodRow* OcaFindKeeper(const OcaClassRow& declaration, const OcaMethodRow& getter);

// Splits a parameter block of count values into the encoding of each,
// checked against the types: false (and values emptied) when the count
// differs, a value does not decode or bytes are left over.
bool OcaSplitParameters(const OcaTypeList& types, OcaUint8 count, const OcaUint8* bytes, OcaUint32 size,
                        const IOcaReader& reader, std::vector<std::vector<OcaUint8>>& values);

// The encodings of the default values of the types, in order.
std::vector<std::vector<OcaUint8>> OcaDefaultValues(const OcaTypeList& types, const IOcaWriter& writer);

#endif // OCADECLARATION_H
