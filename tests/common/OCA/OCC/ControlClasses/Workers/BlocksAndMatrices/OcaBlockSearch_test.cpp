/*
 * Tests how a block finds its members by role, by label and by a path of roles, both through
 * direct calls and through encoded commands. The fixture builds a fixed tree of stack-allocated
 * members, whose roles are chosen to tell the comparison types and letter case apart, plus one
 * member that is neither worker nor agent, and it detaches them innermost first before freeing the
 * root block. Numbers reduces a result list to its object numbers in order, so each case compares
 * plain vectors. Several tests seed the result list with a dummy entry to show that a search
 * replaces the list rather than appending to it.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaEventHandler.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "support/ControlObjectHarness.h"
#include "support/ScopedHostInterface.h"

namespace
{
const OcaSessionID gs_session2(2);
const OcaUint16 gs_eventHandlerFields[] = {1, 2, 8};
const OcaUint16 gs_workerFields[] = {1, 1};

class Handler : public OcaEventHandler
{
public:
    Handler(OcaONo oNo, const char* role) : OcaEventHandler(oNo, true, OcaString(role)) {}
    // Ignores events; the handler matters only for its class and role.
    void OnEvent(OcaSessionID, const OcaBlob&, const OcaEventData&, const IOcaReader&, const IOcaWriter&,
                 const OcaMessageParameters&) override
    {
    }
};

// A member that is neither worker nor agent, so it carries no label.
class BareMember : public OcaRoot, public IOcaBlockObject
{
public:
    // The owner starts as null and is set by the block through SetOwnerObject when the member is
    // added.
    BareMember(OcaONo oNo, const char* role) : OcaRoot(oNo, true, OcaString(role)), m_owner(nullptr) {}
    ~BareMember() override
    {
        // If an owner is still set when the member is destroyed, the member asks that owner to
        // drop it.
        if (nullptr != m_owner)
        {
            m_owner->RemoveObject(GetObjectNumber());
        }
    }
    const OcaBlock* GetOwnerObject() const override { return m_owner; }
    OcaBlock* GetOwnerObject() override { return m_owner; }
    void SetOwnerObject(OcaBlock* owner) override { m_owner = owner; }

private:
    OcaBlock* m_owner;
};

// An agent whose label cannot be read.
class BrokenLabelAgent : public OcaAgent
{
public:
    BrokenLabelAgent(OcaONo oNo, const char* role) : OcaAgent(oNo, true, OcaString(role)) {}
    // Always fails; the later test shows this status logged as rc = 2.
    OcaStatus GetLabel(OcaString&) const override { return OCASTATUS_DEVICE_ERROR; }
};

// Keeps the order of the result list, so each case also checks the order of results.
std::vector<OcaONo> Numbers(const OcaList<OcaObjectSearchResult>& result)
{
    std::vector<OcaONo> numbers;
    for (OcaUint16 i(0); i < result.GetCount(); ++i)
    {
        numbers.push_back(result.GetItem(i).GetONo());
    }
    return numbers;
}

// Root block (100): Gain 5000, GainLeft 5001, MasterGain 5002, gain 5003,
// event handler 5004, bare member "Gain" 5005, block "Sub" 0x3000.
// Sub: Gain 5100, block "Deep" 0x3100 holding Gain 5200.
class OcaBlockSearchTest : public ::testing::Test
{
protected:
    OcaBlockSearchTest()
        : m_host(),
          m_root(OcaBlock::GetRootBlock()),
          m_gain(5000, true, OcaString("Gain")),
          m_gainLeft(5001, true, OcaString("GainLeft")),
          m_masterGain(5002, true, OcaString("MasterGain")),
          m_lowerGain(5003, true, OcaString("gain")),
          m_handler(5004, "Events"),
          m_bare(5005, "Gain"),
          m_sub(0x3000, true, OcaString("Sub"), OcaList<OcaPort>(), 0x4000),
          m_subGain(5100, true, OcaString("Gain")),
          m_deep(0x3100, true, OcaString("Deep"), OcaList<OcaPort>(), 0x4000),
          m_deepGain(5200, true, OcaString("Gain")),
          m_runner()
    {
        EXPECT_TRUE(m_deep.AddObject(m_deepGain));
        EXPECT_TRUE(m_sub.AddObjects(std::vector<IOcaBlockObject*>{&m_subGain, &m_deep}));
        // Members join in descending number order, yet results below come out in ascending object
        // number.
        EXPECT_TRUE(m_root.AddObjects(std::vector<IOcaBlockObject*>{&m_sub, &m_bare, &m_handler, &m_lowerGain,
                                                                    &m_masterGain, &m_gainLeft, &m_gain}));
    }

    ~OcaBlockSearchTest() override
    {
        m_deep.RemoveObject(5200);
        m_sub.RemoveObjects(std::vector<OcaONo>{5100, 0x3100});
        m_root.RemoveObjects(std::vector<OcaONo>{5000, 5001, 5002, 5003, 5004, 5005, 0x3000});
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
    }

    ScopedHostInterface m_host;
    OcaBlock& m_root;
    OcaAgent m_gain;
    OcaAgent m_gainLeft;
    OcaAgent m_masterGain;
    OcaAgent m_lowerGain;
    Handler m_handler;
    BareMember m_bare;
    OcaBlock m_sub;
    OcaAgent m_subGain;
    OcaBlock m_deep;
    OcaAgent m_deepGain;
    CommandRunner m_runner;
};

TEST_F(OcaBlockSearchTest, RoleSearchByComparisonTypeAndClass)
{
    // A default class ID filters nothing. The worker filter keeps only the Sub block, so the
    // agents, the handler and the bare member are not workers.
    const OcaClassID all;
    const OcaClassID handlers(3, gs_eventHandlerFields);
    const OcaClassID workers(2, gs_workerFields);
    struct Case
    {
        const char* text;
        OcaStringComparisonType comparison;
        const OcaClassID& classID;
        std::vector<OcaONo> expected;
    };
    // EXACT is case-sensitive equality, so 5000 and the bare 5005 match but "gain" does not.
    // SUBSTRING behaves as a prefix match, so "GainLeft" matches but "ain" finds nothing, while
    // CONTAINS matches anywhere and adds "MasterGain". An empty text matches nothing under EXACT
    // but every direct member under SUBSTRING, and only direct members are searched.
    const Case cases[] = {
        {"Gain", OCASTRINGCOMPARISONTYPE_EXACT, all, {5000, 5005}},
        {"Gain", OCASTRINGCOMPARISONTYPE_SUBSTRING, all, {5000, 5001, 5005}},
        {"Gain", OCASTRINGCOMPARISONTYPE_CONTAINS, all, {5000, 5001, 5002, 5005}},
        {"GAIN", OCASTRINGCOMPARISONTYPE_CONTAINS, all, {}},
        {"ain", OCASTRINGCOMPARISONTYPE_SUBSTRING, all, {}},
        {"", OCASTRINGCOMPARISONTYPE_EXACT, all, {}},
        {"", OCASTRINGCOMPARISONTYPE_SUBSTRING, all, {5000, 5001, 5002, 5003, 5004, 5005, 0x3000}},
        {"", OCASTRINGCOMPARISONTYPE_CONTAINS, handlers, {5004}},
        {"", OCASTRINGCOMPARISONTYPE_CONTAINS, workers, {0x3000}},
        {"Gain", OCASTRINGCOMPARISONTYPE_EXACT, handlers, {}},
    };
    for (const Case& c : cases)
    {
        OcaList<OcaObjectSearchResult> result;
        result.Add(OcaObjectSearchResult());
        EXPECT_EQ(OCASTATUS_OK, m_root.FindObjectsByRole(OcaString(c.text), c.comparison, c.classID,
                                                         OCAOBJECTSEARCHRESULTFLAGS_ONO, result));
        EXPECT_EQ(c.expected, Numbers(result)) << "'" << c.text << "' type " << c.comparison;
    }
}

TEST_F(OcaBlockSearchTest, RecursiveSearchesGoDepthFirstAfterTheDirectMembers)
{
    OcaList<OcaObjectSearchResult> result;
    EXPECT_EQ(OCASTATUS_OK, m_root.FindObjectsByRoleRecursive(OcaString("Gain"), OCASTRINGCOMPARISONTYPE_EXACT,
                                                              OcaClassID(), OCAOBJECTSEARCHRESULTFLAGS_ALL, result));
    // Direct matches come first, then Sub's 5100, then Deep's 5200.
    EXPECT_EQ((std::vector<OcaONo>{5000, 5005, 5100, 5200}), Numbers(result));
    // The container path is the owner's number path.
    const OcaONoPath& rootPath(result.GetItem(0).GetContainerPath());
    ASSERT_EQ(1, rootPath.GetCount());
    // The root block's own number is 100.
    EXPECT_EQ(100u, rootPath.GetItem(0));
    const OcaONoPath& deepPath(result.GetItem(3).GetContainerPath());
    ASSERT_EQ(3, deepPath.GetCount());
    EXPECT_EQ(100u, deepPath.GetItem(0));
    EXPECT_EQ(0x3000u, deepPath.GetItem(1));
    EXPECT_EQ(0x3100u, deepPath.GetItem(2));

    // Asked on a nested block, only that block and below are searched.
    EXPECT_EQ(OCASTATUS_OK, m_sub.FindObjectsByRoleRecursive(OcaString("Ga"), OCASTRINGCOMPARISONTYPE_SUBSTRING,
                                                             OcaClassID(), OCAOBJECTSEARCHRESULTFLAGS_ONO, result));
    // The result list from the root search is replaced, not extended.
    EXPECT_EQ((std::vector<OcaONo>{5100, 5200}), Numbers(result));
}

TEST_F(OcaBlockSearchTest, LabelSearchSkipsMembersWithoutALabel)
{
    ASSERT_EQ(OCASTATUS_OK, m_gainLeft.SetLabel(OcaString("Left main")));
    ASSERT_EQ(OCASTATUS_OK, m_deepGain.SetLabel(OcaString("Deep main")));
    OcaList<OcaObjectSearchResult> result;
    EXPECT_EQ(OCASTATUS_OK, m_root.FindObjectsByLabelRecursive(OcaString("main"), OCASTRINGCOMPARISONTYPE_CONTAINS,
                                                               OcaClassID(), OCAOBJECTSEARCHRESULTFLAGS_ALL, result));
    ASSERT_EQ((std::vector<OcaONo>{5001, 5200}), Numbers(result));
    EXPECT_EQ("Left main", result.GetItem(0).GetLabel().GetString());
    // With all flags set, an entry carries both its label and its role.
    EXPECT_EQ("GainLeft", result.GetItem(0).GetRole().GetString());

    // An empty text admits every labelled member, never the bare one.
    EXPECT_EQ(OCASTATUS_OK, m_root.FindObjectsByLabelRecursive(OcaString(), OCASTRINGCOMPARISONTYPE_SUBSTRING,
                                                               OcaClassID(), OCAOBJECTSEARCHRESULTFLAGS_ONO, result));
    // Order: root's labelled direct members by number (skipping the bare 5005), then Sub's
    // members, then Deep's.
    EXPECT_EQ((std::vector<OcaONo>{5000, 5001, 5002, 5003, 5004, 0x3000, 5100, 0x3100, 5200}), Numbers(result));
}

TEST_F(OcaBlockSearchTest, PathSearchDescendsByExactBlockRoles)
{
    struct Case
    {
        std::vector<std::string> path;
        std::vector<OcaONo> expected;
    };
    // Path elements must equal block roles exactly, with the same case and no prefixes. The path
    // starts below the searched block, so the root's own role does not match, and a non-block such
    // as Gain cannot be descended into.
    const Case cases[] = {
        {{}, {}},
        {{"Gain"}, {5000, 5005}},
        {{"Sub", "Gain"}, {5100}},
        {{"Sub", "Deep", "Gain"}, {5200}},
        {{"Sub", "Deep"}, {0x3100}},
        {{"sub", "Gain"}, {}},
        {{"Su", "Gain"}, {}},
        {{"RootBlock", "Sub", "Gain"}, {}},
        {{"Gain", "Gain"}, {}},
    };
    for (const Case& c : cases)
    {
        OcaNamePath path;
        for (const std::string& element : c.path)
        {
            path.Add(OcaString(element));
        }
        OcaList<OcaObjectSearchResult> result;
        result.Add(OcaObjectSearchResult());
        EXPECT_EQ(OCASTATUS_OK, m_root.FindObjectsByPath(path, OCAOBJECTSEARCHRESULTFLAGS_ONO, result));
        EXPECT_EQ(c.expected, Numbers(result)) << path.ToString().GetString();
    }
}

TEST_F(OcaBlockSearchTest, CommandsReturnOnlyTheFieldsAsked)
{
    // Role search arguments: role text, raw comparison byte, a class ID that filters nothing, and
    // raw result flags.
    const auto byRole = [](OcaUint8 comparison, OcaUint16 flags) {
        return std::make_tuple(OcaString("GainLeft"), comparison, OcaClassID(), flags);
    };
    // Everything: number 5001, class 1.2 version 2, container [100], role, empty label.
    EXPECT_EQ(OCASTATUS_OK,
              m_runner.Run(m_root, gs_session2, 3, OcaBlock::FIND_OBJECTS_BY_ROLE, byRole(0, 0x1F)));
    // Layout: count 00 01, number 13 89 (5001), class ID 00 02 00 01 00 02, version 00 02,
    // container path 00 01 with 00 00 00 64 (100), role length 00 08 then its bytes, label 00 00.
    EXPECT_EQ("00 01 00 00 13 89 00 02 00 01 00 02 00 02 00 01 00 00 00 64 "
              "00 08 47 61 69 6E 4C 65 66 74 00 00",
              m_runner.OutputHex());
    // No flags: all five fields travel at their defaults.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_root, gs_session2, 3, OcaBlock::FIND_OBJECTS_BY_ROLE, byRole(0, 0)));
    // Sixteen bytes: the count, a four-byte zero number, and five two-byte zero lengths or values.
    EXPECT_EQ("00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00", m_runner.OutputHex());
    // Flags beyond the five defined ones are ignored.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_root, gs_session2, 3, OcaBlock::FIND_OBJECTS_BY_ROLE, byRole(0, 0x8001)));
    // Bit 0x0001 requests the object number, so 5001 is filled in, and 0x8000 has no effect.
    EXPECT_EQ("00 01 00 00 13 89 00 00 00 00 00 00 00 00 00 00", m_runner.OutputHex());
    // A comparison type above 2 does not decode.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR,
              m_runner.Run(m_root, gs_session2, 3, OcaBlock::FIND_OBJECTS_BY_ROLE, byRole(3, 0x1F)));

    // Label search, recursive role search and path search through Execute.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_root, gs_session2, 3, OcaBlock::FIND_OBJECTS_BY_LABEL_RECURSIVE,
                                         std::make_tuple(OcaString("x"), OcaUint8(2), OcaClassID(), OcaUint16(1))));
    EXPECT_EQ("00 00", m_runner.OutputHex());
    EXPECT_EQ(OCASTATUS_OK,
              m_runner.Run(m_root, gs_session2, 3, OcaBlock::FIND_OBJECTS_BY_ROLE_RECURSIVE,
                           std::make_tuple(OcaString("Deep"), OcaUint8(0), OcaClassID(), OcaUint16(5))));
    // Flags 5 request the number and the container path: 0x3100, then a path of two entries, 100
    // and 0x3000, with the other fields empty.
    EXPECT_EQ("00 01 00 00 31 00 00 00 00 00 00 02 00 00 00 64 00 00 30 00 00 00 00 00", m_runner.OutputHex());
    OcaNamePath path;
    path.Add(OcaString("Sub"));
    path.Add(OcaString("Gain"));
    EXPECT_EQ(OCASTATUS_OK,
              m_runner.Run(m_root, gs_session2, 3, OcaBlock::FIND_OBJECTS_BY_PATH, std::make_tuple(path, OcaUint16(1))));
    // Only the number is requested: 13 EC is 5100, the Gain inside Sub.
    EXPECT_EQ("00 01 00 00 13 EC 00 00 00 00 00 00 00 00 00 00", m_runner.OutputHex());
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_root, gs_session2, 3, OcaBlock::FIND_OBJECTS_BY_PATH,
                                         std::make_tuple(OcaNamePath(), OcaUint16(0x1F))));
    // An empty path finds nothing, even with every flag set.
    EXPECT_EQ("00 00", m_runner.OutputHex());
}

TEST_F(OcaBlockSearchTest, AFailingGetterStopsTheSearchAndKeepsEarlierEntries)
{
    // Number 6000 puts the broken agent after 5000 and 5005 in search order.
    BrokenLabelAgent broken(6000, "Gain");
    ASSERT_TRUE(m_root.AddObject(broken));
    m_host.Sink().Clear();

    // Role search asking for labels: 5000 and 5005 are built, 6000 fails.
    OcaList<OcaObjectSearchResult> result;
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR,
              m_root.FindObjectsByRole(OcaString("Gain"), OCASTRINGCOMPARISONTYPE_EXACT, OcaClassID(),
                                       static_cast<OcaObjectSearchResultFlags>(OCAOBJECTSEARCHRESULTFLAGS_ONO |
                                                                               OCAOBJECTSEARCHRESULTFLAGS_LABEL),
                                       result));
    // The entries built before the failure stay in the result.
    EXPECT_EQ((std::vector<OcaONo>{5000, 5005}), Numbers(result));
    EXPECT_TRUE(m_host.Sink().HasMessage("Unable to get label of object 6000 (rc = 2)"));

    // A label search stops at the member whose label it cannot compare.
    m_host.Sink().Clear();
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR,
              m_root.FindObjectsByLabelRecursive(OcaString(), OCASTRINGCOMPARISONTYPE_SUBSTRING, OcaClassID(),
                                                 OCAOBJECTSEARCHRESULTFLAGS_ONO, result));
    // The search stops at 6000 among the root's direct members, so the Sub subtree, whose block
    // 0x3000 sorts after 6000, is never reached.
    EXPECT_EQ((std::vector<OcaONo>{5000, 5001, 5002, 5003, 5004}), Numbers(result));
    EXPECT_TRUE(m_host.Sink().HasMessage("Unable to get label of object 6000 (rc = 2)"));

    // Through a command the caller only learns the status.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR,
              m_runner.Run(m_root, gs_session2, 3, OcaBlock::FIND_OBJECTS_BY_LABEL_RECURSIVE,
                           std::make_tuple(OcaString(), OcaUint8(1), OcaClassID(), OcaUint16(1))));
    // A failed command replies with no parameters at all.
    EXPECT_EQ("", m_runner.OutputHex());
    // The broken agent lives on this stack frame, so it leaves the block before the test ends.
    m_root.RemoveObject(6000);
}
} // namespace
