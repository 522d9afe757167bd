// The MEP fitting templates: each fills a new, empty family document with the skeleton of one
// pipe fitting (cross, elbow, tee or transition): its component name, its length and angle
// parameters with defaults and formulas, the lining and insulation thicknesses, reference planes
// and reference lines on the base level tied by constraints, and one solve at the end. No solid.
// A failed step shows a debug warning; a step of an initialiser's own ends the initialiser
// without its solve, a function it calls ends only itself. Nothing made is undone.
#pragma once

#include "VexoFoundation/ElementId.h"
#include "VexoFoundation/UniIdentity.h"
#include "VexoGraphicsNode/IGraphicsNodeReference.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Vector2d.h"
#include "VexoModel/IReferencePlane.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace vexo {
class IDocument;
class IModelView;
} // namespace vexo

namespace tesk {

class FamilyDistanceConstraint;
class IFamilyCategoryInfo;
class IFamilyManager;
class IFamilyParameterDefinition;
class IFamilyReferenceLine;

// Default lengths (mm) a cross passes to its length rows.
struct CrossParametersValue {
    double shoulder;
    double length3; // centre to each branch end
    double length1; // centre to each run end
};

// Default bend of an elbow.
struct ElbowParametersValue {
    double centerRadius; // mm
    double angle;        // radians
    double length1;      // the tangent leg, mm
};

// Default lengths (mm) a tee passes to its length rows.
struct TeeParametersValue {
    double shoulder;
    double length3a; // branch leg without shoulder
    double length3;  // centre to branch end
    double length1a; // run leg without shoulder
    double length1;  // centre to run end
};

class FamMEPTemplates {
public:
    FamMEPTemplates& operator=(const FamMEPTemplates& other);
    FamMEPTemplates& operator=(FamMEPTemplates&& other);

    // Run along X, a branch towards -Y and a fourth leg towards +Y, symmetric about both centre
    // planes, at lengths 225 driven by "长度1" and "长度3".
    static void InitCrossFamilyDocument(vexo::IDocument* document);
    // A bend of centre radius 450 through pi/4 whose tangent legs follow the formula of "长度1".
    static void InitElbowFamilyDocument(vexo::IDocument* document);
    // Run along X and a branch towards -Y, each leg its "a" length plus the shoulder.
    static void InitTeeFamilyDocument(vexo::IDocument* document);
    // Thirteen planes, two far ones held at 3000 from the centre planes; no lines.
    static void InitTransitionFamilyDocument(vexo::IDocument* document);

private:
    friend struct FamMEPTemplatesTestAccess;

    using Definitions = std::vector<IFamilyParameterDefinition*>;
    using Planes = std::vector<vexo::IReferencePlane*>;
    using Lines = std::vector<IFamilyReferenceLine*>;

    // One instance parameter of type length or angle, after its unit (any other unit: null,
    // nothing made). Without formula its process type is 3; with one, 3, the formula, then 4. It
    // always receives the default. Null after "参数添加不成功! " when the host makes or takes no
    // definition (a name the family has already); a refused definition leaves the document.
    static IFamilyParameterDefinition* AddFamilyParameter(IFamilyManager* manager, const std::wstring& name,
                                                          double defaultValue, const vexo::UniIdentity& unit,
                                                          bool hasFormula, const std::wstring& formula);
    // The lining, then the insulation thickness, 0 each; the first that fails ends it.
    static void AddMEPThicknessParameter(IFamilyManager* manager);
    // The first plane of the document of that project reference type. An element of the plane
    // category that is no plane ends the search with a warning, even when a later one would match.
    static vexo::IReferencePlane* GetReferencePlane(vexo::IDocument* document,
                                                    vexo::ProjectReferenceTypeOfReferencePlane type);

    // The tee's skeleton, shared with the cross: the run's end planes and the branch's, three
    // lines from the centre tied to them and to the centre planes, the run kept symmetric and its
    // left half driven by the parameter named "长度1". The lengths are not read: the planes start
    // at 155 and the caller's solve moves them.
    static void CreateTeeTemplate(vexo::IDocument* document, Planes& planes, Lines& lines, double length1, double length3);
    // Right run, left run and branch plane, appended only when all three exist.
    static void CreateTeeReferencePlane(vexo::IDocument* document, Planes& planes);
    // Left run, right run and branch line, appended only when all three exist.
    static void CreateTeeReferenceLine(vexo::IDocument* document, Lines& lines, const vexo::ElementId& workPlaneId);
    // The run lines on the plane y = 0, the branch on x = 0, each end on its end plane.
    static void AddTeeReferenceLineConstraint(vexo::IDocument* document, const Planes& planes, const Lines& lines,
                                              const vexo::Coordinate3d& coordinate);

