// The architecture family templates: static operations that fill a new family document of an
// architecture or structure kind. An Init...FamilyDocument call gives the document its built-in
// parameters, settings and reference planes; the matching Create...Body call builds its sketches
// and forms, driven by those parameters. A failed step shows a debug warning and returns false,
// nothing or null; what was made before it stays in the document. No call solves the document:
// the host does that after the body call.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/OwnerPtr.h"
#include "VexoFoundation/UniIdentity.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoModel/ParameterValueStorage.h"

#include <vector>

namespace vexo {
class IDocument;
class IPolyCurve;
class IReferencePlane;
} // namespace vexo

namespace tesk {

class FamilySketch2D;
class IFamilySweep;
class IFamilySlopedExtrusion;
class IFamilySweep;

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

    // ---- beam ----
    // A straight beam along +X from the plane x = 0 to "右" at LineFamilyLength (4000), its
    // rectangular section RectSectionWidth (600) by RectSectionHeight (1000) between "前" and "后",
    // the top on the level, "底" drawn 600 below and tied to nothing. `sloped` leaves the height out
    // and adds StartOffset and EndOffset (0). False at the first failed step, after its warning;
    // what was made stays.
    static bool InitBeamFamilyDocument(vexo::IDocument* document, bool sloped);
    // The rectangular section on the plane x = 0 extruded over the LineFamilyLength of the moment
    // (read once, not tied to it), then the document regenerated. `tapered` checks the document,
    // its family and RectSectionWidth and builds nothing.
    static void CreateBeamBody(vexo::IDocument* document, bool tapered);
    // The rows and planes of the rectangular beam.
    static bool InitArcBeamFamilyDocument(vexo::IDocument* document);
    // The rectangular section swept along a path line on the level from "左右中心" to "右", so that
    // its length follows LineFamilyLength once solved.
    static void CreateArcBeamBody(vexo::IDocument* document);
    // SectionType 6, LineFamilyLength and the beam planes, the width between "前" and "后" left free.
    static bool InitCustomizedProfileBeamFamilyDocument(vexo::IDocument* document);
    // The outline (read only) on the plane x = 0, its x axis towards -Y and its y axis up,
    // extruded along the beam; its curves carry no constraint.
    static void CreateCustomizedProfileBeamBody(vexo::IDocument* document, const vexo::IPolyCurve* profile);
    // A T section of six parameters (flange width ProfileBreadth 600 driving "前" to "后", flange
    // thicknesses ProfileHeightPart1 and ProfileHeightPart2 200, web width ProfileBreadthPart1 200,
    // web depth ProfileHeightPart3 400, web offset ProfileBreadthOffset 0) on the beam's planes.
    static bool InitModelTBeamFamilyDocument(vexo::IDocument* document);
    // The T section sketch, dimensioned by those parameters, extruded along the beam.
    static void CreateModelTBeamBody(vexo::IDocument* document);

    // ---- columns ----
    // The column initialisers set the coordinate system (no points) and the placement type 4, then
    // add their rows in order, ColumnLengthCompensation last with a formula over the section's size
    // and ColumnAngle: its value 1000 at the default angle 0. False after "pDbDoc为空",
    // "pFamilyManager为空", the missing definition of the opening, or "创建参数失败" (the rows
    // before stay). They make no planes and no geometry.
    // The body builders draw the section on a sketch of the level plane z = 0 (its x axis along
    // world y), switch it off and make the column of it: a prism from the level up 3000. They stop
    // after "pDbDoc为空", after the profile's warning and "pSectionSketch为空", or after
    // "pSlopedExtrusion为空!" (the sketch stays); what was made stays. Nothing is solved.

    // Rectangle 600 by 800 (RectSectionWidth, RectSectionHeight), turned by SectionRotateAngle.
    static bool InitRectColumnFamilyDocument(vexo::IDocument* document);
    static void CreateRectColumnBody(vexo::IDocument* document);
    // Circle of CircSectionDiameter 600 about the origin; no rotation.
    static bool InitCircleColumnFamilyDocument(vexo::IDocument* document);
    static void CreateCircleColumnBody(vexo::IDocument* document);
    // L of two arms 200 thick, 600 by 600 overall, its corner square centred on the origin.
    static bool InitModelLColumnFamilyDocument(vexo::IDocument* document);
    static void CreateModelLColumnBody(vexo::IDocument* document);
    // Z of a web between two flanges, each edge held from a location line by a formula parameter
    // of its own; ProfileFlip mirrors it about the left-right location line.
    static bool InitModelZColumnFamilyDocument(vexo::IDocument* document);
    static void CreateModelZColumnBody(vexo::IDocument* document);
    // T of a flange 600 by 200 over a stem 200 by 400, the stem shifted by ProfileBreadthOffset.
    static bool InitModelTColumnFamilyDocument(vexo::IDocument* document);
    static void CreateModelTColumnBody(vexo::IDocument* document);
    // The outline, read only, enters the document as the diagonal of its box, written into the
    // compensation's formula. False first after "无效参数" (no document or outline); a missing
    // coordinate system or placement type is warned of and passed over.
    static bool InitCustomizedProfileColumnFamilyDocument(vexo::IDocument* document, const vexo::IPolyCurve* profile);
    // The outline copied onto the section sketch (its x and y kept as world x and y), without
    // constraints. Stops first after "无效参数".
    static void CreateCustomizedProfileColumnBody(vexo::IDocument* document, const vexo::IPolyCurve* profile);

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

