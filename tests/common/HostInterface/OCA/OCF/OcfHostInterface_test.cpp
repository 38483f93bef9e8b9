/*
 * Checks the life cycle of the OcfHostInterface singleton, mostly through ScopedHostInterface,
 * which initializes it and terminates it again. Logging goes through the fallback logger until
 * Initialize and again after Terminate. Mutexes, semaphores and threads come from pools that are
 * either made on demand or fixed in size, and each taken object must be handed back before
 * Terminate. The configuration file is read at Initialize and written again at Terminate.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/HostInterface/OCA/OCF/OcfDummyLogger.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "platform/Linux/HostInterface/OCA/OCF/OcfHostInterfaceLinuxFactory.h"
#include "support/ScopedHostInterface.h"
#include "support/SoftResetRecorder.h"
#include "support/TemporaryDirectory.h"

namespace
{
IOcfLog* Fallback()
{
    return &OcfDummyLogger::GetInstance();
}

// Counts its runs, so the test can check the thread body ran exactly once.
class CountingBody : public IOcfThread::IOcfThreadStart
{
public:
    UINT32 OnThreadExecute() override
    {
        ++m_runs;
        return 0;
    }
    int m_runs = 0;
};
}

TEST(OcfHostInterfaceTest, LoggerIsTheFallbackOutsideInitialization)
{
    EXPECT_EQ(Fallback(), &OcfHostInterface::GetLogger());
    {
        ScopedHostInterface host;
        EXPECT_TRUE(host.Initialized());
        // While initialized, the logger is the host's and its messages reach the scope's sink.
        EXPECT_NE(Fallback(), &OcfHostInterface::GetLogger());
        OCA_LOG_INFO_PARAMS("through the %s", "logger");
        EXPECT_TRUE(host.Sink().HasMessage("through the logger"));
        EXPECT_TRUE(host.Sink().Contains(" Info:"));
        host.HostInterface().Terminate();
        // Terminate gives back the fallback logger and drops the configuration object.
        EXPECT_EQ(Fallback(), &OcfHostInterface::GetLogger());
        EXPECT_EQ(nullptr, host.HostInterface().GetConfigurationObject());
        // Terminating twice is harmless; the scope does it again.
    }
    EXPECT_EQ(Fallback(), &OcfHostInterface::GetLogger());
    ::testing::internal::CaptureStdout();
    OCA_LOG_ERROR("to standard output");
    EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStdout().find(") to standard output\n"));
}

TEST(OcfHostInterfaceTest, OnDemandPoolsMakeAndDestroyObjects)
{
    ScopedHostInterface host;
    OcfHostInterface& hostInterface = host.HostInterface();
    IOcfMutex* mutexes[3] = {hostInterface.RetrieveMutex(), hostInterface.RetrieveMutex(),
                             hostInterface.RetrieveMutex()};
    for (IOcfMutex* pMutex : mutexes)
    {
        ASSERT_NE(nullptr, pMutex);
        EXPECT_TRUE(pMutex->Take());
        pMutex->Release();
    }
    EXPECT_NE(mutexes[0], mutexes[1]);
    for (IOcfMutex* pMutex : mutexes)
    {
        hostInterface.ReleaseMutex(pMutex);
    }
    // Releasing null is accepted.
    hostInterface.ReleaseMutex(nullptr);

    IOcfEventSemaphore* pSemaphore = hostInterface.RetrieveEventSemaphore();
    ASSERT_NE(nullptr, pSemaphore);
    EXPECT_TRUE(pSemaphore->Signal());
    // The earlier Signal leaves the semaphore set, so a wait with no timeout succeeds.
    EXPECT_TRUE(pSemaphore->Wait(TIMEOUT_NOWAIT));
    hostInterface.ReleaseEventSemaphore(pSemaphore);

    CountingBody body;
    IOcfThread* pThread = hostInterface.RetrieveThread();
    ASSERT_NE(nullptr, pThread);
    ASSERT_TRUE(pThread->Initialize(body));
    ASSERT_TRUE(pThread->Start());
    EXPECT_TRUE(pThread->Join(10000));
    pThread->Terminate();
    // The thread is handed back before the scope ends, so Terminate finds no object still taken.
    hostInterface.ReleaseThread(pThread);
    EXPECT_EQ(1, body.m_runs);

    hostInterface.Run();
}

TEST(OcfHostInterfaceTest, FixedMutexPoolHasRoomForItsOwnTwo)
{
    // With these sizes, two mutexes can be taken and a third request returns null instead of
    // growing the pool.
    ScopedHostInterface host(OCA_LOG_LVL_TRACE, 0, 0, 2, 0);
    OcfHostInterface& hostInterface = host.HostInterface();
    IOcfMutex* first = hostInterface.RetrieveMutex();
    IOcfMutex* second = hostInterface.RetrieveMutex();
    EXPECT_NE(nullptr, first);
    EXPECT_NE(nullptr, second);
    EXPECT_EQ(nullptr, hostInterface.RetrieveMutex());
    hostInterface.ReleaseMutex(first);
    hostInterface.ReleaseMutex(second);
}

TEST(OcfHostInterfaceTest, ConfigurationIsReadAtInitializeAndSavedAtTerminate)
{
    ScopedHostInterface host;
    IOcfConfigure* pConfiguration = host.HostInterface().GetConfigurationObject();
    ASSERT_NE(nullptr, pConfiguration);
    EXPECT_EQ(0u, TemporaryDirectory::ReadFile(host.ConfigFile()).find("ModelGUID=0\n"));
    // Emptying the file and then finding ModelGUID again shows that Terminate rewrites it from
    // memory.
    TemporaryDirectory::WriteFile(host.ConfigFile(), "");
    host.HostInterface().Terminate();
    EXPECT_EQ(0u, TemporaryDirectory::ReadFile(host.ConfigFile()).find("ModelGUID=0\n"));
}

TEST(OcfHostInterfaceTest, EmptyFileNameUsesOcfConfigIniInTheCurrentDirectory)
{
    TemporaryDirectory directory;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The empty name resolves against the current directory, so the test moves into the temporary
    // one.
    std::filesystem::current_path(directory.Path());
    {
        OcfHostInterfaceLinuxFactory factory("");
        OcfHostInterface& hostInterface = OcfHostInterface::GetInstance();
        EXPECT_TRUE(hostInterface.Initialize(factory, 0, 0, 0, 0));
        hostInterface.Terminate();
        OcfHostInterface::FreeInstance();
    }
    // The old directory is restored before checking, so other tests keep their working directory.
    std::filesystem::current_path(previous);
    EXPECT_EQ(0u, TemporaryDirectory::ReadFile(directory.File("OcfConfig.ini")).find("ModelGUID=0\n"));
}

TEST(OcfHostInterfaceTest, SoftResetReachesTheRecorder)
{
    SoftResetRecorder::Clear();
    OcfHostInterface::SoftReset();
    EXPECT_EQ(1, SoftResetRecorder::Count());
}

TEST(OcfHostInterfaceDeathTest, TerminateWithAThreadStillOutIsAProgrammingError)
{
    // A thread is taken and never handed back, so Terminate fails its count assertion.
    EXPECT_DEATH(
        {
            ScopedHostInterface host;
            static_cast<void>(host.HostInterface().RetrieveThread());
            host.HostInterface().Terminate();
        },
        "0 == m_dynamicObjectCount");
}

TEST(OcfHostInterfaceDeathTest, InitializingTwiceIsAProgrammingError)
{
    // The scope has already initialized, so the second Initialize finds a logger set and asserts.
    EXPECT_DEATH(
        {
            ScopedHostInterface host;
            OcfHostInterfaceLinuxFactory factory("/nonexistent-folder/OcfConfig.ini");
            host.HostInterface().Initialize(factory, 0, 0, 0, 0);
        },
        "(NULL|nullptr) == m_pLogger");
}
