/*
 * Writes a family document to a file, loads it back and compares the two through the text that
 * DocumentText makes of each. Fill prepares the document for both tests, with elements that name
 * one another by id: constraints, a slope arrow, host planes and an edited sketch. One test saves
 * it as filled, then edits and saves the loaded copy too. The other first deletes elements that
 * are still named elsewhere, so the file is written after those links have lost their targets.
 */
#include "DocumentText.h"
#include "FamilyDocumentFixture.h"

#include "OxaFamilyService/Family2DSketchSlopeLine.h"
#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "OxaFamilyService/IFamily2DSketchEllipse.h"
#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "VexoFoundation/Constants.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/IEditMode.h"

namespace {

using familydoc::DocumentText;
using familydoc::FamilyDocumentTest;
using familydoc::Narrow;
using vexo::Vector3d;

class SaveLoad : public FamilyDocumentTest {
protected:
    // Planes, sketches with every kind of curve, reference lines, a current sketch and a running
    // sketch edit mode.
    void Fill()
    {
        vexo::IReferencePlane* left = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {-500, -500, 0}, {-500, 500, 0}, Vector3d::UnitZ);
        left->GetBasicInformation()->SetName(L"左");
        left->SetProjectReferenceType(vexo::PRTRP_Left);
        left->SetMinPoint({-500, -400});
        left->SetMaxPoint({500, 2400});
        left->SetReferenceKind(2);

        // All points given for this sketch have y = 0. The line and the arc share their ends at x
        // = -750 and x = 750, and the arc's third point (0, 0, 750) is as far from the origin as
        // those ends, so together they close a half disc.
        const Sketch front = SketchOn(L"BMVI_Front");
        tesk::IFamily2DSketchLine* bottom = Line(front, {-750, 0, 0}, {750, 0, 0});
        tesk::IFamily2DSketchArc::Create(doc.get(), front.Id(), front.PlaneId(), {750, 0, 0}, {-750, 0, 0}, {0, 0, 750});
        tesk::IFamily2DSketchEllipse::Create(doc.get(), front.Id(), front.PlaneId(), {0, 0, 300}, Vector3d::UnitY, Vector3d::UnitX,
                                             200, 100, 0.5, 2.5, false);
        auto* arrow = dynamic_cast<tesk::Family2DSketchSlopeLine*>(
            tesk::IFamily2DSketchSlopeLine::Create(doc.get(), front.Id(), front.PlaneId(), {0, 0, 0}, {0, 0, 400}));
        arrow->SetDefinitionMode(1);
        arrow->SetSlopeAngle(0.3);
        // The link is an element id, so the arrow has to be created before the line can name it.
        bottom->SetSlopeArrowId(arrow->GetElementId());
        // The first test searches the saved text for 120.5, so a change of this value must be made
        // there as well.
        bottom->GetOwnerElement()->GetElementParameters()->SetParameter(
            GetParamDef_RoofBoundaryCurveOffsetBuiltInParameter()->GetUid(), vexo::NewOwnerPtr<vexo::ParameterValueDouble>(120.5));
        tesk::IFamily2DSketchLine::CreateAsReference(doc.get(), front.Id(), front.PlaneId(), {0, 0, 0}, {0, 0, -1000})
            ->GetElement()
            ->GetBasicInformation()
            ->SetName(L"定位线");
        // The left plane is named in two separate places, the sketch's own constraint list and the
        // constraint behavior of its element, so both have to survive the file.
        front.sketch->AddConstraintId(left->GetElementId());
        front.sketch->SetActive(false);
        front.sketch->GetElement()->GetElementConstraintBehaviorFW()->AddConstraintId(left->GetElementId());