    // Shoulder, length 3, length 1, no formula; the first that fails ends it.
    static void AddCrossLengthParameters(IFamilyManager* manager, Definitions& definitions,
                                         const CrossParametersValue& values);
    // The fourth leg's end plane, y = 225.
    static vexo::IReferencePlane* CreateCrossReferencePlane(vexo::IDocument* document);
    // The left run and branch lines, the right run and fourth line, start to start.
    static void AddCrossReferenceLineConstraint(vexo::IDocument* document, const Lines& lines,
                                                const IFamilyReferenceLine* fourthLine, const vexo::Coordinate3d& coordinate);

    // Shoulder, length 3a, length 3 = 3a + shoulder, length 1a, length 1 = 1a + shoulder.
    static void AddTeeLengthParameters(IFamilyManager* manager, Definitions& definitions, const TeeParametersValue& values);

    // Centre radius, angle, length 1 = radius * tan(angle / 2).
    static void AddElbowLengthParameters(IFamilyManager* manager, Definitions& definitions,
                                         const ElbowParametersValue& values);
    // Radius "01", tangent legs "02" and "03", radius "04" and the arc "05" of a 45 degree bend
    // of radius 450 (whatever the family's values: the solve adapts it), joined end to end;
    // appended only when all five exist with their curves.
    static void CreateElbowReferenceLine(vexo::IDocument* document, Lines& lines, const vexo::IModelView* view);

    // Thirteen planes; the far ones y = -3000 and z = -3000 are appended, in this order.
    static void CreateTransitionReferencePlane(vexo::IDocument* document, Planes& planes);

    // The construction steps the fittings share.

