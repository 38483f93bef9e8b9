/*
 * Stands in for the DNS-SD client library for as long as the object exists, installing itself
 * through LinuxDnsServiceApi::SetCurrent and restoring the earlier one when destroyed. Every entry
 * point appends a Call to m_calls under m_mutex and notifies m_changed, which is what the Wait
 * functions sleep on. Register, Browse, Resolve and QueryRecord go through Create and then Record,
 * where the result rule decides the outcome; on success a Reference is made that owns a
 * nonblocking pipe and keeps the caller's callback and context. The test queues answers on a
 * reference, and each queued answer writes one byte to that pipe. ProcessResult reads the byte
 * back and runs the answer outside the lock, while m_queued and m_done track how many answers are
 * still pending.
 */
#include "support/FakeDnsServiceApi.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// The text of a string argument the library may be given as a null pointer.
std::string TextOf(const char* text)
{
    // A null pointer is recorded as an empty string, so a recorded Call cannot tell null apart
    // from "".
    return (nullptr != text) ? text : "";
}

// Null data yields an empty vector whatever the length is. Otherwise exactly length bytes are
// copied, so the test can still inspect them after the caller frees its buffer.
std::vector<std::uint8_t> BytesOf(const void* data, std::size_t length)
{
    if (nullptr == data)
    {
        return std::vector<std::uint8_t>();
    }
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(data);
    return std::vector<std::uint8_t>(bytes, bytes + length);
}
}

// Each Reference owns both ends of its pipe, so deleting it in RefDeallocate or in the fake's
// destructor closes them.
FakeDnsServiceApi::Reference::~Reference()
{
    ::close(pipe[0]);
    ::close(pipe[1]);
}

// QueueAnswer and FailNextProcessing each write one byte, and ProcessResult reads one back per
// answer or failure it handles, which keeps the read end readable while work is pending.
void FakeDnsServiceApi::Reference::Wake()
{
    char byte = 0;
    EXPECT_EQ(1, ::write(pipe[1], &byte, 1));
}

FakeDnsServiceApi::FakeDnsServiceApi()
    : m_mutex(),
      m_changed(),
      m_calls(),
      m_references(),
      m_rule(),
      m_hook(),
      m_socketUnavailable(false),
      m_queued(0),
      m_done(0),
      m_pPrevious(nullptr)
{
    // The previous implementation is kept so the destructor can put it back.
    m_pPrevious = LinuxDnsServiceApi::SetCurrent(this);
}

FakeDnsServiceApi::~FakeDnsServiceApi()
{
    // References the code under test never deallocated are deleted here, which closes their pipes.
    LinuxDnsServiceApi::SetCurrent(m_pPrevious);
    for (auto& entry : m_references)
    {
        delete entry.second;
    }
}

// The rule, if set, decides the result, and success is the default. A reference is made only when
// the call succeeds and sdRef is non-null. ReconfirmRecord and ConstructFullName pass null, so
// they never make one. A failed call leaves *sdRef untouched and its Call has a null ref.
FakeDnsServiceApi::Reference* FakeDnsServiceApi::Record(Call& call, DNSServiceRef* sdRef)
{
    // Called with m_mutex held.
    call.result = m_rule ? m_rule(call) : kDNSServiceErr_NoError;
    Reference* reference = nullptr;
    if ((kDNSServiceErr_NoError == call.result) && (nullptr != sdRef))
    {
        reference = new Reference();
        EXPECT_EQ(0, ::pipe2(reference->pipe, O_CLOEXEC | O_NONBLOCK));
        reference->context = call.context;
        // The reference only has to be a unique pointer the code hands back.
        call.ref = reinterpret_cast<DNSServiceRef>(reference);
        // The map is keyed by the Reference's own address, so ProcessResult, RefSockFD and
        // RefDeallocate find it directly from the handle.
        m_references[call.ref] = reference;
        *sdRef = call.ref;
    }
    m_calls.push_back(call);
    m_changed.notify_all();
    return reference;
}

