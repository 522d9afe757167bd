// A family document with a traces sketch of two lines on a sketch plane of the level, the form
// whose traces they are, and a traces edit mode of the module filled with that sketch.
#pragma once

#include "TracesEditModeBehavior.h"

#include "OxaFamilyService/FamForm.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilyCurrentSketch.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "Testing/HostTesting.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"

#include <vector>

namespace editmodes {

class TracesSketchTest : public vexo::testing::HostTest {
protected:
    void SetUp() override
    {
        // The base prepares the host before a document is created in it. A fatal failure in here
        // makes the test framework skip the test body.
        HostTest::SetUp();
        MakeDocument();
    }

    // A new document in place of the one there is.
    void MakeDocument()
    {
        // These still point into the old document, which goes when doc is assigned. The lines are
        // appended to below, so old entries would also give the new chain a wrong start; mode is
        // set by MakeMode alone.
        lines.clear();
        mode = nullptr;
        doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_RAILING, L"Railing");
        ASSERT_NE(doc, nullptr);
        plane = tesk::IFamilySketchPlane::Create(doc.get(), vexo::Coordinate3d());
        ASSERT_NE(plane, nullptr);
        sketch = tesk::FamilySketch2D::Create(doc.get(), plane->GetElementId());
        ASSERT_NE(sketch, nullptr);
        // The link runs both ways: the sketch was created with the plane's id, and the plane is
        // now told the sketch's.
        plane->SetSketchId(sketch->GetElementId());
        sketchId = sketch->GetElementId();
        planeId = plane->GetElementId();
        // Each line starts where the last one ended: (0, 0) to (3000, 0), then (3000, 0) to (3000,
        // 2000).
        for (const vexo::Vector3d& end : {vexo::Vector3d(3000, 0, 0), vexo::Vector3d(3000, 2000, 0)}) {
            const vexo::Vector3d start = lines.empty() ? vexo::Vector3d(0, 0, 0) : lines.back()->GetEndPoint();
            lines.push_back(tesk::IFamily2DSketchLine::Create(doc.get(), sketch->GetElementId(), plane->GetElementId(), start, end));
            ASSERT_NE(lines.back(), nullptr);
        }
        form = vexo::DocUtil::CreateElement<tesk::FamGeneralForm>(doc.get(), 0, nullptr, vexo::UniIdentity());
        ASSERT_NE(form, nullptr);
        sketch->SetOwnerElementId(form->GetElementId());
        // Drops the entries made by the setup, so a test finds only its own in the journal.
        vexo::HostJournal::Get().Clear();
    }

    // A traces edit mode whose behaviour names the sketch and its plane.
    tesk::TracesEditModeBehavior* MakeMode()
    {
        mode = tesk::TracesEditModeBehavior::Create(doc.get());
        EXPECT_NE(mode, nullptr);
        tesk::TracesEditModeBehavior* behavior = BehaviorOf(mode);
        EXPECT_NE(behavior, nullptr);
        // Both ids are set through the announcing setters; the family names stay empty for the
        // test to fill.
        behavior->SetSketchId(SketchId());
        behavior->SetSketchPlaneId(PlaneId());
        return behavior;
    }
    static tesk::TracesEditModeBehavior* BehaviorOf(const vexo::IEditMode* mode)
    {
        // QueryObject returns a void pointer already adjusted to the class asked for, so the
        // static_cast has to name that same class.
        return static_cast<tesk::TracesEditModeBehavior*>(
            mode->GetEditModeBehavior()->QueryObject(tesk::TracesEditModeBehavior::ClassType()));
    }

    // Walks the whole document and collects the elements that carry a FamilyCurrentSketch, so a
    // test can count holders and see what they hold.
    std::vector<tesk::FamilyCurrentSketch*> Holders() const
    {
        std::vector<tesk::FamilyCurrentSketch*> out;
        for (vexo::IElement* e : doc->GetAllElements())
            if (auto* h = vexo::DocUtil::GetExternalObject<tesk::FamilyCurrentSketch>(doc.get(), e->GetElementId()))
                out.push_back(h);
        return out;
    }

    // Kept: they outlive the elements.
    vexo::ElementId SketchId() const { return sketchId; }
    vexo::ElementId PlaneId() const { return planeId; }
    vexo::IElement* DefaultPlane() const
    {
        // Returns on the first pass, so this is the first element of the category, or null if
        // there is none.
        for (vexo::IElement* e : vexo::DocUtil::GetElementsByCategoryExceptFamilyAndType(
                 doc.get(), vexo::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, true))
            return e;
        return nullptr;
    }

    // Owns the elements that the raw pointers below refer to; they are valid only while this
    // document lives and the element has not been deleted.
    vexo::OwnerPtr<vexo::Document> doc;
    tesk::IFamilySketchPlane* plane = nullptr;
    tesk::FamilySketch2D* sketch = nullptr;
    std::vector<tesk::IFamily2DSketchLine*> lines;
    tesk::FamGeneralForm* form = nullptr;
    vexo::IEditMode* mode = nullptr;
    vexo::ElementId sketchId;
    vexo::ElementId planeId;
};

inline std::string Narrow(const std::wstring& s) { return vexo::StringUtil::ToString(s); }

} // namespace editmodes
