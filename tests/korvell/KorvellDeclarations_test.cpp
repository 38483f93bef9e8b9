/*
 * Checks the Korvell declaration tables: each declaration against its class ID, the exact set of
 * method indexes the two metadata agents declare, and which of their methods raise an announcement
 * and for which property. Each declaration is an OcaClassRow whose methods rows carry an index, a
 * notifies flag and a property index.
 */
#include <gtest/gtest.h>

#include <set>

#include "korvell/ZavEduziveAgents/KorvellGwyMetadataDeclaration.h"
#include "korvell/ZavEduziveAgents/KorvellMetadataDeclaration.h"
#include "korvell/ZavEduziveAgents/KorvellNetworkDeclarations.h"
#include "korvell/ZavEduziveManagers/KorvellFirmwarerDeclaration.h"
#include "korvell/ZavEduziveWorkers/KorvellWorkerDeclarations.h"
#include "support/DeclarationChecks.h"

namespace
{
TEST(KorvellDeclarationsTest, EveryVendorDeclarationAgreesWithItsClassAndItself)
{
    // Each pair names a declaration and the class ID it must match; the mute and firmware
    // declarations are paired with the OcaMute and OcaFirmwareManager IDs rather than a Korvell
    // class.
    ExpectConsistentDeclarations("Src/korvell", {
        {KorvellMetadataDeclaration::CLASS, KorvellMetadata::CLASS_ID},
        {KorvellGwyMetadataDeclaration::CLASS, KorvellGwyMetadata::CLASS_ID},
        {KorvellNetworkDeclaration::CLASS, KorvellNetwork::CLASS_ID},
        {KorvellNetworkGwyDeclaration::CLASS, KorvellNetworkGwy::CLASS_ID},
        {KorvellCtrlrNetworkDeclaration::CLASS, KorvellCtrlrNetwork::CLASS_ID},
        {KorvellOcaIdentifyDeclaration::CLASS, KorvellOcaIdentify::CLASS_ID},
        {KorvellOcaMuteDeclaration::CLASS, OcaMute::CLASS_ID},
        {KorvellFirmwarerDeclaration::CLASS, OcaFirmwareManager::CLASS_ID},
    });
}

// Collected into a set, so a duplicated index collapses and the comparisons below catch only
// missing or extra indexes.
std::set<OcaUint16> DeclaredIndexes(const OcaClassRow& declaration)
{
    std::set<OcaUint16> indexes;
    for (const OcaMethodRow& row : declaration.methods)
    {
        indexes.insert(row.index);
    }
    return indexes;
}

TEST(KorvellDeclarationsTest, TheEndpointAgentHasAnOperationAtEveryIndexButTheUnusedOnes)
{
    // Seventeen gaps, so 135 of the indexes 1 to 152 must be declared; set equality also rejects
    // any index outside that range.
    const std::set<OcaUint16> unused{3, 6, 28, 36, 60, 80, 81, 111, 119, 124, 125, 130, 131, 132, 133, 134, 144};
    std::set<OcaUint16> expected;
    for (OcaUint16 index(1); index <= 152; ++index)
    {
        if (0 == unused.count(index))
        {
            expected.insert(index);
        }
    }
    EXPECT_EQ(DeclaredIndexes(KorvellMetadataDeclaration::CLASS), expected);
}

TEST(KorvellDeclarationsTest, TheGatewayAgentHasAnOperationAtEachOfItsFiftyIndexes)
{
    std::set<OcaUint16> expected;
    for (OcaUint16 index(1); index <= 50; ++index)
    {
        expected.insert(index);
    }
    EXPECT_EQ(DeclaredIndexes(KorvellGwyMetadataDeclaration::CLASS), expected);
}

struct AnnouncementCase
{
    const OcaClassRow& declaration;
    OcaUint16 method;
    OcaUint16 property;
};

// Which method raises which announcement; every other method raises none.
TEST(KorvellDeclarationsTest, OnlyTheAnnouncingMethodsNotifyAndEachItsOwnProperty)
{
    const OcaClassRow& ep(KorvellMetadataDeclaration::CLASS);
    const OcaClassRow& gw(KorvellGwyMetadataDeclaration::CLASS);
    // Some properties are announced by two methods, such as 17 by 41 and 147, and 1001 by 29 and
    // 40.
    const AnnouncementCase cases[] = {
        {ep, 4, 1},      {ep, 5, 2},      {ep, 53, 3},     {ep, 61, 4},     {ep, 55, 5},     {ep, 63, 6},
        {ep, 57, 7},     {ep, 65, 8},     {ep, 59, 9},     {ep, 67, 10},    {ep, 70, 11},    {ep, 69, 12},
        {ep, 71, 13},    {ep, 1, 14},     {ep, 47, 15},    {ep, 45, 16},    {ep, 41, 17},    {ep, 147, 17},
        {ep, 51, 18},    {ep, 49, 19},    {ep, 43, 20},    {ep, 148, 20},   {ep, 84, 21},    {ep, 82, 22},
        {ep, 145, 23},   {ep, 146, 23},   {ep, 139, 24},   {gw, 29, 1001},  {gw, 40, 1001},  {gw, 30, 1002},
        {gw, 31, 1003},  {gw, 28, 1004},  {gw, 33, 1005},  {gw, 32, 1006},  {gw, 34, 1007},  {gw, 35, 1008},
        {gw, 1, 1009},   {gw, 5, 1010},   {gw, 6, 1011},   {gw, 16, 1012},  {gw, 14, 1013},  {gw, 10, 1014},
        {gw, 20, 1015},  {gw, 18, 1016},  {gw, 12, 1017},  {gw, 24, 1018},  {gw, 22, 1019},  {gw, 43, 1020},
    };
    std::set<std::pair<const OcaClassRow*, OcaUint16>> announcing;
    for (const AnnouncementCase& testCase : cases)
    {
        SCOPED_TRACE(testing::Message() << testCase.declaration.name << " 3." << testCase.method);
        // Methods are looked up at level 3, matching the 3. prefix in the trace; a missing row
        // stops this case.
        const OcaMethodRow* row(OcaFindMethod(testCase.declaration, 3, testCase.method));
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->notifies);
        EXPECT_EQ(row->property, testCase.property);
        // Keyed by declaration address and index, since both agents reuse the same indexes.
        announcing.insert(std::make_pair(&testCase.declaration, testCase.method));
    }
    for (const OcaClassRow* declaration : {&ep, &gw})
    {
        for (const OcaMethodRow& row : declaration->methods)
        {
            // Any method not in the table must not notify, so an announcement added to a
            // declaration needs a row here.
            if (0 == announcing.count(std::make_pair(declaration, row.index)))
            {
                EXPECT_FALSE(row.notifies) << declaration->name << " 3." << row.index;
            }
        }
    }
}
} // namespace
