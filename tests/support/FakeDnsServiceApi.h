#ifndef TESTS_SUPPORT_FAKEDNSSERVICEAPI_H
#define TESTS_SUPPORT_FAKEDNSSERVICEAPI_H

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsServiceApi.h"

// Stands in for the DNS-SD client library while it exists (it installs itself
// on construction and restores the library on destruction). Every call is
// recorded with its arguments. Each reference it hands out has a real
// descriptor (a pipe), so the code under test waits on it as on the library's;
// the test queues answers on a reference, and the next ProcessResult on that
// reference calls the stored callback with them, on the caller's thread.
class FakeDnsServiceApi : public LinuxDnsServiceApi
{
public:
    struct Call
    {
        // "Register", "Browse", "Resolve", "QueryRecord", "ReconfirmRecord",
        // "ConstructFullName", "RefSockFD", "ProcessResult", "RefDeallocate".
        std::string function;
        DNSServiceFlags flags = 0;
        uint32_t interfaceIndex = 0;
        // Service name, or the record name of a query or reconfirmation.
        std::string name;
        std::string regtype;
        std::string domain;
        bool hostGiven = false;
        // Port exactly as passed (network order).
        uint16_t port = 0;
        uint16_t rrtype = 0;
        uint16_t rrclass = 0;
        // TXT record of a registration, record data of a reconfirmation.
        std::vector<std::uint8_t> data;
        void* context = nullptr;
        // The reference handed out (null when the call failed or makes none).
        DNSServiceRef ref = nullptr;
        DNSServiceErrorType result = kDNSServiceErr_NoError;
    };
    // Decides the result of a call from its arguments; 0 lets it succeed.
    typedef std::function<DNSServiceErrorType(const Call&)> ResultRule;

    FakeDnsServiceApi();
    ~FakeDnsServiceApi() override;

    DNSServiceErrorType Register(DNSServiceRef* sdRef, DNSServiceFlags flags, uint32_t interfaceIndex,
                                 const char* name, const char* regtype, const char* domain,
                                 const char* host, uint16_t port, uint16_t txtLen,
                                 const void* txtRecord, DNSServiceRegisterReply callBack,
                                 void* context) override;
    DNSServiceErrorType Browse(DNSServiceRef* sdRef, DNSServiceFlags flags, uint32_t interfaceIndex,
                               const char* regtype, const char* domain,
                               DNSServiceBrowseReply callBack, void* context) override;
    DNSServiceErrorType Resolve(DNSServiceRef* sdRef, DNSServiceFlags flags, uint32_t interfaceIndex,
                                const char* name, const char* regtype, const char* domain,
                                DNSServiceResolveReply callBack, void* context) override;
    DNSServiceErrorType QueryRecord(DNSServiceRef* sdRef, DNSServiceFlags flags,
                                    uint32_t interfaceIndex, const char* fullname, uint16_t rrtype,
                                    uint16_t rrclass, DNSServiceQueryRecordReply callBack,
                                    void* context) override;
    DNSServiceErrorType ReconfirmRecord(DNSServiceFlags flags, uint32_t interfaceIndex,
                                        const char* fullname, uint16_t rrtype, uint16_t rrclass,
                                        uint16_t rdlen, const void* rdata) override;
    int ConstructFullName(char* fullName, const char* service, const char* regtype,
                          const char* domain) override;
    int RefSockFD(DNSServiceRef sdRef) override;
    DNSServiceErrorType ProcessResult(DNSServiceRef sdRef) override;
    void RefDeallocate(DNSServiceRef sdRef) override;

    void SetResultRule(ResultRule rule);
    // Called after every call that made a reference, on the caller's
    // thread; it may queue answers, which are then waiting before the caller
    // first looks at the reference.
    typedef std::function<void(FakeDnsServiceApi&, const Call&)> CreationHook;
    void SetCreationHook(CreationHook hook);
    // Answers as the compatibility library does: resolves and queries with
    // flags other than 0, and every reconfirmation, are unsupported.
    void EmulateUnsupportedFlags();
    // RefSockFD answers -1 for every reference.
    void SetSocketUnavailable(bool unavailable);
    // The next ProcessResult on the reference fails with the error and
    // calls nothing.
    void FailNextProcessing(DNSServiceRef ref, DNSServiceErrorType error);

