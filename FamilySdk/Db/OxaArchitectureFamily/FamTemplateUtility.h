// The family template toolkit: static operations that fill a new family document with its
// built-in parameters, named reference planes, dimensions and constraints, and the templates of
// the family kinds built on them. Templates open no transaction (their caller does) and never
// set the family's category. A failed step shows a debug warning and returns; what was made
// before it stays in the document.
#pragma once

#include "StairData.h"

#include "OxaFamilyService/FamilyParameterDefinition.h"
#include "OxaFamilyService/FamilySolverHelper.h"
#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/GraphicsNodeId.h"
#include "VexoFoundation/OwnerPtr.h"
#include "VexoFoundation/UniIdentity.h"
#include "VexoGraphicsNode/IGraphicsNodeReference.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoModel/ParameterValueStorage.h"
#include "VexoModel/SectionShapeType.h"

#include <string>
#include <vector>

namespace vexo {
class IDocument;
class IElement;
class IReferencePlane;
} // namespace vexo

namespace tesk {

class FamilyAngleConstraint;
class FamilyDistanceConstraint;
class FamilyMultiDistanceDimension;
class FamilySketch2D;
class IFamily2DSketchLine;
class IFamilyGeometryConstraint;
class IFamilySketchPlane;

class FamTemplateUtility {
public:
    // Kept for the host; nothing in the module reads it.
    static const int iReferencePlaneLength;

    FamTemplateUtility& operator=(const FamTemplateUtility& other);
    FamTemplateUtility& operator=(FamTemplateUtility&& other);

    // One row of a template: makes sure the document has the family parameter of the built-in
    // parameter `uid` (made from the document's library with `parameterType`, `isInstance` and
    // `formula` when it has none; an existing one keeps those), then sets its process type and
    // its value. ColumnStructureType, ColumnLayingType, BeamStructureType and WallStructureType
    // also get their fixed list of allowed texts, anew on every call. A definition found under
    // `uid` that records another identity is replaced by a new one, and the dimension
    // constraints it drove are driven by the new one. `isFormula` is not read. The value is
    // always consumed; false after a warning when the definition cannot be had, and silently when
    // the replacement still records another identity.
    static bool AddBuiltInParameterDefination(vexo::IDocument* document, vexo::OwnerPtr<vexo::IParameterValueStorage> value,
                                              const vexo::UniIdentity& uid, bool isInstance, bool isFormula,
                                              const std::wstring& formula, vexo::ParameterProcessType processType,
                                              FamilyParameterType parameterType);
    // A user parameter by name; true without change when the name exists. The unit and
    // parameter-type identities are set when valid. False when the host cannot make or refuses it.
    static bool AddFamilyParameterDefination(vexo::IDocument* document, const std::wstring& name,
                                             FamilyParameterType parameterType, bool isInstance, const std::wstring& formula,
                                             const vexo::UniIdentity& unitUid, const vexo::UniIdentity& parameterTypeUid);

    // Door family: placement type 2, wall thickness, height and width, and unless `parametersOnly`
    // the planes "左", "右", exterior, interior and "顶" tied to the default planes by driven
    // distances and equal spacings.
    static void InitDoorFamilyDocument(vexo::IDocument* document, bool parametersOnly);
    // Window family: as the door, with the sill height and its own heights.
    static void InitWindowFamilyDocument(vexo::IDocument* document, bool parametersOnly);

    // Sets the family's category, then runs the template of that category: window, door, roof
    // and line family with `flag`, stair (always the assembled type), railing, profile (always
    // with false); nothing more for any other category.
    static void InitFamilyDocumentByCategory(vexo::IDocument* document, const vexo::UniIdentity& category, bool flag);
    // Only the template of the category; the category is not set and the section shape not read.
    static void InitFamilyDocument(vexo::IDocument* document, const vexo::UniIdentity& category,
                                   vexo::EnSectionShapeType sectionShapeType, bool flag);

    // Floor family: placement type 4, the floor-or-roof thickness and the align plane; the flag
    // is not read.
    static void InitFloorFamilyDocument(vexo::IDocument* document, bool flag);
    // Roof family: the floor-or-roof thickness the roof element follows; the flag is not read.
    static void InitRoofFamilyDocument(vexo::IDocument* document, bool flag);
    // Stair family of `stairType`: its built-in parameters (the assembled type's nine only for
    // it), three of them formulas over the names of the others, then placement type 4. The first
    // row that fails ends it.
    static void InitStairFamilyDocument(vexo::IDocument* document, StairData::EnStairType stairType);
    // One stair of that type at the origin, in the stair category, dimensioned by the family
    // parameters of a document the stair template prepared.
    static void CreateBuiltInAssemblyStairBody(vexo::IDocument* document);
    static void CreateBuiltInCastingStairBody(vexo::IDocument* document);
    // Railing family: the parameters the railing element reads, the default railing type's
    // text, an empty coordinate system and placement type 3.
    static void InitRailingFamilyDocument(vexo::IDocument* document);
    // Line family: coordinate system, placement type 1 and the length, and unless
    // `parametersOnly` the plane "右" held at that length from the default Y plane.
    static void InitLineFamilyDocument(vexo::IDocument* document, bool parametersOnly);
    // Profile family: placement type 5 and an empty sketch on a sketch plane z = 0 tied to the
    // level plane, with the sketch edit mode started on it; the flag is not read.
    static void InitProfileFamilyDocument(vexo::IDocument* document, bool flag);

