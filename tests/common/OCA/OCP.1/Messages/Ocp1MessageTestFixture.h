#ifndef TESTS_OCP1MESSAGETESTFIXTURE_H
#define TESTS_OCP1MESSAGETESTFIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"
#include "support/ScopedHostInterface.h"

// Messages draw their parameter buffers from an on-demand pool of small
// buffers, so that an oversized parameter block is easy to build. Log lines
// go to the host interface's recording sink.
class Ocp1MessageTest : public testing::Test
{
protected:
    static const OcaUint32 BUFFER_SIZE = 32;

    Ocp1MessageTest()
        : m_paramsPool(0, BUFFER_SIZE)
    {
        m_paramsPool.Initialize();
    }

    ~Ocp1MessageTest() override
    {
        m_paramsPool.Shutdown();
    }

    // A parameter block of the given wire form (count byte, then the bytes).
    void SetBlock(OcaMessageParameters& parameters, const std::string& hex)
    {
        const std::vector<OcaUint8> bytes(HexBytes(hex));
        const OcaUint8* cursor(bytes.data());
        OcaUint32 bytesLeft(static_cast<OcaUint32>(bytes.size()));
        ASSERT_TRUE(parameters.Unmarshal(bytesLeft, &cursor, m_reader));
    }

    std::string BlockHex(const OcaMessageParameters& parameters)
    {
        std::vector<OcaUint8> bytes(parameters.GetSize(m_writer));
        OcaUint8* cursor(bytes.data());
        parameters.Marshal(&cursor, m_writer);
        return ToHex(bytes);
    }

    ScopedHostInterface m_host;
    OcaMessageParameters::Pool m_paramsPool;
    const Ocp1Reader m_reader;
    const Ocp1Writer m_writer;
};

#endif
