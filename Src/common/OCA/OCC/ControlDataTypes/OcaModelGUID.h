#ifndef OCAMODELGUID_H
#define OCAMODELGUID_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

static const OcaUint16 OCA_MODEL_GUID_RESERVED_LENGTH = 1;
static const OcaUint16 OCA_MODEL_GUID_MFR_CODE_LENGTH = 3;
static const OcaUint16 OCA_MODEL_GUID_MODEL_CODE_LENGTH = 4;

// Globally unique model identification: a reserved byte, the maker's
// three-byte code and a four-byte model code, eight raw bytes on the wire.
class OcaModelGUID : public OcaRecord<OcaModelGUID>
{
public:
    typedef OcaBlobFixedLen<OCA_MODEL_GUID_RESERVED_LENGTH> ReservedType;
    typedef OcaBlobFixedLen<OCA_MODEL_GUID_MFR_CODE_LENGTH> MfrCodeType;
    typedef OcaBlobFixedLen<OCA_MODEL_GUID_MODEL_CODE_LENGTH> ModelCodeType;

    OcaModelGUID();
    // Bits 55..32 become the manufacturer code, bits 31..0 the model code.
    explicit OcaModelGUID(OcaUint64 guid);

    // Sets the manufacturer and model codes from a 64-bit value; bits 63..56
    // are ignored and the reserved byte keeps its value.
    void Initialize(OcaUint64 guid);

    const ReservedType& GetReserved() const { return m_reserved; }
    const MfrCodeType& GetMfrCode() const { return m_mfrCode; }
    const ModelCodeType& GetModelCode() const { return m_modelCode; }

    OcaString ToString() const override;

private:
    friend class OcaRecord<OcaModelGUID>;
    // Names for the plain text form; ToString writes its own.
    static constexpr const char* FieldNames[] = {"reserved", "mfrCode", "modelCode"};
    auto Fields() const { return std::tie(m_reserved, m_mfrCode, m_modelCode); }
    auto Fields() { return std::tie(m_reserved, m_mfrCode, m_modelCode); }

    ReservedType m_reserved;
    MfrCodeType m_mfrCode;
    ModelCodeType m_modelCode;
};

#endif // OCAMODELGUID_H
