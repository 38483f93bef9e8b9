#ifndef OCAOBJECTSEARCHRESULT_H
#define OCAOBJECTSEARCHRESULT_H

#include "common/OCA/OCC/ControlDataTypes/OcaBlockMatrixDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassIdentification.h"

// One object found by a block search. All five fields always travel,
// whichever of them the search asked for.
class OcaObjectSearchResult : public IOcaMarshal
{
public:
    OcaObjectSearchResult();
    OcaObjectSearchResult(OcaONo oNo, const OcaClassIdentification& classIdentification, const OcaONoPath& containerPath, const OcaString& role, const OcaString& label);
    OcaObjectSearchResult(const OcaObjectSearchResult& source) = default;
    OcaObjectSearchResult& operator=(const OcaObjectSearchResult& source) = default;
    virtual ~OcaObjectSearchResult() {}

    OcaONo GetONo() const
    {
        return m_oNo;
    }

    const OcaClassIdentification& GetClassIdentification() const
    {
        return m_classIdentification;
    }

    const OcaONoPath& GetContainerPath() const
    {
        return m_containerPath;
    }

    const OcaString& GetRole() const
    {
        return m_role;
    }

    const OcaString& GetLabel() const
    {
        return m_label;
    }

    bool operator==(const OcaObjectSearchResult& rhs) const;
    bool operator!=(const OcaObjectSearchResult& rhs) const
    {
        return !(*this == rhs);
    }

    // "oNo: " oNo ",classIdentification: {" classIdentification "},containerPath: {" containerPath "},role: " role ",label: " label
    virtual OcaString ToString() const;

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    // On failure every field goes back to its default.
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;

private:
    OcaONo m_oNo;
    OcaClassIdentification m_classIdentification;
    OcaONoPath m_containerPath;
    OcaString m_role;
    OcaString m_label;
};

#endif // OCAOBJECTSEARCHRESULT_H
