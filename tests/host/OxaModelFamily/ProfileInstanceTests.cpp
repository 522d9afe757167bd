// Instances of a loaded profile family: where one placed by a point stands and what it carries, a
// single coordinate system kept in a curve value, an extrusion outlined by the instance that
// follows it (moved, turned, its plane moved, its family reloaded, the instance gone), and a saved
// document with both.
#include "FormFixture.h"

#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "OxaModelFamily/FamilyExtrusion.h"
#include "OxaModelFamily/FamilyUtils.h"
#include "VexoFoundation/Constants.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoGeometryInterface/IArc2d.h"
#include "VexoModel/BuiltInParameterDefinitions.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/Family.h"
#include "VexoModel/IElementParameters.h"
#include "VexoModel/IInstance.h"
#include "VexoModel/InstanceType.h"

#include <cmath>

namespace {

using familydoc::Narrow;
using vexo::Coordinate3d;
using vexo::Vector3d;
using vexo::bodytest::ExpectBody;

constexpr double kPi = vexo::Constants::MATH_PI;

const vexo::UniIdentity& CoordinateSystemUid() { return GetParamDef_CoordinateSystemBuiltInParameter()->GetUid(); }

class ProfileInstances : public familydoc::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        folder = vexo::testing::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // A profile family file named "轮廓": first a sketch an extrusion owns, then the free sketch on
    // z = 0 with `draw`'s curves and a reference line, as a profile family holds its outline.
    template <typename Draw>
    std::wstring SaveProfile(const std::string& file, Draw draw)
    {
        auto profile = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_PROFILE, L"轮廓");
        std::swap(doc, profile); // draw with the fixture's helpers
        const Sketch owned = SketchAt(Coordinate3d());
        Loop(owned, Rect(0, 0, 50, 50));
        EXPECT_NE(tesk::IFamilyExtrusion::Create(doc.get(), owned.Id(), 0, 10), nullptr);
        const Sketch free = SketchAt(Coordinate3d());
        draw(*this, free);
        EXPECT_NE(tesk::IFamily2DSketchLine::CreateAsReference(doc.get(), free.Id(), free.PlaneId(), {-900, 0, 0}, {900, 0, 0}),
                  nullptr);
        std::swap(doc, profile);
        const std::string path = folder + "/" + file;
        std::wstring why;
        EXPECT_TRUE(vexo::DocumentFile::Save(*profile, path, &why)) << Narrow(why);
        return vexo::StringUtil::ToWString(path);
    }
    static void Circle(ProfileInstances& t, const Sketch& s) { t.Arc(s, {0, 0}, 100, 0, 0); }
    static void Oblong(ProfileInstances& t, const Sketch& s) { t.Loop(s, Rect(-150, -100, 150, 100)); }

    vexo::Family* Load(const std::wstring& path)
    {
        std::wstring error;
        vexo::IElement* loaded = vexo::FamilyUtils::LoadFamily(doc.get(), vexo::LoadFamilyInfos(path, -1, -1, {}), error, nullptr, nullptr);
        EXPECT_NE(loaded, nullptr) << Narrow(error);
        return loaded ? vexo::QueryAs<vexo::Family>(loaded->AsNdbObject()) : nullptr;
    }
    vexo::IInstance* Place(const vexo::Family* family, const vexo::IReferencePlane* plane, const Vector3d& at)
    {
        auto input = vexo::IOnePointInstanceInput::Create(doc.get(), plane->GetElementId(), family->GetElementId(),
                                                          family->GetInstanceTypes().at(0)->GetBasicInformation()->GetName());
        input->SetPosition(at);
        return vexo::IInstance::CreateByOnePoint(input.get(), true, true);
    }
    // The instance's CoordinateSystem set to `local`, as a template sets it.
    static void SetLocal(vexo::IInstance* instance, const Coordinate3d& local)
    {
        vexo::OwnerPtr<vexo::IParameter> p = instance->GetElementParameters()->GetParameterByUid(CoordinateSystemUid());
        auto* value = dynamic_cast<vexo::ParameterValueCurveByPoints*>(p->GetParameterValueStorage());
        ASSERT_NE(value, nullptr);
        value->SetValue(local);
        std::wstring error;
        ASSERT_TRUE(instance->GetElementParameters()->SetParameter(p.get(), &error)) << Narrow(error);
    }
    // An extrusion of an empty sketch on z = 0, 0 to 400 along +Z, outlined by `instance`.
    tesk::FamilyExtrusion* Outlined(const vexo::IInstance* instance)
    {
        const Sketch s = SketchAt(Coordinate3d());
        auto* x = dynamic_cast<tesk::FamilyExtrusion*>(tesk::IFamilyExtrusion::Create(doc.get(), s.Id(), 0, 400));
        EXPECT_NE(x, nullptr);
        x->SetProfileInstanceId(instance->GetElementId());
        return x;
    }
    std::string folder;
};

