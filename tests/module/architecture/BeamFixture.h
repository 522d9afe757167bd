// Beam family documents for the beam tests: a new family document of the beam category, the
// host's steps after a body call (solve, regenerate), readers of what the beam templates left
// (named planes, forms, the family's solid, its end faces).
#pragma once

#include "ArchitectureFixture.h"
#include "BodyExpect.h"

#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaFamilyService/IFamilySketch.h"
#include "OxaFamilyService/IFamilySlopedExtrusion.h"
#include "OxaFamilyService/IFamilySweep.h"
#include "OxaModelFamily/FamilyFormUtils.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/IRegenerator.h"

#include <cmath>
#include <string>
#include <vector>

namespace archtest {

using vexo::Vector3d;
using vexo::bodytest::Expected;
using vexo::bodytest::ExpectBody;

class BeamTest : public ArchitectureTest {
public:
    // For the set-up steps of the tests' case tables.
    using ArchitectureTest::Drop;
    using ArchitectureTest::TakeName;
    using templatetest::TemplateTest::Plane;

protected:
    void SetUp() override
    {
        ArchitectureTest::SetUp();
        NewBeamDocument();
    }
    void NewBeamDocument() { NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_BEAM); }

    // What the host does after the body call.
    tesk::EnOXASolveResult SolveAndRegenerate()
    {
        const tesk::EnOXASolveResult result = tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr);
        EXPECT_TRUE(doc->GetRegenerator()->RegenerateDocument());
        return result;
    }

    // Every element of the document that is a T, in creation order.
    template <typename T>
    std::vector<T*> All() const
    {
        std::vector<T*> out;
        for (vexo::IElement* e : doc->GetAllElements())
            if (auto* t = vexo::QueryAs<T>(e->AsNdbObject())) out.push_back(t);
        return out;
    }
    // The family's one solid; null when it has none, more, or voids.
    const vexo::IGraphicsBRepBody* Solid() const
    {
        std::vector<const vexo::IGraphicsBRepBody*> solids, voids;
        tesk::FamilyFormUtils::GetFamilyBodies(doc.get(), solids, voids);
        return solids.size() == 1 && voids.empty() ? solids.front() : nullptr;
    }
    static double Volume(const vexo::IGraphicsBRepBody* body)
    {
        return body ? vexo::GBodyMeasure::GetVolume(body->GetGeometry()) : 0.0;
    }

    // Where a plane of the document lies along `axis` (the coordinate of its origin).
    double At(const std::wstring& name, int axis) const
    {
        const vexo::IReferencePlane* p = Plane(name);
        if (!p) return -99999;
        const Vector3d o = p->GetOrigin();
        return axis == 0 ? o.X() : axis == 1 ? o.Y() : o.Z();
    }

    // The faces of the body whose centre of area lies on the plane x = `x`, with their area.
    struct EndFaces {
        int count = 0;
        double area = 0;
    };
    static EndFaces FacesOnPlaneX(const vexo::IGraphicsBRepBody* body, double x)
    {
        EndFaces out;
        const vexo::IBody* g = body ? body->GetGeometry() : nullptr;
        for (int i = 0; g && i < g->GetFaceCount(); ++i) {
            double area = 0;
            Vector3d c;
            if (!vexo::GBodyMeasure::GetFaceAreaAndCentroid(g, i, area, c) || std::fabs(c.X() - x) > 1e-6) continue;
            ++out.count;
            out.area += area;
        }
        return out;
    }

    // The 2-D sketches of the document, in creation order.
    std::vector<tesk::IFamilySketch2D*> Sketches() const
    {
        std::vector<tesk::IFamilySketch2D*> out;
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_SKETCH, true))
            if (auto* s = vexo::DocUtil::GetExternalObject<tesk::IFamilySketch2D>(doc.get(), e->GetElementId())) out.push_back(s);
        return out;
    }
    // The lines of a sketch, in the order drawn.
    std::vector<tesk::IFamily2DSketchCurve*> CurvesOf(const tesk::IFamilySketch2D* sketch) const
    {
        return sketch ? sketch->GetAllCurves() : std::vector<tesk::IFamily2DSketchCurve*>{};
    }
    // The constraints a sketch lists, in the order they were made.
    std::vector<tesk::IFamilyConstraint*> ConstraintsOf(const tesk::IFamilySketch2D* sketch) const
    {
        std::vector<tesk::IFamilyConstraint*> out;
        for (const vexo::ElementId& id : sketch->GetConstraintIds())
            if (auto* c = vexo::DocUtil::GetExternalObject<tesk::IFamilyConstraint>(doc.get(), id)) out.push_back(c);
        return out;
    }
    // Every constraint of the document, dimensions left out, in creation order.
    std::vector<tesk::IFamilyConstraint*> Constraints() const
    {
        std::vector<tesk::IFamilyConstraint*> out;
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT, true))
            if (auto* c = vexo::DocUtil::GetExternalObject<tesk::IFamilyConstraint>(doc.get(), e->GetElementId())) out.push_back(c);
        return out;
    }
    vexo::ElementId ParameterId(BuiltIn parameter) const
    {
        const tesk::IFamilyParameterDefinition* d = Definition(parameter);
        return d ? d->GetElementId() : vexo::ElementId::InvalidID;
    }
};

} // namespace archtest
