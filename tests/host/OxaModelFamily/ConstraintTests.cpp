/*
 * Checks how constraints in a family document are made, measured, solved, saved and deleted. The
 * tests build planes and sketch curves through the scene helpers, tie them together with
 * references, set a driving parameter and solve, then read the new positions from the same element
 * pointers they started with. A refused creation shows as a null pointer and a refused solve as a
 * result code. Where a test must show that nothing changed, or that two documents agree, it
 * compares the text DocumentText gives for them.
 */
#include "ConstraintScene.h"
#include "DocumentText.h"

#include "OxaFamilyService/FamilyReferenceLine.h"
#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "OxaModelFamily/FamilyDiameterConstraint.h"
#include "VexoModel/DocumentFile.h"
#include "Vorsolver/VorSolver3dFactory.h"

#include <cmath>

namespace {

using familydoc::ConstraintScene;
using familydoc::DocumentText;
using familydoc::Narrow;
using vexo::Vector3d;

// Allowance for coordinates and radii that a solve has produced. Values read without a solve in
// between are held to the tighter 1e-12 or 1e-9 written in place.
constexpr double kTol = 1e-6;

class Constraints : public ConstraintScene {};

TEST_F(Constraints, ADistanceAndItsDimensionEachHoldTheirOwnReferencesInOrder)
{
    // The planes stand at x = -500 and x = 500, so the constraint must measure 500 - (-500) = 1000
    // although no parameter drives it.
    vexo::IReferencePlane* a = PlaneX(-500, L"左");
    vexo::IReferencePlane* b = PlaneX(500, L"右");
    tesk::FamilyDistanceConstraint* c = Distance(Front(), a->GetElementId(), b->GetElementId());
    auto* dimension = vexo::DocUtil::GetExternalObject<tesk::FamilyMultiDistanceDimension>(doc.get(), c->GetAssociatedElementId());
    ASSERT_NE(dimension, nullptr);
    EXPECT_EQ(dimension->GetConstraintId(), c->GetElementId());
    const auto dimRefs = dimension->GetReferences(), refs = c->GetReferences();
    ASSERT_EQ(dimRefs.size(), 2u);
    ASSERT_EQ(refs.size(), 2u);
    // Both halves matter: the pointers differ, so constraint and dimension do not share a
    // reference object, while IsEqual shows that they point at the same geometry in the same
    // order.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(dimRefs[i], refs[i]);
        EXPECT_TRUE(dimRefs[i]->IsEqual(*refs[i]));
    }
    EXPECT_EQ(refs[0]->GetElementId(), a->GetElementId());
    EXPECT_EQ(refs[1]->GetElementId(), b->GetElementId());
    EXPECT_EQ(c->GetElement()->GetBasicInformation()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT);
    EXPECT_EQ(doc->GetElement(dimension->GetElementId())->GetBasicInformation()->GetCategoryUid(),
              vexo::BuiltInCategoryUniIdentities::BICU_FAM_CONSTRAINT);
    EXPECT_TRUE(c->IsCreationFinished());
    EXPECT_TRUE(c->GetMeasure().measured);
    EXPECT_NEAR(c->GetMeasure().value, 1000, 1e-12);
    EXPECT_EQ(c->GetConstraintType(), tesk::FCT_Distance);

    // Deleting a plane deletes the constraint and its dimension.
    const vexo::ElementId cid = c->GetElementId(), did = dimension->GetElementId();
    // The ids were copied out beforehand because c and dimension belong to elements that this
    // deletion removes; from here on only the ids may be used.
    ASSERT_TRUE(doc->DeleteElement(b->GetElementId()));
    EXPECT_EQ(doc->GetElement(cid), nullptr);
    EXPECT_EQ(doc->GetElement(did), nullptr);
}

