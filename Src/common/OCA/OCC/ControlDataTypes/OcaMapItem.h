#ifndef OCAMAPITEM_H
#define OCAMAPITEM_H

// One key and its value, held by value; the argument of OcaMap::Add.
template <typename KeyDataType, typename ValueDataType>
class OcaMapItem
{
public:
    OcaMapItem()
        : m_key(),
          m_value()
    {
    }

    OcaMapItem(const KeyDataType& key, const ValueDataType& value)
        : m_key(key),
          m_value(value)
    {
    }

    const KeyDataType& GetKey() const
    {
        return m_key;
    }

    const ValueDataType& GetValue() const
    {
        return m_value;
    }

private:
    KeyDataType m_key;
    ValueDataType m_value;
};

#endif // OCAMAPITEM_H
