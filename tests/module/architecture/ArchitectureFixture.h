// Family documents for the architecture template tests: the toolkit's readers of what a template
// left in a document, the template class's private members through its access struct, a document
// handed over by a host without a regenerator, the family's bodies measured, and a floor family
// document whose built-in profile is saved into a logs folder of the test.
#pragma once

#include "FamArchitectureTemplateHelpers.h"
#include "FamArchitectureTemplateUtility.h"
#include "TemplateFixture.h"

#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaFamilyService/IFamilyExtrusion.h"
#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaModelFamily/FamilyFormUtils.h"
#include "VexoDevService/LogManager.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "Testing/HostTesting.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/Document.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/IInstance.h"
#include "VexoModel/InstanceType.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/ParameterValueStorage.h"

#include <cmath>
#include <fstream>
#include <set>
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
// A document as a host without a regenerator hands it over: every call but the regenerator's
// goes to the document it wraps, so that elements are made in it.
class NoRegeneratorDocument final : public vexo::IDocument {
public:
    explicit NoRegeneratorDocument(vexo::IDocument& document) : m_document(document) {}
    bool IsFamilyDocument() const override { return m_document.IsFamilyDocument(); }
    int GetRuntimeId() const override { return m_document.GetRuntimeId(); }
    vexo::IRegenerator* GetRegenerator() const override { return nullptr; }
    vexo::IElement* GetElement(const vexo::ElementId& id) const override { return m_document.GetElement(id); }
    std::vector<vexo::IElement*> GetAllElements() const override { return m_document.GetAllElements(); }
    std::vector<vexo::IElement*> GetElementsByCategory(const vexo::UniIdentity& category) const override
    {
        return m_document.GetElementsByCategory(category);
    }
    vexo::ElementId AddElement(vexo::OwnerPtr<vexo::NdbObject> element, const vexo::ElementId& id) override
    {
        return m_document.AddElement(std::move(element), id);
    }
    bool DeleteElement(const vexo::ElementId& id) override { return m_document.DeleteElement(id); }
    vexo::IDocumentService* GetService(const std::string& key) const override { return m_document.GetService(key); }
    void SetService(const std::string& key, vexo::OwnerPtr<vexo::IDocumentService> service) override
    {
        m_document.SetService(key, std::move(service));
    }
    void SaveAs(const std::wstring& path, bool keepOwnPath, vexo::DocumentSaveResult& result) override
    {
        m_document.SaveAs(path, keepOwnPath, result);
    }
    const std::wstring& GetFilePath() const override { return m_document.GetFilePath(); }
    void SetFilePath(const std::wstring& path) override { m_document.SetFilePath(path); }
    void RecordTransactionError(vexo::PostedTransactionError error) override { m_document.RecordTransactionError(std::move(error)); }
    const std::vector<vexo::PostedTransactionError>& GetTransactionErrors() const override
    {
        return m_document.GetTransactionErrors();
    }

private:
    vexo::IDocument& m_document;
};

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

// A family document of the floor category whose built-in profile is saved into a fresh logs folder
// of the test, with readers of the profile type, the instances and the forms a template left.
class ProfileTest : public ArchitectureTest {
protected:
    void SetUp() override
    {
        ArchitectureTest::SetUp();
        m_previousLogs = vexo::LogManager::Get()->GetLogsFolder();
        logs = vexo::testing::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        vexo::LogManager::Get()->SetLogsFolder(vexo::StringUtil::ToWString(logs));
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_FLOOR);
    }
    void TearDown() override
    {
        vexo::LogManager::Get()->SetLogsFolder(m_previousLogs);
        ArchitectureTest::TearDown();
    }
    // A logs folder under a file: the built-in profile cannot be saved.
    void BlockLogsFolder()
    {
        std::ofstream(logs + "/a-file") << "in the way";
        vexo::LogManager::Get()->SetLogsFolder(vexo::StringUtil::ToWString(logs + "/a-file/logs"));
    }
    // The document's built-in profile instance type; null when it has none.
    vexo::InstanceType* ProfileType() const
    {
        const tesk::FamilyManager* real = tesk::FamilyManager::Get(doc.get());
        return real ? vexo::DocUtil::GetElement<vexo::InstanceType>(doc.get(), real->GetBuiltInProfileInstanceType()) : nullptr;
    }
    template <typename T>
    std::vector<T*> All() const
    {
        std::vector<T*> out;
        for (vexo::IElement* e : doc->GetAllElements())
            if (auto* x = vexo::QueryAs<T>(e->AsNdbObject())) out.push_back(x);
        return out;
    }
    std::vector<vexo::IInstance*> Instances() const { return All<vexo::IInstance>(); }
    std::vector<tesk::IFamilyExtrusion*> Extrusions() const { return All<tesk::IFamilyExtrusion>(); }
    std::vector<tesk::IFamilyPlaneSplitForm*> Splits() const { return All<tesk::IFamilyPlaneSplitForm>(); }
    // The centre of the face of the family's one solid that carries the graphics node id.
    vexo::Vector3d FaceCentroid(std::int64_t id) const
    {
        std::vector<const vexo::IGraphicsBRepBody*> solids, voids;
        tesk::FamilyFormUtils::GetFamilyBodies(doc.get(), solids, voids);
        const vexo::IBody* g = solids.size() == 1 ? solids[0]->GetGeometry() : nullptr;
        for (int i = 0; g && i < g->GetFaceCount(); ++i) {
            double area = 0;
            vexo::Vector3d centre;
            if (g->GetFace(i)->GetGraphicsNodeId() == vexo::GraphicsNodeId(id) && vexo::GBodyMeasure::GetFaceAreaAndCentroid(g, i, area, centre))
                return centre;
        }
        ADD_FAILURE() << "no face " << id;
        return {};
    }
    // The constraints of a kind in an extrusion's end-face sketch.
    std::vector<tesk::IFamilyConstraint*> EndFaceConstraints(const tesk::IFamilyExtrusion* extrusion,
                                                             tesk::FamilyConstraintType type) const
    {
        std::vector<tesk::IFamilyConstraint*> out;
        for (const vexo::ElementId& id : extrusion->GetEndFaceSketch()->GetConstraintIds())
            if (auto* c = vexo::DocUtil::GetExternalObject<tesk::IFamilyConstraint>(doc.get(), id); c && c->GetConstraintType() == type)
                out.push_back(c);
        return out;
    }
    std::string logs;

