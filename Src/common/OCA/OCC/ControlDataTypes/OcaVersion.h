#ifndef OCAVERSION_H
#define OCAVERSION_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCC/ControlDataTypes/OcaManagementDataTypes.h"

// Version of one component of a device: major.minor.build.
class OcaVersion : public IOcaMarshal
{
public:
    OcaVersion();
    OcaVersion(OcaUint32 major, OcaUint32 minor, OcaUint32 build, OcaComponent component);
    OcaVersion(const OcaVersion& source);
    virtual ~OcaVersion();

    OcaVersion& operator=(const OcaVersion& source);
    bool operator==(const OcaVersion& rhs) const;
    bool operator!=(const OcaVersion& rhs) const;

    OcaUint32 GetMajor() const { return m_major; }
    OcaUint32 GetMinor() const { return m_minor; }
    OcaUint32 GetBuild() const { return m_build; }
    OcaComponent GetComponent() const { return m_component; }

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;
    virtual OcaString ToString() const;

private:
    OcaUint32 m_major;
    OcaUint32 m_minor;
    OcaUint32 m_build;
    OcaComponent m_component;
};

#endif // OCAVERSION_H
