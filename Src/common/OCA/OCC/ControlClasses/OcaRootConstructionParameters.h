#ifndef OCAROOTCONSTRUCTIONPARAMETERS_H
#define OCAROOTCONSTRUCTIONPARAMETERS_H

// Construction parameters of an object, as a concrete block factory parsed
// them; each factory derives its own kinds.
class OcaRootConstructionParameters
{
public:
    OcaRootConstructionParameters() {}
    virtual ~OcaRootConstructionParameters() {}

private:
    OcaRootConstructionParameters(const OcaRootConstructionParameters&) = delete;
    OcaRootConstructionParameters& operator=(const OcaRootConstructionParameters&) = delete;
};

#endif // OCAROOTCONSTRUCTIONPARAMETERS_H