TEST_F(ProfileInstances, ACurveValueKeepsOneCoordinateSystem)
{
    const Coordinate3d turned({10, 20, 30}, {0, 1, 0}, {-1, 0, 0});
    vexo::ParameterValueCurveByPoints value;
    value.SetValue(turned);
    EXPECT_EQ(value.GetPoints(), (std::vector<Vector3d>{{10, 20, 30}, {10, 21, 30}, {9, 20, 30}})); // origin, X end, Y end
    Coordinate3d read;
    ASSERT_TRUE(value.GetValue(read));
    EXPECT_EQ(read, turned);
    Coordinate3d first, second;
    EXPECT_FALSE(value.GetCoordinates(first, second)); // one system, not two

    // Two systems, no points, or axes that are not unit and square are no one system.
    const vexo::ParameterValueCurveByPoints two(turned, Coordinate3d());
    const vexo::ParameterValueCurveByPoints empty;
    const vexo::ParameterValueCurveByPoints skew(std::vector<Vector3d>{{0, 0, 0}, {2, 0, 0}, {0, 1, 0}});
    for (const auto* v : {&two, &empty, &skew}) {
        Coordinate3d untouched = turned;
        EXPECT_FALSE(v->GetValue(untouched));
        EXPECT_EQ(untouched, turned);
    }
}

