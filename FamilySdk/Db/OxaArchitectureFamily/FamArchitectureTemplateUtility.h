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

    // ---- openings ----
    // Wall opening: placement type 2 and the type rows RectSectionWidth 1500 and RectSectionHeight
    // 1800; no planes. False after "pDbDoc为空", "pFamilyManager为空" or "创建参数失败".
    static bool InitRectWallHoleFamilyDocument(vexo::IDocument* document);
    // A void extrusion of a rectangle on the front work plane, its bottom edge on "上下中心", width
    // and height driven by the two rows, 150 deep to either side of the plane and kept centred on
    // "前后中心". Stops after its warning; a rectangle, dimension or constraint the host refuses
    // ends it after the helper's warning.
    static void CreateRectWallHole(vexo::IDocument* document);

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
