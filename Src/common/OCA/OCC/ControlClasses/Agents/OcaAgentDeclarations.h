#ifndef OCAAGENTDECLARATIONS_H
#define OCAAGENTDECLARATIONS_H

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaNumericObserverList.h"
#include "common/OCA/OCC/ControlClasses/OcaRootDeclaration.h"
#include "common/OCA/OCC/ControlDataTypes/OcaAgentDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlockMatrixDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProperty.h"

OCA_DECLARE_CLASS_LEVEL(OcaAgent, OCA_AGENT_CLASSID);

// The agents (see OcaDeclaration.h).

struct OcaAgentDeclaration : OcaClassDeclaration<OcaAgent>
{
    typedef Property<OcaAgent::OCA_PROP_LABEL, OcaString> Label;
    typedef Property<OcaAgent::OCA_PROP_OWNER, OcaONo> Owner;

    typedef Getter<OcaAgent::GET_LABEL, Label> GetLabel;
    typedef Setter<OcaAgent::SET_LABEL, Label> SetLabel;
    typedef Getter<OcaAgent::GET_OWNER, Owner> GetOwner;
    typedef Method<OcaAgent::GET_PATH, OcaTypes<>, OcaTypes<OcaNamePath, OcaONoPath>, OcaReads<>> GetPath;

    static constexpr OcaMethodRow METHODS[] = {GetLabel::ROW, SetLabel::ROW, GetOwner::ROW, GetPath::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {Label::ROW, Owner::ROW};
    static constexpr OcaClassRow CLASS{"OcaAgent", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaRootDeclaration::CLASS};
};

// The meters: the list's state and period, and the observations it sends
// every period (event 1).
struct OcaNumericObserverListDeclaration : OcaClassDeclaration<OcaNumericObserverList>
{
    typedef Property<1, OcaObserverState> State;
    typedef Property<2, OcaList<OcaProperty>> ObservedProperties;
    typedef Property<3, OcaFloat64> Threshold;
    typedef Property<4, OcaRelationalOperator> Operator;
    typedef Property<5, OcaBoolean> TwoWay;
    typedef Property<6, OcaFloat64> Hysteresis;
    typedef Property<7, OcaTimeInterval> Period;

    typedef Getter<2, State> GetState;
    typedef Getter<13, Period> GetPeriod;
    typedef Setter<14, Period> SetPeriod;

    typedef Event<1, OcaTypes<OcaList<OcaFloat64>>> Observations;

    static constexpr OcaMethodRow METHODS[] = {GetState::ROW, GetPeriod::ROW, SetPeriod::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {State::ROW,  ObservedProperties::ROW, Threshold::ROW,
                                                    Operator::ROW, TwoWay::ROW, Hysteresis::ROW, Period::ROW};
    static constexpr OcaEventRow EVENTS[] = {Observations::ROW};
    static constexpr OcaClassRow CLASS{"OcaNumericObserverList", LEVEL, Rows(METHODS), Rows(PROPERTIES),
                                       Rows(EVENTS), &OcaAgentDeclaration::CLASS};
};

#endif // OCAAGENTDECLARATIONS_H
