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

class FamilySketch2D;
class IFamilySweep;

class FamArchitectureTemplateUtility {
public:
    FamArchitectureTemplateUtility& operator=(const FamArchitectureTemplateUtility& other);
    FamArchitectureTemplateUtility& operator=(FamArchitectureTemplateUtility&& other);

    // ---- frame ----
    // Kept for the host; changes nothing.
    static void AddCastingStairParameters(vexo::IDocument* document);

    // ---- wall ----
    // A straight wall along +X from the origin, LineFamilyLength long, WallThickness thick and
    // centred on y = 0, WallHeight high above the level: placement type 4, the coordinate system,
    // the rows (no WallHeight row with `splitTop`), the planes "右", "顶", "后" and "前" tied to
    // length, thickness and height, then the body. With `splitTop` the host must have made
    // WallHeight, "StartTopHeight" and "EndTopHeight" before the call. False when a step up to the
    // planes failed; what the body meets is only warned of.
    static bool InitWallFamilyDocument(vexo::IDocument* document, bool splitTop);
    // The wall's sweep; with `splitTop` its top is then cut along a line from "StartTopHeight" at
    // the start to "EndTopHeight" at the end (the sweep keeps its drawn height 3000 there, so
    // that the top never rises above it), and the document is regenerated.
    static void CreateWallBody(vexo::IDocument* document, bool splitTop);

    // ---- strip foundation ----
    // Placement type 4, the coordinate system (through SetBuiltInParameter) and the rows of a
    // foundation beam RectSectionWidth wide and RectSectionHeight deep below the level,
    // LineFamilyLength long; no planes, no body. False after a row that failed.
    static bool InitStripFoundationFamilyDocument(vexo::IDocument* document);
    // The path and the profile sketch, swept into the foundation, then regenerated.
    static void CreateStripFoundationBody(vexo::IDocument* document);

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

    // ---- wall ----
    // The planes "右" (x = 4000), "顶" (z = 3000), "后" (y = 300) and "前" (y = -300); the default
    // planes' rectangles; the length from the default plane x = 0, the thickness between back and
    // front kept centred on y = 0, the height from the level. A default plane y = 0 or a level
    // plane that is missing leaves out its constraints. False after a plane or constraint that
    // could not be made, "默认的Y参照平面为空" or "pFamParameterDefinition为空".
    static bool AddWallFamilyReferencePlane(vexo::IDocument* document);
    // The wall's section (200 by 3000 as drawn, in x = 0) swept along a path line (0 to 4000 on
    // the level) whose ends lie on "左右中心" and "右"; the section's width follows WallThickness
    // and, without `splitTop`, its height WallHeight. Its faces: start 1, end 2, bottom 3, y = 100
    // side 4, top 5, y = -100 side 6; the exterior face tag becomes 6 and the interior one 4. Null
    // after a warning; a failure once the sweep exists leaves it in the document.
    static IFamilySweep* CreateWallSweepBody(vexo::IDocument* document, bool splitTop);

    // ---- strip foundation ----
    // The path sketch on the level: one line from the origin along +X, its start on "左右中心",
    // both ends on "前后中心", its length driven by LineFamilyLength. Null after a warning.
    static FamilySketch2D* CreateStripFoundationPath(vexo::IDocument* document);
    // The profile sketch in x = 0: a rectangle hanging from the level, RectSectionWidth wide and
    // RectSectionHeight deep, kept centred on y = 0. Its lines: top, y = -250 side, bottom,
    // y = 250 side. Null after a warning.
    static FamilySketch2D* CreateStripFoundationProfile(vexo::IDocument* document);
};

// The private members above, for tests and the command-line host; no template calls them
// through here.
struct FamArchitectureTemplateUtilityAccess {
    // ---- frame ----
    static bool SetBuiltInParameter(vexo::IDocument* document, const vexo::UniIdentity& uid,
                                    vexo::OwnerPtr<vexo::IParameterValueStorage> value);
    static std::vector<vexo::IReferencePlane*> GetAllReferencePlane(vexo::IDocument* document);

    // ---- wall ----
    static bool AddWallFamilyReferencePlane(vexo::IDocument* document);
    static IFamilySweep* CreateWallSweepBody(vexo::IDocument* document, bool splitTop);

    // ---- strip foundation ----
    static FamilySketch2D* CreateStripFoundationPath(vexo::IDocument* document);
    static FamilySketch2D* CreateStripFoundationProfile(vexo::IDocument* document);
};

} // namespace tesk