    // ---- beam ----
    // StartOffset then EndOffset, 0, instance rows; false after "pDbDoc为空" or the failed row.
    static bool InitSlopedBeamFamilyDocument(vexo::IDocument* document);
    // The planes "右" (x = 4000), "底" (z = -600), "后" (y = 200) and "前" (y = -200), the length from
    // the default plane x = 0 to "右" driven by LineFamilyLength, and, when the document has a
    // front-back centre plane and `widthParameterId` is not negative, the width "后" to "前" driven
    // by it with the centre plane held halfway. Every call makes a new set of planes. False after
    // its warning at the first step that fails (the planes made stay).
    static bool AddBeamFamilyReferencePlane(vexo::IDocument* document, vexo::ElementId widthParameterId);
    // A rectangle 300 by 600 drawn at the fixed world corners (0, ±150, -600 .. 0) on a sketch plane
    // of `coordinate`, its bottom edge driven by `widthParameterId`, its side by `heightParameterId`
    // (InvalidID: undriven), centred on the plane's vertical axis, its top on the plane's
    // horizontal axis, or `offsetParameterId` from "上下中心" when that id is valid. The axes are
    // the plane's nodes 0 (horizontal) and 1, swapped when `coordinate`'s x axis runs along Z.
    // Null after its warning; what was made stays.
    static FamilySketch2D* CreateRectBeamProfile(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                                                 vexo::ElementId widthParameterId, vexo::ElementId heightParameterId,
                                                 vexo::ElementId offsetParameterId);
    // The section extruded along +X over the LineFamilyLength of the moment, the section sketch
    // switched off, the document regenerated.
    static IFamilySlopedExtrusion* CreateBeamBodyBySlopedExtrusion(vexo::IDocument* document,
                                                                   const FamilySketch2D* sectionSketch);
    static void CreateTaperedBeamBody(vexo::IDocument* document);
    static FamilySketch2D* CreateCustomizedProfileBeamProfile(vexo::IDocument* document, const vexo::IPolyCurve* profile);
    static FamilySketch2D* CreateModelTBeamProfile(vexo::IDocument* document);
    // The path of a sloped beam in the plane y = 0: a line from "左右中心" to "右" whose ends lie
    // StartOffset and EndOffset above "上下中心" (signed along its normal), continued 4000 at each
    // end by a line that keeps its angle to it. Null after its warning.
    static FamilySketch2D* CreateSlopedBeamPath(vexo::IDocument* document);
    // The section swept along the path and cut at "左右中心" and at "右" by planes through two
    // vertical reference lines on "前后中心" aligned with them, so that the body ends in vertical
    // faces; then the document regenerated.
    static void CreateSlopedBeamBody(vexo::IDocument* document, const FamilySketch2D* pathSketch,
                                     const FamilySketch2D* profileSketch);

