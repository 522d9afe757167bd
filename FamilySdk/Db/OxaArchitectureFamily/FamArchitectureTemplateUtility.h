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
class IPolyCurve;
class IReferencePlane;
} // namespace vexo

namespace tesk {

class FamilySketch2D;
class IFamilySlopedExtrusion;
class IFamilySweep;

class FamArchitectureTemplateUtility {
public:
    FamArchitectureTemplateUtility& operator=(const FamArchitectureTemplateUtility& other);
    FamArchitectureTemplateUtility& operator=(FamArchitectureTemplateUtility&& other);

    // ---- frame ----
    // Kept for the host; changes nothing.
    static void AddCastingStairParameters(vexo::IDocument* document);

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
