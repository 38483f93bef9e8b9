#ifndef OCALIST_H
#define OCALIST_H

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCF/IOcaReader.h"
#include "common/OCA/OCF/IOcaWriter.h"
#include "common/Utilities/OcaAssert.h"

// How OcaList hands out its elements: by reference, except for the
// bit-packed list of booleans, which hands them out by value.
template <typename DataType>
struct OcaListItemAccess
{
    typedef const DataType& ConstReference;
    typedef DataType& Reference;
};

template <>
struct OcaListItemAccess<bool>
{
    typedef OcaBoolean ConstReference;
    typedef OcaBoolean Reference;
};

// The eleven base types: each has one fixed-size encoding per writer, so a
// list of them goes to the writer, or comes from the reader, in one call.
template <typename DataType>
struct OcaIsBaseValue
    : std::integral_constant<bool, std::is_same<DataType, OcaBoolean>::value || std::is_same<DataType, OcaInt8>::value ||
                                       std::is_same<DataType, OcaInt16>::value || std::is_same<DataType, OcaInt32>::value ||
                                       std::is_same<DataType, OcaInt64>::value || std::is_same<DataType, OcaUint8>::value ||
                                       std::is_same<DataType, OcaUint16>::value ||
                                       std::is_same<DataType, OcaUint32>::value ||
                                       std::is_same<DataType, OcaUint64>::value ||
                                       std::is_same<DataType, OcaFloat32>::value ||
                                       std::is_same<DataType, OcaFloat64>::value>
{
};

// Storage for a list of numbers that leaves new elements uninitialised, so
// that room made for values about to be read is not zeroed first; every
// other use constructs elements as the standard allocator does.
template <typename T>
struct OcaUninitialisedAllocator : std::allocator<T>
{
    template <typename U>
    struct rebind
    {
        typedef OcaUninitialisedAllocator<U> other;
    };

    OcaUninitialisedAllocator() = default;
    template <typename U>
    OcaUninitialisedAllocator(const OcaUninitialisedAllocator<U>&) noexcept
    {
    }

    template <typename U>
    void construct(U* place) noexcept
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... arguments)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(arguments)...);
    }
};

// Ordered list of at most 65535 elements. On the wire: an OcaUint16 count,
// then every element in its own encoding. Works for any element type the
// value helpers accept (base types, enumerations, classes); a list of bool
// is stored bit-packed and carries one byte per element.
template <typename DataType>
class OcaList : public IOcaMarshal
{
public:
    // Numbers (not the bit-packed booleans) are read straight into room made
    // for them, which need not be zeroed first.
    typedef typename std::conditional<OcaIsBaseValue<DataType>::value && !std::is_same<DataType, bool>::value,
                                      std::vector<DataType, OcaUninitialisedAllocator<DataType>>,
                                      std::vector<DataType>>::type TVector;
    typedef typename OcaListItemAccess<DataType>::ConstReference ConstReference;
    typedef typename OcaListItemAccess<DataType>::Reference Reference;

    OcaList()
        : m_items()
    {
    }

    // Builds a list of DataType by copying each element of another list
    // into a DataType, in order (a derived element keeps its base part).
    template <typename FromDataType>
    OcaList(const OcaList<FromDataType>& source)
        : m_items()
    {
        m_items.reserve(source.GetCount());
        for (OcaUint16 position = 0; position < source.GetCount(); ++position)
        {
            m_items.push_back(DataType(source.GetItem(position)));
        }
    }

    OcaUint16 GetCount() const
    {
        return static_cast<OcaUint16>(m_items.size());
    }

    ConstReference GetItem(OcaUint16 position) const
    {
        OCA_ASSERT(position < static_cast< ::OcaUint16>(m_items.size()));
        return m_items[position];
    }

    Reference GetItem(OcaUint16 position)
    {
        OCA_ASSERT(position < static_cast< ::OcaUint16>(m_items.size()));
        return m_items[position];
    }

    void Add(const DataType& element)
    {
        Insert(GetCount(), element);
    }

    // Inserts before the element now at position; at the end when position
    // equals the count.
    void Insert(OcaUint16 position, const DataType& element)
    {
        OCA_ASSERT(static_cast< ::OcaUint16>(m_items.size()) < (std::numeric_limits< ::OcaUint16>::max)());
        OCA_ASSERT(position <= static_cast< ::OcaUint16>(m_items.size()));
        m_items.insert(m_items.begin() + position, element);
    }

    void RemovePosition(OcaUint16 position)
    {
        OCA_ASSERT(position < static_cast< ::OcaUint16>(m_items.size()));
        m_items.erase(m_items.begin() + position);
    }

    // Removes the first equal element, if any.
    void RemoveElement(const DataType& element)
    {
        typename TVector::iterator it = std::find(m_items.begin(), m_items.end(), element);
        if (it != m_items.end())
        {
            m_items.erase(it);
        }
    }

