// Steps that several family templates take, each driven by the template's own table: parameter
// rows, values set on definitions the document already has, named planes, the scan for the
// document's default planes, driven distances and equal spacings. Internal to the module.
#pragma once

#include "FamTemplateUtility.h"

#include "VexoMathInterface/Vector2d.h"
#include "VexoModel/IReferencePlane.h"

#include <span>

namespace tesk {

class IFamilyConstraint;
class IFamilyDimensionConstraint;
class IFamilyManager;
class IFamilySweep;

struct FamTemplateSteps {
    using BuiltInAccessor = const vexo::IParameterDefinition* (*)();

    // The translation of a source text in the module's domain.
    static std::wstring Translate(const wchar_t* text);

    // The systems dimensions are drawn in: plan (x-y), front (x-z) and side (y-z).
    static const vexo::Coordinate3d PlanSystem;
    static const vexo::Coordinate3d FrontSystem;
    static const vexo::Coordinate3d SideSystem;

    // The family manager of the document; null after "pDbDoc为空" or "pFamilyManager为空".
    static IFamilyManager* FamilyOf(vexo::IDocument* document);

    // One row of a template's row table; the value is a number kept as `kind` holds it.
    struct ParameterRow {
        BuiltInAccessor parameter;
        vexo::ParameterStorageType kind;
        double value;
        bool isInstance;
        vexo::ParameterProcessType processType;
        FamilyParameterType parameterType;
        const wchar_t* failure; // the template's warning when the row fails; null: none of its own
    };
    // The exterior and interior face tags of the wall and beam families: int 0, type, process
    // type 4; the wall body sets them to its faces.
    static const ParameterRow FaceTagRows[2];
    static vexo::OwnerPtr<vexo::IParameterValueStorage> Value(vexo::ParameterStorageType kind, double value);
    // The row through AddBuiltInParameterDefination, with a formula when one is given (the
    // formula flag follows it); on false the row's own warning follows the toolkit's.
    static bool AddRow(vexo::IDocument* document, const ParameterRow& row, const std::wstring& formula = {});
    static bool AddRow(vexo::IDocument* document, const ParameterRow& row, vexo::OwnerPtr<vexo::IParameterValueStorage> value,
                       const std::wstring& formula = {});

    // Sets the value of a definition the document already has; false after `missing` when it
    // has none. The setting's own result is not looked at.
    static bool SetOnExistingDefinition(IFamilyManager* manager, BuiltInAccessor parameter,
                                        vexo::OwnerPtr<vexo::IParameterValueStorage> value, const wchar_t* missing);
    // The coordinate system of two default systems, then the instance placement type; false after
    // the warning of the first definition that is missing.
    static bool SetCoordinateSystemAndPlacement(IFamilyManager* manager, int placement);

    // A plane of a template: through two points, spanned with a direction, named with the
    // translated source text, with a project reference type and an extent where given.
    struct PlaneRow {
        const wchar_t* name;
        vexo::Vector3d start;
        vexo::Vector3d end;
        vexo::Vector3d direction;
        vexo::ProjectReferenceTypeOfReferencePlane type; // PRTRP_None: left as made
        bool hasExtent;
        vexo::Vector2d lower;
        vexo::Vector2d upper;
    };
    // Null after `failure` when the host cannot make it.
    static vexo::IReferencePlane* CreatePlane(vexo::IDocument* document, const PlaneRow& row,
                                              const wchar_t* failure = L"创建参照平面失败");

    // What the scan does with a plane of `type` (asking the default flag first when `askDefault`):
    // it resizes it as given and, when `slot` is not negative, makes it that slot's plane (a
    // later match replaces an earlier one).
    struct DefaultPlaneRule {
        vexo::ProjectReferenceTypeOfReferencePlane type;
        bool askDefault;
        enum Resize { Keep, LowerOnly, Both } resize;
        vexo::Vector2d lower;
        vexo::Vector2d upper;
        int slot;
    };
    // Every element of the reference-plane category in document order, each rule tried on each
    // plane; false after "pRefPlane为空" at an element that is no reference plane.
    static bool ScanDefaultPlanes(vexo::IDocument* document, std::span<const DefaultPlaneRule> rules,
                                  std::span<vexo::IReferencePlane*> slots);
    // The last plane visible in `coordinate` of project reference type 5 with the default flag,
    // or the first one when `first` is set.
    static vexo::IReferencePlane* VisibleLevelPlane(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                                                    bool first = false);

    // What a dimension or constraint refers to: graphics node `node` of an element, as a whole or
    // one end of a line.
    struct Ref {
        vexo::ElementId element;
        vexo::GraphicsNodeReferenceType type = vexo::GNRT_Whole;
        vexo::GraphicsNodeId node = 1;
    };
    static Ref Whole(const vexo::IReferencePlane* plane) { return {plane->GetElementId()}; }

    // An angle or equal constraint tied to its two elements: each gets its reference in the
    // constraint, then the constraint in its constraint behaviour. False after
    // "pElementConstraintBehavior1为空" (or 2) for a null element or one without a behaviour.
    static bool TieTwoElements(IFamilyConstraint* constraint, vexo::IElement* elementA, vexo::GraphicsNodeReferenceType typeA,
                               const vexo::GraphicsNodeId& nodeA, vexo::IElement* elementB,
                               vexo::GraphicsNodeReferenceType typeB, const vexo::GraphicsNodeId& nodeB);

