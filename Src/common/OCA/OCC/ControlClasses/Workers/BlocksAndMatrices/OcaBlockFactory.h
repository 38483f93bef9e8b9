#ifndef OCABLOCKFACTORY_H
#define OCABLOCKFACTORY_H

#include "common/OCA/OCC/ControlClasses/Workers/OcaWorker.h"
#include "common/OCA/OCC/ControlDataTypes/OcaGlobalBlockTypeIdentifier.h"

#define OCA_BLOCK_FACTORY_CLASSID OCA_WORKER_CLASSID, 4

class OcaBlock;

// Builds new blocks from prototypes. The prototype definitions and the block
// building are not part of this device yet: a factory builds nothing.
class OcaBlockFactory : public OcaWorker
{
public:
    static const OcaClassID CLASS_ID;

    OcaBlockFactory(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role, const OcaList<OcaPort>& ports);
    virtual ~OcaBlockFactory();

    const OcaClassID& GetClassID() const override;
    OcaClassVersionNumber GetClassVersion() const override;

    // Builds a block with the given object number for the requesting block:
    // 0 with the block, or an error with null.
    OcaStatus CreateBlockInstance(const OcaBlock& requestingBlock, OcaONo objectNumber, OcaBlock*& pNewBlock);
    OcaStatus GetGlobalType(OcaGlobalBlockTypeIdentifier& globalType) const;

private:
    OcaGlobalBlockTypeIdentifier m_globalType;
};

#endif // OCABLOCKFACTORY_H
