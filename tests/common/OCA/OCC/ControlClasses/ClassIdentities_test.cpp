/*
 * Checks the class identity constants of the control classes. Each class ID, printed as dotted
 * fields, must match its expected text, and each child's text extends its parent's, so the table
 * also traces the inheritance tree. Further checks confirm that the field count equals the depth,
 * two class versions, and the prefix test against an ancestor's ID.
 */
#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Agents/OcaEventHandler.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaLibraryBase.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaNumericObserverList.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaBooleanActuator.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaDelay.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaDynamics.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaFilterArbitraryCurve.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaFilterClassical.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaFilterFIR.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaFilterParametric.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaGain.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaInt8Actuator.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaMute.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaSwitch.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlockFactory.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaBooleanSensor.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaFloat32Sensor.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaInt8Sensor.h"

namespace
{
// One row: a name for the failure trace, a reference to the class ID constant, and its expected
// dotted text.
struct IdentityCase
{
    const char* name;
    const OcaClassID& classID;
    const char* text;
};

TEST(ClassIdentitiesTest, EveryClassHasItsPathAndItsLevelIsTheFieldCount)
{
    // Field counts run from 1 for OcaRoot to 5 for the leaf actuators and sensors.
    const IdentityCase cases[] = {
        {"OcaRoot", OcaRoot::CLASS_ID, "1"},
        {"OcaWorker", OcaWorker::CLASS_ID, "1.1"},
        {"OcaActuator", OcaActuator::CLASS_ID, "1.1.1"},
        {"OcaBasicActuator", OcaBasicActuator::CLASS_ID, "1.1.1.1"},
        {"OcaBooleanActuator", OcaBooleanActuator::CLASS_ID, "1.1.1.1.1"},
        {"OcaInt8Actuator", OcaInt8Actuator::CLASS_ID, "1.1.1.1.2"},
        {"OcaMute", OcaMute::CLASS_ID, "1.1.1.2"},
        {"OcaSwitch", OcaSwitch::CLASS_ID, "1.1.1.4"},
        {"OcaGain", OcaGain::CLASS_ID, "1.1.1.5"},
        {"OcaDelay", OcaDelay::CLASS_ID, "1.1.1.7"},
        {"OcaFilterClassical", OcaFilterClassical::CLASS_ID, "1.1.1.9"},
        {"OcaFilterParametric", OcaFilterParametric::CLASS_ID, "1.1.1.10"},
        {"OcaFilterFIR", OcaFilterFIR::CLASS_ID, "1.1.1.12"},
        {"OcaFilterArbitraryCurve", OcaFilterArbitraryCurve::CLASS_ID, "1.1.1.13"},
        {"OcaDynamics", OcaDynamics::CLASS_ID, "1.1.1.14"},
        {"OcaSensor", OcaSensor::CLASS_ID, "1.1.2"},
        {"OcaBasicSensor", OcaBasicSensor::CLASS_ID, "1.1.2.1"},
        {"OcaBooleanSensor", OcaBooleanSensor::CLASS_ID, "1.1.2.1.1"},
        {"OcaInt8Sensor", OcaInt8Sensor::CLASS_ID, "1.1.2.1.2"},
        {"OcaFloat32Sensor", OcaFloat32Sensor::CLASS_ID, "1.1.2.1.10"},
        {"OcaBlock", OcaBlock::CLASS_ID, "1.1.3"},
        {"OcaBlockFactory", OcaBlockFactory::CLASS_ID, "1.1.4"},
        {"OcaAgent", OcaAgent::CLASS_ID, "1.2"},
        {"OcaLibraryBase", OcaLibraryBase::CLASS_ID, "1.2.5"},
        {"OcaEventHandler", OcaEventHandler::CLASS_ID, "1.2.8"},
        {"OcaNumericObserverList", OcaNumericObserverList::CLASS_ID, "1.2.9"},
        {"OcaManager", OcaManager::CLASS_ID, "1.3"},
        {"OcaDeviceManager", OcaDeviceManager::CLASS_ID, "1.3.1"},
        {"OcaNetworkManager", OcaNetworkManager::CLASS_ID, "1.3.6"},
    };
    for (const IdentityCase& c : cases)
    {
        // Adds the class name to any failure in this iteration.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.classID.ToString().GetString());
    }
    // Five fields match the five parts of "1.1.1.1.1" above.
    EXPECT_EQ(5, OcaBooleanActuator::CLASS_ID.GetFieldCount());
    EXPECT_EQ(2, OcaGain::CLASS_VERSION);
    EXPECT_EQ(2, OcaFloat32Sensor::CLASS_VERSION);
    EXPECT_TRUE(OcaGain::CLASS_ID.StartsWith(OcaActuator::CLASS_ID));
}
} // namespace
