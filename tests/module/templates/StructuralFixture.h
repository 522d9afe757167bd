// What the wall, beam and column tests read of a family document besides the template fixture's:
// the family's solids, its forms and sketches, the constraints a sketch holds, and the rows and
// planes a template made, compared with tables.
#pragma once

#include "TemplateFixture.h"

#include "../../host/VexoGraphicsNode/BodyExpect.h"

#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "OxaFamilyService/IFamilySweep.h"
#include "OxaModelFamily/FamilyFormUtils.h"
#include "VexoModel/IRegenerator.h"

#include <string>
#include <vector>

namespace templatetest {

// A row as a template table gives it.
struct ExpectedRow {
    BuiltIn parameter;
    double value;
    bool isInstance;
    vexo::ParameterProcessType processType;
    tesk::FamilyParameterType parameterType;
    std::vector<std::wstring> allowed = {};
};

// A plane a template made or resized: where it stands (along its normal), its project reference
// type and extent.
struct ExpectedPlane {
    std::wstring name;
    vexo::Vector3d normal;
    double position;
    vexo::ProjectReferenceTypeOfReferencePlane type;
    vexo::Vector2d lower, upper;
};

// A dimension constraint as the report of a template reads: its references by name, the
// coordinate system's normal, who drives it and what it measures (a ratio: the ratio).
struct ExpectedDimension {
    std::vector<std::wstring> references;
    vexo::Vector3d position;
    double offset;
    vexo::Vector3d viewNormal; // the Z axis of the system the dimension is drawn in
    BuiltIn driver;            // null: an equal spacing
    double value;
};

// What the toolkit says of a row whose name a user parameter holds.
inline const std::vector<std::wstring> kRefusedRow = {L"族参数添加失败，已经有同名参数？", L"pFamParameterDefinition为空"};

class StructuralTest : public TemplateTest {
protected:
    void ExpectRows(const std::vector<ExpectedRow>& rows) const
    {
        for (const ExpectedRow& r : rows) {
            SCOPED_TRACE(vexo::StringUtil::ToString(r.parameter()->GetName()));
            const tesk::IFamilyParameterDefinition* d = Definition(r.parameter);
            ASSERT_NE(d, nullptr);
            double value = -1;
            EXPECT_TRUE(fm->GetDoubleValue(d, value));
            EXPECT_EQ(value, r.value);
            EXPECT_EQ(d->IsInstance(), r.isInstance);
            EXPECT_EQ(d->GetFormula(), L"");
            EXPECT_EQ(d->GetProcessType(), r.processType);
            EXPECT_EQ(d->GetParameterType(), r.parameterType);
            std::vector<std::wstring> allowed;
            if (const vexo::ParameterStaticValueList* list = d->GetStaticValueList())
                for (std::size_t i = 0; i < list->GetCount(); ++i) allowed.push_back(list->GetValue(i)->GetDisplayString());
            EXPECT_EQ(allowed, r.allowed);
        }
    }
    int Placement() const
    {
        int placement = -1;
        fm->GetIntValue(Definition(&GetParamDef_InstancePlacementTypeBuiltInParamter), placement);
        return placement;
    }
    void ExpectPlanes(const std::vector<ExpectedPlane>& planes) const
    {
        for (const ExpectedPlane& c : planes) {
            SCOPED_TRACE(vexo::StringUtil::ToString(c.name));
            const vexo::IReferencePlane* p = Plane(c.name);
            ASSERT_NE(p, nullptr);
            EXPECT_NEAR((p->GetNormal() - c.normal).Length(), 0, 1e-12);
            EXPECT_NEAR(p->GetOrigin().Dot(p->GetNormal()), c.position, 1e-6);
            EXPECT_EQ(p->GetProjectReferenceType(), c.type);
            EXPECT_EQ(p->GetMinPoint(), c.lower);
            EXPECT_EQ(p->GetMaxPoint(), c.upper);
        }
    }
    // The dimensions (in creation order, as Dimensions() lists them) against the table.
    void ExpectDimensions(const std::vector<Dimensioned>& made, const std::vector<ExpectedDimension>& expected) const
    {
        ASSERT_EQ(made.size(), expected.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE("dimension " + std::to_string(i + 1));
            const ExpectedDimension& c = expected[i];
            const auto& [dimension, constraint] = made[i];
            ASSERT_NE(constraint, nullptr);
            EXPECT_EQ(ReferenceNames(dimension->GetReferences()), c.references);
            EXPECT_EQ(ReferenceNames(constraint->GetReferences()), c.references);
            EXPECT_EQ(dimension->GetPosition(), c.position);
            EXPECT_EQ(dimension->GetOffset(), c.offset);
            EXPECT_EQ(dimension->GetCoordinate().Z(), c.viewNormal);
            EXPECT_EQ(dimension->IsEqualSpacing(), c.driver == nullptr);
            if (c.driver) {
                EXPECT_EQ(constraint->GetConstraintType(), tesk::FCT_Distance);
                EXPECT_EQ(constraint->GetCoordinate().Z(), c.viewNormal);
                EXPECT_EQ(constraint->GetDrivingParameterId(), Definition(c.driver)->GetElementId());
                EXPECT_NEAR(Measured(constraint), c.value, 1e-9);
            } else {
                EXPECT_EQ(constraint->GetConstraintType(), tesk::FCT_DistanceRatio);
                EXPECT_EQ(dynamic_cast<const tesk::FamilyDistanceRatioConstraint*>(constraint)->GetRatio(), c.value);
                EXPECT_NEAR(Measured(constraint), c.value, 1e-9) << "the middle plane lies halfway";
            }
        }
    }
    // What the constraint measures on the geometry as it stands.
    double Measured(const tesk::IFamilyDimensionConstraint* c) const
    {
        tesk::FamilyDimensionMeasure m;
        EXPECT_TRUE(tesk::FamilySolverHelper::MeasureReferences(doc.get(), c->GetConstraintType(), c->GetReferences(),
                                                                c->GetCoordinate(), m));
        return m.value;
    }

