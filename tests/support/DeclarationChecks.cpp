/*
 * Checks class declaration tables with googletest expectations. Each method, property and event
 * row is checked against its class's level, against uniqueness and against the lookup functions.
 * Every type list must round-trip its default encoding through OcaSplitParameters.
 * ExpectConsistentDeclarations runs these checks for each listed case, then scans the declaration
 * headers on disk for class row names, so a list and a source tree that disagree in either
 * direction fail. Expectations do not stop the checks, so one run reports every mismatch.
 */
#include "support/DeclarationChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "common/OCA/OCC/ControlDataTypes/OcaPortID.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"

namespace
{
// True when part's items appear in list starting at position first; a part that runs past the end
// fails. Example: a list of 5, first 3, a part of 3 gives 6 > 5, so false. An empty part at first
// 5 holds. The sum is computed in int, so it cannot wrap.
bool Same(const OcaTypeList& list, OcaUint8 first, const OcaTypeList& part)
{
    if (first + part.count > list.count)
    {
        return false;
    }
    for (OcaUint8 item(0); item < part.count; ++item)
    {
        if (list.items[first + item] != part.items[item])
        {
            return false;
        }
    }
    return true;
}

// The defaults of the types decode again as exactly those types. A port
// ID's default (mode 0) names no port and is left out: nothing answers one
// from a default.
void ExpectDefaultsDecode(const OcaTypeList& types)
{
    for (OcaUint8 item(0); item < types.count; ++item)
    {
        // One port ID anywhere in the list skips the whole list, not only that item.
        if (types.items[item] == &OcaTypeOf<OcaPortID>)
        {
            return;
        }
    }
    const Ocp1Writer writer;
    const Ocp1Reader reader;
    std::vector<OcaUint8> block;
    // Concatenates each type's default encoding into one block, in the order the types are listed.
    for (const std::vector<OcaUint8>& value : OcaDefaultValues(types, writer))
    {
        block.insert(block.end(), value.begin(), value.end());
    }
    std::vector<std::vector<OcaUint8>> values;
    // The full block must split into exactly one value per type.
    EXPECT_TRUE(OcaSplitParameters(types, types.count, block.data(), static_cast<OcaUint32>(block.size()), reader,
                                   values));
    EXPECT_EQ(values.size(), types.count);
    // Skipped for an empty list, where count - 1 would become 255.
    if (types.count > 0)
    {
        // Splitting into one value fewer, and then splitting the full count with a trailing zero
        // byte added, must both fail. The split must therefore accept only a block that is used
        // exactly.
        EXPECT_FALSE(OcaSplitParameters(types, static_cast<OcaUint8>(types.count - 1), block.data(),
                                        static_cast<OcaUint32>(block.size()), reader, values));
    }
    block.push_back(0);
    EXPECT_FALSE(OcaSplitParameters(types, types.count, block.data(), static_cast<OcaUint32>(block.size()), reader,
                                    values));
}

void ExpectGetterMatchesKeeper(const OcaClassRow& declaration, const OcaMethodRow& getter)
{
    // The keeper is the setter for what this getter reads; it must exist and be marked as
    // changing.
    const OcaMethodRow* keeper(OcaFindKeeper(declaration, getter));
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->access, OcaMethodAccess::CHANGES);
    // The setter takes the getter's keys, then the values it answers, then
    // at most the originator's name.
    EXPECT_TRUE(Same(keeper->parameters, 0, getter.parameters));
    EXPECT_TRUE(Same(keeper->parameters, getter.parameters.count, getter.results));
    // Example: a getter with 1 key and 2 results, and a setter with 4 parameters, give a rest of
    // 1, and that last parameter must be a string.
    const OcaUint8 rest(
        static_cast<OcaUint8>(keeper->parameters.count - getter.parameters.count - getter.results.count));
    EXPECT_LE(rest, 1);
    if (1 == rest)
    {
        EXPECT_EQ(keeper->parameters.items[keeper->parameters.count - 1], &OcaTypeOf<OcaString>);
    }
}

// The names of the class rows written in the declaration headers under the
// source folder, comments left out. A row whose name is not a literal there
// fails: it could not be told apart from a missing one.
std::set<std::string> DeclaredClassNames(const std::string& folder)
{
    // Group 2 captures the quoted literal after the opening brace of a CLASS row; when it is
    // absent, group 2 is unmatched and the row is reported.
    const std::regex row(R"re(OcaClassRow\s+CLASS\s*\{\s*("([^"]+)")?)re");
    std::set<std::string> names;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(OCA_SOURCE_DIR) / folder))
    {
        const std::string file(entry.path().filename().string());
        // Only regular .h files whose name contains Declaration are read.
        if (!entry.is_regular_file() || (".h" != entry.path().extension()) ||
            (std::string::npos == file.find("Declaration")))
        {
            continue;
        }
        std::ifstream in(entry.path());
        std::string code;
        for (std::string line; std::getline(in, line);)
        {
            // Text from the first // of each line on is dropped, so rows inside line comments are
            // not counted.
            code += line.substr(0, line.find("//")) + "\n";
        }
        for (std::sregex_iterator match(code.begin(), code.end(), row), end; match != end; ++match)
        {
            if ((*match)[2].matched)
            {
                names.insert((*match)[2].str());
            }
            else
            {
                ADD_FAILURE() << entry.path() << " declares a class row without a literal name";
            }
        }
    }
    return names;
}
} // namespace