    // A distance in space between a and b, not finished; its dimension goes to `dimension`. Null
    // after "创建距离约束失败" when it cannot be made.
    static FamilyDistanceConstraint* Distance(vexo::IDocument* document, const vexo::Vector3d& position, double offset,
                                              const vexo::Coordinate3d& coordinate, const Ref& a, const Ref& b,
                                              FamilyMultiDistanceDimension*& dimension);
    // The family parameter of `uid` drives the constraint; false after "pFamilyManager为空" or
    // `missingDriver` when the family or the parameter is missing (the constraint stays undriven).
    static bool Drive(vexo::IDocument* document, IFamilyDimensionConstraint* constraint, const vexo::UniIdentity& uid,
                      const wchar_t* missingDriver);
    // A distance between two planes (node 1, type 0, offset 500 unless given), finished and driven
    // by the family parameter `driver`. Null after the warnings of Distance and Drive.
    static FamilyDistanceConstraint* DrivenDistance(vexo::IDocument* document, const vexo::Vector3d& position,
                                                    const vexo::Coordinate3d& coordinate, const vexo::IReferencePlane* a,
                                                    const vexo::IReferencePlane* b, BuiltInAccessor driver,
                                                    const wchar_t* missingDriver, double offset = 500);
    // A driven distance of a template's table between two of its planes, named by their slots.
    struct DistanceRow {
        int a, b;
        vexo::Vector3d position;
        const vexo::Coordinate3d* coordinate;
        BuiltInAccessor driver;
    };
    static bool DrivenDistance(vexo::IDocument* document, std::span<vexo::IReferencePlane* const> planes, const DistanceRow& row,
                               const wchar_t* missingDriver);
    // An equal spacing over first, middle, last: a multi-distance dimension (equal-spacing flag
    // set, offset 500) and a distance ratio constraint of `ratio`, each with its own references.
    // False after `noDimension` or `noConstraint` when either cannot be made (a dimension made
    // stays).
    static bool EqualSpacing(vexo::IDocument* document, const vexo::Vector3d& position, const vexo::Coordinate3d& coordinate,
                             const vexo::IReferencePlane* first, const vexo::IReferencePlane* middle,
                             const vexo::IReferencePlane* last, double ratio,
                             const wchar_t* noDimension = L"创建等分约束失败",
                             const wchar_t* noConstraint = L"创建等分约束失败");
    // The same over any three references, the dimension drawn in `dimensionCoordinate` and the
    // ratio held in `ratioCoordinate`. With a sketch, both live in it (and become its members)
    // and the ratio takes the sign the references show as they lie.
    struct SpacingSketch {
        FamilySketch2D* sketch;
        vexo::ElementId sketchPlaneId;
    };
    static bool EqualSpacing(vexo::IDocument* document, const vexo::Vector3d& position,
                             const vexo::Coordinate3d& dimensionCoordinate, const vexo::Coordinate3d& ratioCoordinate,
                             const Ref (&references)[3], double ratio, const SpacingSketch* sketch = nullptr,
                             const wchar_t* noDimension = L"创建等分约束失败",
                             const wchar_t* noConstraint = L"创建等分约束失败");

    // ---- the swept bodies ----
    // Every element of the reference-plane category, as a plane; false after "pRefPlane为空" at
    // one that is none.
    static bool ListPlanes(vexo::IDocument* document, std::vector<vexo::IReferencePlane*>& planes);
    // The planes of those translated source names, in order; false after "参照平面获取失败！" when
    // one is missing (the slots from it on stay as they were).
    static bool FindPlanes(const std::vector<vexo::IReferencePlane*>& planes, std::span<const wchar_t* const> names,
                           std::span<vexo::IReferencePlane*> found);
    // A sweep's section: the rectangle through the corners, its side `onAxis` lying on the sketch
    // plane's X axis (graphics node 0) and its side `across` perpendicular to it. False when a side
    // could not be drawn (after the toolkit's warning), so that no step uses a missing line.
    static bool Section(vexo::IDocument* document, const IFamilySketchPlane* sketchPlane, const FamilySketch2D* sketch,
                        const vexo::Vector3d (&corners)[4], IFamily2DSketchLine* (&lines)[4], int onAxis, int across,
                        const vexo::Coordinate3d& coordinate);
    // The sweep of the profile along the path, both sketches then set inactive; null after
    // `failure` when the host cannot make it.
    static IFamilySweep* Sweep(vexo::IDocument* document, const FamilySketch2D* path, const FamilySketch2D* profile,
                               const wchar_t* failure);
    // A wall's face tags: the exterior one 6 and the interior one 4, the side faces its sweep gives
    // the section's lines 3 (y = -100) and 1 (y = 100). False after "pFamilyManager为空" or
    // "内外墙面参数为空" (neither tag is set then).
    static bool TagWallFaces(vexo::IDocument* document);
};

} // namespace tesk
