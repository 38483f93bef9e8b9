#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/OCA/OCP.1/Ocp1Network.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"

namespace
{
OcaNetworkStatus StatusOf(const Ocp1Network& network)
{
    OcaNetworkStatus status(OCANETWORKSTATUS_MAXIMUM);
    EXPECT_EQ(OCASTATUS_OK, network.GetStatus(status));
    return status;
}
} // namespace

TEST_F(Ocp1NetworkTest, LifeCycleRunsThroughItsStatesAndRefusesOutOfOrderCalls)
{
    Ocp1Network& network(MakeNetwork());
    EXPECT_EQ(OCANETWORKSTATUS_STOPPED, StatusOf(network));
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, network.Shutdown());

    EXPECT_EQ(OCASTATUS_OK, network.Startup());
    EXPECT_EQ(OCANETWORKSTATUS_READY, StatusOf(network));
    EXPECT_NE(0, network.GetInsecureListenSocketPort());
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, network.Startup());

    // Teardown while ready only warns and leaves everything in place.
    network.Teardown();
    EXPECT_TRUE(Log().HasMessage("Invalid network state 1, expected state 3"));
    EXPECT_EQ(OCANETWORKSTATUS_READY, StatusOf(network));
    EXPECT_NE(0, network.GetInsecureListenSocketPort());
    EXPECT_EQ(1u, Registrations().Active().size());

    EXPECT_EQ(OCASTATUS_OK, network.Shutdown());
    EXPECT_EQ(OCANETWORKSTATUS_STOPPED, StatusOf(network));
    EXPECT_EQ(0, network.GetInsecureListenSocketPort());
    EXPECT_TRUE(Registrations().Active().empty());

    network.Teardown();
    EXPECT_EQ(OCANETWORKSTATUS_UNKNOWN, StatusOf(network));

    // Initialised again after the teardown, it starts again.
    EXPECT_TRUE(network.Initialize(0, 0, 0, BUFFER_SIZE));
    EXPECT_EQ(OCANETWORKSTATUS_STOPPED, StatusOf(network));
    EXPECT_EQ(OCASTATUS_OK, network.Startup());
    EXPECT_EQ(OCANETWORKSTATUS_READY, StatusOf(network));
}

TEST_F(Ocp1NetworkTest, TeardownOfANeverInitialisedNetworkLeavesItUnknown)
{
    m_network.reset(new Ocp1Network(NETWORK_ONO, true, OcaString("ControlNetwork"), Ocp1NetworkNodeID(OcaString()),
                                    OcaList<Ocp1NetworkSystemInterfaceID>(), std::vector<std::string>(),
                                    OcaString("local")));
    m_network->Teardown();
    EXPECT_EQ(OCANETWORKSTATUS_UNKNOWN, StatusOf(*m_network));
}
