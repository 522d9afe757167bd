// What the architecture templates share beyond the class itself: the sketch constraint helpers
// their body builders put dimensions and constraints with, and the steps every initialiser takes
// (the opening, the parameter rows, the lookup of a named plane). Internal to the module.
#pragma once

#include "FamArchitectureTemplateUtility.h"
#include "FamTemplateSteps.h"

#include "OxaFamilyService/FamilyParameterDefinition.h"
#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/GraphicsNodeId.h"
#include "VexoGraphicsNode/IGraphicsNodeReference.h"
#include "VexoMathInterface/Coordinate3d.h"

#include <cstdint>
#include <span>
#include <string>

namespace vexo {
class IElement;
class InstanceType;
class IPolyCurve;
} // namespace vexo

namespace tesk {

class FamilyAngleConstraint;
class FamilyDistanceConstraint;
class FamilyDistanceRatioConstraint;
class FamilySketch2D;
class IFamily2DSketchLine;
class IFamilyExtrusion;
class IFamilySketchPlane;

// ---- sketch constraint helpers ----
// Each lives in the sketch `sketchId` on the plane `sketchPlaneId`, drawn in `coordinate`. The
// callers finish the distances and drive them. A refused step shows its warning and answers null
// (false for the rectangle); what was made before it stays.

// A distance from the first reference to the second, its dimension `offset` from `position`; the
// dimension and the constraint each hold their own references, first before second. Null after
// "pDoc为空", "pMultiDistDim为空" or "pDistanceConstraint为空" (the dimension stays).
FamilyDistanceConstraint* CreateDistanceConstraint(vexo::IDocument* document, const vexo::Vector3d& position, double offset,
                                                   vexo::ElementId sketchId, vexo::ElementId sketchPlaneId,
                                                   const vexo::Coordinate3d& coordinate, vexo::ElementId first,
                                                   const vexo::GraphicsNodeId& firstNode,
                                                   vexo::GraphicsNodeReferenceType firstType, vexo::ElementId second,
                                                   const vexo::GraphicsNodeId& secondNode,
                                                   vexo::GraphicsNodeReferenceType secondType);
// The same by elements; null after "无效参数" when either is null.
FamilyDistanceConstraint* CreateDistanceConstraint(vexo::IDocument* document, const vexo::Vector3d& position, double offset,
                                                   vexo::ElementId sketchId, vexo::ElementId sketchPlaneId,
                                                   const vexo::Coordinate3d& coordinate, vexo::IElement* first,
                                                   const vexo::GraphicsNodeId& firstNode,
                                                   vexo::GraphicsNodeReferenceType firstType, vexo::IElement* second,
                                                   const vexo::GraphicsNodeId& secondNode,
                                                   vexo::GraphicsNodeReferenceType secondType);

// An equal spacing over first, middle and last (whole references): a dimension drawn 500 from
// `position` whatever `offset` holds, and a ratio of ±0.5 by the side the middle lies on as they
// are now, so that the middle stays halfway. Null after "pDoc为空", "pMultiDistDim为空" or
// "pDistEqualConstraint为空" (the dimension stays).
FamilyDistanceRatioConstraint* CreateEqualDistanceConstraint(vexo::IDocument* document, const vexo::Vector3d& position,
                                                             double offset, vexo::ElementId sketchId,
                                                             vexo::ElementId sketchPlaneId,
                                                             const vexo::Coordinate3d& coordinate, vexo::ElementId first,
                                                             const vexo::GraphicsNodeId& firstNode, vexo::ElementId middle,
                                                             const vexo::GraphicsNodeId& middleNode, vexo::ElementId last,
                                                             const vexo::GraphicsNodeId& lastNode);
// The same by elements; null after "无效参数" when any is null.
FamilyDistanceRatioConstraint* CreateEqualDistanceConstraint(vexo::IDocument* document, const vexo::Vector3d& position,
                                                             double offset, vexo::ElementId sketchId,
                                                             vexo::ElementId sketchPlaneId,
                                                             const vexo::Coordinate3d& coordinate, vexo::IElement* first,
                                                             const vexo::GraphicsNodeId& firstNode, vexo::IElement* middle,
                                                             const vexo::GraphicsNodeId& middleNode, vexo::IElement* last,
                                                             const vexo::GraphicsNodeId& lastNode);

// An angle between the two elements, registered with each element's constraint behaviour after
// its reference is added. Null after "pDoc为空", "无效参数" (an element is null; nothing made),
// "pAngleConstraint为空", "pElementConstraintBehavior1为空" or "pElementConstraintBehavior2为空"
// (the constraint stays with the references added so far).
FamilyAngleConstraint* CreateAngleConstraint(vexo::IDocument* document, vexo::ElementId sketchId, vexo::ElementId sketchPlaneId,
                                             const vexo::Coordinate3d& coordinate, vexo::IElement* first,
                                             const vexo::GraphicsNodeId& firstNode, vexo::GraphicsNodeReferenceType firstType,
                                             vexo::IElement* second, const vexo::GraphicsNodeId& secondNode,
                                             vexo::GraphicsNodeReferenceType secondType);

// Line i from corner i to corner i + 1 (line 3 back to corner 0) into lines[i], each end held to
// the next line's start, lines 0 and 2 and lines 1 and 3 parallel, lines 0 and 1 perpendicular:
// seven constraints that keep a rectangle. False after "无效参数" (nothing made) or "pFamLine为空"
// (the lines before stay, that slot is null, later slots are not written).
bool CreateRectangle(vexo::IDocument* document, IFamilySketchPlane* sketchPlane, FamilySketch2D* sketch,
                     const vexo::Vector3d* corners, IFamily2DSketchLine** lines);

// ---- shaped section outlines ----
// A closed outline of right angles on a sketch the caller made: line i from corner i to corner
// i + 1 (the last back to corner 0) into lines[i], each line's end held to the next line's start,
// every second edge parallel to edge 0 or to edge 1, edge 0 perpendicular to edge 1. The corners
// must alternate between two square directions; they are not checked. False after "无效参数"
// (nothing made, the slots untouched) or "pFamLine为空" (the lines before stay, that slot is null,
// later slots are not written, no constraint is made). The sketch is not solved.

// Six corners and slots; parallels (0, 2), (0, 4), (1, 3), (1, 5).
bool CreateProfileL(vexo::IDocument* document, IFamilySketchPlane* sketchPlane, FamilySketch2D* sketch,
                    const vexo::Vector3d* corners, IFamily2DSketchLine** lines);
// Eight corners and slots; parallels (0, 2), (0, 4), (0, 6), (1, 3), (1, 5), (1, 7). The two differ
// only in the name their warnings carry.
bool CreateProfileT(vexo::IDocument* document, IFamilySketchPlane* sketchPlane, FamilySketch2D* sketch,
                    const vexo::Vector3d* corners, IFamily2DSketchLine** lines);
bool CreateProfileZ(vexo::IDocument* document, IFamilySketchPlane* sketchPlane, FamilySketch2D* sketch,
                    const vexo::Vector3d* corners, IFamily2DSketchLine** lines);

// The procedure behind the rectangle and the shaped outlines, for `corners.size()` corners and
// slots; `function` is the caller its warnings name.
struct OutlinePair {
    int a, b;
};
bool CreateSquareOutline(const char* function, vexo::IDocument* document, IFamilySketchPlane* sketchPlane,
                         FamilySketch2D* sketch, std::span<const vexo::Vector3d> corners,
                         std::span<IFamily2DSketchLine*> lines, std::span<const OutlinePair> parallels);

// ---- customized section ----
// A new sketch plane on `planeCoordinate`, a sketch on it and one plain sketch curve per curve
// of `profile` (read only), with no constraint. An outline point (x, y) is the point (x, y, 0) of
// `curveCoordinate`; directions are mapped without its origin. Lines and arcs (start, end,
// middle) are drawn through their mapped points; an ellipse keeps its radii, angles and sense
// about the normal of `curveCoordinate`, so that an outline that system mirrors onto the plane
// keeps its elliptic arcs joined to their neighbours. Null after "无效参数" (no document or
// profile), "pFamilyManager为空", "pSketchPlane为空" or "pSketch为空" (the plane stays). A curve
// that cannot be drawn is skipped after "pCurve2d为空", "pLine为空", "pArc为空", "pEllipse为空" or
// "不支持的线型" (a kind other than line, arc and ellipse); an outline without curves gives the empty
// sketch.
FamilySketch2D* CreateCustomizedProfile(vexo::IDocument* document, const vexo::Coordinate3d& curveCoordinate,
                                        const vexo::Coordinate3d& planeCoordinate, const vexo::IPolyCurve* profile);

// ---- sketches of the swept families ----
// A new sketch plane of `coordinate` with a new sketch on it, the plane told its sketch unless
// `tellPlane` is false; null after `noPlane` or `noSketch` (a plane made stays). `plane` is written
// as soon as the plane is asked for.
FamilySketch2D* CreatePlaneAndSketch(vexo::IDocument* document, const vexo::Coordinate3d& coordinate, const wchar_t* noPlane,
                                     const wchar_t* noSketch, IFamilySketchPlane*& plane, bool tellPlane = true);

// ---- column length compensation ----
// What a column tilted by `angle` needs beyond its length: its reach across the section times
// tan(|angle|), plus 1000; no bound on the angle. The reach is the diameter, or sqrt(p p + q q).
double GetCircleColumnLengthCompensation(double diameter, double angle);
double GetCustomizedProfileColumnLengthCompensation(double diameter, double angle);
double GetRectColumnLengthCompensation(double p, double q, double angle);
double GetModelLColumnLengthCompensation(double p, double q, double angle);
double GetModelTColumnLengthCompensation(double p, double q, double angle);
double GetModelZColumnLengthCompensation(double p, double q, double angle);
// The same as formula texts over the names of the family parameters (inserted as they are), the
// absolute angle written sqrt(A*A): D*tan(sqrt(A*A))+1000 with D the diameter, the diameter as a
// number (twenty digits asked, read back as the same double), sqrt(W*W+H*H), sqrt(B*B+H*H),
// sqrt(B*B+(H2+H3)*(H2+H3)) and sqrt((A1+A2+A3)*(A1+A2+A3)+(W1+W2+W3)*(W1+W2+W3)).
std::wstring GetCircleColumnLengthCompensationFormula(const std::wstring& diameter, const std::wstring& angle);
std::wstring GetCustomizedProfileColumnLengthCompensationFormula(double diameter, const std::wstring& angle);
std::wstring GetRectColumnLengthCompensationFormula(const std::wstring& width, const std::wstring& height,
                                                    const std::wstring& angle);
std::wstring GetModelLColumnLengthCompensationFormula(const std::wstring& breadth, const std::wstring& height,
                                                      const std::wstring& angle);
std::wstring GetModelTColumnLengthCompensationFormula(const std::wstring& breadth, const std::wstring& height2,
                                                      const std::wstring& height3, const std::wstring& angle);
std::wstring GetModelZColumnLengthCompensationFormula(const std::wstring& heightA, const std::wstring& heightB,
                                                      const std::wstring& heightC, const std::wstring& widthD,
                                                      const std::wstring& widthE, const std::wstring& widthF,
                                                      const std::wstring& angle);
// The diagonal of the outline's box in the plane (its x and y sizes), which the customized column
// takes for the diameter of its section; 1.0 after "pLoop为空".
double GetLoopCircumcircleDiameter(const vexo::IPolyCurve* loop);

// ---- initialiser steps ----
struct FamArchitectureTemplateSteps {
    // The message of a row that fails, unless its template names another.
    static constexpr const wchar_t* kRowFailed = L"创建参数失败";

