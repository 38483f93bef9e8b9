#ifndef IOCASELECTABLENETWORK_H
#define IOCASELECTABLENETWORK_H

class OcfSelectableSet;

// Anything that takes part in the command handler's one wait per pass: it
// adds the descriptors it wants watched before the wait and serves whatever
// became ready after it.
class IOcaSelectableNetwork
{
public:
    virtual void AddSelectables(OcfSelectableSet& readSet, OcfSelectableSet& writeSet,
                                OcfSelectableSet& exceptSet) = 0;

    // For a control network this is where connections are accepted, data is
    // received and parsed into messages, keep-alives are supervised and lost
    // connections are found.
    virtual void HandleSelectables(const OcfSelectableSet& readSet, const OcfSelectableSet& writeSet,
                                   const OcfSelectableSet& exceptSet) = 0;

    virtual ~IOcaSelectableNetwork() {}

protected:
    IOcaSelectableNetwork() {}

private:
    IOcaSelectableNetwork(const IOcaSelectableNetwork&);
    IOcaSelectableNetwork& operator=(const IOcaSelectableNetwork&);
};

#endif // IOCASELECTABLENETWORK_H