    // ---- structural families: wall, beam and columns ----
    // Wall family 4000 long, 200 thick, 3000 high: coordinate system, placement type 4, the wall
    // parameters, the planes "右", "顶", "后" and "前" tied to the resized default planes, then the
    // built-in wall body. With `slopedTop` also a reference line rising from 2000 at x = 0 to 2500
    // at x = 4000, held to the end planes, along which the body is split. The first flag is not read.
    static void InitWallFamilyDocument(vexo::IDocument* document, bool flag, bool slopedTop);
    // The wall's sweep: a section 200 by 3000 on the plane x = 0 (its width driven by the
    // parameter `thicknessUid`, its height by WallHeight) along a path from "左右中心" to "右";
    // the face tags set; with `split` the body cut along the document's only reference line; then
    // the whole document regenerated.
    static void CreateBuiltInWallBody(vexo::IDocument* document, vexo::UniIdentity thicknessUid, bool split);
    // Beam family 4000 long with a 600 by 1000 section under z = 0: coordinate system, placement
    // type 4, the beam parameters (three with corrected types), the planes "右", "底", "后" and
    // "前" tied to the default planes. Makes no body; the flag is not read.
    static void InitBeamFamilyDocument(vexo::IDocument* document, bool flag);
    // The beam's sweep: a section drawn 300 by 600 on the left view, driven by RectSectionWidth
    // and RectSectionHeight, along a path on the base level from "左右中心" to "右"; then the
    // sweep regenerated.
    static void CreateBuiltInGeneralBeamBody(vexo::IDocument* document);
    // Column families: placement type 4 and their rows; unless `parametersOnly` the plane "顶" at
    // the column height (the rectangular one also the four section planes and the equal spacings
    // that keep the centre planes in the middle), driven by their parameters.
    static void InitColumnFamilyDocument(vexo::IDocument* document, bool parametersOnly);
    static void InitCircularColumnFamilyDocument(vexo::IDocument* document, bool parametersOnly);
    static void InitRectangleColumnFamilyDocument(vexo::IDocument* document, bool parametersOnly);

private:
    friend class FamArchitectureTemplateUtility;
    friend struct FamArchitectureTemplateSteps;
    friend class FamMEPTemplates;
    friend class FamTemplateUtilityTestPeer;
    friend struct FamTemplateSteps;

    // The definition the family manager holds for `uid`, returned unchanged, or a new one from
    // the document's library, added to the family. `isFormula` is not read.
    static IFamilyParameterDefinition* CreateParameterDefination(vexo::IDocument* document, const vexo::UniIdentity& uid,
                                                                 bool isInstance, bool isFormula, const std::wstring& formula,
                                                                 FamilyParameterType parameterType);
    static void SetFamParameterType(vexo::IDocument* document, const vexo::UniIdentity& uid, FamilyParameterType parameterType);
    // 0.0, without a warning, when the family has no such parameter.
    static double GetDoubleValueFromParameter(vexo::IDocument* document, const vexo::UniIdentity& uid);

    // A distance constraint in space and its dimension (handed out through `dimension`), each
    // with its own references A then B. The constraint is not finished: callers make the
    // completion call. On failure `dimension` keeps what it held.
    static FamilyDistanceConstraint* createDistanceConstraint(
        vexo::IDocument* document, const vexo::Vector3d& position, double offset, const vexo::Coordinate3d& coordinate,
        const vexo::ElementId& elementA, vexo::GraphicsNodeReferenceType typeA, const vexo::GraphicsNodeId& nodeA,
        const vexo::ElementId& elementB, vexo::GraphicsNodeReferenceType typeB, const vexo::GraphicsNodeId& nodeB,
        FamilyMultiDistanceDimension*& dimension);
    // The same in a sketch, offset 50, graphics node 1, finished here; the dimension gets the
    // plane id before the sketch id.
    static FamilyDistanceConstraint* CreateAndAddDistanceConstraint(vexo::IDocument* document,
                                                                    const vexo::Coordinate3d& coordinate,
                                                                    const vexo::ElementId& sketchId,
                                                                    const vexo::ElementId& sketchPlaneId,
                                                                    const vexo::Vector3d& position,
                                                                    const vexo::ElementId& elementA,
                                                                    vexo::GraphicsNodeReferenceType typeA,
                                                                    const vexo::ElementId& elementB,
                                                                    vexo::GraphicsNodeReferenceType typeB);
    // Each element gets the constraint in its constraint behaviour after its reference is added;
    // null (the constraint stays) when an element is null or has no writable behaviour.
    static FamilyAngleConstraint* createAngleConstraint(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                                                        vexo::IElement* elementA, vexo::GraphicsNodeReferenceType typeA,
                                                        const vexo::GraphicsNodeId& nodeA, vexo::IElement* elementB,
                                                        vexo::GraphicsNodeReferenceType typeB,
                                                        const vexo::GraphicsNodeId& nodeB);
    // An align constraint on the coordinate system, otherwise as createAngleConstraint.
    static IFamilyGeometryConstraint* createEqualConstraint(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                                                            vexo::IElement* elementA, vexo::GraphicsNodeReferenceType typeA,
                                                            const vexo::GraphicsNodeId& nodeA, vexo::IElement* elementB,
                                                            vexo::GraphicsNodeReferenceType typeB,
                                                            const vexo::GraphicsNodeId& nodeB);
    static void CreateAndAddCollineationConstraint(vexo::IDocument* document, const vexo::ElementId& firstLineId,
                                                   const vexo::ElementId& secondLineId, FamilySketch2D* sketch,
                                                   const IFamilySketchPlane* sketchPlane);
    static void CreateAndAddPtOnCurveConstraint(vexo::IDocument* document, const vexo::ElementId& curveId,
                                                const vexo::ElementId& pointElementId,
                                                vexo::GraphicsNodeReferenceType pointType, FamilySketch2D* sketch,
                                                const IFamilySketchPlane* sketchPlane);
    // Lines corner i to corner i + 1 (the fourth back to corner 0), each start held to the end
    // before it. The four slots are nulled first; a line that cannot be made ends the call.
    static void CreateAndAddRectangle(vexo::IDocument* document, const IFamilySketchPlane* sketchPlane,
                                      const FamilySketch2D* sketch, const vexo::Vector3d* const corners,
                                      IFamily2DSketchLine** const lines);