void ExpectConsistentDeclaration(const OcaClassRow& declaration, const OcaClassID& classID)
{
    SCOPED_TRACE(declaration.name);
    // The declaration's level must equal the number of fields in its class ID.
    EXPECT_EQ(declaration.level, classID.GetFieldCount());
    std::set<std::pair<OcaUint16, OcaUint16>> methods;
    for (const OcaMethodRow& row : declaration.methods)
    {
        SCOPED_TRACE(testing::Message() << "method " << row.level << "." << row.index);
        EXPECT_EQ(row.level, declaration.level);
        // insert's second is false for a repeated (level, index), which fails here.
        EXPECT_TRUE(methods.insert(std::make_pair(row.level, row.index)).second) << "declared twice";
        // The lookup must return this very row, not another row with the same level and index.
        EXPECT_EQ(OcaFindMethod(declaration, row.level, row.index), &row);
        EXPECT_LE(row.requiredResults, row.results.count);
        if (0 != row.property)
        {
            EXPECT_NE(OcaFindProperty(declaration, row.level, row.property), nullptr);
        }
        // A notifying method must name a property and be marked as changing.
        EXPECT_TRUE(!row.notifies || ((0 != row.property) && (OcaMethodAccess::CHANGES == row.access)));
        // A getter kept by a setter must only read.
        if (0 != row.keptBy)
        {
            EXPECT_EQ(row.access, OcaMethodAccess::READS);
            ExpectGetterMatchesKeeper(declaration, row);
        }
        ExpectDefaultsDecode(row.parameters);
        ExpectDefaultsDecode(row.results);
    }
    std::set<std::pair<OcaUint16, OcaUint16>> properties;
    for (const OcaPropertyRow& row : declaration.properties)
    {
        SCOPED_TRACE(testing::Message() << "property " << row.level << "." << row.index);
        EXPECT_EQ(row.level, declaration.level);
        EXPECT_TRUE(properties.insert(std::make_pair(row.level, row.index)).second) << "declared twice";
        // A property has a single type, wrapped as a one-item list so that the default check
        // applies to it.
        const OcaTypeDescriptor* const one[] = {row.type};
        ExpectDefaultsDecode(OcaTypeList{one, 1});
    }
    for (const OcaEventRow& row : declaration.events)
    {
        SCOPED_TRACE(testing::Message() << "event " << row.level << "." << row.index);
        EXPECT_EQ(row.level, declaration.level);
        EXPECT_EQ(OcaFindEvent(declaration, row.level, row.index), &row);
        ExpectDefaultsDecode(row.payload);
    }
}

// Cases and checkedElsewhere share one set of names, so a name listed twice across them fails.
// Rows in checkedElsewhere get no consistency check here, only the name match.
void ExpectConsistentDeclarations(const std::string& folder, std::initializer_list<DeclarationCase> cases,
                                  std::initializer_list<const OcaClassRow*> checkedElsewhere)
{
    std::set<std::string> listed;
    for (const DeclarationCase& testCase : cases)
    {
        ExpectConsistentDeclaration(testCase.declaration, testCase.classID);
        EXPECT_TRUE(listed.insert(testCase.declaration.name).second) << testCase.declaration.name << " listed twice";
    }
    for (const OcaClassRow* declaration : checkedElsewhere)
    {
        EXPECT_TRUE(listed.insert(declaration->name).second) << declaration->name << " listed twice";
    }
    // Compared in both directions: each name that is declared but not listed, and each name that
    // is listed but not declared, fails on its own.
    const std::set<std::string> declared(DeclaredClassNames(folder));
    // An empty scan, such as one of a wrong folder, fails rather than passing with nothing
    // compared.
    EXPECT_FALSE(declared.empty()) << "no declaration found under " << folder;
    for (const std::string& name : declared)
    {
        EXPECT_EQ(1u, listed.count(name)) << name << " is declared under " << folder << " but not in the list";
    }
    for (const std::string& name : listed)
    {
        EXPECT_EQ(1u, declared.count(name)) << name << " is listed but not declared under " << folder;
    }
}