TEST_F(Constraints, ADimensionTellsItsSketchFromItsPlaneWhicheverComesFirst)
{
    const Sketch s = SketchOn(L"BMVI_Left");
    // Create receives the two ids in either order and has to sort them by what they refer to. Both
    // passes must therefore report the same sketch and plane ids; a version relying on argument
    // position would pass one round and swap them in the other.
    for (bool planeFirst : {true, false}) {
        SCOPED_TRACE(planeFirst ? "plane id first" : "sketch id first");
        auto* d = tesk::FamilyMultiDistanceDimension::Create(doc.get(), {0, 0, 3400}, 500, planeFirst ? s.PlaneId() : s.Id(),
                                                             planeFirst ? s.Id() : s.PlaneId(), s.plane->GetCoordinate(), true);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetSketchId(), s.Id());
        EXPECT_EQ(d->GetSketchPlaneId(), s.PlaneId());
        EXPECT_TRUE(d->IsEqualSpacing());
        EXPECT_EQ(d->GetOffset(), 500);
    }
    // With both ids invalid the dimension is still created, just without a sketch. The two null
    // results further down use the same arguments, which ties them to the missing document and the
    // armed fault.
    auto* inSpace = tesk::FamilyMultiDistanceDimension::Create(doc.get(), {}, 50, vexo::ElementId::InvalidID, vexo::ElementId::InvalidID, {}, false);
    EXPECT_EQ(inSpace->GetSketchId(), vexo::ElementId::InvalidID);
    EXPECT_EQ(tesk::FamilyMultiDistanceDimension::Create(nullptr, {}, 50, vexo::ElementId::InvalidID, vexo::ElementId::InvalidID, {}, false), nullptr);
    // Arms the next dimension creation to fail. It has to come right before the call it is meant
    // for, since the first creation after it uses the fault up.
    vexo::FaultInjection::Get().FailNth("dimension-creation", 1);
    EXPECT_EQ(tesk::FamilyMultiDistanceDimension::Create(doc.get(), {}, 50, vexo::ElementId::InvalidID, vexo::ElementId::InvalidID, {}, false), nullptr);
    vexo::FaultInjection::Get().FailNth("constraint-creation", 1);
    EXPECT_EQ(tesk::FamilyDistanceConstraint::Create(doc.get(), s.Id(), s.PlaneId(), vexo::ElementId::InvalidID, {}), nullptr);
}

// One arrangement of three planes by their x positions, with the sign expected for the middle one
// as seen from the first.
struct SignRow {
    const char* name;
    double first, middle, last;
    int sign;
};

TEST_F(Constraints, TheRatioSignTellsOnWhichSideOfTheFirstTheMiddleLies)
{
    // The sign compares two directions from the first plane: to the middle and to the last. For 0,
    // -200, 500 they are -200 and +500, which point opposite ways and give -1. For 500, 0, -500
    // they are -500 and -1000, which agree and give +1.
    const SignRow rows[] = {
        {"middle between", -500, 0, 500, 1},
        {"middle between, last below first", 500, 0, -500, 1},
        {"middle beyond the first", 0, -200, 500, -1},
    };
    for (const SignRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The references stay in named variables because CalcRatioSign is handed bare pointers,
        // which must remain valid for the whole call.
        auto f = Ref(PlaneX(row.first, L"f")->GetElementId()), m = Ref(PlaneX(row.middle, L"m")->GetElementId()),
             l = Ref(PlaneX(row.last, L"l")->GetElementId());
        Vector3d direction;
        EXPECT_EQ(tesk::ConstraintUtility::CalcRatioSign(doc.get(), Plan(), f.get(), m.get(), l.get(), direction), row.sign);
        // The direction is a unit vector from the first plane to the last and ignores the middle
        // one: the third row gives +X even though its middle lies on the negative side.
        EXPECT_TRUE(direction.IsAlmostEqualTo(Vector3d(row.last > row.first ? 1 : -1, 0, 0), 1e-12));
    }
    // A wall profile: sides at y = 100 and y = -100 about the sketch plane's Y axis (node 1).
    const vexo::Coordinate3d yz(Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ);
    tesk::IFamilySketchPlane* plane = tesk::IFamilySketchPlane::Create(doc.get(), yz);
    tesk::FamilySketch2D* sketch = tesk::FamilySketch2D::Create(doc.get(), plane->GetElementId());
    auto* side1 = tesk::IFamily2DSketchLine::Create(doc.get(), sketch->GetElementId(), plane->GetElementId(), {0, 100, 0}, {0, 100, 3000});
    auto* side3 = tesk::IFamily2DSketchLine::Create(doc.get(), sketch->GetElementId(), plane->GetElementId(), {0, -100, 3000}, {0, -100, 0});
    // Starts with a value no unit vector can have, so the check below fails if the call leaves it
    // unwritten.
    Vector3d direction(7, 7, 7);
    // From y = 100 to y = -100 the direction is -Y, and the axis at y = 0 lies between the sides,
    // hence +1. The references made inside the call live until the whole expression ends, so their
    // pointers hold throughout.
    EXPECT_EQ(tesk::ConstraintUtility::CalcRatioSign(doc.get(), yz, Ref(side1->GetElementId()).get(), Ref(plane->GetElementId(), 1).get(),
                                                     Ref(side3->GetElementId()).get(), direction),
              1);
    EXPECT_TRUE(direction.IsAlmostEqualTo(Vector3d::NegaUnitY, 1e-12));
    // What cannot be measured gives +1 and leaves the direction.
    Vector3d untouched(7, 7, 7);
    // Since +1 is also the answer for a middle lying on the last one's side, the sign alone does
    // not tell a caller that measuring failed; only the unchanged direction does.
    EXPECT_EQ(tesk::ConstraintUtility::CalcRatioSign(doc.get(), yz, Ref(vexo::ElementId(9999)).get(), Ref(side1->GetElementId()).get(),
                                                     Ref(side3->GetElementId()).get(), untouched),
              1);
    EXPECT_EQ(untouched, Vector3d(7, 7, 7));
}

