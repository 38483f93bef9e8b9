#ifndef TESTS_SUPPORT_DECLARATIONCHECKS_H
#define TESTS_SUPPORT_DECLARATIONCHECKS_H

#include <initializer_list>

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

// The same for each case.
void ExpectConsistentDeclarations(std::initializer_list<DeclarationCase> cases);

#endif
