// Family documents of the swept architecture families (the walls and the strip foundation): the
// host's steps after a template (solve, regenerate), what the template left (sweeps, split forms,
// reference lines, sketch lines, the family's solid) and the parameters a host makes before it
// asks for the split-top wall.
#pragma once

#include "ArchitectureFixture.h"
#include "BodyExpect.h"

#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaFamilyService/IFamily2DSketchCurve.h"
#include "OxaFamilyService/IFamilySketch.h"
#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "OxaFamilyService/IFamilySweep.h"
#include "OxaModelFamily/FamilyFormUtils.h"
#include "VexoModel/IRegenerator.h"

#include <string>
#include <vector>

namespace archtest {

using vexo::bodytest::Expected;
using vexo::bodytest::ExpectBody;
using vexo::bodytest::FacesWithId;

class SweptFamilyTest : public ArchitectureTest {
protected:
    // A row as the family keeps it: every column, its value as its kind holds it (a length row
    // or a face tag), no formula.
    struct RowExpectation {
        BuiltIn parameter;
        vexo::ParameterStorageType kind;
        double value;
        bool isInstance;
        vexo::ParameterProcessType processType;
    };
    void ExpectRow(const RowExpectation& r) const
    {
        SCOPED_TRACE(r.parameter()->GetName());
        const tesk::IFamilyParameterDefinition* d = Definition(r.parameter);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetProcessType(), r.processType);
        EXPECT_EQ(fm->GetParameterValueStorage(d)->GetStorageType(), r.kind);
        EXPECT_EQ(r.kind == vexo::ParameterStorageType::Int ? Int(r.parameter) : Number(r.parameter), r.value);
        EXPECT_EQ(d->IsInstance(), r.isInstance);
        EXPECT_EQ(d->GetParameterType(), tesk::FPT_Length);
        EXPECT_EQ(d->GetFormula(), L"");
    }
    // Placement type 4 and a coordinate system of two default systems.
    void ExpectPlacementAndCoordinateSystem() const
    {
        EXPECT_EQ(Int(&GetParamDef_InstancePlacementTypeBuiltInParamter), 4);
        vexo::Coordinate3d first({1, 1, 1}, vexo::Vector3d::UnitY, vexo::Vector3d::UnitX), second = first;
        ASSERT_NE(CoordinateSystem(), nullptr);
        ASSERT_TRUE(CoordinateSystem()->GetCoordinates(first, second));
        EXPECT_EQ(first, vexo::Coordinate3d());
        EXPECT_EQ(second, vexo::Coordinate3d());
    }

    // What the host does after the body call.
    tesk::EnOXASolveResult SolveAndRegenerate()
    {
        const tesk::EnOXASolveResult result = tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr);
        EXPECT_TRUE(doc->GetRegenerator()->RegenerateDocument());
        return result;
    }
    // The family's one solid; null when it has none or more.
    const vexo::IGraphicsBRepBody* Solid() const
    {
        std::vector<const vexo::IGraphicsBRepBody*> solids, voids;
        tesk::FamilyFormUtils::GetFamilyBodies(doc.get(), solids, voids);
        return solids.size() == 1 && voids.empty() ? solids.front() : nullptr;
    }
    template <typename T>
    std::vector<T*> All() const
    {
        std::vector<T*> out;
        for (vexo::IElement* e : doc->GetAllElements()) {
            if (auto* t = vexo::QueryAs<T>(e->AsNdbObject())) {
                out.push_back(t);
            } else if (auto* o = vexo::DocUtil::GetExternalObject<T>(doc.get(), e->GetElementId())) {
                out.push_back(o);
            }
        }
        return out;
    }
    std::vector<tesk::IFamilySweep*> Sweeps() const { return All<tesk::IFamilySweep>(); }
    std::vector<tesk::IFamilyPlaneSplitForm*> SplitForms() const { return All<tesk::IFamilyPlaneSplitForm>(); }
    std::vector<tesk::IFamilyReferenceLine*> ReferenceLines() const { return All<tesk::IFamilyReferenceLine>(); }
    // The lines of a sketch, in the order they were drawn.
    std::vector<tesk::IFamily2DSketchCurve*> Curves(const tesk::IFamilySketch* sketch) const
    {
        std::vector<tesk::IFamily2DSketchCurve*> out;
        for (const vexo::ElementId& id : sketch->GetCurveIds())
            out.push_back(vexo::DocUtil::GetExternalObject<tesk::IFamily2DSketchCurve>(doc.get(), id));
        return out;
    }
    // The parameters a host makes before it asks for the split-top wall: instance lengths.
    void MakeSplitTopParameters(double wallHeight = 3000, double startHeight = 2000, double endHeight = 2500)
    {
        auto* height = tesk::IFamilyParameterDefinition::Create(doc.get(), GetParamDef_WallHeightBuiltInParameter(),
                                                                tesk::FPT_Length, true, L"");
        ASSERT_TRUE(fm->AddFamilyParameterDefinition(height));
        ASSERT_TRUE(fm->SetDoubleValue(height, wallHeight));
        for (const auto& [name, value] : {std::pair{L"StartTopHeight", startHeight}, std::pair{L"EndTopHeight", endHeight}}) {
            auto* d = tesk::IFamilyParameterDefinition::Create(doc.get(), name, tesk::FPT_Length, true, L"");
            ASSERT_TRUE(fm->AddFamilyParameterDefinition(d));
            ASSERT_TRUE(fm->SetDoubleValue(d, value));
        }
    }
    bool SetByName(const std::wstring& name, double value)
    {
        return fm->SetDoubleValue(fm->GetFamilyParameterDefinitionByName(name), value);
    }
    // Where a plane lies along the world axis its normal runs along.
    double At(const std::wstring& name) const
    {
        const vexo::IReferencePlane* p = Plane(name);
        if (!p) return -99999.0;
        const vexo::Vector3d n = p->GetNormal();
        return p->GetOrigin().Dot(n) * (n.X() + n.Y() + n.Z());
    }
    static std::wstring DriverName(const vexo::IDocument* document, const tesk::IFamilyDimensionConstraint* c)
    {
        const vexo::IElement* e = c ? document->GetElement(c->GetDrivingParameterId()) : nullptr;
        return e ? e->GetBasicInformation()->GetName() : L"";
    }
};

} // namespace archtest