// The lock is released before RunHook because a hook may call AnswerRegister and the other answer
// functions, which lock m_mutex again. Holding a std::mutex twice on one thread would deadlock.
template <typename Callback>
DNSServiceErrorType FakeDnsServiceApi::Create(Call& call, DNSServiceRef* sdRef,
                                              Callback Reference::*callback, Callback callBack)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Reference* reference = Record(call, sdRef);
        if (nullptr != reference)
        {
            // The callback goes into the member named by the pointer-to-member, and the other
            // callback members stay null. QueueAnswer reads the same member, so an answer of the
            // wrong kind is caught by its null check.
            reference->*callback = callBack;
        }
    }
    RunHook(call);
    return call.result;
}

DNSServiceErrorType FakeDnsServiceApi::Register(DNSServiceRef* sdRef, DNSServiceFlags flags,
                                                uint32_t interfaceIndex, const char* name,
                                                const char* regtype, const char* domain,
                                                const char* host, uint16_t port, uint16_t txtLen,
                                                const void* txtRecord,
                                                DNSServiceRegisterReply callBack, void* context)
{
    Call call;
    call.function = "Register";
    call.flags = flags;
    call.interfaceIndex = interfaceIndex;
    call.name = TextOf(name);
    call.regtype = TextOf(regtype);
    call.domain = TextOf(domain);
    // Only whether a host was given is recorded, not its text.
    call.hostGiven = (nullptr != host);
    call.port = port;
    call.data = BytesOf(txtRecord, txtLen);
    call.context = context;
    // Passing the member pointer ties this reference to the register callback slot, which
    // AnswerRegister later reads.
    return Create(call, sdRef, &Reference::registerReply, callBack);
}

DNSServiceErrorType FakeDnsServiceApi::Browse(DNSServiceRef* sdRef, DNSServiceFlags flags,
                                              uint32_t interfaceIndex, const char* regtype,
                                              const char* domain, DNSServiceBrowseReply callBack,
                                              void* context)
{
    Call call;
    call.function = "Browse";
    call.flags = flags;
    call.interfaceIndex = interfaceIndex;
    call.regtype = TextOf(regtype);
    call.domain = TextOf(domain);
    call.context = context;
    return Create(call, sdRef, &Reference::browseReply, callBack);
}

DNSServiceErrorType FakeDnsServiceApi::Resolve(DNSServiceRef* sdRef, DNSServiceFlags flags,
                                               uint32_t interfaceIndex, const char* name,
                                               const char* regtype, const char* domain,
                                               DNSServiceResolveReply callBack, void* context)
{
    Call call;
    call.function = "Resolve";
    call.flags = flags;
    call.interfaceIndex = interfaceIndex;
    call.name = TextOf(name);
    call.regtype = TextOf(regtype);
    call.domain = TextOf(domain);
    call.context = context;
    return Create(call, sdRef, &Reference::resolveReply, callBack);
}

DNSServiceErrorType FakeDnsServiceApi::QueryRecord(DNSServiceRef* sdRef, DNSServiceFlags flags,
                                                   uint32_t interfaceIndex, const char* fullname,
                                                   uint16_t rrtype, uint16_t rrclass,
                                                   DNSServiceQueryRecordReply callBack,
                                                   void* context)
{
    Call call;
    call.function = "QueryRecord";
    call.flags = flags;
    call.interfaceIndex = interfaceIndex;
    call.name = TextOf(fullname);
    call.rrtype = rrtype;
    call.rrclass = rrclass;
    call.context = context;
    return Create(call, sdRef, &Reference::queryReply, callBack);
}

DNSServiceErrorType FakeDnsServiceApi::ReconfirmRecord(DNSServiceFlags flags,
                                                       uint32_t interfaceIndex,
                                                       const char* fullname, uint16_t rrtype,
                                                       uint16_t rrclass, uint16_t rdlen,
                                                       const void* rdata)
{
    Call call;
    call.function = "ReconfirmRecord";
    call.flags = flags;
    call.interfaceIndex = interfaceIndex;
    call.name = TextOf(fullname);
    call.rrtype = rrtype;
    call.rrclass = rrclass;
    call.data = BytesOf(rdata, rdlen);
    // A reconfirmation makes no reference, so it is only recorded, and no hook runs for it.
    std::lock_guard<std::mutex> lock(m_mutex);
    Record(call, nullptr);
    return call.result;
}