TEST_F(ProfileInstances, AParameterReadFromAnElementIsChangedAndWrittenBack)
{
    const std::wstring path = SaveProfile("circle.oxafam", &Circle);
    vexo::Family* family = Load(path);
    vexo::IInstance* instance = Place(family, Plane(L"上下中心"), {0, 0, 0});
    ASSERT_NE(instance, nullptr);
    vexo::IElementParameters* parameters = instance->GetElementParameters();
    vexo::OwnerPtr<vexo::IParameter> p = parameters->GetParameterByUid(CoordinateSystemUid());
    ASSERT_TRUE(p->IsValidParameter());
    auto* value = dynamic_cast<vexo::ParameterValueCurveByPoints*>(p->GetParameterValueStorage());
    ASSERT_NE(value, nullptr);
    value->SetValue(Coordinate3d({70, 0, 0}, Vector3d::UnitX, Vector3d::UnitY));
    EXPECT_EQ(instance->GetPlacement().Origin(), Vector3d(0, 0, 0)); // the copy, not the element
    std::wstring error;
    ASSERT_TRUE(parameters->SetParameter(p.get(), &error));
    EXPECT_EQ(instance->GetPlacement().Origin(), Vector3d(70, 0, 0));

    // A parameter the element does not carry, none, or a value of another kind: refused with a reason.
    vexo::OwnerPtr<vexo::IParameter> missing = parameters->GetParameterByUid(GetParamDef_WallHeightBuiltInParameter()->GetUid());
    EXPECT_FALSE(parameters->SetParameter(missing.get(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(parameters->SetParameter(nullptr, nullptr));
    // Another element's parameter of the same identity but another kind.
    const vexo::UniIdentity height = GetParamDef_WallHeightBuiltInParameter()->GetUid();
    ASSERT_TRUE(parameters->SetParameter(height, vexo::NewOwnerPtr<vexo::ParameterValueDouble>(3000)));
    vexo::IInstance* other = Place(family, Plane(L"上下中心"), {0, 0, 0});
    ASSERT_TRUE(other->GetElementParameters()->SetParameter(height, vexo::NewOwnerPtr<vexo::ParameterValueInt>(12)));
    vexo::OwnerPtr<vexo::IParameter> whole = other->GetElementParameters()->GetParameterByUid(height);
    error.clear();
    EXPECT_FALSE(parameters->SetParameter(whole.get(), &error));
    EXPECT_NE(error.find(L"another kind"), std::wstring::npos);
    EXPECT_EQ(parameters->GetParameterByUid(height)->GetValueAsDouble(), 3000);
}

TEST_F(ProfileInstances, TheLoadedFamilyKeepsTheFreeSketchsDrawnCurvesAsItsProfile)
{
    vexo::Family* family = Load(SaveProfile("circle.oxafam", &Circle));
    ASSERT_NE(family, nullptr);
    const std::vector<vexo::OwnerPtr<vexo::ICurve2d>> profile = family->GetProfile();
    ASSERT_EQ(profile.size(), 1u); // the circle; not the owned rectangle, not the reference line
    ASSERT_EQ(profile[0]->GetType(), vexo::Curve2dType::Arc);
    const auto& arc = static_cast<const vexo::IArc2d&>(*profile[0]);
    EXPECT_EQ(arc.GetCenter(), vexo::Vector2d(0, 0));
    EXPECT_EQ(arc.GetRadius(), 100);
    EXPECT_NEAR(std::fabs(arc.GetSpan()), 2 * kPi, 1e-12);

    // A family file without a free sketch gives no profile.
    auto bare = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_PROFILE, L"空");
    const std::string path = folder + "/bare.oxafam";
    ASSERT_TRUE(vexo::DocumentFile::Save(*bare, path));
    vexo::Family* empty = Load(vexo::StringUtil::ToWString(path));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->GetProfile().empty());
}

TEST_F(ProfileInstances, APlacedInstanceStandsOnItsPlaneAtThePointAndCarriesItsCoordinateSystem)
{
    vexo::Family* family = Load(SaveProfile("circle.oxafam", &Circle));
    ASSERT_NE(family, nullptr);
    // A level plane at z = 300, its axes the document's.
    vexo::IReferencePlane* raised = PlaneZ(300, L"raised");
    vexo::IInstance* instance = Place(family, raised, {200, 50, 999});
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetFamilyId(), family->GetElementId());
    EXPECT_EQ(instance->GetTypeName(), family->GetInstanceTypes()[0]->GetBasicInformation()->GetName());
    EXPECT_EQ(instance->GetInstanceTypeId(), family->GetInstanceTypes()[0]->GetElementId());
    EXPECT_EQ(instance->GetHostPlaneId(), raised->GetElementId());
    EXPECT_EQ(instance->GetBasicInformation()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_PROFILE);
    // The point taken onto the plane, in the plane's coordinates.
    vexo::OwnerPtr<vexo::IParameter> p = instance->GetElementParameters()->GetParameterByUid(CoordinateSystemUid());
    Coordinate3d local;
    ASSERT_TRUE(dynamic_cast<const vexo::ParameterValueCurveByPoints*>(p->GetParameterValueStorage())->GetValue(local));
    EXPECT_EQ(local, Coordinate3d({200, 50, 0}, Vector3d::UnitX, Vector3d::UnitY));
    EXPECT_EQ(instance->GetPlacement(), Coordinate3d({200, 50, 300}, Vector3d::UnitX, Vector3d::UnitY));

    // The plane moved: the instance with it.
    ASSERT_TRUE(raised->MoveAlongNormal(-100));
    EXPECT_EQ(instance->GetPlacement().Origin(), Vector3d(200, 50, 200));

    // Refused: no input, a plane id that names no plane, a family id that names no family, a type
    // the family lacks, the host refusing the element.
    EXPECT_EQ(vexo::IInstance::CreateByOnePoint(nullptr, true, true), nullptr);
    EXPECT_EQ(vexo::IOnePointInstanceInput::Create(nullptr, raised->GetElementId(), family->GetElementId(), L"x"), nullptr);
    const std::wstring type = instance->GetTypeName();
    struct Case {
        const char* name;
        vexo::ElementId plane, family;
        std::wstring type;
        const char* fault;
    };
    const Case cases[] = {
        {"no plane", family->GetElementId(), family->GetElementId(), type, nullptr},
        {"no family", raised->GetElementId(), raised->GetElementId(), type, nullptr},
        {"no such type", raised->GetElementId(), family->GetElementId(), L"Type 9", nullptr},
        {"refused", raised->GetElementId(), family->GetElementId(), type, "element-creation"},
    };
    const std::size_t elements = doc->GetAllElements().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault) vexo::FaultInjection::Get().FailNth(c.fault, 1);
        auto input = vexo::IOnePointInstanceInput::Create(doc.get(), c.plane, c.family, c.type);
        EXPECT_EQ(vexo::IInstance::CreateByOnePoint(input.get(), false, false), nullptr);
        EXPECT_EQ(doc->GetAllElements().size(), elements);
    }
}

