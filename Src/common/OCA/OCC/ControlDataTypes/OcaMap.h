/*
 * Wraps a std::map as a marshalable collection whose keys are unique and kept in ascending order
 * by operator< of KeyDataType. Lookups, insertion, removal and iteration go straight to the map.
 * Marshal, Unmarshal and GetSize walk it in key order through the MarshalValue, UnmarshalValue and
 * GetSizeValue helpers. The pair count travels as an OcaUint16, which is why Add checks for room
 * before inserting.
 */
#ifndef OCAMAP_H
#define OCAMAP_H

#include <cstddef>
#include <limits>
#include <map>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMapItem.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCF/IOcaReader.h"
#include "common/OCA/OCF/IOcaWriter.h"
#include "common/Utilities/OcaAssert.h"

// Map of at most 65535 pairs with unique keys, kept in ascending key order.
// On the wire: an OcaUint16 count, then every pair in key order, the key's
// encoding followed by the value's.
template <typename KeyDataType, typename ValueDataType>
class OcaMap : public IOcaMarshal
{
public:
    typedef std::map<KeyDataType, ValueDataType> TMap;

    // Read-only position in a map; must not outlive the map or its pair.
    class Iterator
    {
    public:
        explicit Iterator(typename TMap::const_iterator iter)
            : m_iter(iter)
        {
        }

        virtual ~Iterator() {}

        const KeyDataType& GetKey() const
        {
            return m_iter->first;
        }

        const ValueDataType& GetValue() const
        {
            return m_iter->second;
        }

        // Returns a fresh OcaMapItem holding copies of the key and value, so changing it does not
        // touch the map; GetKey and GetValue read without copying.
        OcaMapItem<KeyDataType, ValueDataType> operator*() const
        {
            return OcaMapItem<KeyDataType, ValueDataType>(m_iter->first, m_iter->second);
        }

        Iterator& operator++()
        {
            ++m_iter;
            return *this;
        }

        // Compares positions only, so Begin() == End() holds exactly when the map is empty.
        bool operator==(const Iterator& rhs) const
        {
            return m_iter == rhs.m_iter;
        }

        bool operator!=(const Iterator& rhs) const
        {
            return m_iter != rhs.m_iter;
        }

    private:
        typename TMap::const_iterator m_iter;
    };

    OcaMap()
        : m_items()
    {
    }

    // Add's assert and Unmarshal's 16-bit count keep the size at or below 65535, so the cast loses
    // nothing.
    OcaUint16 GetCount() const
    {
        return static_cast<OcaUint16>(m_items.size());
    }

    OcaBoolean ContainsKey(const KeyDataType& key) const
    {
        return m_items.find(key) != m_items.end();
    }

    // Precondition: the key is present; test with ContainsKey first, since a missing key fails the
    // assert.
    const ValueDataType& GetValue(const KeyDataType& key) const
    {
        typename TMap::const_iterator it = m_items.find(key);
        OCA_ASSERT(it != m_items.end());
        return it->second;
    }

    // Same precondition; the returned reference lets callers change the stored value in place,
    // never the key.
    ValueDataType& GetValue(const KeyDataType& key)
    {
        typename TMap::iterator it = m_items.find(key);
        OCA_ASSERT(it != m_items.end());
        return it->second;
    }

    // A key that is already present keeps its value; the new one is dropped.
    void Add(const OcaMapItem<KeyDataType, ValueDataType>& element)
    {
        // Checks for room before inserting: with 65534 pairs the assert passes and the map reaches
        // 65535, while with 65535 it fails, even if the key already exists.
        OCA_ASSERT(static_cast< ::OcaUint16>(m_items.size()) < (std::numeric_limits< ::OcaUint16>::max)());
        m_items.insert(typename TMap::value_type(element.GetKey(), element.GetValue()));
    }

    void Remove(const KeyDataType& key)
    {
        m_items.erase(key);
    }

    void Clear()
    {
        m_items.clear();
    }

    Iterator Begin() const
    {
        return Iterator(m_items.begin());
    }

    Iterator End() const
    {
        return Iterator(m_items.end());
    }

    bool operator==(const OcaMap<KeyDataType, ValueDataType>& rhs) const
    {
        // std::map compares pair by pair in key order, so two maps holding the same pairs are
        // equal whatever order they were added in.
        return m_items == rhs.m_items;
    }

    bool operator!=(const OcaMap<KeyDataType, ValueDataType>& rhs) const
    {
        return !(*this == rhs);
    }

    // A summary ("count: 3"); the pairs are not shown.
    virtual OcaString ToString() const
    {
        return OcaString("count: " + std::to_string(m_items.size()));
    }

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override
    {
        OCA_ASSERT(nullptr != destination);
        writer.Write(GetCount(), destination);
        for (typename TMap::const_iterator it = m_items.begin(); it != m_items.end(); ++it)
        {
            MarshalValue<KeyDataType>(it->first, destination, writer);
            MarshalValue<ValueDataType>(it->second, destination, writer);
        }
    }

    // Reads the count and that many pairs; a repeated key keeps its first
    // value. Any failed read empties the map (consumed bytes stay consumed).
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override
    {
        OCA_ASSERT(nullptr != source);
        // Clearing first means the result holds only what this buffer supplied, never earlier
        // content.
        m_items.clear();
        OcaUint16 count(0);
        bool result = reader.Read(bytesLeft, source, count);
        // A count of 0 succeeds with an empty map; otherwise the loop ends at the first failed
        // read.
        for (OcaUint16 i = 0; result && (i < count); ++i)
        {
            KeyDataType key(GetDefaultValue<KeyDataType>());
            result = UnmarshalValue<KeyDataType>(key, bytesLeft, source, reader);
            if (result)
            {
                ValueDataType value(GetDefaultValue<ValueDataType>());
                result = UnmarshalValue<ValueDataType>(value, bytesLeft, source, reader);
                if (result)
                {
                    // insert skips a key already present, so a count of 3 with keys 5, 5 and 7
                    // yields two pairs, and a later Marshal writes a count of 2.
                    m_items.insert(typename TMap::value_type(key, value));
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
        // Starts with the encoded size of the count, then adds each key and value in the order
        // Marshal writes them.
        OcaUint32 size = writer.GetSize(GetCount());
        for (typename TMap::const_iterator it = m_items.begin(); it != m_items.end(); ++it)
        {
            size += GetSizeValue<KeyDataType>(it->first, writer);
            size += GetSizeValue<ValueDataType>(it->second, writer);
        }
        return size;
    }

private:
    TMap m_items;
};

#endif // OCAMAP_H