    template <typename T>
    std::vector<T*> Forms() const
    {
        std::vector<T*> out;
        for (vexo::IElement* e : doc->GetAllElements())
            if (T* form = vexo::QueryAs<T>(e->AsNdbObject())) out.push_back(form);
        return out;
    }
    std::vector<const vexo::IGraphicsBRepBody*> Solids() const
    {
        std::vector<const vexo::IGraphicsBRepBody*> solids, voids;
        EXPECT_TRUE(tesk::FamilyFormUtils::GetFamilyBodies(doc.get(), solids, voids));
        EXPECT_TRUE(voids.empty());
        return solids;
    }
    // The family's one solid against its hand-computed figures.
    void ExpectSolid(const vexo::bodytest::Expected& expected, const std::string& what) const
    {
        const auto solids = Solids();
        ASSERT_EQ(solids.size(), 1u) << what;
        // A solve moves sketch points by rounding-sized amounts: volumes to 1e-9 relative.
        vexo::bodytest::Expected e = expected;
        const vexo::IBody* g = solids[0]->GetGeometry();
        ASSERT_NE(g, nullptr) << what;
        EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(g), e.volume, 1e-9 * e.volume) << what;
        e.volume = vexo::GBodyMeasure::GetVolume(g);
        vexo::bodytest::ExpectBody(solids[0], e, what);
    }
    tesk::FamilySketch2D* SketchOf(const tesk::IFamilySketch2D* sketch) const
    {
        return sketch ? vexo::DocUtil::GetExternalObject<tesk::FamilySketch2D>(doc.get(), sketch->GetElementId()) : nullptr;
    }
    // The kinds of what a sketch holds besides its curves, in order: "dimension" or the
    // constraint's kind with the names of what it references (curves by their index in the sketch,
    // "axis0"/"axis1" for the sketch plane's axes, planes by name) and their parts.
    std::vector<std::string> SketchMembers(const tesk::IFamilySketch* sketch) const
    {
        std::vector<std::string> out;
        const auto curves = sketch->GetCurveIds();
        for (const vexo::ElementId& id : sketch->GetConstraintIds()) {
            if (vexo::DocUtil::GetExternalObject<tesk::FamilyMultiDistanceDimension>(doc.get(), id)) {
                out.push_back("dimension");
                continue;
            }
            const auto* c = vexo::DocUtil::GetExternalObject<tesk::IFamilyConstraint>(doc.get(), id);
            if (!c) {
                out.push_back("?");
                continue;
            }
            std::string text = std::to_string(c->GetConstraintType());
            for (const vexo::IGraphicsNodeReference* r : c->GetReferences()) {
                std::string name;
                const auto at = std::find(curves.begin(), curves.end(), r->GetElementId());
                if (at != curves.end()) name = "line" + std::to_string(at - curves.begin());
                else if (r->GetElementId() == sketch->GetSketchPlaneId()) name = "axis" + std::to_string(r->GetGraphicsNodeId().AsInt64());
                else name = vexo::StringUtil::ToString(ReferenceNames({r}).front());
                const int part = r->GetGraphicsNodeReferenceType();
                text += " " + name + (part == 1 ? ".start" : part == 2 ? ".end" : "");
            }
            out.push_back(text);
        }
        return out;
    }
    // The family's one sweep; null when it has none or several.
    tesk::IFamilySweep* Sweep() const
    {
        const auto sweeps = Forms<tesk::IFamilySweep>();
        return sweeps.size() == 1 ? sweeps.front() : nullptr;
    }
    // A user parameter that takes the name a row would give its built-in parameter.
    bool Taken(const wchar_t* name)
    {
        return tesk::FamTemplateUtility::AddFamilyParameterDefination(doc.get(), name, tesk::FPT_Length, true, L"",
                                                                     vexo::UniIdentity(), vexo::UniIdentity());
    }
    bool Regenerate() { return doc->GetRegenerator()->RegenerateDocument(); }
    tesk::EnOXASolveResult Solve() { return tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr); }
};

} // namespace templatetest