int FakeDnsServiceApi::ConstructFullName(char* fullName, const char* service, const char* regtype,
                                         const char* domain)
{
    Call call;
    call.function = "ConstructFullName";
    call.name = TextOf(service);
    call.regtype = TextOf(regtype);
    call.domain = TextOf(domain);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Record(call, nullptr);
    }
    // When the rule fails the call, the function returns -1 before fullName is touched.
    if (kDNSServiceErr_NoError != call.result)
    {
        return -1;
    }
    const std::string text = EscapedFullName(call.name, call.regtype, call.domain);
    // The buffer holds DNS_SERVICE_FULL_NAME_SIZE bytes including the terminator, so text may have
    // at most one less than that. The copy of size()+1 bytes carries the terminator along.
    if (text.size() >= DNS_SERVICE_FULL_NAME_SIZE)
    {
        return -1;
    }
    std::memcpy(fullName, text.c_str(), text.size() + 1);
    return 0;
}

// Example: service "My.Svc 1", regtype "_oca._tcp." and domain "local." give
// "My\.Svc\0321._oca._tcp.local". The dot gets a backslash, the space (32) becomes \032, and each
// trailing dot is dropped.
std::string FakeDnsServiceApi::EscapedFullName(const std::string& service,
                                               const std::string& regtype,
                                               const std::string& domain)
{
    std::string text;
    for (unsigned char c : service)
    {
        if (('.' == c) || ('\\' == c))
        {
            text += '\\';
            text += static_cast<char>(c);
        }
        else if (c <= ' ')
        {
            // Five bytes fit a backslash, three decimal digits and the terminator. Since c is at
            // most 32 here, three digits always suffice.
            char escaped[5];
            std::snprintf(escaped, sizeof(escaped), "\\%03u", static_cast<unsigned>(c));
            text += escaped;
        }
        else
        {
            text += static_cast<char>(c);
        }
    }
    // Only one final dot is removed, so "local.." becomes "local.".
    auto withoutFinalDot = [](const std::string& part) {
        return (!part.empty() && ('.' == part.back())) ? part.substr(0, part.size() - 1) : part;
    };
    return text + "." + withoutFinalDot(regtype) + "." + withoutFinalDot(domain);
}

// The call is recorded even when it is refused. An unknown reference fails the test but still
// yields -1 instead of crashing.
int FakeDnsServiceApi::RefSockFD(DNSServiceRef sdRef)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Call call;
    call.function = "RefSockFD";
    call.ref = sdRef;
    m_calls.push_back(call);
    m_changed.notify_all();
    auto found = m_references.find(sdRef);
    EXPECT_TRUE(found != m_references.end()) << "RefSockFD on a reference that does not exist";
    if (m_socketUnavailable || (found == m_references.end()))
    {
        return -1;
    }
    // The read end becomes readable whenever Wake writes a byte, so the code under test can wait
    // on it as it would on the library's socket.
    return found->second->pipe[0];
}

// A pending failure is checked before the queued answers, so it pre-empts them, and they stay
// queued for later calls. With nothing pending, the function returns success without reading,
// because the pipe is nonblocking and a read there would fail.
DNSServiceErrorType FakeDnsServiceApi::ProcessResult(DNSServiceRef sdRef)
{
    Answer answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Call call;
        call.function = "ProcessResult";
        call.ref = sdRef;
        m_calls.push_back(call);
        m_changed.notify_all();
        auto found = m_references.find(sdRef);
        EXPECT_TRUE(found != m_references.end()) << "ProcessResult on a reference that does not exist";
        if (found == m_references.end())
        {
            // An unknown reference yields kDNSServiceErr_BadReference after the expectation has
            // failed.
            return kDNSServiceErr_BadReference;
        }
        Reference* reference = found->second;
        char byte;
        if (kDNSServiceErr_NoError != reference->failNext)
        {
            const DNSServiceErrorType error = reference->failNext;
            reference->failNext = kDNSServiceErr_NoError;
            // Take the wake-up byte FailNextProcessing wrote.
            EXPECT_EQ(1, ::read(reference->pipe[0], &byte, 1));
            m_changed.notify_all();
            return error;
        }
        if (reference->answers.empty())
        {
            return kDNSServiceErr_NoError;
        }
        EXPECT_EQ(1, ::read(reference->pipe[0], &byte, 1));
        // The answer is moved out of the deque under the lock. Its lambda captured the callback
        // and context by value, so it no longer depends on the Reference.
        answer = reference->answers.front();
        reference->answers.pop_front();
    }
    // The answer runs without the lock, so the callback may call back into the fake, for example
    // RefDeallocate on this same reference. m_done rises only after the callback has returned, so
    // WaitUntilAnswered also waits for the callback to finish.
    answer(sdRef);
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_done;
    m_changed.notify_all();
    return kDNSServiceErr_NoError;
}

