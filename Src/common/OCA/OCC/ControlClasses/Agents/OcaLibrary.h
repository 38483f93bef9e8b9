#ifndef OCALIBRARY_H
#define OCALIBRARY_H

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaLibraryBase.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVol.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolIdentifier.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"

// A library holding volumes of one data type (parameter sets in this
// device). Volumes are not added in this device, so a look-up ends in "not
// part of library".
template <class DataType>
class OcaLibrary : public OcaLibraryBase
{
public:
    OcaLibrary(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role, const OcaLibVolType& dataType,
               OcaLibAccess access)
        : OcaLibraryBase(objectNumber, lockable, role, dataType, access), m_volumes()
    {
    }

    virtual ~OcaLibrary()
    {
    }

    OcaStatus GetVolume(OcaLibVolID id, OcaLibVol<DataType>& volume) const
    {
        ScopedMutex lock(*this);
        if (OCALIBACCESS_NONE == GetAccess())
        {
            return OCASTATUS_INVALID_REQUEST;
        }
        if (!m_volumes.ContainsKey(id))
        {
            OCA_LOG_WARNING_PARAMS("Volume with id %u is not part of library %u", static_cast<unsigned>(id),
                                   static_cast<unsigned>(GetObjectNumber()));
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        volume = m_volumes.GetValue(id);
        return OCASTATUS_OK;
    }

    OcaStatus ReplaceVolume(OcaLibVolID id, const OcaLibVol<DataType>&)
    {
        ScopedMutex lock(*this);
        if (OCALIBACCESS_FULL != GetAccess())
        {
            OCA_LOG_ERROR_PARAMS("Invalid access rights (%s) for this library",
                                 ValueToString<OcaLibAccess>(GetAccess()).GetString().c_str());
            return OCASTATUS_INVALID_REQUEST;
        }
        if (!m_volumes.ContainsKey(id))
        {
            OCA_LOG_WARNING_PARAMS("Volume with id %u is not part of library %u", static_cast<unsigned>(id),
                                   static_cast<unsigned>(GetObjectNumber()));
            return OCASTATUS_INVALID_REQUEST;
        }
        return OCASTATUS_NOT_IMPLEMENTED;
    }

private:
    OcaMap<OcaLibVolID, OcaLibVol<DataType>> m_volumes;
};

#endif // OCALIBRARY_H