TEST_F(Constraints, TheUtilityMakesOnlyGeometryKindsAndRegistersWhatItMakes)
{
    const Sketch s = SketchOn(L"BMVI_BaseLevel");
    tesk::IFamily2DSketchLine* a = Line(s, {0, 0, 0}, {100, 0, 0});
    // This line climbs 20 over a length of 100 while the other is level, so the parallel
    // constraint is accepted on lines that do not yet satisfy it. Creation does not solve or
    // require a match.
    tesk::IFamily2DSketchLine* b = Line(s, {0, 10, 0}, {100, 30, 0});
    tesk::IFamilyGeometryConstraint* c = tesk::ConstraintUtility::AddConstraint(
        doc.get(), tesk::FCT_Parallel, a->GetElementId(), vor::DRT_Whole, b->GetElementId(), vor::DRT_Whole, s.plane, s.sketch, -1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetSketchId(), s.Id());
    EXPECT_EQ(c->GetSketchPlaneId(), s.PlaneId());
    EXPECT_EQ(c->GetCoordinate(), s.plane->GetCoordinate());
    // The new constraint must be listed in two places, on the sketch and on each line it ties.
    // Exact vectors are compared, so a second registration of the same id would fail as well.
    EXPECT_EQ(s.sketch->GetConstraintIds(), (std::vector<vexo::ElementId>{c->GetElementId()}));
    for (auto* line : {a, b})
        EXPECT_EQ(line->GetElement()->GetElementConstraintBehavior()->GetConstraintIds(), (std::vector<vexo::ElementId>{c->GetElementId()}));
    EXPECT_EQ(c->GetReferences()[1]->GetGraphicsNodeId(), vexo::GraphicsNodeId(1));

    // Distance and align are kinds this function does not make, and 7 stands in the list as a bare
    // number cast to the enum. Each must come back as null even though the other arguments are the
    // ones that just succeeded.
    for (tesk::FamilyConstraintType refused : {tesk::FCT_Distance, tesk::FCT_Align, tesk::FamilyConstraintType(7)})
        EXPECT_EQ(tesk::ConstraintUtility::AddConstraint(doc.get(), refused, a->GetElementId(), vor::DRT_Whole, b->GetElementId(),
                                                         vor::DRT_Whole, s.plane, s.sketch, -1),
                  nullptr);
    EXPECT_EQ(tesk::ConstraintUtility::AddConstraintAsCoincidentPoints(nullptr, a->GetElementId(), vor::DRT_EndPoint, b->GetElementId(),
                                                                       vor::DRT_StartPoint, s.plane, s.sketch),
              nullptr);

    // The references given stay the caller's: turning one afterwards changes nothing made from it.
    auto first = Ref(Plane(L"左右中心")->GetElementId());
    auto second = Ref(a->GetElementId());
    tesk::IFamilyGeometryConstraint* onPlane = tesk::ConstraintUtility::AddGeometryConstraint(
        doc.get(), tesk::FCT_LiesOn, first.get(), second.get(), s.PlaneId(), s.Id(), s.plane->GetCoordinate());
    ASSERT_NE(onPlane, nullptr);
    // Alters the caller's reference after the constraint exists. If the constraint had kept this
    // object instead of its own, its second reference would now read as a start point rather than
    // the whole line.
    second->SetGraphicsNodeReferenceType(vexo::GNRT_StartPoint);
    EXPECT_EQ(onPlane->GetReferences()[1]->GetGraphicsNodeReferenceType(), vexo::GNRT_Whole);
    EXPECT_EQ(tesk::ConstraintUtility::AddGeometryConstraint(doc.get(), tesk::FCT_LiesOn, nullptr, second.get(), s.PlaneId(), s.Id(), {}),
              nullptr);
}