// Answers still queued on the reference count as done, so WaitUntilAnswered does not wait for
// answers that can no longer run.
void FakeDnsServiceApi::RefDeallocate(DNSServiceRef sdRef)
{
    Call call;
    call.function = "RefDeallocate";
    call.ref = sdRef;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(call);
    auto found = m_references.find(sdRef);
    EXPECT_TRUE(found != m_references.end()) << "RefDeallocate on a reference that does not exist";
    if (found != m_references.end())
    {
        m_done += found->second->answers.size();
        delete found->second;
        m_references.erase(found);
    }
    m_changed.notify_all();
}

// The hook is copied under the lock and then run without it, for the same reason as in Create. It
// runs only when a reference was made, because call.ref stays null otherwise.
void FakeDnsServiceApi::RunHook(const Call& call)
{
    CreationHook hook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        hook = m_hook;
    }
    if (hook && (nullptr != call.ref))
    {
        hook(*this, call);
    }
}

void FakeDnsServiceApi::SetCreationHook(CreationHook hook)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hook = hook;
}

void FakeDnsServiceApi::SetResultRule(ResultRule rule)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rule = rule;
}

// This replaces any rule set earlier. Register and Browse always succeed under it, as do Resolve
// and QueryRecord with flags 0.
void FakeDnsServiceApi::EmulateUnsupportedFlags()
{
    SetResultRule([](const Call& call) -> DNSServiceErrorType {
        if ("ReconfirmRecord" == call.function)
        {
            return kDNSServiceErr_Unsupported;
        }
        if ((("Resolve" == call.function) || ("QueryRecord" == call.function)) && (0 != call.flags))
        {
            return kDNSServiceErr_Unsupported;
        }
        return kDNSServiceErr_NoError;
    });
}

void FakeDnsServiceApi::SetSocketUnavailable(bool unavailable)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_socketUnavailable = unavailable;
}

// ASSERT_TRUE returns from this void function when the reference is unknown. Wake makes the
// descriptor readable, so the code under test's wait ends and it calls ProcessResult, which then
// reports the error.
void FakeDnsServiceApi::FailNextProcessing(DNSServiceRef ref, DNSServiceErrorType error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_references.find(ref);
    ASSERT_TRUE(found != m_references.end());
    found->second->failNext = error;
    found->second->Wake();
}

// A copy is returned so the test can inspect it without holding the lock.
std::vector<FakeDnsServiceApi::Call> FakeDnsServiceApi::Calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<FakeDnsServiceApi::Call> FakeDnsServiceApi::Calls(const std::string& function) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Call> calls;
    for (const Call& call : m_calls)
    {
        if (call.function == function)
        {
            calls.push_back(call);
        }
    }
    return calls;
}

// Counts the matching function names over the whole history each time the predicate is checked.
bool FakeDnsServiceApi::WaitForCalls(const std::string& function, std::size_t count,
                                     int timeoutMs) const
{
    return WaitUntil(
        [&](const std::vector<Call>& calls) {
            std::size_t found = 0;
            for (const Call& call : calls)
            {
                found += (call.function == function) ? 1u : 0u;
            }
            return found >= count;
        },
        timeoutMs);
}

bool FakeDnsServiceApi::WaitUntil(const std::function<bool(const std::vector<Call>&)>& predicate,
                                  int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // wait_for checks the predicate before sleeping, so a condition that already holds returns at
    // once. It returns the predicate's last value, which is false on timeout.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&]() { return predicate(m_calls); });
}

// A null ref marks a call that failed or made no reference.
std::vector<FakeDnsServiceApi::Call> FakeDnsServiceApi::SuccessfulCalls(const std::string& function) const
{
    std::vector<Call> made;
    for (const Call& call : Calls(function))
    {
        if (nullptr != call.ref)
        {
            made.push_back(call);
        }
    }
    return made;
}

