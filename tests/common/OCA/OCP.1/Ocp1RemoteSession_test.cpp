#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "common/OCA/OCC/ControlDataTypes/OcaNetworkSystemInterfaceID.h"
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"
#include "common/OCA/OCP.1/Ocp1Network.h"
#include "common/OCA/OCP.1/Ocp1NetworkAddress.h"
#include "common/OCA/OCP.1/Ocp1NetworkNodeID.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfConfiguration.h"
#include "support/TemporaryDirectory.h"

namespace
{
// Class levels used in method IDs: 1 for the OcaRoot methods, 3 for the network and device manager
// methods sent here.
const OcaUint16 DEVICE_MANAGER_LEVEL = 3;
const OcaUint16 NETWORK_LEVEL = 3;
const OcaUint16 ROOT_LEVEL = 1;

// A UDP port on 127.0.0.1 that nobody holds right now.
OcaUint16 FreeUdpPort()
{
    // Binding with the zeroed sin_port lets the kernel pick a free port, which getsockname then
    // reads back. The socket is closed afterwards, so the port is free, not reserved.
    const int fd(::socket(AF_INET, SOCK_DGRAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length(sizeof(address));
    static_cast<void>(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
    static_cast<void>(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length));
    ::close(fd);
    return ntohs(address.sin_port);
}

// Whether some socket of this host holds the UDP port (a bind without
// address reuse fails then).
bool UdpPortHeld(OcaUint16 port)
{
    const int fd(::socket(AF_INET, SOCK_DGRAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    // A bind to INADDR_ANY without address reuse conflicts with any existing bind of that port on
    // this host, so a failure means the port is held.
    const bool held(0 != ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
    ::close(fd);
    return held;
}
} // namespace

// One process with both ends: the controller command handler connects to
// this process's own OCP.1 network, so every command below arrives on an
// accepted, remote session, and is answered by this process's objects.
class Ocp1RemoteSessionTest : public Ocp1NetworkTest
{
protected:
    void TearDown() override
    {
        // Disconnects and stops this fixture's loop before the base fixture's own teardown runs.
        StopLoop();
        Ocp1NetworkTest::TearDown();
    }

    // The configuration object as the device manager uses it.
    LinuxOcfConfiguration& Configuration()
    {
        LinuxOcfConfiguration* configuration(
            dynamic_cast<LinuxOcfConfiguration*>(OcfHostInterface::GetInstance().GetConfigurationObject()));
        // The dynamic_cast yields null if the configuration object is of another type.
        EXPECT_NE(nullptr, configuration);
        return *configuration;
    }

    // Rewrites the settings file with the line added and reads it again.
    void AddSettingsLine(const std::string& line)
    {
        const std::string& file(m_host.ConfigFile());
        TemporaryDirectory::WriteFile(file, TemporaryDirectory::ReadFile(file) + line + "\n");
        // Initialize reads the rewritten file again; the allowing test calls this before Connect.
        ASSERT_TRUE(Configuration().Initialize());
    }

    // Starts the network, the pass thread, and a session to this process.
    void Connect()
    {
        Ocp1Network& network(MakeStartedNetwork());
        // Adding the network to the root block lets commands sent to NETWORK_ONO reach it; the
        // session then connects to its insecure listen port over IPv4 loopback.
        ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(network));
        OcaCommandHandlerController& controller(OcaCommandHandlerController::GetInstance());
        StartControllerLoop();
        WatchControllerLoop();
        m_session = controller.Connect(
            NETWORK_ONO, Ocp1ConnectParameters(OcaString("127.0.0.1"), network.GetInsecureListenSocketPort(), IPV4,
                                               nullptr, OcaString(), false, OcaString()));
        ASSERT_NE(OCA_INVALID_SESSIONID, m_session);
    }

    void StopLoop()
    {
        if (m_loop.joinable())
        {
            // The disconnect is sent while the loop is still running, and only if a session was
            // opened.
            if (OCA_INVALID_SESSIONID != m_session)
            {
                static_cast<void>(OcaCommandHandlerController::GetInstance().Disconnect(m_session));
            }
            StopControllerLoop();
        }
    }

    // A command over the session; outputs are read on status 0. Once one
    // went unanswered the rest are not sent: each would wait as long, and
    // the test fails within one response time-out.
    template <class Inputs, class Outputs = NullTuple>
    OcaStatus Remote(OcaONo target, OcaUint16 level, OcaUint16 index, const Inputs& inputs,
                     Outputs* outputs = nullptr)
    {
        if (m_unanswered)
        {
            return OCASTATUS_TIMEOUT;
        }
        OcaMessageParameters parmsIn(BUFFER_SIZE);
        OcaMessageParameters parmsOut(BUFFER_SIZE);
        // Inputs are encoded with the network's own writer, and outputs below are decoded with its
        // reader.
        EXPECT_TRUE(parmsIn.WriteParameters(inputs, m_network->GetWriter()));
        const OcaStatus status(OcaCommandHandlerController::GetInstance().SendCommandWithResponse(
            m_session, target, OcaMethodID(level, index), parmsIn, parmsOut));
        // Once set, this stays true for the rest of the test, because the early return above skips
        // this line.
        m_unanswered = (OCASTATUS_TIMEOUT == status);
        // On any other status, or without an outputs target, the outputs are left untouched.
        if ((OCASTATUS_OK == status) && (nullptr != outputs))
        {
            EXPECT_TRUE(parmsOut.ReadParameters(*outputs, m_network->GetReader(), false, false));
        }
        return status;
    }

    // The same method run on the local session.
    template <class Inputs>
    OcaStatus Local(OcaONo target, OcaUint16 level, OcaUint16 index, const Inputs& inputs)
    {
        // The outputs and the count are discarded; the tests look only at the returned status.
        NullTuple outputs;
        OcaUint8 count(0);
        return OcaCommandHandlerController::GetInstance().ExecuteLocalCommandWithResponse(
            target, OcaMethodID(level, index), inputs, outputs, false, false, count);
    }

    std::string AdvertisedName()
    {
        OcaNetworkNodeID nodeID;
        EXPECT_EQ(OCASTATUS_OK, m_network->GetIDAdvertised(nodeID));
        OcaString name;
        // Unpacks the OCP.1 node ID into its name text.
        EXPECT_TRUE(Ocp1NetworkNodeID::GetValuesFromBase(nodeID, name));
        return name.GetString();
    }

    OcaNetworkStatus NetworkStatus()
    {
        OcaNetworkStatus status(OCANETWORKSTATUS_UNKNOWN);
        EXPECT_EQ(OCASTATUS_OK, m_network->GetStatus(status));
        return status;
    }

    static std::tuple<OcaNetworkNodeID> NodeInput(const char* name)
    {
        return std::make_tuple(static_cast<OcaNetworkNodeID>(Ocp1NetworkNodeID(OcaString(name))));
    }

    static std::tuple<OcaList<OcaNetworkSystemInterfaceID>> InterfacesInput()
    {
        OcaList<OcaNetworkSystemInterfaceID> interfaces;
        interfaces.Add(Ocp1NetworkSystemInterfaceID(1, OcaString("127.0.0.9"), 8, OcaString(), OcaString(),
                                                    OcaString("example.lan"), true, 0, OCP1IPPARAMETERS_TYPE_UNKNOWN,
                                                    OcaBlobFixedLen<6>()));
        return std::make_tuple(interfaces);
    }

    std::tuple<OcaBlobFixedLen<16>, OcaNetworkAddress> ResetKeyInput()
    {
        const OcaUint8 key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        // An empty host and m_resetPort: the tests expect the device to bind this UDP port only
        // when a reset key is accepted.
        return std::make_tuple(OcaBlobFixedLen<16>(key),
                               static_cast<OcaNetworkAddress>(Ocp1NetworkAddress(OcaString(), m_resetPort)));
    }

    bool m_unanswered = false;
    OcaSessionID m_session = OCA_INVALID_SESSIONID;
    // Picked once when the fixture is built, so each test checks the same port before and after
    // its commands.
    OcaUint16 m_resetPort = FreeUdpPort();
};

TEST_F(Ocp1RemoteSessionTest, HostChangesAreRefusedToRemoteSessionsByDefaultAndNothingChanges)
{
    Connect();
    const std::string name(AdvertisedName());
    // Clearing the log here leaves only the lines logged for the refused commands.
    Log().Clear();

    EXPECT_EQ(OCASTATUS_PERMISSION_DENIED,
              Remote(NETWORK_ONO, NETWORK_LEVEL, OcaNetwork::SET_ID_ADVERTISED, NodeInput("renamed")));
    EXPECT_EQ(OCASTATUS_PERMISSION_DENIED,
              Remote(NETWORK_ONO, NETWORK_LEVEL, OcaNetwork::SET_SYSTEM_INTERFACES, InterfacesInput()));
    EXPECT_EQ(OCASTATUS_PERMISSION_DENIED, Remote(OcaDeviceManager::OBJECT_NUMBER, DEVICE_MANAGER_LEVEL,
                                                  OcaDeviceManager::SET_RESET_KEY, ResetKeyInput()));
    // Locking the device manager is refused as well, in both modes, so a remote session cannot
    // lock the host's own session out.
    EXPECT_EQ(OCASTATUS_PERMISSION_DENIED,
              Remote(OcaDeviceManager::OBJECT_NUMBER, ROOT_LEVEL, OcaRoot::LOCK, NullTuple()));
    EXPECT_EQ(OCASTATUS_PERMISSION_DENIED,
              Remote(OcaDeviceManager::OBJECT_NUMBER, ROOT_LEVEL, OcaRoot::LOCK_READONLY, NullTuple()));
    EXPECT_EQ(OCASTATUS_PERMISSION_DENIED, Remote(NETWORK_ONO, NETWORK_LEVEL, OcaNetwork::SHUTDOWN, NullTuple()));

    EXPECT_EQ(name, AdvertisedName());
    EXPECT_TRUE(Interfaces().m_configurationCalls.empty());
    // The refused reset key left its port unbound.
    EXPECT_FALSE(UdpPortHeld(m_resetPort));
    EXPECT_EQ(OCANETWORKSTATUS_READY, NetworkStatus());
    EXPECT_TRUE(Log().Contains("Warning:"));
    EXPECT_TRUE(Log().Contains("SetIDAdvertised refused to remote session "));
    // Rate-limited: one line for the burst.
    const std::vector<std::string> texts(Log().Texts());
    // Six refusals in a burst must yield exactly one log line.
    EXPECT_EQ(1, std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
                  return std::string::npos != text.find("refused to remote session");
              }));

    // Reads stay open, and an ordinary object can still be locked remotely.
    std::tuple<OcaNetworkNodeID> advertised;
    EXPECT_EQ(OCASTATUS_OK, Remote(NETWORK_ONO, NETWORK_LEVEL, OcaNetwork::GET_ID_ADVERTISED, NullTuple(), &advertised));
    // The network object is not refused here: it can still be locked and unlocked remotely.
    EXPECT_EQ(OCASTATUS_OK, Remote(NETWORK_ONO, ROOT_LEVEL, OcaRoot::LOCK, NullTuple()));
    EXPECT_EQ(OCASTATUS_OK, Remote(NETWORK_ONO, ROOT_LEVEL, OcaRoot::UNLOCK, NullTuple()));

    // The device manager is still unlocked: the host's own session changes it.
    EXPECT_EQ(OCASTATUS_OK, Local(OcaDeviceManager::OBJECT_NUMBER, DEVICE_MANAGER_LEVEL,
                                  OcaDeviceManager::SET_MESSAGE, std::make_tuple(OcaString("local"))));
}

TEST_F(Ocp1RemoteSessionTest, TheLocalSessionKeepsEveryHostChange)
{
    Connect();
    EXPECT_EQ(OCASTATUS_OK, Local(NETWORK_ONO, NETWORK_LEVEL, OcaNetwork::SET_ID_ADVERTISED, NodeInput("local-name")));
    EXPECT_EQ("local-name", AdvertisedName());
    EXPECT_EQ(OCASTATUS_OK, Local(NETWORK_ONO, NETWORK_LEVEL, OcaNetwork::SET_SYSTEM_INTERFACES, InterfacesInput()));
    // One configuration call shows that the interfaces reached the host interface.
    EXPECT_EQ(1u, Interfaces().m_configurationCalls.size());
    // The reset key is for remote controllers only, as before.
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, Local(OcaDeviceManager::OBJECT_NUMBER, DEVICE_MANAGER_LEVEL,
                                               OcaDeviceManager::SET_RESET_KEY, ResetKeyInput()));
    EXPECT_EQ(OCASTATUS_OK, Local(OcaDeviceManager::OBJECT_NUMBER, ROOT_LEVEL, OcaRoot::LOCK, NullTuple()));
    EXPECT_EQ(OCASTATUS_OK, Local(OcaDeviceManager::OBJECT_NUMBER, ROOT_LEVEL, OcaRoot::UNLOCK, NullTuple()));
    // The pass must not be waiting on the sockets that Shutdown frees.
    StopLoop();
    // Shutdown runs on the local session, and afterwards the network reports STOPPED.
    EXPECT_EQ(OCASTATUS_OK, Local(NETWORK_ONO, NETWORK_LEVEL, OcaNetwork::SHUTDOWN, NullTuple()));
    EXPECT_EQ(OCANETWORKSTATUS_STOPPED, NetworkStatus());
    EXPECT_FALSE(Log().Contains("refused to remote session"));
}

TEST_F(Ocp1RemoteSessionTest, AllowRemoteAdministrationGivesRemoteSessionsTheHostChanges)
{
    // Added before Connect, so the setting is already read when the commands arrive.
    AddSettingsLine("AllowRemoteAdministration=1");
    Connect();
    EXPECT_EQ(OCASTATUS_OK, Remote(NETWORK_ONO, NETWORK_LEVEL, OcaNetwork::SET_ID_ADVERTISED, NodeInput("renamed")));
    EXPECT_EQ("renamed", AdvertisedName());
    EXPECT_EQ(OCASTATUS_OK, Remote(NETWORK_ONO, NETWORK_LEVEL, OcaNetwork::SET_SYSTEM_INTERFACES, InterfacesInput()));
    EXPECT_EQ(1u, Interfaces().m_configurationCalls.size());
    EXPECT_EQ(OCASTATUS_OK, Remote(OcaDeviceManager::OBJECT_NUMBER, DEVICE_MANAGER_LEVEL,
                                   OcaDeviceManager::SET_RESET_KEY, ResetKeyInput()));
    // The accepted reset key now holds its UDP port.
    EXPECT_TRUE(UdpPortHeld(m_resetPort));
    EXPECT_EQ(OCASTATUS_OK, Remote(OcaDeviceManager::OBJECT_NUMBER, ROOT_LEVEL, OcaRoot::LOCK, NullTuple()));
    // Held by the remote session: the host's own session is locked out.
    EXPECT_EQ(OCASTATUS_LOCKED, Local(OcaDeviceManager::OBJECT_NUMBER, DEVICE_MANAGER_LEVEL,
                                      OcaDeviceManager::SET_MESSAGE, std::make_tuple(OcaString("local"))));
    // Unlocking from the remote session frees the device manager again.
    EXPECT_EQ(OCASTATUS_OK, Remote(OcaDeviceManager::OBJECT_NUMBER, ROOT_LEVEL, OcaRoot::UNLOCK, NullTuple()));
    // The setting survives the rewrite of the file.
    EXPECT_NE(std::string::npos, TemporaryDirectory::ReadFile(m_host.ConfigFile()).find("\nAllowRemoteAdministration=1\n"));

    // The response may or may not make it out before the network stops.
    static_cast<void>(Remote(NETWORK_ONO, NETWORK_LEVEL, OcaNetwork::SHUTDOWN, NullTuple()));
    // Checked after sending Shutdown regardless of whether a response arrived, since the network
    // stops either way.
    EXPECT_EQ(OCANETWORKSTATUS_STOPPED, NetworkStatus());
    EXPECT_FALSE(Log().Contains("refused to remote session"));
}

// ---------------------------------------------------------------------------
// Settings sent over OCP.1 come back unchanged after a restart, or are
// refused with 6 and change nothing.

TEST_F(Ocp1RemoteSessionTest, TextSettingsRoundTripThroughARestartOrAreRefused)
{
    Connect();
    // Each case pairs the value to send with whether the device must store it or refuse it with
    // PARAMETER_ERROR.
    struct Case
    {
        std::string value;
        bool stored;
    };
    // Refused values have a leading or trailing blank or tab, a newline, a carriage return or a
    // NUL; inner blanks, tabs, '=' and the empty string are stored. The length 15 keeps the NUL
    // case whole (3 + 1 + 11 bytes), whereas without it the string would end at the NUL.
    const Case cases[] = {
        // Longer than any line buffer, with a key of its own at the cut.
        {std::string(2039, 'x') + "ModelGUID=DEADBEEF", true},
        {std::string(30000, 'y') + "=Role=MASTER", true},
        {"inner  blanks\tand=signs", true},
        {"", true},
        {" leading", false},
        {"trailing ", false},
        {"\ttab", false},
        {"line\nModelGUID=DEADBEEF", false},
        {"carriage\rreturn", false},
        {std::string("nul\0ModelGUID=1", 15), false},
    };
    // Every case is sent through each of these four text setters.
    const OcaUint16 setters[] = {OcaDeviceManager::SET_DEVICE_NAME, OcaDeviceManager::SET_DEVICE_ROLE,
                                 OcaDeviceManager::SET_USER_INVENTORY_CODE, OcaDeviceManager::SET_MESSAGE};
    for (const Case& c : cases)
    {
        for (OcaUint16 setter : setters)
        {
            // Only the first 40 characters are traced, so the 30000-character value does not fill
            // the failure message.
            SCOPED_TRACE(std::to_string(setter) + ": " + c.value.substr(0, 40));
            const std::string before(TemporaryDirectory::ReadFile(m_host.ConfigFile()));
            const OcaStatus status(Remote(OcaDeviceManager::OBJECT_NUMBER, DEVICE_MANAGER_LEVEL, setter,
                                          std::make_tuple(OcaString(c.value))));

            // What a restart reads from the file.
            LinuxOcfConfiguration restarted;
            // A fresh object that reads only the file shows what a restart would see.
            restarted.SetConfigFileName(m_host.ConfigFile());
            ASSERT_TRUE(restarted.Initialize());
            // Both start at 1, so the check below passes only if GetModelGUID writes them from the
            // file's ModelGUID=0 line.
            UINT32 manufacturer(1), model(1);
            EXPECT_TRUE(restarted.GetModelGUID(manufacturer, model));
            EXPECT_EQ(0u, manufacturer + model);
            if (c.stored)
            {
                EXPECT_EQ(OCASTATUS_OK, status);
                // Maps each setter to its getter; SET_USER_INVENTORY_CODE takes the last branch.
                const std::string& readBack(
                    (OcaDeviceManager::SET_DEVICE_NAME == setter)   ? restarted.GetDeviceName()
                    : (OcaDeviceManager::SET_DEVICE_ROLE == setter) ? restarted.GetRole()
                    : (OcaDeviceManager::SET_MESSAGE == setter)     ? restarted.GetMessage()
                                                                    : restarted.GetUserInventoryCode());
                // EXPECT_TRUE on == prints no values on failure, so a mismatch of 30000 characters
                // does not flood the output.
                EXPECT_TRUE(c.value == readBack);
            }
            else
            {
                EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, status);
                // A refused value leaves the file exactly as it was, byte for byte.
                EXPECT_EQ(before, TemporaryDirectory::ReadFile(m_host.ConfigFile()));
            }
            // Exactly the thirteen keys, each once.
            const std::string file(TemporaryDirectory::ReadFile(m_host.ConfigFile()));
            // Thirteen newline-ended lines, one for each key, so no value added or split a line.
            EXPECT_EQ(13, std::count(file.begin(), file.end(), '\n'));
            // Position 0: ModelGUID=0 is still the file's first line.
            EXPECT_EQ(0u, file.find("ModelGUID=0\n"));
        }
    }
}
