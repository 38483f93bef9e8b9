#ifndef OCANETWORK_H
#define OCANETWORK_H

#include <memory>

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkNodeID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkStatistics.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkSystemInterfaceID.h"
#include "common/OCA/OCF/IOcaControlNetwork.h"
#include "common/OCA/OCF/IOcaReader.h"
#include "common/OCA/OCF/IOcaWriter.h"

#define OCA_NETWORK_CLASSID OCA_AGENT_CLASSID, 1

// Base of every protocol network: the AES70 network agent, the network's
// parameter-buffer pool and its registration with the network manager. The
// protocol itself (sessions, messages, selectables) is the subclass's.
class OcaNetwork : public OcaControlClass<OcaNetwork, OcaAgent>, public IOcaControlNetwork
{
public:
    enum MethodIndex
    {
        GET_LINK_TYPE = 1,
        GET_ID_ADVERTISED = 2,
        SET_ID_ADVERTISED = 3,
        GET_CONTROL_PROTOCOL = 4,
        GET_MEDIA_PROTOCOL = 5,
        GET_STATUS = 6,
        GET_STATISTICS = 7,
        RESET_STATISTICS = 8,
        GET_SYSTEM_INTERFACES = 9,
        SET_SYSTEM_INTERFACES = 10,
        GET_MEDIA_PORTS = 11,
        STARTUP = 12,
        SHUTDOWN = 13
    };

    enum PropertyIndex
    {
        OCA_PROP_LINK_TYPE = 1,
        OCA_PROP_ID_ADVERTISED = 2,
        OCA_PROP_CONTROL_PROTOCOL = 3,
        OCA_PROP_MEDIA_PROTOCOL = 4,
        OCA_PROP_STATUS = 5,
        OCA_PROP_SYSTEM_INTERFACES = 6,
        OCA_PROP_MEDIA_PORTS = 7,
        OCA_PROP_STATISTICS = 8
    };

    // Reads nothing: every read fails.
    class OcaDummyReader : public IOcaReader
    {
    public:
        bool Read(OcaUint32&, const OcaUint8**, OcaBoolean&) const override { return false; }
        bool Read(OcaUint32&, const OcaUint8**, OcaInt8&) const override { return false; }
        bool Read(OcaUint32&, const OcaUint8**, OcaInt16&) const override { return false; }
        bool Read(OcaUint32&, const OcaUint8**, OcaInt32&) const override { return false; }
        bool Read(OcaUint32&, const OcaUint8**, OcaInt64&) const override { return false; }
        bool Read(OcaUint32&, const OcaUint8**, OcaUint8&) const override { return false; }
        bool Read(OcaUint32&, const OcaUint8**, OcaUint16&) const override { return false; }
        bool Read(OcaUint32&, const OcaUint8**, OcaUint32&) const override { return false; }
        bool Read(OcaUint32&, const OcaUint8**, OcaUint64&) const override { return false; }
        bool Read(OcaUint32&, const OcaUint8**, OcaFloat32&) const override { return false; }
        bool Read(OcaUint32&, const OcaUint8**, OcaFloat64&) const override { return false; }
        bool Read(OcaUint32&, const OcaUint8**, OcaUint32, OcaUint8*) const override { return false; }
    };

    // Writes nothing: every value has size 0.
    class OcaDummyWriter : public IOcaWriter
    {
    public:
        void Write(OcaBoolean, OcaUint8**) const override {}
        void Write(OcaInt8, OcaUint8**) const override {}
        void Write(OcaInt16, OcaUint8**) const override {}
        void Write(OcaInt32, OcaUint8**) const override {}
        void Write(OcaInt64, OcaUint8**) const override {}
        void Write(OcaUint8, OcaUint8**) const override {}
        void Write(OcaUint16, OcaUint8**) const override {}
        void Write(OcaUint32, OcaUint8**) const override {}
        void Write(OcaUint64, OcaUint8**) const override {}
        void Write(OcaFloat32, OcaUint8**) const override {}
        void Write(OcaFloat64, OcaUint8**) const override {}
        void Write(const OcaUint8*, OcaUint32, OcaUint8**) const override {}
        OcaUint32 GetSize(OcaBoolean) const override { return 0; }
        OcaUint32 GetSize(OcaInt8) const override { return 0; }
        OcaUint32 GetSize(OcaInt16) const override { return 0; }
        OcaUint32 GetSize(OcaInt32) const override { return 0; }
        OcaUint32 GetSize(OcaInt64) const override { return 0; }
        OcaUint32 GetSize(OcaUint8) const override { return 0; }
        OcaUint32 GetSize(OcaUint16) const override { return 0; }
        OcaUint32 GetSize(OcaUint32) const override { return 0; }
        OcaUint32 GetSize(OcaUint64) const override { return 0; }
        OcaUint32 GetSize(OcaFloat32) const override { return 0; }
        OcaUint32 GetSize(OcaFloat64) const override { return 0; }
        OcaUint32 GetSize(const OcaUint8*, OcaUint32) const override { return 0; }
    };

    static const OcaClassID CLASS_ID;
    static const OcaMethodTable<OcaNetwork> METHODS;