// This searches the call history rather than the live map, so it still answers correctly after the
// same pointer has been handed out again.
bool FakeDnsServiceApi::WasDeallocated(DNSServiceRef ref) const
{
    for (const Call& call : Calls("RefDeallocate"))
    {
        if (call.ref == ref)
        {
            return true;
        }
    }
    return false;
}

std::size_t FakeDnsServiceApi::LiveReferences() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_references.size();
}

bool FakeDnsServiceApi::IsLive(DNSServiceRef ref) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_references.end() != m_references.find(ref);
}

// The ASSERTs return early when the reference is unknown or was made by a call of another kind,
// whose callback member is null. In that case nothing is queued and m_queued stays the same.
template <typename Callback, typename Invoke>
void FakeDnsServiceApi::QueueAnswer(DNSServiceRef ref, Callback Reference::*callback, Invoke invoke)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_references.find(ref);
    ASSERT_TRUE(found != m_references.end()) << "answer for a reference that does not exist";
    const Callback callBack = found->second->*callback;
    void* context = found->second->context;
    ASSERT_NE(nullptr, callBack) << "answer of another kind than the reference's call";
    // Callback and context are copied into the lambda now, so the answer remains callable even if
    // the reference is freed while it runs.
    found->second->answers.push_back([=](DNSServiceRef sdRef) { invoke(callBack, sdRef, context); });
    ++m_queued;
    found->second->Wake();
}

void FakeDnsServiceApi::AnswerRegister(DNSServiceRef ref, DNSServiceErrorType error,
                                       const std::string& name, const std::string& regtype,
                                       const std::string& domain)
{
    QueueAnswer(ref, &Reference::registerReply,
                [=](DNSServiceRegisterReply callBack, DNSServiceRef sdRef, void* context) {
                    // Register answers always pass flags 0.
                    callBack(sdRef, 0, error, name.c_str(), regtype.c_str(), domain.c_str(), context);
                });
}

void FakeDnsServiceApi::AnswerBrowse(DNSServiceRef ref, DNSServiceFlags flags,
                                     uint32_t interfaceIndex, DNSServiceErrorType error,
                                     const std::string& name, const std::string& regtype,
                                     const std::string& domain)
{
    QueueAnswer(ref, &Reference::browseReply,
                [=](DNSServiceBrowseReply callBack, DNSServiceRef sdRef, void* context) {
                    callBack(sdRef, flags, interfaceIndex, error, name.c_str(), regtype.c_str(),
                             domain.c_str(), context);
                });
}

void FakeDnsServiceApi::AnswerResolve(DNSServiceRef ref, DNSServiceErrorType error,
                                      const std::string& fullname, const std::string& hostTarget,
                                      uint16_t port, const std::vector<std::uint8_t>& txtRecord)
{
    QueueAnswer(ref, &Reference::resolveReply,
                [=](DNSServiceResolveReply callBack, DNSServiceRef sdRef, void* context) {
                    // Resolve answers always pass 0 for flags and interfaceIndex. The TXT length
                    // is narrowed to uint16_t.
                    callBack(sdRef, 0, 0, error, fullname.c_str(), hostTarget.c_str(), port,
                             static_cast<uint16_t>(txtRecord.size()), txtRecord.data(), context);
                });
}

void FakeDnsServiceApi::AnswerQuery(DNSServiceRef ref, DNSServiceFlags flags,
                                    DNSServiceErrorType error, const std::string& fullname,
                                    uint16_t rrtype, uint16_t rrclass,
                                    const std::vector<std::uint8_t>& rdata)
{
    QueueAnswer(ref, &Reference::queryReply,
                [=](DNSServiceQueryRecordReply callBack, DNSServiceRef sdRef, void* context) {
                    // Query answers always pass interfaceIndex 0 while the flags come from the
                    // test.
                    callBack(sdRef, flags, 0, error, fullname.c_str(), rrtype, rrclass,
                             static_cast<uint16_t>(rdata.size()), rdata.data(), 120, context);
                });
}

// This returns at once when nothing was ever queued. Answers dropped by RefDeallocate count toward
// m_done.
bool FakeDnsServiceApi::WaitUntilAnswered(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&]() { return m_done >= m_queued; });
}
