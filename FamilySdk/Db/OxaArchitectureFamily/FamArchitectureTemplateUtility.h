// The architecture family templates: static operations that fill a new family document of an
// architecture or structure kind. An Init...FamilyDocument call gives the document its built-in
// parameters, settings and reference planes; the matching Create...Body call builds its sketches
// and forms, driven by those parameters. A failed step shows a debug warning and returns false,
// nothing or null; what was made before it stays in the document. No call solves the document:
// the host does that after the body call.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoFoundation/UniIdentity.h"
#include "VexoModel/ParameterValueStorage.h"

#include <vector>

namespace vexo {
class IDocument;
class IReferencePlane;
} // namespace vexo

namespace tesk {

class FamArchitectureTemplateUtility {
public:
    FamArchitectureTemplateUtility& operator=(const FamArchitectureTemplateUtility& other);
    FamArchitectureTemplateUtility& operator=(FamArchitectureTemplateUtility&& other);

    // ---- frame ----
    // Kept for the host; changes nothing.
    static void AddCastingStairParameters(vexo::IDocument* document);

private:
    friend struct FamArchitectureTemplateSteps;
    friend struct FamArchitectureTemplateUtilityAccess;

    // ---- frame ----
    // Gives the family parameter of the built-in definition `uid`, which the document must have
    // already, the value. False after "pFamilyManager为空" or "parameter为空" (the value is dropped),
    // else what the family manager's setting answers.
    static bool SetBuiltInParameter(vexo::IDocument* document, const vexo::UniIdentity& uid,
                                    vexo::OwnerPtr<vexo::IParameterValueStorage> value);
    // Every element of the reference-plane category in the host's order, each as a plane; an
    // element that is no plane keeps its place as null. Empty without a document.
    static std::vector<vexo::IReferencePlane*> GetAllReferencePlane(vexo::IDocument* document);
};

// The private members above, for tests and the command-line host; no template calls them
// through here.
struct FamArchitectureTemplateUtilityAccess {
    // ---- frame ----
    static bool SetBuiltInParameter(vexo::IDocument* document, const vexo::UniIdentity& uid,
                                    vexo::OwnerPtr<vexo::IParameterValueStorage> value);
    static std::vector<vexo::IReferencePlane*> GetAllReferencePlane(vexo::IDocument* document);
};

} // namespace tesk