TEST_F(Constraints, ASignedDistanceCarriesItsLineToEitherSideOfTheOther)
{
    // Two location lines of a section sketch that start on top of each other, as a stem's centre
    // line on its flange's.
    const Sketch s = SketchOn(L"BMVI_BaseLevel");
    // Both lines are created with the same end points, so their geometry gives no hint which side
    // r3 belongs on; that has to come from the sign of the parameter.
    auto* r1 = tesk::IFamily2DSketchLine::CreateAsReference(doc.get(), s.Id(), s.PlaneId(), {0, 0, 0}, {0, -1000, 0});
    auto* r3 = tesk::IFamily2DSketchLine::CreateAsReference(doc.get(), s.Id(), s.PlaneId(), {0, 0, 0}, {0, -1000, 0});
    tesk::ConstraintUtility::AddConstraint(doc.get(), tesk::FCT_LiesOn, s.PlaneId(), vor::DRT_Whole, r1->GetElementId(), vor::DRT_Whole,
                                           s.plane, s.sketch, -1); // on the plane's Y axis
    // The distance fixes how far r3 is from r1, this one keeps it from leaning, and the constraint
    // before it holds r1 in place, so that r3 is the line that moves.
    tesk::ConstraintUtility::AddConstraint(doc.get(), tesk::FCT_Parallel, r1->GetElementId(), vor::DRT_Whole, r3->GetElementId(),
                                           vor::DRT_Whole, s.plane, s.sketch, -1);
    // Zero agrees with the lines as drawn, so nothing has to move until the loop sets a value.
    tesk::IFamilyParameterDefinition* offset = Parameter(L"Offset", tesk::FPT_Length, 0);
    tesk::FamilyDistanceConstraint* c = Distance(s.plane->GetCoordinate(), r1->GetElementId(), r3->GetElementId(), offset, 1, 1, s.Id(), s.PlaneId());
    // Has to be on before the loop, because the value -100 only makes sense as a position on the
    // other side of r1.
    c->EnableSignedDistance();
    EXPECT_TRUE(c->IsSignedDistance());
    // r1 runs along -Y: its in-plane perpendicular (normal x direction) is +X.
    for (double value : {100.0, -100.0, 250.0}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(fm->SetDoubleValue(offset, value));
        ASSERT_EQ(Solve(), tesk::OXA_SOLVE_SUCCESS);
        // Both ends are compared, since a line that turned could still have one end at the right
        // x.
        EXPECT_NEAR(r3->GetStartPoint().X(), value, kTol);
        EXPECT_NEAR(r3->GetEndPoint().X(), value, kTol);
        EXPECT_NEAR(r1->GetStartPoint().X(), 0, kTol);
    }
}