    std::vector<Call> Calls() const;
    std::vector<Call> Calls(const std::string& function) const;
    // Waits (bounded) until at least count calls of the function were made.
    bool WaitForCalls(const std::string& function, std::size_t count, int timeoutMs = 5000) const;
    // Waits (bounded) until the calls so far satisfy the predicate.
    bool WaitUntil(const std::function<bool(const std::vector<Call>&)>& predicate, int timeoutMs = 5000) const;
    // The calls of the function that made a reference, in order.
    std::vector<Call> SuccessfulCalls(const std::string& function) const;
    std::size_t LiveReferences() const;
    bool IsLive(DNSServiceRef ref) const;
    // Whether the reference was given back. Freed references may be handed
    // out again under the same pointer, so IsLive cannot tell.
    bool WasDeallocated(DNSServiceRef ref) const;

    void AnswerRegister(DNSServiceRef ref, DNSServiceErrorType error, const std::string& name,
                        const std::string& regtype, const std::string& domain);
    void AnswerBrowse(DNSServiceRef ref, DNSServiceFlags flags, uint32_t interfaceIndex,
                      DNSServiceErrorType error, const std::string& name,
                      const std::string& regtype, const std::string& domain);
    // port in network order, as the library gives it.
    void AnswerResolve(DNSServiceRef ref, DNSServiceErrorType error, const std::string& fullname,
                       const std::string& hostTarget, uint16_t port,
                       const std::vector<std::uint8_t>& txtRecord);
    void AnswerQuery(DNSServiceRef ref, DNSServiceFlags flags, DNSServiceErrorType error,
                     const std::string& fullname, uint16_t rrtype, uint16_t rrclass,
                     const std::vector<std::uint8_t>& rdata);
    // Waits (bounded) until every queued answer has been processed, or
    // dropped with its reference.
    bool WaitUntilAnswered(int timeoutMs = 5000) const;

    // The escaped full name as the fake builds it: dots and backslashes in
    // the instance name get a backslash, blanks and control characters
    // become \ddd; a final dot of the type or domain is dropped and the
    // name has none.
    static std::string EscapedFullName(const std::string& service, const std::string& regtype,
                                       const std::string& domain);

private:
    struct Reference
    {
        // Closes the pipe.
        ~Reference();
        // Makes the pipe readable, so a wait on the reference wakes up.
        void Wake();

        int pipe[2] = {-1, -1};
        // The callback of the call that made the reference, and its context.
        DNSServiceRegisterReply registerReply = nullptr;
        DNSServiceBrowseReply browseReply = nullptr;
        DNSServiceResolveReply resolveReply = nullptr;
        DNSServiceQueryRecordReply queryReply = nullptr;
        void* context = nullptr;
        std::deque<std::function<void(DNSServiceRef)>> answers;
        DNSServiceErrorType failNext = kDNSServiceErr_NoError;
    };
    typedef std::function<void(DNSServiceRef)> Answer;

    // Records the call; makes a reference when it succeeds and sdRef is given.
    Reference* Record(Call& call, DNSServiceRef* sdRef);
    void RunHook(const Call& call);
    // Records a call that makes a reference and keeps its callback there.
    template <typename Callback>
    DNSServiceErrorType Create(Call& call, DNSServiceRef* sdRef, Callback Reference::*callback,
                               Callback callBack);
    // Queues a call of the reference's stored callback of the given kind.
    template <typename Callback, typename Invoke>
    void QueueAnswer(DNSServiceRef ref, Callback Reference::*callback, Invoke invoke);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Call> m_calls;
    std::map<DNSServiceRef, Reference*> m_references;
    ResultRule m_rule;
    CreationHook m_hook;
    bool m_socketUnavailable;
    std::size_t m_queued;
    std::size_t m_done;
    LinuxDnsServiceApi* m_pPrevious;
};

#endif