    OcaBoolean Contains(const DataType& element) const
    {
        return std::find(m_items.begin(), m_items.end(), element) != m_items.end();
    }

    void Clear()
    {
        m_items.clear();
    }

    void Reserve(OcaUint16 reserveCount)
    {
        if (m_items.size() < reserveCount)
        {
            m_items.reserve(reserveCount);
        }
    }

    // Element-wise operator== (exact for floats, no tolerance).
    bool operator==(const OcaList<DataType>& rhs) const
    {
        return m_items == rhs.m_items;
    }

    bool operator!=(const OcaList<DataType>& rhs) const
    {
        return !(*this == rhs);
    }

    // A summary ("count: 3"); the elements are not shown.
    virtual OcaString ToString() const
    {
        return OcaString("count: " + std::to_string(m_items.size()));
    }

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override
    {
        OCA_ASSERT(nullptr != destination);
        writer.Write(GetCount(), destination);
        if constexpr (std::is_same<DataType, bool>::value)
        {
            // Bit-packed, so handed over unpacked a chunk at a time.
            OcaBoolean chunk[BOOL_CHUNK];
            for (typename TVector::size_type start = 0; start < m_items.size(); start += BOOL_CHUNK)
            {
                const OcaUint32 length(static_cast<OcaUint32>(std::min<typename TVector::size_type>(BOOL_CHUNK, m_items.size() - start)));
                std::copy(m_items.begin() + start, m_items.begin() + start + length, chunk);
                writer.WriteArray(chunk, length, destination);
            }
        }
        else if constexpr (OcaIsBaseValue<DataType>::value)
        {
            writer.WriteArray(m_items.data(), static_cast<OcaUint32>(m_items.size()), destination);
        }
        else
        {
            for (typename TVector::size_type i = 0; i < m_items.size(); ++i)
            {
                typename TVector::const_reference item = m_items[i];
                MarshalValue<DataType>(item, destination, writer);
            }
        }
    }

    // Reads the count and that many elements; any failed read empties the
    // list (consumed bytes stay consumed: the count and every whole element
    // before the failing one).
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override
    {
        OCA_ASSERT(nullptr != source);
        m_items.clear();
        OcaUint16 count(0);
        bool result = reader.Read(bytesLeft, source, count);
        if (result)
        {
            if constexpr (OcaIsBaseValue<DataType>::value)
            {
                result = UnmarshalBaseValues(count, bytesLeft, source, reader);
            }
            else
            {
                for (OcaUint16 i = 0; result && (i < count); ++i)
                {
                    DataType item(GetDefaultValue<DataType>());
                    result = UnmarshalValue<DataType>(item, bytesLeft, source, reader);
                    if (result)
                    {
                        m_items.push_back(item);
                    }
                }
            }
        }
        if (!result)
        {
            m_items.clear();
        }
        return result;
    }

    OcaUint32 GetSize(const IOcaWriter& writer) const override
    {
        OcaUint32 size = writer.GetSize(GetCount());
        if constexpr (OcaIsBaseValue<DataType>::value)
        {
            size += static_cast<OcaUint32>(m_items.size()) * writer.GetSize(DataType());
        }
        else
        {
            for (typename TVector::size_type i = 0; i < m_items.size(); ++i)
            {
                typename TVector::const_reference item = m_items[i];
                size += GetSizeValue<DataType>(item, writer);
            }
        }
        return size;
    }

private:
    static constexpr OcaUint32 BOOL_CHUNK = 256;

    // Every element takes at least one byte, so room is made for no more
    // elements than there are bytes left, whatever count the peer sent.
    bool UnmarshalBaseValues(OcaUint16 count, OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
    {
        const OcaUint32 room(std::min<OcaUint32>(count, bytesLeft));
        if constexpr (std::is_same<DataType, bool>::value)
        {
            m_items.reserve(room);
            OcaBoolean chunk[BOOL_CHUNK];
            for (OcaUint32 done = 0; done < count;)
            {
                const OcaUint32 length(std::min<OcaUint32>(BOOL_CHUNK, count - done));
                if (!reader.ReadArray(bytesLeft, source, length, chunk))
                {
                    return false;
                }
                m_items.insert(m_items.end(), chunk, chunk + length);
                done += length;
            }
            return true;
        }
        else
        {
            if (m_items.capacity() < room)
            {
                // Storage of exactly the size, made in one step: growing an
                // empty vector takes the general path of resize.
                TVector fresh(room);
                m_items.swap(fresh);
            }
            else
            {
                m_items.resize(room);
            }
            return reader.ReadArray(bytesLeft, source, room, m_items.data()) && (room == count);
        }
    }

    TVector m_items;
};

#endif // OCALIST_H