TEST_F(Constraints, AConstraintOnGeometryItCannotHoldFailsTheSolveAndChangesNothing)
{
    vexo::IReferencePlane* a = PlaneX(100, L"A");
    // This constraint can be met on its own, by moving the plane from x = 100 to 300. It is here
    // so that the unchanged text below means something: the solve had work it could do and still
    // wrote none of it.
    tesk::FamilyDistanceConstraint* good = Distance(Front(), Plane(L"左右中心")->GetElementId(), a->GetElementId(),
                                                    Parameter(L"D", tesk::FPT_Length, 300));
    // A distance to a model view, which is no geometry.
    auto* bad = tesk::FamilyDistanceConstraint::Create(doc.get(), vexo::ElementId::InvalidID, vexo::ElementId::InvalidID,
                                                       vexo::ElementId::InvalidID, Front());
    bad->AddReference(Ref(a->GetElementId()));
    bad->AddReference(Ref(View(L"BMVI_Front")->GetElementId()));
    bad->FinishCreation();
    EXPECT_FALSE(bad->GetMeasure().measured);
    // Taken after both constraints exist, so it differs from the later text only if the solve
    // itself changes something.
    const std::wstring before = DocumentText(doc.get());
    std::set<vexo::ElementId> failed;
    EXPECT_EQ(Solve(&failed), tesk::OXA_SOLVE_INVALID_CONSTRAINT);
    // The set holds the bad constraint alone. The good one is not blamed, although it was not
    // carried out either.
    EXPECT_EQ(failed, (std::set<vexo::ElementId>{bad->GetElementId()}));
    EXPECT_EQ(DocumentText(doc.get()), before);
    EXPECT_NE(good, nullptr);

    EXPECT_EQ(tesk::FamilySolverHelper::SolveDocument(nullptr, nullptr), tesk::OXA_SOLVE_INVALID_ARGUMENT);
    EXPECT_EQ(tesk::FamilySolverHelper::SolveSketch(nullptr, nullptr, nullptr), tesk::OXA_SOLVE_INVALID_ARGUMENT);
    auto other = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_DOOR, L"other");
    tesk::IFamilySketchPlane* otherPlane = tesk::IFamilySketchPlane::Create(other.get(), {});
    tesk::FamilySketch2D* foreign = tesk::FamilySketch2D::Create(other.get(), otherPlane->GetElementId());
    // The sketch belongs to another document than the one passed in, which counts as a bad
    // argument and not as a failed constraint.
    EXPECT_EQ(tesk::FamilySolverHelper::SolveSketchOrDocument(doc.get(), foreign, nullptr, nullptr), tesk::OXA_SOLVE_INVALID_ARGUMENT);
    // A diameter only of arcs.
    const Sketch s = SketchOn(L"BMVI_BaseLevel");
    // A line is given where an arc is needed, and creation answers null instead of leaving a
    // constraint that could not be measured.
    EXPECT_EQ(tesk::FamilyDiameterConstraint::Create(doc.get(), {}, 600, Line(s, {0, 0, 0}, {1, 0, 0})->GetElementId(), s.Id(), s.PlaneId(), {}),
              nullptr);
}

