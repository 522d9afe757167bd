// Column family documents for the column tests: a new column document, the host's solve and
// regeneration after the body call, the family's solid against hand-computed figures, and a log
// of what a section or path sketch holds, in the order it was made.
#pragma once

#include "ArchitectureFixture.h"
#include "StructuralFixture.h"

#include "OxaFamilyService/IFamilySlopedExtrusion.h"
#include "OxaModelFamily/FamilyAngleConstraint.h"
#include "OxaModelFamily/FamilyDiameterConstraint.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/IPolyCurve.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace columntest {

using Access = tesk::FamArchitectureTemplateUtilityAccess;
using Arch = tesk::FamArchitectureTemplateUtility;
using templatetest::BuiltIn;
using templatetest::Warnings;
using vexo::Vector3d;

constexpr double kPi = vexo::Constants::MATH_PI;
constexpr double kTol = 1e-6;
constexpr auto kColumnCategory = &vexo::BuiltInCategoryUniIdentities::BICU_COLUMN;

using Init = bool (*)(vexo::IDocument*);
using Body = void (*)(vexo::IDocument*);
using Profile = tesk::FamilySketch2D* (*)(vexo::IDocument*);

// A closed outline of straight edges through the points.
inline vexo::OwnerPtr<vexo::IPolyCurve> Outline(std::vector<vexo::Vector2d> points)
{
    points.push_back(points.front());
    return vexo::IPolyCurve::Create(points);
}

class ColumnTest : public templatetest::StructuralTest {
protected:
    void SetUp() override
    {
        StructuralTest::SetUp();
        NewDocument(*kColumnCategory);
    }
    // A new column document, the host reset, for the next case of a table.
    void Fresh()
    {
        vexo::testing::ResetHost();
        NewDocument(*kColumnCategory);
    }
    // What the host does after a body call: solve, then regenerate.
    void SolveAndRegenerate()
    {
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        ASSERT_TRUE(Regenerate());
    }
    // Takes the built-in definition out of the family, as a document made without it would be.
    void Drop(BuiltIn parameter) { ASSERT_TRUE(fm->RemoveFamilyParameterDefinition(Definition(parameter))); }
    bool SetBool(BuiltIn parameter, bool value) { return fm->SetBoolValue(Definition(parameter), value); }
    // The points of the family's CoordinateSystem curve; -1 when it holds another kind of value.
    int CoordinatePoints() const
    {
        const auto* v = dynamic_cast<const vexo::ParameterValueCurveByPoints*>(
            fm->GetParameterValueStorage(Definition(&GetParamDef_CoordinateSystemBuiltInParameter)));
        return v ? static_cast<int>(v->GetPoints().size()) : -1;
    }

    // Where, among the elements `call` makes on a fresh document once `prepare` ran, the first that
    // `which` picks stands (1 for the first): the n that makes its creation fail when a fault of
    // element creation is armed after `prepare`. The document is fresh again afterwards.
    int PlaceOf(const std::function<void()>& prepare, const std::function<void()>& call,
                const std::function<bool(vexo::IElement*)>& which)
    {
        Fresh();
        prepare();
        const std::size_t before = doc->GetAllElements().size();
        call();
        const auto all = doc->GetAllElements();
        int place = -1;
        for (std::size_t i = before; i < all.size() && place < 0; ++i)
            if (which(all[i])) place = static_cast<int>(i - before) + 1;
        Fresh();
        return place;
    }

