/*
 * A library template that keeps volumes in a map keyed by volume ID, guarded by the object's
 * mutex. Execute binds ReplaceVolume and GetVolume for this data type and tries them before the
 * base table. A replace passes four checks in turn: the library's access, the volume type, whether
 * the ID exists, and the stored volume's own access. It then stores the volume and calls the hook
 * under the mutex. It raises LibVolChanged only after releasing the mutex.
 */
#ifndef OCALIBRARY_H
#define OCALIBRARY_H

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaAgentDeclarations.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaLibraryBase.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVol.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolIdentifier.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"

// A library holding volumes of one data type (parameter sets in this
// device). Volumes come in through InsertVolume of a concrete library; peers
// read and replace them.
template <class DataType>
class OcaLibrary : public OcaLibraryBase
{
public:
    typedef OcaLibVol<DataType> Volume;

    OcaLibrary(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role, const OcaLibVolType& dataType,
               OcaLibAccess access)
        : OcaLibraryBase(objectNumber, lockable, role, dataType, access), m_volumes()
    {
    }

    virtual ~OcaLibrary()
    {
    }

    // Level 3 answers ReplaceVolume and GetVolume here, the rest in the base.
    OcaStatus Execute(const IOcaReader& reader, const IOcaWriter& writer, OcaSessionID sessionID,
                      const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                      OcaMessageResponse* response) override
    {
        typedef OcaLibraryDeclarationOf<DataType> D;
        static constexpr OcaBinder<OcaLibrary> Bind{};
        // These bindings are static per DataType instantiation; the base binds the same indices as
        // not implemented, so they must come first.
        static constexpr OcaMethodBinding<OcaLibrary> METHODS[] = {
            Bind.template Call<typename D::ReplaceVolume, &OcaLibrary::ReplaceVolume>(),
            Bind.template Call<typename D::GetVolume, &OcaLibrary::GetVolume>()};
        return OcaExecuteBefore<OcaLibraryBase>(*this, METHODS, reader, writer, sessionID, methodID, parameters,
                                                response);
    }

    OcaStatus GetVolume(OcaLibVolID id, Volume& volume) const
    {
        ScopedMutex lock(*this);
        // Only NONE refuses reads, so a read-only library still answers GetVolume.
        if (OCALIBACCESS_NONE == GetAccess())
        {
            return OCASTATUS_INVALID_REQUEST;
        }
        // An unknown ID gives PARAMETER_OUT_OF_RANGE here but INVALID_REQUEST in ReplaceVolume.
        if (!m_volumes.ContainsKey(id))
        {
            WarnUnknownVolume(id);
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        volume = m_volumes.GetValue(id);
        return OCASTATUS_OK;
    }

    OcaStatus ReplaceVolume(OcaLibVolID id, const Volume& volume)
    {
        ScopedMutex lock(*this);
        if (OCALIBACCESS_FULL != GetAccess())
        {
            OCA_LOG_ERROR_PARAMS("Invalid access rights (%s) for this library",
                                 ValueToString<OcaLibAccess>(GetAccess()).GetString().c_str());
            return OCASTATUS_INVALID_REQUEST;
        }
        // The new volume's metadata type must equal the library's data type, which is fixed at
        // construction.
        if (volume.GetMetadata().GetType() != GetDataType())
        {
            OCA_LOG_ERROR("Incorrect volume type replaced in library");
            return OCASTATUS_PARAMETER_ERROR;
        }
        if (!m_volumes.ContainsKey(id))
        {
            WarnUnknownVolume(id);
            return OCASTATUS_INVALID_REQUEST;
        }
        Volume& stored(m_volumes.GetValue(id));
        // Each volume has its own access, checked after the library's own, so a full-access
        // library can still hold read-only volumes.
        if (OCALIBACCESS_FULL != stored.GetMetadata().GetAccess())
        {
            OCA_LOG_WARNING_PARAMS("Volume with id %u is read-only", static_cast<unsigned>(id));
            return OCASTATUS_INVALID_REQUEST;
        }
        // An equal volume changes nothing: no store, no hook and no event, yet the call still
        // returns OK.
        if (stored != volume)
        {
            stored = volume;
            static_cast<void>(OnVolumeReplaced(id, volume));
            // Released before LibVolChanged, because the base requires that the caller does not
            // hold the mutex when it raises the event.
            lock.Release();
            LibVolChanged(id, OCAPROPERTYCHANGETYPE_ITEM_CHANGED);
        }
        return OCASTATUS_OK;
    }

protected:
    // Stores a volume under an ID, replacing one that is there; for a
    // concrete library that loads its volumes itself. Raises no event.
    void InsertVolume(OcaLibVolID id, const Volume& volume)
    {
        ScopedMutex lock(*this);
        // Removing first keeps a single entry per ID; adding without removing would leave the old
        // entry for that ID in place.
        m_volumes.Remove(id);
        m_volumes.Add(OcaMapItem<OcaLibVolID, Volume>(id, volume));
    }

    // A volume was replaced; called with the mutex held. Its status is not
    // used.
    virtual OcaStatus OnVolumeReplaced(OcaLibVolID, const Volume&)
    {
        return OCASTATUS_OK;
    }

private:
    void WarnUnknownVolume(OcaLibVolID id) const
    {
        OCA_LOG_WARNING_PARAMS("Volume with id %u is not part of library %u", static_cast<unsigned>(id),
                               static_cast<unsigned>(GetObjectNumber()));
    }

    OcaMap<OcaLibVolID, Volume> m_volumes;
};

#endif // OCALIBRARY_H