TEST_F(Constraints, ADiameterDrivesItsArcAndASketchSolveMovesOnlyThatSketch)
{
    const Sketch s = SketchOn(L"BMVI_BaseLevel");
    const vexo::Coordinate3d& c = s.plane->GetCoordinate();
    // A half circle about the origin, from -90 to +90 degrees, with radius 300. The diameter
    // constraint made from it therefore measures 600.
    auto* arc = tesk::IFamily2DSketchArc::Create(doc.get(), s.Id(), s.PlaneId(), {0, 0, 0}, c.X(), c.Y(), 300, -1.5707963267948966,
                                                 1.5707963267948966, true);
    auto* diameter = tesk::FamilyDiameterConstraint::Create(doc.get(), {}, 600, arc->GetElementId(), s.Id(), s.PlaneId(), c);
    ASSERT_NE(diameter, nullptr);
    EXPECT_NEAR(diameter->GetMeasure().value, 600, 1e-12);
    tesk::IFamilyParameterDefinition* d = Parameter(L"D", tesk::FPT_Length, 800);
    // The parameter takes over from the 600 given at creation. Its value 800 is a diameter, so the
    // solve must bring the radius to 400.
    diameter->SetDrivingParameterId(d->GetElementId());
    // A plane with a distance of its own, outside the sketch: a sketch solve leaves it.
    vexo::IReferencePlane* p = PlaneX(100, L"P");
    Distance(Front(), Plane(L"左右中心")->GetElementId(), p->GetElementId(), Parameter(L"E", tesk::FPT_Length, 700));
    vor::VorSolver3dFactory factory;
    // Only the sketch is handed over. The arc follows its parameter, while the plane stays at x =
    // 100 although its own distance already asks for 700.
    ASSERT_EQ(tesk::FamilySolverHelper::SolveSketch(factory.GetSolver3d(), s.sketch, nullptr), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(arc->GetRadius(), 400, kTol);
    EXPECT_NEAR(X(p), 100, 1e-12);
    // With no sketch given, the same entry point solves the whole document, and now the plane goes
    // to 700.
    ASSERT_EQ(tesk::FamilySolverHelper::SolveSketchOrDocument(doc.get(), nullptr, nullptr, nullptr), tesk::OXA_SOLVE_SUCCESS);
    EXPECT_NEAR(X(p), 700, kTol);
}

TEST_F(Constraints, ConstraintsDimensionsAndTheirReferencesLoadBackAndSolveAlike)
{
    // 1000 is the present gap between the planes at -300 and 700, so the distance starts out
    // satisfied. The equal spacing does not: the centre plane is 300 from one and 700 from the
    // other.
    tesk::IFamilyParameterDefinition* w = Parameter(L"W", tesk::FPT_Length, 1000);
    vexo::IReferencePlane* l = PlaneX(-300, L"左");
    vexo::IReferencePlane* r = PlaneX(700, L"右");
    Distance(Front(), l->GetElementId(), r->GetElementId(), w);
    EqualSpacing(Front(), l->GetElementId(), Plane(L"左右中心")->GetElementId(), r->GetElementId());
    const Sketch s = SketchOn(L"BMVI_Front");
    const Vector3d corners[4] = {{-750, 0, 0}, {750, 0, 0}, {750, 0, 1000}, {-750, 0, 1000}};
    std::vector<tesk::IFamily2DSketchLine*> lines = Rectangle(s, corners);
    // Ties the rectangle's left side (x = -750) and its right side (x = 750) to the two planes.
    // Neither side lies on its plane yet, so the solve has to move both.
    Collinear(s, l->GetElementId(), lines[3]->GetElementId());
    Collinear(s, r->GetElementId(), lines[1]->GetElementId());
    // References and dimension settings go in first and FinishCreation comes last, so the finished
    // constraint already holds everything that is saved below.
    auto* angle = tesk::FamilyAngleConstraint::Create(doc.get(), s.Id(), s.PlaneId(), s.plane->GetCoordinate());
    angle->AddReference(Ref(lines[0]->GetElementId()));
    angle->AddReference(Ref(lines[1]->GetElementId()));
    angle->SetDimensionPosition({1000, 0, 1000});
    angle->SetDimensionFlag(true);
    angle->SetDimensionMode(1);
    angle->SetDimensionRadius(100);
    angle->SetDimensionOffset(0);
    angle->FinishCreation();

    const std::string folder = vexo::testing::MakeTempFolder("constraints");
    const std::string path = folder + "/doc" + vexo::DocumentFile::FamilyDocumentSuffix();
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error)) << Narrow(error);
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << Narrow(error);
    // Compared once before solving, so that a later difference can be put down to the solve and
    // not to saving or loading.
    EXPECT_EQ(DocumentText(loaded.get()), DocumentText(doc.get()));

    // The same change solved in both gives the same document.
    for (vexo::IDocument* d : {static_cast<vexo::IDocument*>(doc.get()), static_cast<vexo::IDocument*>(loaded.get())}) {
        // Each document has its own family manager and its own W. The fixture's manager and
        // parameter pointer belong to the first document only, so the definition is looked up by
        // name here.
        tesk::IFamilyManager* m = tesk::IFamilyManager::Get(d);
        ASSERT_TRUE(m->SetDoubleValue(m->GetFamilyParameterDefinitionByName(L"W"), 1400));
        ASSERT_EQ(tesk::FamilySolverHelper::SolveDocument(d, nullptr), tesk::OXA_SOLVE_SUCCESS);
    }
    EXPECT_EQ(DocumentText(loaded.get()), DocumentText(doc.get()));
    // A width of 1400 spread evenly about the centre puts the right plane at 700, and the side
    // tied to it follows from x = 750.
    EXPECT_NEAR(lines[1]->GetStartPoint().X(), 700, kTol);
}

