// Steps that several family templates take, each driven by the template's own table: parameter
// rows, values set on definitions the document already has, named planes, the scan for the
// document's default planes, driven distances and equal spacings. Internal to the module.
#pragma once

#include "FamTemplateUtility.h"

#include "VexoMathInterface/Vector2d.h"
#include "VexoModel/IReferencePlane.h"

#include <span>

namespace tesk {

class IFamilyManager;

struct FamTemplateSteps {
    using BuiltInAccessor = const vexo::IParameterDefinition* (*)();

    // The translation of a source text in the module's domain.
    static std::wstring Translate(const wchar_t* text);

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
    // Null after "创建参照平面失败" when the host cannot make it.
    static vexo::IReferencePlane* CreatePlane(vexo::IDocument* document, const PlaneRow& row);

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
    // The last plane visible in `coordinate` of project reference type 5 with the default flag.
    static vexo::IReferencePlane* VisibleLevelPlane(vexo::IDocument* document, const vexo::Coordinate3d& coordinate);

    // A distance between two planes (node 1, type 0, offset 500), finished and driven by the
    // family parameter `driver`. Null after "创建距离约束失败" when it cannot be made, and after
    // `missingDriver` when the family lacks the parameter (the distance then stays undriven).
    static FamilyDistanceConstraint* DrivenDistance(vexo::IDocument* document, const vexo::Vector3d& position,
                                                    const vexo::Coordinate3d& coordinate, const vexo::IReferencePlane* a,
                                                    const vexo::IReferencePlane* b, BuiltInAccessor driver,
                                                    const wchar_t* missingDriver);
    // An equal spacing over first, middle, last: a multi-distance dimension (equal-spacing flag
    // set, offset 500) and a distance ratio constraint of `ratio`, each with its own references.
    // False after "创建等分约束失败" when either cannot be made (a dimension made stays).
    static bool EqualSpacing(vexo::IDocument* document, const vexo::Vector3d& position, const vexo::Coordinate3d& coordinate,
                             const vexo::IReferencePlane* first, const vexo::IReferencePlane* middle,
                             const vexo::IReferencePlane* last, double ratio);
};

} // namespace tesk