        // Both reference lines below stand on this plane, which the second test deletes to leave
        // them without it.
        const vexo::ElementId level = Plane(L"上下中心")->GetElementId();
        tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), level, {0, 0, 0}, {-155, 0, 0})->SetActive(false);
        tesk::IFamilyReferenceLine::CreateAsArcByAngle(doc.get(), level, {-186, 0, 0}, 450, 4.7, 5.4, 1);

        // This sketch is to hold exactly one curve, a line: the first test expects a count of 1
        // and casts the curve at index 0 to a line.
        const Sketch plan = SketchOn(L"BMVI_BaseLevel");
        Line(plan, {0, 0, 0}, {4000, 0, 0});
        // Editing is left running on purpose, so that the mode and the sketch it edits are part of
        // what is saved.
        ASSERT_TRUE(vexo::IEditMode::Get(doc.get(), vexo::FamEditModeTypes::SketchModeType)->StartEditing(doc.get(), plan.Id(), 0, false));
        ASSERT_TRUE(fm->SetParameterValueStorage(fm->GetFamilyParameterDefinition(GetParamDef_InstancePlacementTypeBuiltInParamter()->GetUid()),
                                                 vexo::NewOwnerPtr<vexo::ParameterValueInt>(2)));
    }
};

TEST_F(SaveLoad, ADocumentWithPlanesSketchesCurvesAndModesLoadsBackEqual)
{
    Fill();
    const std::string folder = vexo::testing::MakeTempFolder("family-document-model");
    const std::string path = folder + "/doc" + vexo::DocumentFile::FamilyDocumentSuffix();
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error)) << Narrow(error);
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << Narrow(error);
    const std::wstring saved = DocumentText(doc.get());
    EXPECT_EQ(DocumentText(loaded.get()), saved);
    // Two equal texts prove nothing about a value that both leave out, hence this look for one
    // that Fill set.
    EXPECT_NE(saved.find(L"120.5"), std::wstring::npos); // the text does cover what was set

    // What was loaded works: the mode still edits its sketch, curves still mark their sketch.
    const vexo::IEditMode* mode = vexo::IEditMode::Get(loaded.get(), vexo::FamEditModeTypes::SketchModeType);
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->IsEditing());
    auto* sketch = vexo::DocUtil::GetExternalObject<tesk::IFamilySketch2D>(loaded.get(), mode->GetEditedElementId());
    ASSERT_NE(sketch, nullptr);
    ASSERT_EQ(sketch->GetAllCurves().size(), 1u);
    // Emptied just before the edit, so that the mark checked below comes from moving the line and
    // not from anything earlier.
    vexo::HostJournal::Get().Clear();
    auto* line = dynamic_cast<tesk::IFamily2DSketchLine*>(sketch->GetAllCurves()[0]);
    ASSERT_TRUE(line->SetStartAndEndPoint({0, 0, 0}, {5000, 0, 0}));
    EXPECT_TRUE(Marked(sketch->GetRegenDataId()));

    // And saved again it is the same document.
    const std::string again = folder + "/again" + vexo::DocumentFile::FamilyDocumentSuffix();
    ASSERT_TRUE(vexo::DocumentFile::Save(*loaded, again, &error)) << Narrow(error);
    auto reloaded = vexo::DocumentFile::Load(again, &error);
    ASSERT_NE(reloaded, nullptr) << Narrow(error);
    // Compared with the loaded document as it is now, not with the text taken earlier: its line
    // was moved to end at x = 5000 instead of 4000.
    EXPECT_EQ(DocumentText(reloaded.get()), DocumentText(loaded.get()));
}

TEST_F(SaveLoad, ADocumentSavedAfterDeletingWhatOthersNameLoadsBack)
{
    Fill();
    // The level plane is the work plane of a view and of the reference lines, and a sketch plane's
    // reference; the edited sketch is named by the edit mode and the current sketch.
    const vexo::ElementId edited = vexo::IEditMode::Get(doc.get(), vexo::FamEditModeTypes::SketchModeType)->GetEditedElementId();
    ASSERT_TRUE(doc->DeleteElement(Plane(L"上下中心")->GetElementId()));
    ASSERT_TRUE(doc->DeleteElement(edited));
    const std::string path = vexo::testing::MakeTempFolder("deleted-and-saved") + "/doc" + vexo::DocumentFile::FamilyDocumentSuffix();
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error)) << Narrow(error);
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << Narrow(error);
    // The text of the original is taken after the deletions, so links that were cleared must come
    // back cleared.
    EXPECT_EQ(DocumentText(loaded.get()), DocumentText(doc.get()));
    EXPECT_FALSE(vexo::IEditMode::Get(loaded.get(), vexo::FamEditModeTypes::SketchModeType)->GetEditedElementId().GetIsValidId());
}

} // namespace