    // A source text in the module's translation domain.
    static std::wstring TranslatedText(const wchar_t* text);
    // The family manager of a fitting's document with the fitting's component name set; null
    // after "pFamilyManager为空" or "pCategoryInfo为空".
    static IFamilyManager* FittingManager(vexo::IDocument* document, const wchar_t* componentName);
    // The default planes of these types into `planes`, each looked up; false after
    // "获取不到参照平面! " when any is missing.
    static bool FindDefaultPlanes(vexo::IDocument* document, std::initializer_list<vexo::ProjectReferenceTypeOfReferencePlane> types,
                                  vexo::IReferencePlane** planes);
    // Every line has its curve: false, silently, for a line a builder did not make, and after
    // "参照线的几何曲线不存在" for one without a curve.
    static bool HaveCurves(std::initializer_list<const IFamilyReferenceLine*> lines);
    // What the tee and the cross do first: manager and component name, the length rows, the
    // thicknesses, the skeleton; the base-level view, or null when the initialiser ends.
    template <typename Values>
    static const vexo::IModelView* StartOnTeeSkeleton(vexo::IDocument* document, const wchar_t* componentName,
                                                      const Values& values,
                                                      void (*lengthRows)(IFamilyManager*, Definitions&, const Values&),
                                                      Definitions& definitions, Planes& planes, Lines& lines);
    // The component name on the family's category; false after "pCategoryInfo为空".
    static bool SetComponentName(IFamilyManager* manager, const wchar_t* name);
    // One parameter row: a translated name, a default, a unit and, when `formulaFirst` is not
    // negative, the formula of two earlier rows' stored names: first + `between` + second + `after`.
    struct ParameterRow {
        const wchar_t* name;
        double defaultValue;
        const vexo::UniIdentity& (*unit)();
        int formulaFirst;
        const wchar_t* between;
        int formulaSecond;
        const wchar_t* after;
        const wchar_t* failure;
    };
    // Rows in order, each made appended to `definitions`; false after the first failing row's
    // warning (later rows are not made).
    static bool AddParameterRows(IFamilyManager* manager, Definitions& definitions, const std::vector<ParameterRow>& rows);
    // The view of the base level; null after "无法获得ModelView".
    static const vexo::IModelView* BaseLevelView(vexo::IDocument* document);
    // The corners of a plane's display rectangle in its own coordinates.
    struct PlaneExtent {
        vexo::Vector2d lower;
        vexo::Vector2d upper;
    };
    // A plane through start and end containing `direction`, named with the translated text, with
    // its display corners when given; null after "创建参照平面失败".
    static vexo::IReferencePlane* CreateNamedReferencePlane(vexo::IDocument* document, const vexo::Vector3d& start,
                                                            const vexo::Vector3d& end, const vexo::Vector3d& direction,
                                                            const wchar_t* name, const PlaneExtent* extent);
    // The extent of every vertical plane of the tee, the cross and the elbow.
    static const PlaneExtent kSkeletonExtent;
    // A straight reference line on the work plane, shown inactive; null when the host makes none.
    static IFamilyReferenceLine* CreateReferenceLine(vexo::IDocument* document, const vexo::ElementId& workPlaneId,
                                                     const vexo::Vector3d& start, const vexo::Vector3d& end);
    // The whole plane: its node 1.
    static vexo::OwnerPtr<vexo::IGraphicsNodeReference> PlaneReference(const vexo::IReferencePlane* plane);
    // The line's curve node with that part; null when the line has no curve.
    static vexo::OwnerPtr<vexo::IGraphicsNodeReference> LineReference(const IFamilyReferenceLine* line,
                                                                      vexo::GraphicsNodeReferenceType type);
    // The second reference lies on the first.
    static void AddLiesOnConstraint(vexo::IDocument* document, const vexo::IGraphicsNodeReference* first,
                                    const vexo::IGraphicsNodeReference* second, const vexo::Coordinate3d& coordinate);
    // An end (1 start, 2 end) of line A held to an end of line B.
    static void AddCoincidentEnds(vexo::IDocument* document, const vexo::Coordinate3d& coordinate,
                                  const IFamilyReferenceLine* lineA, vexo::GraphicsNodeReferenceType endA,
                                  const IFamilyReferenceLine* lineB, vexo::GraphicsNodeReferenceType endB);
    // A finished distance between two planes (node 1, whole, offset 500), not yet driven; null
    // after "距离约束创建失败! ".
    static FamilyDistanceConstraint* AddDistance(vexo::IDocument* document, const vexo::Vector3d& position,
                                                 const vexo::Coordinate3d& coordinate, const vexo::IReferencePlane* a,
                                                 const vexo::IReferencePlane* b);
    // The distance follows definitions[index]; false, undriven, when the list has no such entry.
    static bool DriveBy(FamilyDistanceConstraint* distance, const Definitions& definitions, std::size_t index);
    // M held midway between A and B: an equal-spacing dimension and a ratio of 0.5 over the three
    // planes; false after "距离约束创建失败! " when either cannot be made.
    static bool AddEqualSpacing(vexo::IDocument* document, const vexo::Vector3d& position, const vexo::Coordinate3d& coordinate,
                                const vexo::IReferencePlane* a, const vexo::IReferencePlane* m, const vexo::IReferencePlane* b);
    // The document's one solve; "解算失败! " when it fails.
    static void SolveDocument(vexo::IDocument* document);
};

// The private members as the module's tests call them.
struct FamMEPTemplatesTestAccess {
#define OXA_MEP_FORWARD(Name) \
    template <typename... A>  \
    static decltype(auto) Name(A&&... a) { return FamMEPTemplates::Name(std::forward<A>(a)...); }
    OXA_MEP_FORWARD(AddFamilyParameter)
    OXA_MEP_FORWARD(AddMEPThicknessParameter)
    OXA_MEP_FORWARD(GetReferencePlane)
    OXA_MEP_FORWARD(CreateTeeTemplate)
    OXA_MEP_FORWARD(CreateTeeReferencePlane)
    OXA_MEP_FORWARD(CreateTeeReferenceLine)
    OXA_MEP_FORWARD(AddTeeReferenceLineConstraint)
    OXA_MEP_FORWARD(AddCrossLengthParameters)
    OXA_MEP_FORWARD(CreateCrossReferencePlane)
    OXA_MEP_FORWARD(AddCrossReferenceLineConstraint)
    OXA_MEP_FORWARD(AddTeeLengthParameters)
    OXA_MEP_FORWARD(AddElbowLengthParameters)
    OXA_MEP_FORWARD(CreateElbowReferenceLine)
    OXA_MEP_FORWARD(CreateTransitionReferencePlane)
#undef OXA_MEP_FORWARD
};

} // namespace tesk