    OcaNetwork(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role, OcaNetworkLinkType linkType,
               const OcaNetworkNodeID& idAdvertised, OcaNetworkControlProtocol controlProtocol,
               OcaNetworkMediaProtocol mediaProtocol, const OcaList<OcaNetworkSystemInterfaceID>& systemInterfaces);
    virtual ~OcaNetwork();

    OcaStatus GetLinkType(OcaNetworkLinkType& linkType) const;
    OcaStatus GetIDAdvertised(OcaNetworkNodeID& nodeID) const;
    OcaStatus SetIDAdvertised(const OcaNetworkNodeID& nodeID);
    OcaStatus GetControlProtocol(OcaNetworkControlProtocol& protocol) const;
    OcaStatus GetMediaProtocol(OcaNetworkMediaProtocol& protocol) const;
    OcaStatus GetSystemInterfaces(OcaList<OcaNetworkSystemInterfaceID>& interfaces) const;
    OcaStatus SetSystemInterfaces(const OcaList<OcaNetworkSystemInterfaceID>& interfaces);

    virtual OcaStatus GetStatus(OcaNetworkStatus& status) const = 0;
    virtual OcaStatus GetStatistics(OcaNetworkStatistics& statistics) const = 0;
    virtual OcaStatus ResetStatistics() = 0;
    virtual OcaStatus GetMediaPorts(OcaList<OcaONo>& ports) const;
    virtual OcaStatus Startup() = 0;
    virtual OcaStatus Shutdown() = 0;

    // Registers with the network manager and makes the parameter pool; a
    // subclass calls it before its own initialisation. True when no network
    // of this object number was registered yet; the pool exists either way.
    virtual OcaBoolean Initialize(OcaUint16 maxNrConnections, OcaUint16 maxNrMessages, OcaUint16 maxNrNotifications,
                                  OcaUint32 bufferSize);
    // Destroys the pool (every buffer must be back) and unregisters; a
    // subclass calls it after its own teardown.
    virtual void Teardown();
    virtual OcaUint32 GetNumberOfPendingConnections() const = 0;

    virtual OcaStatus AddNetworkMediaPort(OcaONo port);
    virtual OcaStatus DeleteNetworkMediaPort(OcaONo port);

    virtual OcaBoolean EnableControlSecurity() = 0;
    virtual OcaBoolean DisableControlSecurity() = 0;

    // Only a network that receives device-reset datagrams uses the key. The
    // session is the one that set the key: its peer is the only sender whose
    // device-reset datagrams count.
    virtual OcaStatus SetResetKey(const OcaBlobFixedLen<16>& key, const OcaNetworkAddress& address,
                                  OcaSessionID sessionID);

    using IOcaControlNetwork::Connect;
    OcaStatus Connect(OcaUint32 heartBeatTimeInMilliseconds, const OcaConnectParameters& parameters,
                      OcaSessionID& sessionID) override;
    const IOcaWriter& GetWriter() const override;
    const IOcaReader& GetReader() const override;
    OcaMessageParameters::Pool& GetMessageParameterPool() override;
    OcaBoolean HasReceivedDeviceResetRequest() override;

    OcaUint16 GetNrGeneralMessages() const
    {
        return m_nrGeneralMessages;
    }

protected:
    // For a subclass that already holds the object mutex.
    OcaMessageParameters::Pool& InternalGetMessageParameterPool();

    // Called with the object mutex held.
    virtual OcaStatus GetIDAdvertisedValue(OcaNetworkNodeID& nodeID) const;
    virtual OcaStatus SetIDAdvertisedValue(const OcaNetworkNodeID& nodeID) = 0;
    virtual OcaStatus GetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID>& interfaces) const;
    virtual OcaStatus SetSystemInterfacesValue(const OcaList<OcaNetworkSystemInterfaceID>& interfaces) = 0;

    // Change hooks; called without the object mutex.
    void StatisticsChanged(const OcaNetworkStatistics& statistics);
    void SystemInterfaceIDsChanged(const OcaList<OcaNetworkSystemInterfaceID>& interfaces);

private:
    // Sets a property through the subclass and reports the value read back.
    // setFailure, when given, is logged when the subclass refuses the value.
    template <class T>
    OcaStatus SetThroughSubclass(const T& value, T& member, OcaStatus (OcaNetwork::*getValue)(T&) const,
                                 OcaStatus (OcaNetwork::*setValue)(const T&), PropertyIndex property,
                                 const char* setFailure);
    // Adds or removes a media port and reports the whole new list.
    OcaStatus ChangeMediaPorts(OcaONo port, bool add);

    OcaNetworkLinkType m_networkLinkType;
    OcaNetworkNodeID m_idAdvertised;
    OcaNetworkControlProtocol m_networkControlProtocol;
    OcaNetworkMediaProtocol m_networkMediaProtocol;
    OcaList<OcaNetworkSystemInterfaceID> m_interfaces;
    OcaList<OcaONo> m_networkMediaPorts;
    std::unique_ptr<OcaMessageParameters::Pool> m_messageParameterPool;
    OcaUint16 m_nrGeneralMessages;
    OcaDummyReader m_dummyReader;
    OcaDummyWriter m_dummyWriter;
};

#endif // OCANETWORK_H