TEST_F(Constraints, ADistanceBetweenLinesParallelWhenFinishedKeepsThemParallelAlsoOnceLoaded)
{
    // A free side 3000 long, 200 from a short one held on the plane x = 0: measured from the free
    // side to the short one's middle, a new thickness alone would turn the free side.
    const Sketch s = SketchOn(L"BMVI_Front");
    tesk::IFamily2DSketchLine* side = Line(s, {-200, 0, 3000}, {-200, 0, 0});
    tesk::IFamily2DSketchLine* held = Line(s, {0, 0, 0}, {0, 0, 1000});
    Collinear(s, Plane(L"左右中心")->GetElementId(), held->GetElementId());
    tesk::FamilyDistanceConstraint* thickness = Distance(s.plane->GetCoordinate(), side->GetElementId(), held->GetElementId(),
                                                         Parameter(L"T", tesk::FPT_Length, 200), 1, 1, s.Id(), s.PlaneId());
    // Parallelism is noted when the distance is finished and travels with the constraint. The
    // loaded copy has to keep its free side straight from that saved fact.
    EXPECT_TRUE(thickness->GetMeasure().parallel);

    const std::string path = vexo::testing::MakeTempFolder("parallel") + "/doc" + vexo::DocumentFile::FamilyDocumentSuffix();
    std::wstring error;
    ASSERT_TRUE(vexo::DocumentFile::Save(*doc, path, &error)) << Narrow(error);
    auto loaded = vexo::DocumentFile::Load(path, &error);
    ASSERT_NE(loaded, nullptr) << Narrow(error);
    EXPECT_EQ(DocumentText(loaded.get()), DocumentText(doc.get()));
    for (vexo::IDocument* d : {static_cast<vexo::IDocument*>(doc.get()), static_cast<vexo::IDocument*>(loaded.get())}) {
        tesk::IFamilyManager* m = tesk::IFamilyManager::Get(d);
        // Raises the thickness from 200 to 300, which must slide the free side from x = -200 to x
        // = -300 as a whole.
        ASSERT_TRUE(m->SetDoubleValue(m->GetFamilyParameterDefinitionByName(L"T"), 300));
        ASSERT_EQ(tesk::FamilySolverHelper::SolveDocument(d, nullptr), tesk::OXA_SOLVE_SUCCESS);
    }
    EXPECT_EQ(DocumentText(loaded.get()), DocumentText(doc.get()));
    // Start and end are 3000 apart, so checking both is what reveals a side that met the distance
    // by turning.
    EXPECT_NEAR(side->GetStartPoint().X(), -300, kTol);
    EXPECT_NEAR(side->GetEndPoint().X(), -300, kTol);

    // Lines that are not parallel when measured are held at the distance only.
    tesk::IFamily2DSketchLine* leaning = Line(s, {500, 0, 0}, {600, 0, 1000});
    EXPECT_FALSE(Distance(s.plane->GetCoordinate(), held->GetElementId(), leaning->GetElementId(), nullptr, 1, 1, s.Id(), s.PlaneId())
                     ->GetMeasure()
                     .parallel);
}

TEST_F(Constraints, WhatLiesInAMovedPlaneIsMarkedWithIt)
{
    // A reference line on a plane the solve moves, and a sketch whose plane's element is moved.
    vexo::IReferencePlane* shelf = PlaneZ(1000, L"shelf");
    tesk::IFamilyReferenceLine* onShelf =
        tesk::IFamilyReferenceLine::CreateAsStraightLine(doc.get(), shelf->GetElementId(), {0, 0, 1000}, {500, 0, 1000});
    Distance(Front(), Plane(L"上下中心")->GetElementId(), shelf->GetElementId(), Parameter(L"H", tesk::FPT_Length, 1500));
    // Clears away what the setup above recorded, leaving only the entries made by the solve.
    vexo::HostJournal::Get().Clear();
    std::vector<vexo::ElementId> moved;
    ASSERT_EQ(tesk::FamilySolverHelper::SolveSketchOrDocument(doc.get(), nullptr, nullptr, &moved), tesk::OXA_SOLVE_SUCCESS);
    // Only the height changes, from 1000 to 1500. The line has no constraint of its own and moves
    // because the plane it lies on does.
    EXPECT_TRUE(onShelf->GetGeometryCurve()->GetEndPoint().IsAlmostEqualTo({500, 0, 1500}, kTol));
    EXPECT_TRUE(Marked(dynamic_cast<tesk::FamilyReferenceLine*>(onShelf)->GetRegenDataId()));
    // The list is compared in order: first the plane the distance drives, then the line carried
    // along with it. Elements that stayed where they were do not appear.
    EXPECT_EQ(moved, (std::vector<vexo::ElementId>{shelf->GetElementId(), onShelf->GetElementId()}));

    const Sketch s = SketchOn(L"BMVI_BaseLevel");
    tesk::IFamily2DSketchLine* line = Line(s, {0, 0, 0}, {100, 0, 0});
    vexo::HostJournal::Get().Clear();
    // A quarter turn about Z takes the line's end from (100, 0, 0) to (0, 100, 0). No solve runs
    // here, so the sketch must be marked by the transformation of its plane's element alone.
    ASSERT_TRUE(s.plane->GetElement()->GetElementTransformationComponent()->Rotate({0, 0, 0}, Vector3d::UnitZ, 1.5707963267948966));
    EXPECT_TRUE(line->GetEndPoint().IsAlmostEqualTo({0, 100, 0}, 1e-9));
    EXPECT_TRUE(Marked(s.sketch->GetRegenDataId()));
}

} // namespace