TEST_F(ProfileInstances, AnOutlinedExtrusionFollowsItsInstance)
{
    vexo::Family* family = Load(SaveProfile("circle.oxafam", &Circle));
    vexo::IInstance* instance = Place(family, Plane(L"上下中心"), {0, 0, 0});
    ASSERT_NE(instance, nullptr);
    tesk::FamilyExtrusion* x = Outlined(instance);
    ASSERT_TRUE(RegenerateAll());
    const double disc = kPi * 100 * 100;
    ExpectBody(x->GetBody(), {disc * 400, 1, 3, {-100, -100, 0}, {100, 100, 400}}, "at the origin"); // pi r^2 h

    // Moved by its coordinate system: a partial regeneration rebuilds the extrusion there.
    SetLocal(instance, Coordinate3d({500, -200, 0}, Vector3d::UnitX, Vector3d::UnitY));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_NE(std::find(Executed().begin(), Executed().end(), Id(x)), Executed().end());
    ExpectBody(x->GetBody(), {disc * 400, 1, 3, {400, -300, 0}, {600, -100, 400}}, "moved");

    // Standing on a plane across the sketch: no outline, and the reason.
    vexo::IInstance* upright = Place(family, Plane(L"前后中心"), {0, 0, 0});
    ASSERT_NE(upright, nullptr);
    x->SetProfileInstanceId(upright->GetElementId());
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    EXPECT_EQ(x->GetBody(), nullptr);
    EXPECT_EQ(x->GetBodyFailureReason(), L"the profile instance does not lie parallel to the sketch plane");

    // The instance gone: the empty profile sketch outlines it again, which gives nothing.
    x->SetProfileInstanceId(instance->GetElementId());
    ASSERT_TRUE(vexo::DocUtil::DeleteElement(doc.get(), instance->GetElementId()));
    EXPECT_FALSE(x->GetProfileInstanceId().GetIsValidId());
    ASSERT_TRUE(RegenerateAll());
    EXPECT_EQ(x->GetBody(), nullptr);
    EXPECT_EQ(x->GetBodyFailureReason(), L"the profile sketch has no curves");
}

