#ifndef TESTS_SUPPORT_RECORDINGSERVICEBROWSER_H
#define TESTS_SUPPORT_RECORDINGSERVICEBROWSER_H

#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCP.1/IOcp1ServiceBrowser.h"

// A service browser that browses nothing and records the devices whose
// advertisement it is asked to reconfirm, answering as the test sets.
class RecordingServiceBrowser : public IOcp1ServiceBrowser
{
public:
    ZeroConfStatusCode Browse(UINT32, const std::string&, const std::string&, bool, IOcp1ServiceBrowseReply&) override
    {
        return ZC_SC_NO_ERROR;
    }
    bool ReconfirmService(const std::string& deviceName) override
    {
        m_reconfirmed.push_back(deviceName);
        return m_answer;
    }
    void Terminate(bool) override {}

    std::vector<std::string> m_reconfirmed;
    bool m_answer = true;
};

#endif
