// A new family document with its default content, and the host calls a template makes to draw
// on it, for the family-document and solver tests.
#pragma once

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "Testing/HostTesting.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IRegenerator.h"
#include "VexoModel/OxaModelViewUtil.h"
#include "VexoModel/ReferencePlaneUtils.h"

#include <string>
#include <vector>

namespace familydoc {

inline std::string Narrow(const std::wstring& s) { return vexo::StringUtil::ToString(s); }

class FamilyDocumentTest : public vexo::testing::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_WINDOW, L"Test family");
        ASSERT_NE(doc, nullptr);
        fm = tesk::IFamilyManager::Get(doc.get());
        ASSERT_NE(fm, nullptr);
    }

    std::vector<vexo::IReferencePlane*> Planes() const
    {
        std::vector<vexo::IReferencePlane*> out;
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true))
            out.push_back(vexo::QueryAs<vexo::IReferencePlane>(e->AsNdbObject()));
        return out;
    }
    vexo::IReferencePlane* Plane(const std::wstring& name) const
    {
        for (vexo::IReferencePlane* p : Planes())
            if (p && p->GetBasicInformation()->GetName() == name) return p;
        return nullptr;
    }
    vexo::IModelView* View(const std::wstring& index) const
    {
        return vexo::OxaModelViewUtil::FindViewByBuiltinIndex(doc.get(), index);
    }

    // A sketch plane on the work plane of a built-in view and a sketch on it, tied to each other
    // and to the view's plane, as a template makes them.
    struct Sketch {
        tesk::IFamilySketchPlane* plane = nullptr;
        tesk::FamilySketch2D* sketch = nullptr;
        vexo::ElementId Id() const { return sketch->GetElementId(); }
        vexo::ElementId PlaneId() const { return plane->GetElementId(); }
    };
    Sketch SketchOn(const std::wstring& viewIndex)
    {
        Sketch s;
        const vexo::IModelView* view = View(viewIndex);
        EXPECT_NE(view, nullptr);
        s.plane = tesk::IFamilySketchPlane::Create(doc.get(), vexo::OxaModelViewUtil::GetWorkPlaneCoordinate(view));
        EXPECT_NE(s.plane, nullptr);
        s.sketch = tesk::FamilySketch2D::Create(doc.get(), s.plane->GetElementId());
        EXPECT_NE(s.sketch, nullptr);
        s.plane->SetSketchId(s.sketch->GetElementId());
        s.plane->SetReferencePlaneId(vexo::OxaModelViewUtil::GetReferencePlaneIdOfWorkPlane(view));
        return s;
    }
    tesk::IFamily2DSketchLine* Line(const Sketch& s, const vexo::Vector3d& a, const vexo::Vector3d& b)
    {
        auto* line = tesk::IFamily2DSketchLine::Create(doc.get(), s.Id(), s.PlaneId(), a, b);
        EXPECT_NE(line, nullptr);
        return line;
    }
    // Whether the datum was marked since the journal was last cleared.
    static bool Marked(const RegenDataId& id)
    {
        for (const vexo::JournalEntry& e : vexo::HostJournal::Get().Filter({"mark"}))
            if (e.a == id.ObjectId && e.b == id.DataId) return true;
        return false;
    }

    vexo::OwnerPtr<vexo::Document> doc;
    tesk::IFamilyManager* fm = nullptr;
};

} // namespace familydoc
