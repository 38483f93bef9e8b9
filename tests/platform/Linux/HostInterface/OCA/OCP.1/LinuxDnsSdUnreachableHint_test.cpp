#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsSdUnreachableHint.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Service.h"
#include "support/FakeDnsServiceApi.h"
#include "support/ScopedHostInterface.h"

using ::testing::ElementsAre;

namespace
{
const std::string HINT = LinuxDnsSdUnreachableHint::TEXT;

// Registrations that the fake library refuses, with the error lines (and
// nothing less severe) recorded in order.
class LinuxDnsSdUnreachableHintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Whatever an earlier test left: a call that worked ends an outage.
        LinuxDnsSdUnreachableHint::AfterCall(kDNSServiceErr_NoError);
    }

    // Registers while the library answers with the error; the messages logged.
    std::vector<std::string> FailRegistration(DNSServiceErrorType error)
    {
        m_api.SetResultRule([error](const FakeDnsServiceApi::Call&) { return error; });
        m_ocf.Sink().Clear();
        LinuxOcp1Service service;
        EXPECT_NE(ZC_SC_NO_ERROR, service.Register(0, "Controller", "_oca._tcp", 0x1234, {}, "local", nullptr));
        service.Dispose();
        std::vector<std::string> messages;
        for (const std::string& line : m_ocf.Sink().Texts())
        {
            messages.push_back(RecordingLogSink::MessageOf(line));
        }
        return messages;
    }

    static std::string FailureLine(const std::string& error)
    {
        return "Registering the service failed (service name \"Controller\", regtype \"_oca._tcp\", port 4660, "
               "domain \"local\"), error=" + error;
    }

    ScopedHostInterface m_ocf{OCA_LOG_LVL_ERROR};
    FakeDnsServiceApi m_api;
};

struct HintCase
{
    DNSServiceErrorType error;
    const char* errorText;
    bool hinted;
};
}

TEST_F(LinuxDnsSdUnreachableHintTest, FollowsTheFailureLineOnlyWhenTheDaemonCannotBeReached)
{
    const HintCase cases[] = {
        // No bus or no daemon, as the compatibility library reports either.
        {kDNSServiceErr_Unknown, "kDNSServiceErr_Unknown (-65537)", true},
        {kDNSServiceErr_ServiceNotRunning, "kDNSServiceErr_ServiceNotRunning (-65563)", true},
        // The daemon answered: nothing to check there.
        {kDNSServiceErr_BadParam, "kDNSServiceErr_BadParam (-65540)", false},
        {kDNSServiceErr_NameConflict, "kDNSServiceErr_NameConflict (-65548)", false},
        {kDNSServiceErr_Refused, "kDNSServiceErr_Refused (-65553)", false},
    };
    for (const HintCase& hintCase : cases)
    {
        SCOPED_TRACE(hintCase.errorText);
        LinuxDnsSdUnreachableHint::AfterCall(kDNSServiceErr_NoError);
        const std::vector<std::string> messages = FailRegistration(hintCase.error);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(FailureLine(hintCase.errorText), messages[0]);
        EXPECT_EQ(hintCase.hinted ? 1 : 0, std::count(messages.begin(), messages.end(), HINT));
        if (hintCase.hinted)
        {
            ASSERT_LE(2u, messages.size());
            EXPECT_EQ(HINT, messages[1]);
        }
    }
}

TEST_F(LinuxDnsSdUnreachableHintTest, IsGivenOnceUntilACallWorksAgain)
{
    const std::string failure = FailureLine("kDNSServiceErr_Unknown (-65537)");
    EXPECT_THAT(FailRegistration(kDNSServiceErr_Unknown), ElementsAre(failure, HINT));
    EXPECT_THAT(FailRegistration(kDNSServiceErr_Unknown), ElementsAre(failure));
    // Another kind of failure in between neither gives it nor ends the outage.
    EXPECT_THAT(FailRegistration(kDNSServiceErr_BadParam), ElementsAre(FailureLine("kDNSServiceErr_BadParam (-65540)")));
    EXPECT_THAT(FailRegistration(kDNSServiceErr_ServiceNotRunning),
                ElementsAre(FailureLine("kDNSServiceErr_ServiceNotRunning (-65563)")));

    LinuxDnsSdUnreachableHint::AfterCall(kDNSServiceErr_NoError);
    EXPECT_THAT(FailRegistration(kDNSServiceErr_Unknown), ElementsAre(failure, HINT));
}