    // The first plane of that exact name (same UTF-16 units, case and blanks included); null
    // entries are passed over; null when none matches.
    static vexo::IReferencePlane* GetReferencePlane(const std::vector<vexo::IReferencePlane*>& planes,
                                                    const std::wstring& name);
    // The same among the planes visible in `coordinate`.
    static vexo::IReferencePlane* GetReferencePlane(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                                                    const std::wstring& name);
    // The work plane of a built-in view; the default system when the view is missing.
    static vexo::Coordinate3d GetModelViewCoordinate3d(vexo::IDocument* document, const std::wstring& viewName);
    // A sketch plane on that work plane and a sketch on it; each out argument is written as soon
    // as its element is asked for.
    static void CreateFamSketchAndSketchPlaneBasedOnModelView(vexo::IDocument* document, const std::wstring& viewName,
                                                              FamilySketch2D*& sketch, IFamilySketchPlane*& sketchPlane);
    // The sketch, or the whole document when it is null: 0 solved, -1 not.
    static EnOXASolveResult SolveSketchOrDocument(vexo::IDocument* document, const FamilySketch2D* sketch);

    static void AddDoorParameterDefination(vexo::IDocument* document, double wallThickness, double height, double width);
    static void AddWindowParameterDefination(vexo::IDocument* document, double wallThickness, double sillHeight,
                                             double height, double width);

    // The rectangular column's section width, section height and column height; the first row
    // that fails ends it.
    static void AddRectangleColumnParamterDefination(vexo::IDocument* document, double sectionWidth, double sectionHeight,
                                                     double columnHeight);

    // ---- Built-in window body and the family based on a profile ----
public:
    // The built-in window's frame and opening in a window family document that the window
    // template (flag false) prepared and that has DoorOrWindowFrameThickness: a frame sketched on
    // the front view, its outer sides on "左", "右", "顶" and the level plane, its inner sides
    // driven at the frame thickness inside, extruded through the wall thickness and tied by its
    // location lines to the exterior and interior planes; then the opening; then one solve of the
    // document ("解算失败! " when it fails). A missing plane, definition or made part ends it
    // after a warning, and what was made stays (unsolved); a failing opening does not.
    static void CreateBuiltInWindowBody(vexo::IDocument* document);
    // Placement type 6, then the built-in profile family made, saved, loaded into the document,
    // and its one instance type made the family's built-in profile instance type. The flag is
    // not read. Each failure ends it, keeping what was done.
    static void InitFamilyBasedOnProfileFamilyDocument(vexo::IDocument* document, bool flag);

private:
    // The opening: a void extrusion from -4 `depth` to 4 `depth` of the rectangle `corners` on the
    // view's work plane, its sides held on the same four planes as the frame's.
    static void CreateSubstraction(vexo::IDocument* document, const std::wstring& viewName, vexo::Vector3d* corners,
                                   double depth);
    // The planes of the outline's sides 0 to 3 (bottom "上下中心", right "右", top "顶", left
    // "左") among those the view shows; false after "无法获得参照平面" when one is missing. Then
    // each side held collinear with its plane in the sketch, left, top, right, bottom.
    static bool FindWindowOutlinePlanes(vexo::IDocument* document, const vexo::Coordinate3d& view,
                                        vexo::IReferencePlane* (&planes)[4]);
    static void HoldWindowOutline(vexo::IDocument* document, vexo::IReferencePlane* const (&planes)[4],
                                  IFamily2DSketchLine* const (&sides)[4], FamilySketch2D* sketch,
                                  const IFamilySketchPlane* sketchPlane);
};

} // namespace tesk