    // How an initialiser sets the coordinate system and then the placement type, definitions a new
    // family document has already: directly (a missing one ends the initialiser after its
    // warning), or through SetBuiltInParameter (a missing one is warned of and passed over).
    enum class Setting { Direct, ThroughSetBuiltInParameter };
    enum class CoordinateValue {
        Empty,                 // a curve value without points
        TwoDefaultCoordinates, // a curve value made from two default coordinate systems
    };
    struct Opening {
        Setting setting;
        CoordinateValue coordinate;
        std::int32_t placement;
    };
    // The opening of an initialiser: false after "pDbDoc为空" or "pFamilyManager为空", and in the
    // direct form after "CoordinateSystemBuiltInParameter参数定义为空" or
    // "InstancePlacementTypeBuiltInParamter参数定义为空" (the coordinate system set before stays).
    static bool Open(vexo::IDocument* document, const Opening& opening);

    // One row of a template, column for column as the built-in parameter call takes it.
    struct ParameterRow {
        FamTemplateSteps::BuiltInAccessor parameter;
        vexo::ParameterStorageType kind; // of the default value
        double value;
        bool isInstance;
        const wchar_t* formula; // null: none, and the formula flag is false
        vexo::ParameterProcessType processType;
        FamilyParameterType parameterType;
        const wchar_t* failure;
    };
    // The rows in order; false after the failing row's warning (the rows before it stay).
    static bool AddRows(vexo::IDocument* document, std::span<const ParameterRow> rows);

