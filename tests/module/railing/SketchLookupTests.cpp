// The lookup of the 2D family sketch behind a generic element, shared by the railing and the roof.
#include "FamRailing.h"

#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "Testing/HostTesting.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"

namespace {

class SketchLookup : public vexo::testing::HostTest {};

// The lookup gives the sketch if the id leads to a generic element that carries one, and null in
// every case tried below. Callers must therefore test the result before they use it.
TEST_F(SketchLookup, FindsTheSketchOfAGenericElementAndNothingElse)
{
    auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_RAILING, L"Railing");
    ASSERT_NE(doc, nullptr);
    // The order is forced by the ids: the sketch needs the plane's id, and the line needs the ids
    // of both.
    auto* plane = tesk::IFamilySketchPlane::Create(doc.get(), vexo::Coordinate3d());
    ASSERT_NE(plane, nullptr);
    auto* sketch = tesk::FamilySketch2D::Create(doc.get(), plane->GetElementId());
    ASSERT_NE(sketch, nullptr);
    auto* line = tesk::IFamily2DSketchLine::Create(doc.get(), sketch->GetElementId(), plane->GetElementId(),
                                                   vexo::Vector3d(0, 0, 0), vexo::Vector3d(1000, 0, 0));
    ASSERT_NE(line, nullptr);
    const vexo::ElementId bare = vexo::testing::AddNonPlaneToReferencePlaneCategory(doc.get()); // carries nothing

    // The hit comes first. It shows that the document and the sketch are in order, so the nulls
    // that follow are real misses and not the result of a broken setup.
    EXPECT_EQ(tesk::GetFamilySketchOfGenericElement(doc.get(), sketch->GetElementId()), sketch);
    const struct {
        const char* what;
        vexo::ElementId id;
    } misses[] = {
        {"an id naming no element", vexo::ElementId(999999)},
        {"the invalid id", vexo::ElementId::InvalidID},
        {"an element that is no generic element", plane->GetElementId()},
        {"a generic element carrying nothing", bare},
        {"a generic element carrying a sketch line", line->GetElementId()},
    };
    for (const auto& m : misses) EXPECT_EQ(tesk::GetFamilySketchOfGenericElement(doc.get(), m.id), nullptr) << m.what;
    EXPECT_EQ(tesk::GetFamilySketchOfGenericElement(nullptr, sketch->GetElementId()), nullptr); // no document
    // A miss is silent, even with a null document. A caller that wants a message has to give it
    // itself.
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
}

} // namespace