private:
    std::wstring m_previousLogs;
};

// The profile-based builders (floors and the floor opening), stop by stop.
// One stop of a builder: what is done to the filled document, the fault armed for the
// builder's run (a count of 0 aims at the element the builder makes as its profile instance), the
// warnings, and what the builder left.
struct Stop {
    const char* name;
    void (*prepare)(ProfileTest& test, vexo::IDocument* document);
    const char* fault;
    int nth;
    std::vector<std::wstring> warnings;
    std::size_t sketches, extrusions, dimensions, instances, splits;
    bool sketchInactive = true; // the extrusion's profile sketch, when there is one
};

class BuilderStops : public ProfileTest {
public:
    using ProfileTest::Drop;
    using ProfileTest::Plane;
    void Run(bool (*init)(vexo::IDocument*), void (*build)(vexo::IDocument*), const std::vector<Stop>& stops)
    {
        // Which of the elements a whole build makes is its profile instance.
        NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_FLOOR);
        ASSERT_TRUE(init(doc.get()));
        std::set<vexo::ElementId> before;
        for (const vexo::IElement* e : doc->GetAllElements()) before.insert(e->GetElementId());
        build(doc.get());
        ASSERT_TRUE(Warnings().empty()) << vexo::StringUtil::ToString(Warnings().front());
        int made = 0, instanceAt = 0;
        for (const vexo::IElement* e : doc->GetAllElements()) {
            if (before.count(e->GetElementId())) continue;
            ++made;
            if (vexo::QueryAs<vexo::IInstance>(e->AsNdbObject())) instanceAt = made;
        }
        ASSERT_GT(instanceAt, 0);
        for (const Stop& s : stops) {
            SCOPED_TRACE(s.name);
            vexo::testing::ResetHost();
            NewDocument(vexo::BuiltInCategoryUniIdentities::BICU_FLOOR);
            ASSERT_TRUE(init(doc.get()));
            if (s.prepare) s.prepare(*this, doc.get());
            vexo::testing::ResetHost();
            if (s.fault) vexo::FaultInjection::Get().FailNth(s.fault, s.nth ? s.nth : instanceAt);
            build(doc.get());
            EXPECT_EQ(Warnings(), s.warnings);
            EXPECT_EQ(Count(vexo::BuiltInCategoryUniIdentities::BICU_SKETCH), s.sketches);
            EXPECT_EQ(Extrusions().size(), s.extrusions);
            EXPECT_EQ(Dimensions().size(), s.dimensions);
            EXPECT_EQ(Instances().size(), s.instances);
            EXPECT_EQ(Splits().size(), s.splits);
            for (const tesk::IFamilyExtrusion* x : Extrusions()) EXPECT_EQ(x->GetProfileSketch()->IsActive(), !s.sketchInactive);
        }
    }
    static void DropThickness(ProfileTest& t, vexo::IDocument*) { static_cast<BuilderStops&>(t).Drop(&GetParamDef_FloorOrRoofThicknessBuiltInParameter); }
    static void DropTopTag(ProfileTest& t, vexo::IDocument*) { static_cast<BuilderStops&>(t).Drop(&GetParamDef_FloorTopFaceNodeTagBuiltInParameter); }
    static void RenameLevel(ProfileTest& t, vexo::IDocument*) { static_cast<BuilderStops&>(t).Plane(L"上下中心")->GetBasicInformation()->SetName(L"level"); }
    static void RenameFrontBack(ProfileTest& t, vexo::IDocument*)
    {
        static_cast<BuilderStops&>(t).Plane(L"前后中心")->GetBasicInformation()->SetName(L"front-back");
    }
    // The profile initialiser failed unseen: the family has no profile type.
    static void NoProfileType(ProfileTest&, vexo::IDocument* document)
    {
        ASSERT_TRUE(tesk::FamilyManager::Get(document)->SetBuiltInProfileInstanceType(vexo::ElementId::InvalidID));
    }
    static void RenameLevelWithoutProfileType(ProfileTest& t, vexo::IDocument* document)
    {
        RenameLevel(t, document);
        NoProfileType(t, document);
    }
};

} // namespace archtest