TEST_F(ProfileInstances, ATurnedInstanceTurnsTheOutlineAndAReloadedFamilyRenewsIt)
{
    vexo::Family* family = Load(SaveProfile("profile.oxafam", &Oblong));
    vexo::IInstance* instance = Place(family, Plane(L"上下中心"), {0, 0, 0});
    tesk::FamilyExtrusion* x = Outlined(instance);
    ASSERT_TRUE(RegenerateAll());
    ExpectBody(x->GetBody(), {300.0 * 200 * 400, 1, 6, {-150, -100, 0}, {150, 100, 400}}, "as drawn");

    // A quarter turn about the plane's normal.
    SetLocal(instance, Coordinate3d({0, 0, 0}, Vector3d::UnitY, Vector3d::NegaUnitX));
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    ExpectBody(x->GetBody(), {300.0 * 200 * 400, 1, 6, {-100, -150, 0}, {100, 150, 400}}, "turned");

    // Reloaded from a file of the same family name with a circle: the same family, a new profile.
    const vexo::ElementId familyId = family->GetElementId();
    vexo::Family* reloaded = Load(SaveProfile("profile.oxafam", &Circle));
    ASSERT_EQ(reloaded->GetElementId(), familyId);
    ASSERT_TRUE(instance->GetInstanceTypeId().GetIsValidId()); // the renewed type of the same name
    ASSERT_TRUE(doc->GetRegenerator()->RegenerateDocument());
    ExpectBody(x->GetBody(), {kPi * 100 * 100 * 400, 1, 3, {-100, -100, 0}, {100, 100, 400}}, "reloaded");

    // The family gone takes its instance along.
    const vexo::ElementId instanceId = instance->GetElementId();
    ASSERT_TRUE(vexo::DocUtil::DeleteElement(doc.get(), familyId));
    EXPECT_EQ(doc->GetElement(instanceId), nullptr);
    EXPECT_FALSE(x->GetProfileInstanceId().GetIsValidId());
}

TEST_F(ProfileInstances, ThePlaneGoneLeavesTheInstanceWhereItStood)
{
    vexo::Family* family = Load(SaveProfile("circle.oxafam", &Circle));
    vexo::IReferencePlane* raised = PlaneZ(300, L"raised");
    vexo::IInstance* instance = Place(family, raised, {40, 30, 0});
    tesk::FamilyExtrusion* x = Outlined(instance);
    ASSERT_TRUE(vexo::DocUtil::DeleteElement(doc.get(), raised->GetElementId()));
    EXPECT_FALSE(instance->GetHostPlaneId().GetIsValidId());
    EXPECT_EQ(instance->GetPlacement(), Coordinate3d({40, 30, 300}, Vector3d::UnitX, Vector3d::UnitY));
    ASSERT_TRUE(RegenerateAll());
    ExpectBody(x->GetBody(), {kPi * 100 * 100 * 400, 1, 3, {-60, -70, 0}, {140, 130, 400}}, "where it stood");
}

TEST_F(ProfileInstances, ASavedDocumentLoadsWithItsInstanceAndRegeneratesTheSameOutline)
{
    vexo::Family* family = Load(SaveProfile("circle.oxafam", &Circle));
    vexo::IInstance* instance = Place(family, Plane(L"上下中心"), {0, 0, 0});
    SetLocal(instance, Coordinate3d({250, 0, 0}, Vector3d::UnitX, Vector3d::UnitY));
    instance->GetBasicInformation()->SetName(L"outline");
    tesk::FamilyExtrusion* x = Outlined(instance);
    ASSERT_TRUE(RegenerateAll());
    const vexo::bodytest::Expected disc{kPi * 100 * 100 * 400, 1, 3, {150, -100, 0}, {350, 100, 400}};
    ExpectBody(x->GetBody(), disc, "before");

    const std::string path = folder + "/outlined.oxafam";
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error)) << Narrow(error);
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << Narrow(error);
    ASSERT_TRUE(loaded->GetRegenerator()->RegenerateAll());
    auto* again = vexo::DocUtil::GetElement<tesk::FamilyExtrusion>(loaded.get(), x->GetElementId());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetProfileInstanceId(), instance->GetElementId());
    ExpectBody(again->GetBody(), disc, "loaded");
    auto* placed = vexo::DocUtil::GetElement<vexo::IInstance>(loaded.get(), instance->GetElementId());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetBasicInformation()->GetName(), L"outline");
    EXPECT_EQ(placed->GetPlacement(), instance->GetPlacement());
    EXPECT_EQ(placed->GetInstanceTypeId(), instance->GetInstanceTypeId());
}

} // namespace
