// Family documents for the architecture template tests: the toolkit's readers of what a template
// left in a document, and the template class's private members through its access struct.
#pragma once

#include "FamArchitectureTemplateHelpers.h"
#include "FamArchitectureTemplateUtility.h"
#include "TemplateFixture.h"

#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaModelFamily/FamilyFormUtils.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/ParameterValueStorage.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace archtest {

using Access = tesk::FamArchitectureTemplateUtilityAccess;
using Arch = tesk::FamArchitectureTemplateUtility;
using templatetest::BuiltIn;
using templatetest::Footprint;
using templatetest::Warnings;

// A body as the family hands it on: its volume, faces and box, and the kernel's verdict.
struct Measured {
    double volume = 0.0;
    int faces = 0;
    vexo::Vector3d min, max;
    bool valid = false;
};
inline std::ostream& operator<<(std::ostream& out, const Measured& m)
{
    return out << "{volume " << m.volume << ", faces " << m.faces << ", box (" << m.min.X() << ", " << m.min.Y() << ", "
               << m.min.Z() << ")-(" << m.max.X() << ", " << m.max.Y() << ", " << m.max.Z() << ")"
               << (m.valid ? "" : ", invalid") << "}";
}
// Equal within a micrometre on the box and a part in 10^9 on the volume.
inline bool operator==(const Measured& a, const Measured& b)
{
    const auto near = [](const vexo::Vector3d& p, const vexo::Vector3d& q) { return (p - q).Length() < 1e-3; };
    return std::fabs(a.volume - b.volume) <= 1e-9 * std::max(1.0, std::fabs(b.volume)) && a.faces == b.faces &&
           near(a.min, b.min) && near(a.max, b.max) && a.valid == b.valid;
}
inline Measured Measure(const vexo::IGraphicsBRepBody* body)
{
    const vexo::IBody* g = body ? body->GetGeometry() : nullptr;
    const vexo::Box3d box = vexo::GBodyMeasure::GetBoundingBox(g);
    return {vexo::GBodyMeasure::GetVolume(g), g ? g->GetFaceCount() : 0, box.GetMin(), box.GetMax(),
            vexo::GBodyMeasure::IsValid(g)};
}

// The family's solids and voids, measured.
struct Bodies {
    std::vector<Measured> solids, voids;
    bool operator==(const Bodies&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Bodies& b)
{
    out << "solids [";
    for (const Measured& m : b.solids) out << m << " ";
    out << "] voids [";
    for (const Measured& m : b.voids) out << m << " ";
    return out << "]";
}

class ArchitectureTest : public templatetest::TemplateTest {
protected:
    Bodies FamilyBodies() const
    {
        std::vector<const vexo::IGraphicsBRepBody*> solids, voids;
        tesk::FamilyFormUtils::GetFamilyBodies(doc.get(), solids, voids);
        Bodies out;
        for (const auto* b : solids) out.solids.push_back(Measure(b));
        for (const auto* b : voids) out.voids.push_back(Measure(b));
        return out;
    }
    // What the host does after a template's body call: solve, then regenerate.
    void SolveAndRegenerate()
    {
        ASSERT_EQ(tesk::FamilySolverHelper::SolveDocument(doc.get(), nullptr), tesk::OXA_SOLVE_SUCCESS);
        ASSERT_TRUE(doc->GetRegenerator()->RegenerateAll());
    }
    // The document saved and loaded again in its place.
    void SaveAndLoad(const std::string& name)
    {
        const std::string path = vexo::testing::MakeTempFolder(name) + "/" + name + vexo::DocumentFile::FamilyDocumentSuffix();
        std::wstring error;
        ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error)) << vexo::StringUtil::ToString(error);
        vexo::OwnerPtr<vexo::Document> loaded = vexo::DocumentFile::Load(path, &error);
        ASSERT_NE(loaded, nullptr) << vexo::StringUtil::ToString(error);
        doc = std::move(loaded);
        fm = tesk::IFamilyManager::Get(doc.get());
        ASSERT_NE(fm, nullptr);
    }

    int Int(BuiltIn parameter) const
    {
        int v = -99999;
        fm->GetIntValue(Definition(parameter), v);
        return v;
    }
    // The family's CoordinateSystem value as a curve; null when it is of another kind.
    const vexo::ParameterValueCurveByPoints* CoordinateSystem() const
    {
        const vexo::IParameterValueStorage* v =
            fm->GetParameterValueStorage(Definition(&GetParamDef_CoordinateSystemBuiltInParameter));
        return dynamic_cast<const vexo::ParameterValueCurveByPoints*>(v);
    }
    // Takes the built-in definition out of the family, as a document made without it would be.
    void Drop(BuiltIn parameter) { ASSERT_TRUE(fm->RemoveFamilyParameterDefinition(Definition(parameter))); }
    // Takes the display name of a built-in parameter with a user parameter, so that its row is refused.
    void TakeName(BuiltIn parameter)
    {
        ASSERT_TRUE(tesk::FamTemplateUtility::AddFamilyParameterDefination(doc.get(), parameter()->GetName(), tesk::FPT_Length,
                                                                           false, L"", vexo::UniIdentity(),
                                                                           vexo::UniIdentity()));
    }
};

} // namespace archtest
