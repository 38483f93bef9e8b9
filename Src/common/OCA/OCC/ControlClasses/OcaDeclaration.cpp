/*
 * Finds declared method, property and event rows by definition level and index, searching a
 * class's declaration first and then each base in turn. It also finds a getter's keeper, splits a
 * parameter byte block into one byte vector per declared type, and builds one default value per
 * type. The split is all or nothing: on failure the output is empty.
 */
#include "common/OCA/OCC/ControlClasses/OcaDeclaration.h"

namespace
{
template <class Row>
const Row* FindIn(OcaRows<Row> OcaClassRow::*rows, const OcaClassRow& declaration, OcaUint16 level, OcaUint16 index)
{
    // The first match wins, so a row in the class hides a row with the same level and index in any
    // base.
    for (const OcaClassRow* current(&declaration); nullptr != current; current = current->base)
    {
        for (const Row& row : current->*rows)
        {
            if ((row.level == level) && (row.index == index))
            {
                return &row;
            }
        }
    }
    return nullptr;
}
} // namespace

const OcaMethodRow* OcaFindMethod(const OcaClassRow& declaration, OcaUint16 level, OcaUint16 index)
{
    return FindIn(&OcaClassRow::methods, declaration, level, index);
}

const OcaPropertyRow* OcaFindProperty(const OcaClassRow& declaration, OcaUint16 level, OcaUint16 index)
{
    return FindIn(&OcaClassRow::properties, declaration, level, index);
}

const OcaEventRow* OcaFindEvent(const OcaClassRow& declaration, OcaUint16 level, OcaUint16 index)
{
    return FindIn(&OcaClassRow::events, declaration, level, index);
}

const OcaMethodRow* OcaFindKeeper(const OcaClassRow& declaration, const OcaMethodRow& getter)
{
    // A keptBy of zero means no keeper; otherwise the keeper is looked up at the getter's own
    // level.
    return (0 == getter.keptBy) ? nullptr : OcaFindMethod(declaration, getter.level, getter.keptBy);
}

bool OcaSplitParameters(const OcaTypeList& types, OcaUint8 count, const OcaUint8* bytes, OcaUint32 size,
                        const IOcaReader& reader, std::vector<std::vector<OcaUint8>>& values)
{
    values.clear();
    if (count != types.count)
    {
        return false;
    }
    OcaUint32 bytesLeft(size);
    const OcaUint8* cursor(bytes);
    for (OcaUint8 item(0); item < types.count; ++item)
    {
        const OcaUint8* start(cursor);
        if (!types.items[item]->read(bytesLeft, &cursor, reader))
        {
            values.clear();
            return false;
        }
        // Each value holds exactly the bytes the type's read moved the cursor over.
        values.emplace_back(start, cursor);
    }
    // Bytes left over after the last declared type mean the block does not fit the list, so it is
    // refused.
    if (0 != bytesLeft)
    {
        values.clear();
        return false;
    }
    return true;
}

std::vector<std::vector<OcaUint8>> OcaDefaultValues(const OcaTypeList& types, const IOcaWriter& writer)
{
    std::vector<std::vector<OcaUint8>> values(types.count);
    for (OcaUint8 item(0); item < types.count; ++item)
    {
        types.items[item]->appendDefault(values[item], writer);
    }
    return values;
}