    std::vector<tesk::FamilySketch2D*> Sketches() const
    {
        std::vector<tesk::FamilySketch2D*> out;
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_SKETCH, true))
            if (auto* s = vexo::DocUtil::GetExternalObject<tesk::FamilySketch2D>(doc.get(), e->GetElementId())) out.push_back(s);
        return out;
    }
    // The document's one sketch; null when it has none or several.
    tesk::FamilySketch2D* OnlySketch() const
    {
        const auto all = Sketches();
        return all.size() == 1 ? all.front() : nullptr;
    }
    // The drawn (not reference) curves of a sketch, their ends in order.
    static std::vector<std::pair<Vector3d, Vector3d>> Edges(const tesk::FamilySketch2D* sketch)
    {
        std::vector<std::pair<Vector3d, Vector3d>> out;
        for (const tesk::IFamily2DSketchCurve* c : sketch->GetAllCurves())
            if (!c->IsReferenceLine()) out.emplace_back(c->GetStartPoint(), c->GetEndPoint());
        return out;
    }
    // The start points of the drawn straight edges, which are the corners of a closed outline.
    static void ExpectCorners(const tesk::FamilySketch2D* sketch, const std::vector<Vector3d>& corners)
    {
        const auto edges = Edges(sketch);
        ASSERT_EQ(edges.size(), corners.size());
        for (std::size_t i = 0; i < corners.size(); ++i) {
            EXPECT_TRUE(edges[i].first.IsAlmostEqualTo(corners[i], kTol))
                << "corner " << i << ": " << edges[i].first.X() << ", " << edges[i].first.Y() << ", " << edges[i].first.Z();
            EXPECT_TRUE(edges[i].second.IsAlmostEqualTo(corners[(i + 1) % corners.size()], kTol)) << "corner " << i + 1;
        }
    }
    tesk::IFamily2DSketchCurve* Location(const tesk::FamilySketch2D* sketch, const wchar_t* name) const
    {
        return sketch->GetCurveByName(name);
    }

    // What a sketch holds besides its curves, in the order made: each constraint's kind, what it
    // references ("lineN" the N-th drawn curve, "R1", "R2", "R3" the location lines, "axis0" and
    // "axis1" the sketch plane's axes, planes by name, with ".start", ".end", ".centre") and, for
    // a driven one, "<- " and the driving parameter's name.
    std::vector<std::string> Contents(const tesk::IFamilySketch* sketch) const
    {
        std::map<vexo::ElementId, std::string> names;
        int drawn = 0;
        for (const vexo::ElementId& id : sketch->GetCurveIds()) {
            const auto* c = vexo::DocUtil::GetExternalObject<tesk::IFamily2DSketchCurve>(doc.get(), id);
            if (!c) continue;
            if (!c->IsReferenceLine()) {
                names[id] = "line" + std::to_string(drawn++);
                continue;
            }
            const std::wstring n = c->GetElement()->GetBasicInformation()->GetName();
            names[id] = n == L"左右中心定位线" ? "R1" : n == L"前后中心定位线" ? "R2" : n == L"第二左右中心定位线" ? "R3" : "reference";
        }
        std::vector<std::string> out;
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT, true)) {
            const auto* c = vexo::DocUtil::GetExternalObject<tesk::IFamilyConstraint>(doc.get(), e->GetElementId());
            if (!c || c->GetSketchId() != sketch->GetElementId()) continue;
            std::string text = Kind(c->GetConstraintType());
            for (const vexo::IGraphicsNodeReference* r : c->GetReferences()) {
                std::string name;
                if (auto n = names.find(r->GetElementId()); n != names.end()) name = n->second;
                else if (r->GetElementId() == sketch->GetSketchPlaneId()) name = "axis" + std::to_string(r->GetGraphicsNodeId().AsInt64());
                else name = vexo::StringUtil::ToString(ReferenceNames({r}).front());
                const int part = r->GetGraphicsNodeReferenceType();
                text += " " + name + (part == 1 ? ".start" : part == 2 ? ".end" : part == 3 ? ".centre" : "");
            }
            if (const auto* d = dynamic_cast<const tesk::IFamilyDimensionConstraint*>(c); d && d->GetDrivingParameterId().GetIsValidId()) {
                const vexo::IElement* driver = doc->GetElement(d->GetDrivingParameterId());
                text += " <- " + (driver ? vexo::StringUtil::ToString(driver->GetBasicInformation()->GetName()) : std::string("?"));
            }
            out.push_back(text);
        }
        return out;
    }
    static std::string Kind(tesk::FamilyConstraintType type)
    {
        switch (type) {
        case tesk::FCT_Distance: return "distance";
        case tesk::FCT_Angle: return "angle";
        case tesk::FCT_Diameter: return "diameter";
        case tesk::FCT_DistanceRatio: return "ratio";
        case tesk::FCT_Parallel: return "parallel";
        case tesk::FCT_Align: return "align";
        case tesk::FCT_Perpendicular: return "perpendicular";
        case tesk::FCT_CoincidentPoints: return "coincident";
        case tesk::FCT_LiesOn: return "lies-on";
        default: return "?";
        }
    }
    // The constraints of the sketch of that class, in the order made.
    template <typename T>
    std::vector<T*> Constraints(const tesk::IFamilySketch* sketch) const
    {
        std::vector<T*> out;
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT, true))
            if (auto* c = vexo::DocUtil::GetExternalObject<T>(doc.get(), e->GetElementId()); c && c->GetSketchId() == sketch->GetElementId())
                out.push_back(c);
        return out;
    }
};

} // namespace columntest
