#ifndef KORVELLCTRLRNETWORK_H
#define KORVELLCTRLRNETWORK_H

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "korvell/KorvellClassIdentity.h"

#define KORVELL_CTRLR_NETWORK_CLASSID OCA_AGENT_CLASSID, 32775

// The controller-network agent through which the controllers of one
// installation talk to each other. Each controller hosts one in its root
// block; another controller calls DataExported with a list of endpoint
// names, and the agent announces that list to its subscribers as a change
// of its endpoint-list property (change type 5, item changed). The list is
// not kept: it lives only in that notification.
class KorvellCtrlrNetwork : public OcaControlClass<KorvellCtrlrNetwork, OcaAgent>
{
public:
    KORVELL_CLASS_IDENTITY_MEMBERS(OcaAgent, KORVELL_CTRLR_NETWORK_CLASSID)
    // Level 3 is DataExported alone: 3 while another session holds a
    // complete lock on the agent or the device, 11 for another index, 6 for
    // parameters other than one list of texts; otherwise 0 (14 when even the
    // empty response does not fit), and the list goes out to the
    // subscribers either way.
    static const OcaMethodTable<KorvellCtrlrNetwork> METHODS;

    enum MethodIndex
    {
        DATA_EXPORTED = 1
    };

    enum PropertyIndex
    {
        OCA_PROP_EPLIST = 1
    };

    KorvellCtrlrNetwork(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);
    ~KorvellCtrlrNetwork() override;

    // Adds the agent to the root block: 0, or 10 with an error line when the
    // block refuses it.
    OcaStatus Initialize();
    // Takes the agent out of the root block again; the owner calls it before
    // deleting the agent.
    void Terminate();

    // Announces the exported list; always 0.
    OcaStatus DataExported(const OcaList<OcaString>& endPointList);
};

#endif // KORVELLCTRLRNETWORK_H
