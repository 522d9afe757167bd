// Built-in family tests: the host's logs folder pointed at a fresh folder of the test, the saved
// documents loaded back, and readers of the frame and opening a window document holds.
#pragma once

#include "BuiltInFamilies.h"
#include "FamTemplateUtility.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamilyExtrusion.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "Testing/HostTesting.h"
#include "VexoDevService/LogManager.h"
#include "VexoDevService/StringUtil.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGraphicsNode/IGraphicsBRepBody.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/DocumentManager.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace builtintest {

using BuiltIn = const vexo::IParameterDefinition* (*)();

// The figures of one form's body: volume (mm3), faces, bounding box (mm).
struct Figures {
    double volume = 0;
    int faces = 0;
    vexo::Vector3d min, max;
};

// Volumes within a relative 1e-9, lengths within 1e-6 mm; the body also passes the kernel's check.
inline void ExpectFigures(const tesk::IFamilyExtrusion* form, const Figures& want, const std::string& what)
{
    ASSERT_NE(form, nullptr) << what;
    const vexo::IGraphicsBRepBody* body = form->GetBody();
    ASSERT_NE(body, nullptr) << what << ": " << vexo::StringUtil::ToString(form->GetBodyFailureReason());
    const vexo::IBody* g = body->GetGeometry();
    EXPECT_TRUE(vexo::GBodyMeasure::IsValid(g)) << what;
    EXPECT_NEAR(vexo::GBodyMeasure::GetVolume(g), want.volume, 1e-9 * want.volume) << what;
    EXPECT_EQ(g->GetFaceCount(), want.faces) << what;
    const vexo::Box3d box = vexo::GBodyMeasure::GetBoundingBox(g);
    EXPECT_TRUE(box.GetMin().IsAlmostEqualTo(want.min, 1e-6))
        << what << ": min " << box.GetMin().X() << ", " << box.GetMin().Y() << ", " << box.GetMin().Z();
    EXPECT_TRUE(box.GetMax().IsAlmostEqualTo(want.max, 1e-6))
        << what << ": max " << box.GetMax().X() << ", " << box.GetMax().Y() << ", " << box.GetMax().Z();
}

class BuiltInTest : public vexo::testing::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        m_previousLogs = vexo::LogManager::Get()->GetLogsFolder();
        logs = vexo::testing::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        vexo::LogManager::Get()->SetLogsFolder(vexo::StringUtil::ToWString(logs));
    }
    void TearDown() override
    {
        vexo::LogManager::Get()->SetLogsFolder(m_previousLogs);
        HostTest::TearDown();
    }

    // Where a built-in family of that name is saved.
    std::wstring PathOf(const std::wstring& name) const
    {
        return vexo::StringUtil::ToWString(logs) + L"/" + name + L".oxafam";
    }
    // Paths are UTF-8 to the file system, whatever the locale.
    static bool Exists(const std::wstring& path) { return std::filesystem::exists(vexo::StringUtil::ToString(path)); }
    static vexo::OwnerPtr<vexo::Document> Load(const std::wstring& path)
    {
        std::wstring why;
        auto doc = vexo::DocumentFile::Load(vexo::StringUtil::ToString(path), &why);
        EXPECT_NE(doc, nullptr) << vexo::StringUtil::ToString(why);
        return doc;
    }
    static std::vector<vexo::IDocument*> OpenDocuments() { return vexo::DocumentManager::Get()->GetOpenDocuments(); }

    // The solid and the void extrusions of a document, in creation order.
    static std::vector<tesk::IFamilyExtrusion*> Extrusions(const vexo::IDocument* doc, bool isVoid)
    {
        std::vector<tesk::IFamilyExtrusion*> out;
        for (vexo::IElement* e : doc->GetAllElements())
            if (auto* x = vexo::QueryAs<tesk::IFamilyExtrusion>(e->AsNdbObject()); x && x->IsVoid() == isVoid) out.push_back(x);
        return out;
    }
    static double Number(vexo::IDocument* doc, BuiltIn parameter)
    {
        tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc);
        double v = -99999.0;
        if (fm) fm->GetDoubleValue(fm->GetFamilyParameterDefinition(parameter()->GetUid()), v);
        return v;
    }
    static bool Set(vexo::IDocument* doc, BuiltIn parameter, double value)
    {
        tesk::IFamilyManager* fm = tesk::IFamilyManager::Get(doc);
        return fm && fm->SetDoubleValue(fm->GetFamilyParameterDefinition(parameter()->GetUid()), value);
    }

    std::string logs;

private:
    std::wstring m_previousLogs;
};

inline std::vector<std::wstring> Warnings() { return vexo::testing::WarningMessages(); }

} // namespace builtintest
