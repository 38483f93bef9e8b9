#ifndef TESTS_METADATAHOSTRECORDS_H
#define TESTS_METADATAHOSTRECORDS_H

#include <cstdlib>
#include <string>

#include "RazAvevivAdudovurov/OcaController.h"

// Host-side records of the metadata tests: the arrays with their boxes, as a
// host lays them out, and the release of the texts a getter hands over.
namespace MetadataHostRecords
{
inline std::string Text(const char* text)
{
    return (nullptr == text) ? "(null)" : std::string(text);
}

// A zero-filled host array record with room for its boxes.
template <class Param>
class ArrayRecord
{
public:
    explicit ArrayRecord(int room)
        : m_bytes(static_cast<unsigned char*>(std::calloc(1, sizeof(Param) + room * sizeof(BoxParam))))
    {
    }
    ~ArrayRecord() { std::free(m_bytes); }
    ArrayRecord(const ArrayRecord&) = delete;
    ArrayRecord& operator=(const ArrayRecord&) = delete;
    Param& operator*() { return *reinterpret_cast<Param*>(m_bytes); }
    Param* operator->() { return reinterpret_cast<Param*>(m_bytes); }

private:
    unsigned char* m_bytes;
};

// Every text a getter handed to the host, released as a host does.
template <class Param>
void ReleaseArrayTexts(Param& record)
{
    for (char* text : {record.name, record.groupName, record.cabinetType, record.frameName, record.installationType,
                       record.refAxis.name, record.refAxis.linkedWith, record.hangingTypeDesc})
    {
        clearPointer(text);
    }
    for (int index(0); index < record.numBoxes; ++index)
    {
        const BoxParam& box(record.boxes[index]);
        for (char* text : {box.type, box.preset, box.zoneID, box.endPointID})
        {
            clearPointer(text);
        }
    }
}
} // namespace MetadataHostRecords

#endif
