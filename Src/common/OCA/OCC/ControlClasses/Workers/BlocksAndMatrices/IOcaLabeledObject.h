#ifndef IOCALABELEDOBJECT_H
#define IOCALABELEDOBJECT_H

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// An object with a label that block searches can match.
class IOcaLabeledObject
{
public:
    virtual ~IOcaLabeledObject() {}

    virtual OcaStatus GetLabel(OcaString& label) const = 0;
    virtual OcaStatus SetLabel(const OcaString& label) = 0;
};

#endif // IOCALABELEDOBJECT_H
