#ifndef TESTS_SUPPORT_DECLARATIONCHECKS_H
#define TESTS_SUPPORT_DECLARATIONCHECKS_H

#include <initializer_list>
#include <string>

#include "common/OCA/OCC/ControlClasses/OcaDeclaration.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassID.h"

// Checks one class declaration against its class ID and against itself
// (levels, indexes unique per level, announced properties declared, getters
// matching the setters whose values they answer, every type's default
// encoding decoding again) with googletest expectations.
void ExpectConsistentDeclaration(const OcaClassRow& declaration, const OcaClassID& classID);

struct DeclarationCase
{
    const OcaClassRow& declaration;
    const OcaClassID& classID;
};

// The same for each case; and the cases, with the rows that other tests
// check, are every class declared in the declaration headers
// (*Declaration*.h) under the source folder (from the project's root): a
// declaration left out of the list fails.
void ExpectConsistentDeclarations(const std::string& folder, std::initializer_list<DeclarationCase> cases,
                                  std::initializer_list<const OcaClassRow*> checkedElsewhere = {});

#endif
