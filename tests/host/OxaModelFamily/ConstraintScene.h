// The dimension and constraint calls a template makes, on a family document with its default
// content, for the solver scenes.
#pragma once

#include "FamilyDocumentFixture.h"

#include "OxaFamilyService/FamilySolverHelper.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilyAngleConstraint.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "OxaModelFamily/FamilyMultiDistanceDimension.h"
#include "OxaModelFamily/IFamilyAlignConstraint.h"
#include "VexoModel/IElementConstraintBehavior.h"

namespace familydoc {

// Each helper builds a whole piece of a scene in doc and returns a raw pointer to it. A test sets
// up planes, parameters and constraints, calls Solve, and reads the planes' positions back with X
// and Z.
class ConstraintScene : public FamilyDocumentTest {
protected:
    // The defaults refer to node 1 of an element as a whole; pass another node or type to reach a
    // different part of it.
    static vexo::OwnerPtr<vexo::IGraphicsNodeReference> Ref(const vexo::ElementId& id, std::int64_t node = 1,
                                                             vexo::GraphicsNodeReferenceType type = vexo::GNRT_Whole)
    {
        return vexo::IGraphicsNodeReference::Create(id, node, type);
    }
    // Spanned by the world X and Z axes at the origin, so it suits distances between PlaneX or
    // PlaneZ planes.
    static vexo::Coordinate3d Front() { return vexo::Coordinate3d(vexo::Vector3d::Zero, vexo::Vector3d::UnitX, vexo::Vector3d::UnitZ); }
    static vexo::Coordinate3d Plan() { return vexo::Coordinate3d(); }

