/*
 * Checks that Ocp1ConnectParameters puts every field except the pre-shared key bytes into its text
 * form, giving only the key length, and that copy construction and assignment carry every field
 * over.
 */
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"

#include <gtest/gtest.h>

TEST(Ocp1ConnectParameters, TextNamesEveryFieldButTheKey)
{
    const Ocp1ConnectParameters parameters(OcaString("amp-1.local"), 4000, IPV6, nullptr,
                                           OcaString("Amp 1"), true, OcaString("ctrl"));

    // The key pointer is null, so the text ends with pskLength 0 and no key content appears
    // anywhere in it.
    EXPECT_EQ(parameters.ToString().GetString(),
              "destHostOrIPAddress: amp-1.local,port: 4000,socketNetworkType: IPv6,"
              "deviceName: Amp 1,secure: true,pskIdentity: ctrl,pskLength: 0");
    EXPECT_EQ(parameters.GetPskLength(), 0);
    EXPECT_EQ(parameters.GetpPsk(), nullptr);
}

TEST(Ocp1ConnectParameters, CopiesKeepEveryField)
{
    const Ocp1ConnectParameters parameters(OcaString("10.0.0.2"), 65001,
                                           IPV4, nullptr,
                                           OcaString(""), false, OcaString(""));
    Ocp1ConnectParameters copy(parameters);
    Ocp1ConnectParameters assigned(OcaString("x"), 1, IPV6, nullptr, OcaString("y"), true,
                                   OcaString("z"));
    // Assigning over an object whose fields all differ from the source shows that assignment
    // replaces each one.
    assigned = parameters;

    // An empty string prints as nothing after its colon, as in "deviceName: ,".
    const std::string expected("destHostOrIPAddress: 10.0.0.2,port: 65001,socketNetworkType: IPv4,"
                               "deviceName: ,secure: false,pskIdentity: ,pskLength: 0");
    EXPECT_EQ(parameters.ToString().GetString(), expected);
    EXPECT_EQ(copy.ToString().GetString(), expected);
    EXPECT_EQ(assigned.ToString().GetString(), expected);
}