    // The first plane of the document named the translation of `text`, null entries passed over;
    // null, without a warning, when there is none.
    static vexo::IReferencePlane* FindPlane(vexo::IDocument* document, const wchar_t* text);
    // The same among the planes a view of `coordinate` shows.
    static vexo::IReferencePlane* FindVisiblePlane(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                                                   const wchar_t* text);

    // ---- profile-based bodies ----
    // The end-face sketch of an extrusion with its plane and location lines; false after
    // "pEndFaceSketch && pEndFaceSketchPlane为空" when any is missing.
    struct EndFace {
        FamilySketch2D* sketch = nullptr;
        IFamilySketchPlane* plane = nullptr;
        vexo::ElementId bottomLineId, topLineId;
    };
    static bool GetEndFace(IFamilyExtrusion* extrusion, EndFace& endFace);
    // An extrusion from `start` to `end` along -Z of an empty sketch on the level plane (its
    // normal down), the sketch switched off, for a profile instance to outline. Null after
    // "sketchPlane创建失败！", "famSketch创建失败！", "创建拉伸体失败! " or "pOwnerElement为空？ " (what was
    // made stays).
    static IFamilyExtrusion* CreateDownwardExtrusion(vexo::IDocument* document, double start, double end);
    // Its sketch's coordinate system: the level, x along +X, y along -Y.
    static vexo::Coordinate3d Downwards();
    // The document's built-in profile instance type; null after "pRealFamilyManager为空" or
    // "pInstanceType为空" (the family was not based on the profile).
    static vexo::InstanceType* ProfileInstanceType(vexo::IDocument* document);
    // An instance of `profile` named "拉伸体轮廓" at the origin of `plane`, its coordinate system
    // the plane's own, made the outline of `extrusion`. False after "pInstance为空" or
    // "没有预期的坐标参数参数" (the instance then stays, outlining nothing).
    static bool PlaceProfileInstance(vexo::IDocument* document, const vexo::InstanceType* profile,
                                     const vexo::IReferencePlane* plane, IFamilyExtrusion* extrusion);
};

} // namespace tesk
