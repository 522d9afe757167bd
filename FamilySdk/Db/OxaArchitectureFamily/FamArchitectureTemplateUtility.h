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

    // ---- floors ----
    // Floor: the IsHighFormwork row, then the common part. Slope floor: the common part, then
    // IsHighFormwork. Floor foundation: the common part alone. False after the failing step's
    // warning ("InitFloorFamilyDocument失败" when the common part fails a slope floor or foundation).
    static bool InitFloorFamilyDocument(vexo::IDocument* document);
    static bool InitSlopeFloorFamilyDocument(vexo::IDocument* document);
    static bool InitFloorFoundationFamilyDocument(vexo::IDocument* document);
    // An extrusion downwards from "上下中心", FloorOrRoofThickness deep, outlined by an instance of
    // the built-in profile ("拉伸体轮廓"); the face tags name its top (1) and bottom (2).
    static void CreateFloorBody(vexo::IDocument* document);
    // The same as the floor.
    static void CreateFloorFoundationBody(vexo::IDocument* document);
    // A column outlined by the profile instance, cut to the slab between two level planes
    // ("单一坡度楼板上切面" above, "单一坡度楼板下切面" below) that stay FloorOrRoofThickness apart.
    static void CreateSlopeFloorBody(vexo::IDocument* document);

    // ---- openings ----
    // Wall opening: placement type 2 and the type rows RectSectionWidth 1500 and RectSectionHeight
    // 1800; no planes. False after "pDbDoc为空", "pFamilyManager为空" or "创建参数失败".
    static bool InitRectWallHoleFamilyDocument(vexo::IDocument* document);
    // A void extrusion of a rectangle on the front work plane, its bottom edge on "上下中心", width
    // and height driven by the two rows, 150 deep to either side of the plane and kept centred on
    // "前后中心". Stops after its warning; a rectangle, dimension or constraint the host refuses
    // ends it after the helper's warning.
    static void CreateRectWallHole(vexo::IDocument* document);
    // Floor opening: placement type 2, no rows, then based on the built-in profile.
    static bool InitFloorHoleFamilyDocument(vexo::IDocument* document);
    // A void extrusion outlined by an instance of the built-in profile, from 500 above to 500 below
    // "上下中心", its two ends dimensioned (not driven) from that plane.
    static void CreateFloorHole(vexo::IDocument* document);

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

    // ---- floors ----
    // What the three floor initialisers share: the coordinate system and placement type 4 set
    // directly, the face-tag and thickness rows, then the family based on the built-in profile
    // (true also when that part fails: it tells nothing).
    static bool InitFloorCommonFamilyDocument(vexo::IDocument* document);
};

// The private members above, for tests and the command-line host; no template calls them
// through here.
struct FamArchitectureTemplateUtilityAccess {
    // ---- frame ----
    static bool SetBuiltInParameter(vexo::IDocument* document, const vexo::UniIdentity& uid,
                                    vexo::OwnerPtr<vexo::IParameterValueStorage> value);
    static std::vector<vexo::IReferencePlane*> GetAllReferencePlane(vexo::IDocument* document);

    // ---- floors ----
    static bool InitFloorCommonFamilyDocument(vexo::IDocument* document);
};

} // namespace tesk