    // A vertical plane x = const, named.
    vexo::IReferencePlane* PlaneX(double x, const std::wstring& name)
    {
        // The two points give the plane's line along Y and UnitZ its second direction, so every
        // point of the plane has the given x.
        vexo::IReferencePlane* p = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {x, -500, 0}, {x, 500, 0}, vexo::Vector3d::UnitZ);
        EXPECT_NE(p, nullptr);
        p->GetBasicInformation()->SetName(name);
        return p;
    }
    vexo::IReferencePlane* PlaneZ(double z, const std::wstring& name)
    {
        // The line runs along X and the second direction is Y, which makes the plane horizontal at
        // height z.
        vexo::IReferencePlane* p = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {-2500, 0, z}, {2500, 0, z}, vexo::Vector3d::UnitY);
        EXPECT_NE(p, nullptr);
        p->GetBasicInformation()->SetName(name);
        return p;
    }
    tesk::IFamilyParameterDefinition* Parameter(const std::wstring& name, tesk::FamilyParameterType type, double value,
                                                const std::wstring& formula = L"")
    {
        // Created without its formula, which is set last. The definition therefore enters the
        // family as a plain parameter and takes its value before a formula governs it.
        auto* d = tesk::IFamilyParameterDefinition::Create(doc.get(), name, type, true, L"");
        EXPECT_TRUE(fm->AddFamilyParameterDefinition(d));
        EXPECT_TRUE(fm->SetDoubleValue(d, value));
        if (!formula.empty()) {
            EXPECT_TRUE(fm->SetParameterFormula(d, formula));
        }
        return d;
    }

    // A distance and its dimension between two references, finished, and driven when a parameter
    // is given (the steps of a template's distance constraint).
    tesk::FamilyDistanceConstraint* Distance(const vexo::Coordinate3d& coordinate, const vexo::ElementId& a, const vexo::ElementId& b,
                                            tesk::IFamilyParameterDefinition* driver = nullptr, std::int64_t nodeA = 1,
                                            std::int64_t nodeB = 1, const vexo::ElementId& sketch = vexo::ElementId::InvalidID,
                                            const vexo::ElementId& plane = vexo::ElementId::InvalidID)
    {
        // The dimension is made before the constraint, because the constraint's Create takes the
        // dimension's id.
        auto* dimension = tesk::FamilyMultiDistanceDimension::Create(doc.get(), {0, 0, -400}, 500, plane, sketch, coordinate, false);
        EXPECT_NE(dimension, nullptr);
        dimension->AddReference(Ref(a, nodeA));
        dimension->AddReference(Ref(b, nodeB));
        auto* c = tesk::FamilyDistanceConstraint::Create(doc.get(), sketch, plane, dimension->GetElementId(), coordinate);
        EXPECT_NE(c, nullptr);
        // The same two references in the same order as the dimension, so that both describe one
        // distance.
        c->AddReference(Ref(a, nodeA));
        c->AddReference(Ref(b, nodeB));
        // Closes the link the other way: the constraint already knows its dimension, and now the
        // dimension knows its constraint.
        dimension->SetConstraintId(c->GetElementId());
        // Called once both references are in place, and before a driving parameter is attached.
        c->FinishCreation();
        // Without a driver the constraint is left with no driving parameter.
        if (driver) c->SetDrivingParameterId(driver->GetElementId());
        return c;
    }
    // The middle reference held halfway between the two others.
    tesk::FamilyDistanceRatioConstraint* EqualSpacing(const vexo::Coordinate3d& coordinate, const vexo::ElementId& a,
                                                      const vexo::ElementId& m, const vexo::ElementId& b, std::int64_t nodeM = 1,
                                                      const vexo::ElementId& sketch = vexo::ElementId::InvalidID,
                                                      const vexo::ElementId& plane = vexo::ElementId::InvalidID)
    {
        auto* dimension = tesk::FamilyMultiDistanceDimension::Create(doc.get(), {0, 0, 2400}, 500, sketch, plane, coordinate, true);
        auto* c = tesk::FamilyDistanceRatioConstraint::Create(doc.get(), sketch, plane, dimension->GetElementId(), coordinate);
        EXPECT_NE(c, nullptr);
        // The order matters: the reference to be held goes between the two ends. Only its node can
        // be chosen; the ends use node 1.
        for (auto [id, node] : {std::pair{a, std::int64_t(1)}, std::pair{m, nodeM}, std::pair{b, std::int64_t(1)}}) {
            dimension->AddReference(Ref(id, node));
            c->AddReference(Ref(id, node));
        }
        // The middle's share of the whole span: with the ends at 0 and 1000, a ratio of 0.5 puts
        // it at 500.
        c->SetRatio(0.5);
        dimension->SetConstraintId(c->GetElementId());
        return c;
    }
    // A sketch line on a plane (a collinear align constraint in the sketch).
    tesk::IFamilyAlignConstraint* Collinear(const Sketch& s, const vexo::ElementId& plane, const vexo::ElementId& line)
    {
        auto* c = tesk::IFamilyAlignConstraint::Create(doc.get(), s.Id());
        EXPECT_NE(c, nullptr);
        // The constraint works in the sketch's own plane and coordinate system, so both are taken
        // from the sketch and not from the caller.
        c->SetSketchPlaneId(s.PlaneId());
        c->SetCoordinate(s.plane->GetCoordinate());
        c->AddReference(Ref(plane));
        c->AddReference(Ref(line));
        // Creating the constraint with the sketch's id does not replace this step; the sketch
        // keeps its own list of constraint ids.
        s.sketch->AddConstraintId(c->GetElementId());
        return c;
    }
    // Four lines from corner i to corner i + 1, each end held to the next line's start.
    std::vector<tesk::IFamily2DSketchLine*> Rectangle(const Sketch& s, const vexo::Vector3d (&corners)[4])
    {
        // The corners must be given in order around the outline, since neighbours in the array
        // become the ends of one line.
        std::vector<tesk::IFamily2DSketchLine*> lines;
        for (int i = 0; i < 4; ++i) lines.push_back(Line(s, corners[i], corners[(i + 1) % 4]));
        for (int i = 0; i < 4; ++i)
            tesk::ConstraintUtility::AddConstraintAsCoincidentPoints(doc.get(), lines[i]->GetElementId(), vor::DRT_EndPoint,
                                                                     lines[(i + 1) % 4]->GetElementId(), vor::DRT_StartPoint,
                                                                     s.plane, s.sketch);
        return lines;
    }

    // Solves the whole document, not a single sketch. Pass a set to have it handed to the solver
    // for the ids of failed elements, or leave it null when only the result counts.
    tesk::EnOXASolveResult Solve(std::set<vexo::ElementId>* failed = nullptr)
    {
        return tesk::FamilySolverHelper::SolveDocument(doc.get(), failed);
    }
    // Tells the position only of a plane that stands across X, as those from PlaneX do; for one
    // from PlaneZ, use Z.
    static double X(const vexo::IReferencePlane* p) { return p->GetOrigin().X(); }
    static double Z(const vexo::IReferencePlane* p) { return p->GetOrigin().Z(); }
};

} // namespace familydoc