    // ---- columns ----
    // The type rows RectSectionWidth and RectSectionHeight; the third length is not used. Warns
    // "pDbDoc为空", "创建柱模板截面宽参数有问题" (no height row then) or "创建柱模板截面高参数有问题".
    static void AddRectangleColumnParamterDefination(vexo::IDocument* document, double width, double height,
                                                     double length);
    // The section sketches, null after the step's warning (what was made stays): "pFamilyManager为空",
    // "pBaseSketchPlane为空", "pBaseSketch为空", "pLeftRightCenterPlane && pFrontBackCenterPlane为空"
    // (rectangle, L and T look the two centre planes up), a missing section parameter (its dimension
    // stays undriven), a location line not made, "pProfileAngleParameter为空"; an outline or a
    // constraint helper that fails ends the sketch after the helper's warning.
    static FamilySketch2D* CreateRectColumnProfile(vexo::IDocument* document);
    // Two half circles joined, each held by a diameter driven by CircSectionDiameter; "pArc为空",
    // "pDiameterConstraint1为空", "pElementConstraintBehavior1为空", "pDiameterParameter为空",
    // "pArc2为空", "pDiameterConstraint为空".
    static FamilySketch2D* CreateCircleColumnProfile(vexo::IDocument* document);
    static FamilySketch2D* CreateModelLColumnProfile(vexo::IDocument* document);
    // Also makes the six formula parameters "Line0Dim" ... "Line7And3Dim" (not translated); one the
    // host cannot make ends it after "pParameter为空"; one whose name the family holds already (a
    // second section) is dropped again and the one held drives the edges.
    static FamilySketch2D* CreateModelZColumnProfile(vexo::IDocument* document);
    static FamilySketch2D* CreateModelTColumnProfile(vexo::IDocument* document);
    // What CreateCustomizedProfile makes of the outline on the level plane.
    static FamilySketch2D* CreateCustomizedProfileColumnProfile(vexo::IDocument* document, const vexo::IPolyCurve* profile);
    // A straight prism of the section from its plane up 3000, the profile switched off and the
    // document regenerated; null when the host makes no form.
    static IFamilySlopedExtrusion* CreateColumnBodyBySlopedExtrusion(vexo::IDocument* document, const FamilySketch2D* sketch);
    // The path of an inclined column on the plane y = 0: a body line from the origin up to 3000
    // above the level, leaning by ColumnAngle from "左右中心", continued at both ends by lines of
    // ColumnLengthCompensation. Null after its warning; what was made stays.
    static FamilySketch2D* CreateColumnPath(vexo::IDocument* document);
    // Cuts the sweep by the level "上下中心" and the plane 3000 above it, keeping what lies between.
    // Stops after its warning; what was made stays.
    static void CreateColumnCutter(vexo::IDocument* document, IFamilySweep* sweep);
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
    // ---- wall ----
    static bool AddWallFamilyReferencePlane(vexo::IDocument* document);
    static IFamilySweep* CreateWallSweepBody(vexo::IDocument* document, bool splitTop);

    // ---- strip foundation ----
    static FamilySketch2D* CreateStripFoundationPath(vexo::IDocument* document);
    static FamilySketch2D* CreateStripFoundationProfile(vexo::IDocument* document);

    // ---- beam ----
    static bool InitSlopedBeamFamilyDocument(vexo::IDocument* document);
    static bool AddBeamFamilyReferencePlane(vexo::IDocument* document, vexo::ElementId widthParameterId);
    static FamilySketch2D* CreateRectBeamProfile(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                                                 vexo::ElementId widthParameterId, vexo::ElementId heightParameterId,
                                                 vexo::ElementId offsetParameterId);
    static IFamilySlopedExtrusion* CreateBeamBodyBySlopedExtrusion(vexo::IDocument* document,
                                                                   const FamilySketch2D* sectionSketch);
    static FamilySketch2D* CreateCustomizedProfileBeamProfile(vexo::IDocument* document, const vexo::IPolyCurve* profile);
    static FamilySketch2D* CreateModelTBeamProfile(vexo::IDocument* document);
    static FamilySketch2D* CreateSlopedBeamPath(vexo::IDocument* document);
    static void CreateSlopedBeamBody(vexo::IDocument* document, const FamilySketch2D* pathSketch,
                                     const FamilySketch2D* profileSketch);

    // ---- columns ----
    static void AddRectangleColumnParamterDefination(vexo::IDocument* document, double width, double height,
                                                     double length);
    static FamilySketch2D* CreateRectColumnProfile(vexo::IDocument* document);
    static FamilySketch2D* CreateCircleColumnProfile(vexo::IDocument* document);
    static FamilySketch2D* CreateModelLColumnProfile(vexo::IDocument* document);
    static FamilySketch2D* CreateModelZColumnProfile(vexo::IDocument* document);
    static FamilySketch2D* CreateModelTColumnProfile(vexo::IDocument* document);
    static FamilySketch2D* CreateCustomizedProfileColumnProfile(vexo::IDocument* document, const vexo::IPolyCurve* profile);
    static IFamilySlopedExtrusion* CreateColumnBodyBySlopedExtrusion(vexo::IDocument* document, const FamilySketch2D* sketch);
    static FamilySketch2D* CreateColumnPath(vexo::IDocument* document);
    static void CreateColumnCutter(vexo::IDocument* document, IFamilySweep* sweep);
};

} // namespace tesk
