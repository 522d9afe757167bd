#include "Vorsolver/VorSolver3dFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

namespace {

using vor::ConstraintKind;
using vor::ConstraintSpec;
using vor::Scalar;
using vor::VorSystem;
using vexo::Coordinate3d;
using vexo::Vector3d;

constexpr double kPi = 3.14159265358979323846;

Scalar P(VorSystem& s, double v, double scale = 1.0) { return Scalar::Parameter(s.AddParameter(v, scale)); }
Scalar C(double v) { return Scalar::Constant(v); }

// A free segment in `frame` from (u0, v0) to (u1, v1); answers the segment entity.
int Segment(VorSystem& s, const Coordinate3d& frame, double u0, double v0, double u1, double v1, Scalar offset = C(0))
{
    const Scalar a = P(s, u0), b = P(s, v0), c = P(s, u1), d = P(s, v1);
    return s.AddSegment(s.AddPoint(frame, a, b, offset), s.AddPoint(frame, c, d, offset));
}

ConstraintSpec Spec(ConstraintKind kind, vor::Ref a, vor::Ref b = {}, double value = 0.0)
{
    ConstraintSpec c;
    c.kind = kind;
    c.a = a;
    c.b = b;
    c.value = value;
    return c;
}

// Scenes with one constraint each, at generic (non-special) parameter values.
struct DerivativeRow {
    const char* name;
    std::function<void(VorSystem&)> build;
};

const Coordinate3d kTilted({10, -20, 5}, {0.8, 0.6, 0}, {-0.6, 0.8, 0});

std::vector<DerivativeRow> DerivativeRows()
{
    const Coordinate3d f = kTilted;
    auto plane = [](VorSystem& s, Vector3d n, double d) { return s.AddPlane({3, 4, 5}, n, P(s, d)); };
    auto arc = [=](VorSystem& s) { return s.AddArc(f, P(s, 7), P(s, -3), P(s, 40, 40), P(s, 0.3, 40), P(s, 2.1, 40), P(s, 1.5)); };
    return {
        {"distance plane to plane", [=](VorSystem& s) { s.AddConstraint(Spec(ConstraintKind::Distance, {plane(s, {1, 2, 2}, 3)}, {plane(s, {1, 2, 2}, -7)}, 50)); }},
        {"distance plane to segment", [=](VorSystem& s) { s.AddConstraint(Spec(ConstraintKind::Distance, {plane(s, {0, 1, 0}, 3)}, {Segment(s, f, 1, 2, 30, 9)}, 50)); }},
        {"distance segment to its neighbour", [=](VorSystem& s) {
             auto c = Spec(ConstraintKind::Distance, {Segment(s, f, 1, 2, 30, 9)}, {Segment(s, f, 4, 40, 35, 52)}, 50);
             c.side = -1;
             s.AddConstraint(c);
         }},
        {"distance between segments held parallel", [=](VorSystem& s) {
             auto c = Spec(ConstraintKind::Distance, {Segment(s, f, 1, 2, 30, 9)}, {Segment(s, f, 4, 40, 35, 52)}, 50);
             c.holdParallel = true;
             s.AddConstraint(c);
         }},
        {"distance between points", [=](VorSystem& s) {
             const int a = Segment(s, f, 1, 2, 30, 9), b = Segment(s, f, 4, 40, 35, 52);
             s.AddConstraint(Spec(ConstraintKind::Distance, {a, vor::DRT_StartPoint}, {b, vor::DRT_EndPoint}, 50));
         }},
        {"distance ratio of planes", [=](VorSystem& s) {
             auto c = Spec(ConstraintKind::DistanceRatio, {plane(s, {1, 0, 0}, -40)}, {plane(s, {1, 0, 0}, 3)}, 0.5);
             c.c = {plane(s, {1, 0, 0}, 45)};
             s.AddConstraint(c);
         }},
        {"distance ratio of segments", [=](VorSystem& s) {
             auto c = Spec(ConstraintKind::DistanceRatio, {Segment(s, f, 0, 0, 10, 50)}, {Segment(s, f, 20, 1, 22, 40)}, -0.5);
             c.c = {Segment(s, f, 50, 3, 44, 60)};
             s.AddConstraint(c);
         }},
        {"angle between segments", [=](VorSystem& s) {
             auto c = Spec(ConstraintKind::Angle, {Segment(s, f, 0, 0, 10, 1)}, {Segment(s, f, 0, 0, 3, 8)}, 1.0);
             c.normal = f.Z();
             c.rayB = -1;
             s.AddConstraint(c);
         }},
        {"angle between a plane and a segment", [=](VorSystem& s) {
             auto c = Spec(ConstraintKind::Angle, {plane(s, {0.6, 0.8, 0}, 2)}, {Segment(s, f, 0, 0, 3, 8)}, 0.7);
             c.normal = f.Z();
             s.AddConstraint(c);
         }},
        {"diameter of an arc", [=](VorSystem& s) { s.AddConstraint(Spec(ConstraintKind::Diameter, {arc(s)}, {}, 60)); }},
        {"parallel segments", [=](VorSystem& s) {
             auto c = Spec(ConstraintKind::Parallel, {Segment(s, f, 0, 0, 10, 1)}, {Segment(s, f, 5, 5, 3, 8)});
             c.normal = f.Z();
             s.AddConstraint(c);
         }},
        {"segment parallel to a plane", [=](VorSystem& s) { s.AddConstraint(Spec(ConstraintKind::Parallel, {plane(s, {0, 0.6, 0.8}, 1)}, {Segment(s, f, 0, 0, 10, 1)})); }},
        {"perpendicular segments", [=](VorSystem& s) {
             auto c = Spec(ConstraintKind::Perpendicular, {Segment(s, f, 0, 0, 10, 1)}, {Segment(s, f, 5, 5, 3, 8)});
             c.normal = f.Z();
             s.AddConstraint(c);
         }},
        {"segment perpendicular to a plane", [=](VorSystem& s) {
             auto c = Spec(ConstraintKind::Perpendicular, {plane(s, {0.6, 0.8, 0}, 1)}, {Segment(s, f, 0, 0, 10, 1)});
             c.normal = f.Z();
             s.AddConstraint(c);
         }},
        {"coincident segment end and arc start", [=](VorSystem& s) {
             const int a = arc(s);
             s.AddConstraint(Spec(ConstraintKind::Coincident, {Segment(s, f, 0, 0, 10, 1), vor::DRT_EndPoint}, {a, vor::DRT_StartPoint}));
         }},
        {"segment on a plane", [=](VorSystem& s) { s.AddConstraint(Spec(ConstraintKind::LiesOn, {plane(s, {1, 1, 1}, 2)}, {Segment(s, f, 0, 0, 10, 1)})); }},
        {"point on a segment's line", [=](VorSystem& s) {
             const int line = Segment(s, f, 0, 0, 10, 1);
             s.AddConstraint(Spec(ConstraintKind::LiesOn, {line}, {Segment(s, f, 5, 5, 3, 8), vor::DRT_StartPoint}));
         }},
        {"point on an arc", [=](VorSystem& s) {
             const int a = arc(s);
             s.AddConstraint(Spec(ConstraintKind::LiesOn, {a}, {Segment(s, f, 5, 5, 3, 8), vor::DRT_EndPoint}));
         }},
        {"arc centre on a plane", [=](VorSystem& s) {
             const int a = arc(s);
             s.AddConstraint(Spec(ConstraintKind::LiesOn, {plane(s, {1, 0, 0}, 4)}, {a, vor::DRT_Center}));
         }},
        {"point on an ellipse", [=](VorSystem& s) {
             const int e = s.AddEllipse(f, P(s, 1), P(s, 2), {0.6, 0.8}, 30, 12, 0, 2, P(s, 0.5));
             s.AddConstraint(Spec(ConstraintKind::LiesOn, {e}, {Segment(s, f, 5, 5, 3, 8), vor::DRT_EndPoint}));
         }},
        {"point on the plane through a segment", [=](VorSystem& s) {
             const int through = s.AddPlaneThroughSegment(Segment(s, f, 0, 0, 10, 1), f.Z());
             s.AddConstraint(Spec(ConstraintKind::LiesOn, {through}, {Segment(s, f, 5, 5, 3, 8), vor::DRT_EndPoint}));
         }},
        {"collinear segments (align)", [=](VorSystem& s) { s.AddConstraint(Spec(ConstraintKind::Align, {Segment(s, f, 5, 5, 3, 8)}, {Segment(s, f, 0, 0, 10, 1)})); }},
        {"point aligned with a plane (the plane given second)", [=](VorSystem& s) {
             const int seg = Segment(s, f, 5, 5, 3, 8);
             s.AddConstraint(Spec(ConstraintKind::Align, {seg, vor::DRT_StartPoint}, {plane(s, {0, 0, 1}, 2)}));
         }},
    };
}

TEST(VorSystemDerivatives, EveryResidualsDerivativeMatchesCentralDifferences)
{
    for (const DerivativeRow& row : DerivativeRows()) {
        SCOPED_TRACE(row.name);
        VorSystem s;
        row.build(s);
        ASSERT_EQ(s.GetConstraintCount(), 1);
        ASSERT_TRUE(s.IsWellFormed(0));
        std::vector<double> r;
        std::vector<std::vector<double>> jacobian;
        ASSERT_TRUE(s.EvaluateConstraint(0, s.GetParameters(), r, jacobian));
        ASSERT_FALSE(r.empty());
        bool anyDerivative = false;
        for (int p = 0; p < s.GetParameterCount(); ++p) {
            std::vector<double> plus = s.GetParameters(), minus = plus;
            const double h = 1e-6 * (1.0 + std::fabs(plus[p]));
            plus[p] += h;
            minus[p] -= h;
            std::vector<double> rp, rm;
            std::vector<std::vector<double>> unused;
            ASSERT_TRUE(s.EvaluateConstraint(0, plus, rp, unused));
            ASSERT_TRUE(s.EvaluateConstraint(0, minus, rm, unused));
            for (std::size_t i = 0; i < r.size(); ++i) {
                const double fd = (rp[i] - rm[i]) / (2 * h);
                EXPECT_NEAR(jacobian[i][p], fd, 1e-5 * (1.0 + std::fabs(fd))) << "residual " << i << " parameter " << p;
                anyDerivative |= jacobian[i][p] != 0.0;
            }
        }
        EXPECT_TRUE(anyDerivative);
    }
}

class Solving : public ::testing::Test {
protected:
    vor::VorSolver3dFactory factory;
    vor::IVorSolver3d* solver = factory.GetSolver3d();
};

TEST_F(Solving, TheLeastChangeIsTakenAndParametersNothingTouchesStayPut)
{
    // One equation between two plane offsets: dB - dA = 100. A unit of A stands for 2 mm, of B for
    // 1 mm: the least change, (2 dA)^2 + dB^2, moves B four times as far as A: dA = -20, dB = 80.
    VorSystem s;
    const int a = s.AddPlane({0, 0, 0}, Vector3d::UnitX, P(s, 0, 2.0));
    const int b = s.AddPlane({0, 0, 0}, Vector3d::UnitX, P(s, 0, 1.0));
    const int untouched = s.AddParameter(7.25);
    s.AddConstraint(Spec(ConstraintKind::Distance, {a}, {b}, 100));
    const vor::VorSolveReport report = solver->Solve(s);
    ASSERT_EQ(report.status, vor::EnVorSolveStatus::Solved);
    EXPECT_NEAR(s.GetParameter(0), -20, 1e-9);
    EXPECT_NEAR(s.GetParameter(1), 80, 1e-9);
    EXPECT_EQ(s.GetParameter(untouched), 7.25);
    EXPECT_LE(report.maxResidual, solver->GetTolerance());
}

TEST_F(Solving, APointHeldAtADistanceMovesOnlyAlongItsRay)
{
    VorSystem s;
    const Coordinate3d f;
    const int fixed = s.AddPoint(f, C(0), C(0));
    const Scalar u = P(s, 30), v = P(s, 40);
    const int moving = s.AddPoint(f, u, v);
    s.AddConstraint(Spec(ConstraintKind::Distance, {fixed}, {moving}, 100));
    ASSERT_EQ(solver->Solve(s).status, vor::EnVorSolveStatus::Solved);
    EXPECT_NEAR(s.GetParameter(0), 60, 1e-7);
    EXPECT_NEAR(s.GetParameter(1), 80, 1e-7);
}

TEST_F(Solving, RedundantConstraintsThatAgreeAreMet)
{
    // A rectangle: four joined sides, both pairs parallel and every corner square; one of the
    // right angles and both parallels follow from the others.
    VorSystem s;
    const Coordinate3d f;
    const int bottom = Segment(s, f, 0, 0, 40, 1), right = Segment(s, f, 41, 0, 39, 30), top = Segment(s, f, 40, 31, 1, 29),
              left = Segment(s, f, 0, 30, 1, -1);
    const int sides[] = {bottom, right, top, left};
    for (int i = 0; i < 4; ++i)
        s.AddConstraint(Spec(ConstraintKind::Coincident, {sides[i], vor::DRT_EndPoint}, {sides[(i + 1) % 4], vor::DRT_StartPoint}));
    s.AddConstraint(Spec(ConstraintKind::Parallel, {bottom}, {top}));
    s.AddConstraint(Spec(ConstraintKind::Parallel, {left}, {right}));
    for (int i = 0; i < 4; ++i) s.AddConstraint(Spec(ConstraintKind::Perpendicular, {sides[i]}, {sides[(i + 1) % 4]}));
    // The top runs against the bottom and the right against the left: across the bottom as it
    // runs the top's way, the top lies on its right (side -1); likewise the right of the left.
    for (auto [a, b, d] : {std::tuple{bottom, top, 30.0}, std::tuple{left, right, 40.0}}) {
        ConstraintSpec c = Spec(ConstraintKind::Distance, {a}, {b}, d);
        c.side = -1;
        s.AddConstraint(c);
    }
    const vor::VorSolveReport report = solver->Solve(s);
    ASSERT_EQ(report.status, vor::EnVorSolveStatus::Solved);
    for (double r : s.EvaluateResiduals(s.GetParameters())) EXPECT_LE(std::fabs(r), solver->GetTolerance());
    for (double v : s.GetParameters()) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(Solving, ContradictingConstraintsFailAndLeaveTheParametersAsTheyWere)
{
    VorSystem s;
    const int a = s.AddPlane({0, 0, 0}, Vector3d::UnitX, C(0));
    const int b = s.AddPlane({0, 0, 0}, Vector3d::UnitX, P(s, 50));
    s.AddConstraint(Spec(ConstraintKind::Distance, {a}, {b}, 100));
    s.AddConstraint(Spec(ConstraintKind::Distance, {a}, {b}, 200));
    const vor::VorSolveReport report = solver->Solve(s);
    EXPECT_EQ(report.status, vor::EnVorSolveStatus::Inconsistent);
    EXPECT_EQ(s.GetParameter(0), 50);
    EXPECT_EQ(report.unsatisfied, (std::vector<int>{0, 1}));
}

TEST_F(Solving, GeometryAConstraintCannotHoldIsIllFormed)
{
    VorSystem s;
    const int line = Segment(s, {}, 0, 0, 1, 0);
    const int point = s.AddPoint({}, C(3), C(4));
    s.AddConstraint(Spec(ConstraintKind::Distance, {line}, {point}, 2));
    s.AddConstraint(Spec(ConstraintKind::Diameter, {line}, {}, 10));
    s.AddConstraint(Spec(ConstraintKind::Parallel, {point}, {line}));
    s.AddConstraint(Spec(ConstraintKind::Coincident, {line}, {42}));
    const std::vector<double> before = s.GetParameters();
    const vor::VorSolveReport report = solver->Solve(s);
    EXPECT_EQ(report.status, vor::EnVorSolveStatus::IllFormed);
    EXPECT_EQ(report.unsatisfied, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s.GetParameters(), before);
    EXPECT_TRUE(s.EvaluateResiduals(s.GetParameters()).empty());
}

TEST_F(Solving, AnAngleTurnsASegmentAboutItsFixedEndAndTheMeasureReadsItBack)
{
    VorSystem s;
    const Coordinate3d f;
    const int base = s.AddSegment(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, C(100), C(0)));
    const Scalar u = P(s, 70), v = P(s, 70);
    const int arm = s.AddSegment(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, u, v));
    ConstraintSpec angle = Spec(ConstraintKind::Angle, {base}, {arm});
    const vor::Measure before = s.MeasureConstraint(angle);
    ASSERT_TRUE(before.valid);
    EXPECT_NEAR(before.value, kPi / 4, 1e-12);
    EXPECT_EQ(before.side, 1);
    angle.side = before.side;
    angle.value = 2 * kPi / 3;
    s.AddConstraint(angle);
    s.AddConstraint(Spec(ConstraintKind::Distance, {base, vor::DRT_StartPoint}, {arm, vor::DRT_EndPoint}, 100));
    ASSERT_EQ(solver->Solve(s).status, vor::EnVorSolveStatus::Solved);
    EXPECT_NEAR(s.GetParameter(0), 100 * std::cos(2 * kPi / 3), 1e-6);
    EXPECT_NEAR(s.GetParameter(1), 100 * std::sin(2 * kPi / 3), 1e-6);
    EXPECT_NEAR(s.MeasureConstraint(s.GetConstraint(0)).value, 2 * kPi / 3, 1e-9);
}

TEST_F(Solving, AMoveThatMeetsTheToleranceTakesOneMoreStepAndLandsToRounding)
{
    // The arm turned from 45 to 120 degrees, its end held 100 from the common start. With a coarse
    // tolerance the step that first meets it still leaves residuals of its size; the step after
    // it lands the end on (100 cos 120, 100 sin 120) = (-50, 86.6...).
    for (const double tolerance : {1e-2, 1e-7}) {
        SCOPED_TRACE(tolerance);
        VorSystem s;
        const Coordinate3d f;
        const int base = s.AddSegment(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, C(100), C(0)));
        const Scalar u = P(s, 70), v = P(s, 70);
        const int arm = s.AddSegment(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, u, v));
        ConstraintSpec angle = Spec(ConstraintKind::Angle, {base}, {arm}, 2 * kPi / 3);
        angle.side = s.MeasureConstraint(angle).side;
        s.AddConstraint(angle);
        s.AddConstraint(Spec(ConstraintKind::Distance, {base, vor::DRT_StartPoint}, {arm, vor::DRT_EndPoint}, 100));
        solver->SetTolerance(tolerance);
        const vor::VorSolveReport report = solver->Solve(s);
        ASSERT_EQ(report.status, vor::EnVorSolveStatus::Solved);
        EXPECT_LE(report.maxResidual, tolerance * 1e-3);
        EXPECT_NEAR(s.GetParameter(0), -50, 1e-9);
        EXPECT_NEAR(s.GetParameter(1), 50 * std::sqrt(3.0), 1e-9);
    }
    // A system that starts met, if only to the tolerance, takes no step at all: nothing moves.
    VorSystem s;
    const int a = s.AddPlane({0, 0, 0}, Vector3d::UnitX, C(0));
    const int b = s.AddPlane({0, 0, 0}, Vector3d::UnitX, P(s, 100 + 5e-8));
    s.AddConstraint(Spec(ConstraintKind::Distance, {a}, {b}, 100));
    solver->SetTolerance(1e-7);
    const vor::VorSolveReport report = solver->Solve(s);
    EXPECT_EQ(report.status, vor::EnVorSolveStatus::Solved);
    EXPECT_EQ(report.iterations, 0);
    EXPECT_EQ(s.GetParameter(0), 100 + 5e-8);
}

// The limit counts steps: a system still off after its last step is not converged (and keeps its
// parameters), one that the last step brought home is solved.
TEST_F(Solving, TheIterationLimitEndsInNotConvergedUnlessTheLastStepSolved)
{
    struct Row {
        const char* name;
        double u, v;             // the arm's end, to be held 100 from its start
        double angle;            // and, when not NaN, at this angle to the base
        vor::EnVorSolveStatus status;
    };
    const double none = std::nan("");
    const Row rows[] = {
        // Along its ray the distance is linear: one Gauss-Newton step lands on (60, 80).
        {"one step along the ray", 30, 40, none, vor::EnVorSolveStatus::Solved},
        // Turned from 45 to 120 degrees: the linearised angle needs more than one step.
        {"a turn", 70, 70, 2 * kPi / 3, vor::EnVorSolveStatus::NotConverged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VorSystem s;
        const Coordinate3d f;
        const int base = s.AddSegment(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, C(100), C(0)));
        const Scalar u = P(s, row.u), v = P(s, row.v);
        const int arm = s.AddSegment(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, u, v));
        s.AddConstraint(Spec(ConstraintKind::Distance, {base, vor::DRT_StartPoint}, {arm, vor::DRT_EndPoint}, 100));
        if (!std::isnan(row.angle)) s.AddConstraint(Spec(ConstraintKind::Angle, {base}, {arm}, row.angle));
        solver->SetMaxIterations(1);
        const vor::VorSolveReport report = solver->Solve(s);
        EXPECT_EQ(report.status, row.status);
        EXPECT_EQ(report.iterations, 1);
        if (row.status == vor::EnVorSolveStatus::Solved) {
            EXPECT_LE(report.maxResidual, solver->GetTolerance());
            EXPECT_NEAR(s.GetParameter(0), 60, 1e-7);
            EXPECT_NEAR(s.GetParameter(1), 80, 1e-7);
        } else {
            EXPECT_GT(report.maxResidual, solver->GetTolerance());
            EXPECT_FALSE(report.unsatisfied.empty());
            EXPECT_EQ(s.GetParameters(), (std::vector<double>{row.u, row.v}));
        }
    }
}

TEST_F(Solving, AnAngleAcrossTheHalfTurnIsReachedTheShortWay)
{
    // The arm points at -170 degrees and is held at +175: 15 degrees on through the half turn,
    // not 345 back. Its end is held 100 from the common start.
    VorSystem s;
    const Coordinate3d f;
    const double from = -170 * kPi / 180, to = 175 * kPi / 180;
    const int base = s.AddSegment(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, C(100), C(0)));
    const Scalar u = P(s, 100 * std::cos(from)), v = P(s, 100 * std::sin(from));
    const int arm = s.AddSegment(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, u, v));
    s.AddConstraint(Spec(ConstraintKind::Angle, {base}, {arm}, to));
    s.AddConstraint(Spec(ConstraintKind::Distance, {base, vor::DRT_StartPoint}, {arm, vor::DRT_EndPoint}, 100));
    const vor::VorSolveReport report = solver->Solve(s);
    ASSERT_EQ(report.status, vor::EnVorSolveStatus::Solved);
    EXPECT_LE(report.iterations, 5);
    EXPECT_NEAR(s.GetParameter(0), 100 * std::cos(to), 1e-6);
    EXPECT_NEAR(s.GetParameter(1), 100 * std::sin(to), 1e-6);
}

TEST_F(Solving, ADistanceBetweenLinesParallelWhenMeasuredMovesTheSecondAcross)
{
    // A free side 3000 long, 200 from a fixed one that runs along its lower third: the distance is
    // taken from the free side to the fixed one's middle, so that the least change alone turns the
    // free side about that height instead of moving it across.
    for (bool holdParallel : {true, false}) {
        SCOPED_TRACE(holdParallel ? "held parallel" : "measured at one point");
        VorSystem s;
        const Coordinate3d f;
        const int side = Segment(s, f, -100, 3000, -100, 0);
        const int fixed = s.AddSegment(s.AddPoint(f, C(100), C(0)), s.AddPoint(f, C(100), C(1000)));
        ConstraintSpec thickness = Spec(ConstraintKind::Distance, {side}, {fixed});
        const vor::Measure m = s.MeasureConstraint(thickness);
        ASSERT_TRUE(m.parallel);
        thickness.side = m.side;
        thickness.value = 300;
        thickness.holdParallel = holdParallel && m.parallel;
        s.AddConstraint(thickness);
        ASSERT_EQ(solver->Solve(s).status, vor::EnVorSolveStatus::Solved);
        const auto across = [&](vor::EnDimRefType end) {
            return s.MeasureConstraint(Spec(ConstraintKind::Distance, {fixed}, {side, end})).value;
        };
        if (holdParallel) {
            EXPECT_NEAR(across(vor::DRT_StartPoint), 300, 1e-6);
            EXPECT_NEAR(across(vor::DRT_EndPoint), 300, 1e-6);
        } else {
            EXPECT_GT(std::fabs(across(vor::DRT_StartPoint) - across(vor::DRT_EndPoint)), 1.0);
        }
    }
}

TEST(VorMeasure, OnlyADistanceBetweenTwoParallelLinesMeasuresThemParallel)
{
    struct Row {
        const char* name;
        vor::Ref b;
        bool parallel;
    };
    VorSystem s;
    const Coordinate3d f;
    const int a = s.AddSegment(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, C(0), C(100)));
    const int opposite = s.AddSegment(s.AddPoint(f, C(200), C(100)), s.AddPoint(f, C(200), C(0)));
    const int tilted = s.AddSegment(s.AddPoint(f, C(200), C(0)), s.AddPoint(f, C(201), C(100)));
    const int plane = s.AddPlane({200, 0, 0}, Vector3d::UnitX);
    const Row rows[] = {
        {"a parallel line drawn the other way", {opposite}, true},
        {"a line tilted by a hundredth", {tilted}, false},
        {"a line's end", {opposite, vor::DRT_EndPoint}, false},
        {"a plane", {plane}, false},
    };
    for (const Row& row : rows) {
        const vor::Measure m = s.MeasureConstraint(Spec(ConstraintKind::Distance, {a}, row.b));
        ASSERT_TRUE(m.valid) << row.name;
        EXPECT_EQ(m.parallel, row.parallel) << row.name;
    }
    // A held distance whose lines are no lines adds nothing to what it asks.
    ConstraintSpec toPlane = Spec(ConstraintKind::Distance, {a}, {plane}, 200);
    toPlane.holdParallel = true;
    s.AddConstraint(toPlane);
    EXPECT_EQ(s.EvaluateResiduals(s.GetParameters()).size(), 1u);
}

struct RayRow {
    const char* name;
    double a0u, a0v, a1u, a1v, b0u, b0v, b1u, b1v;
    double angle;
};

TEST(VorMeasure, AnglesAreMeasuredBetweenRaysFromTheMeetingPoint)
{
    const RayRow rows[] = {
        {"lines joined end to start in a straight run", 0, 0, 10, 0, 10, 0, 20, 0, kPi},
        {"anti-parallel sides of a rectangle", -1, 1, 1, 1, 1, -1, -1, -1, 0},
        {"a corner met at the start of both", 0, 0, 10, 0, 0, 0, 0, 10, kPi / 2},
        {"lines that cross in their middles", -5, 0, 5, 0, -5, -5, 5, 5, kPi / 4},
        {"a radius back to the centre (elbow)", 0, 0, 0, -450, 318.2, -318.2, 0, 0, kPi / 4},
    };
    for (const RayRow& row : rows) {
        SCOPED_TRACE(row.name);
        VorSystem s;
        const Coordinate3d f;
        const int a = s.AddSegment(s.AddPoint(f, C(row.a0u), C(row.a0v)), s.AddPoint(f, C(row.a1u), C(row.a1v)));
        const int b = s.AddSegment(s.AddPoint(f, C(row.b0u), C(row.b0v)), s.AddPoint(f, C(row.b1u), C(row.b1v)));
        const vor::Measure m = s.MeasureConstraint(Spec(ConstraintKind::Angle, {a}, {b}));
        ASSERT_TRUE(m.valid);
        EXPECT_NEAR(m.value, row.angle, 1e-4);
        // Anti-parallel lines are parallel.
        s.AddConstraint(Spec(ConstraintKind::Parallel, {a}, {b}));
        if (row.angle == 0 || row.angle == kPi) {
            EXPECT_NEAR(s.EvaluateResiduals(s.GetParameters())[0], 0.0, 1e-12);
        }
    }
}

TEST(VorMeasure, DistancesTellTheSideTheyWereMeasuredOn)
{
    VorSystem s;
    const int a = s.AddPlane({0, 0, 0}, Vector3d::UnitY, C(0));
    const int below = s.AddPlane({0, -250, 0}, Vector3d::UnitY, C(0));
    const int point = s.AddPoint({}, C(3), C(4));
    const int origin = s.AddPoint({}, C(0), C(0));
    const vor::Measure m = s.MeasureConstraint(Spec(ConstraintKind::Distance, {a}, {below}));
    ASSERT_TRUE(m.valid);
    EXPECT_EQ(m.side, -1);
    EXPECT_NEAR(m.value, 250, 1e-12);
    const vor::Measure between = s.MeasureConstraint(Spec(ConstraintKind::Distance, {origin}, {point}));
    EXPECT_EQ(between.side, 1);
    EXPECT_NEAR(between.value, 5, 1e-12);
    ConstraintSpec ratio = Spec(ConstraintKind::DistanceRatio, {a}, {below});
    ratio.c = {a};
    EXPECT_FALSE(s.MeasureConstraint(ratio).valid); // over a zero distance
    EXPECT_FALSE(s.MeasureConstraint(Spec(ConstraintKind::Parallel, {a}, {below})).valid);
}

} // namespace

// An axis (a line without ends) or a plane's trace has no ray: the angle to it is measured the
// short way, at most a quarter turn, and counts counter-clockwise from it, whichever of the two
// references it is.
TEST(VorMeasure, AnAxisHasNoRayAndAnglesCountCounterClockwiseFromIt)
{
    struct Row {
        const char* name;
        bool axisFirst;
        double u, v;  // the line from the origin to (u, v), against the x axis through the origin
        double angle; // measured
    };
    const double r = 1000;
    const Row rows[] = {
        {"anti-parallel to the axis", false, -r, 0, 0},
        {"along the axis", true, r, 0, 0},
        // at 120 degrees: 60 clockwise from the axis run backwards
        {"a wide angle, the line first", false, r * std::cos(2 * kPi / 3), r * std::sin(2 * kPi / 3), -kPi / 3},
        {"a wide angle, the axis first", true, r * std::cos(2 * kPi / 3), r * std::sin(2 * kPi / 3), -kPi / 3},
        {"30 degrees", false, r * std::cos(kPi / 6), r * std::sin(kPi / 6), kPi / 6},
        {"30 degrees below", true, r * std::cos(kPi / 6), -r * std::sin(kPi / 6), -kPi / 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VorSystem s;
        const Coordinate3d f;
        const int axis = s.AddAxis(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, C(1), C(0)));
        const int line = s.AddSegment(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, C(row.u), C(row.v)));
        const vor::Measure m = s.MeasureConstraint(row.axisFirst ? Spec(ConstraintKind::Angle, {axis}, {line})
                                                                 : Spec(ConstraintKind::Angle, {line}, {axis}));
        ASSERT_TRUE(m.valid);
        EXPECT_NEAR(m.value, row.angle, 1e-12);
        EXPECT_EQ(m.side, row.axisFirst ? 1 : -1);
        // The same line against a plane whose trace is the axis: the plane y = 0 in the plan.
        const int plane = s.AddPlane({0, 0, 0}, Vector3d::UnitY, C(0));
        const vor::Measure p = s.MeasureConstraint(row.axisFirst ? Spec(ConstraintKind::Angle, {plane}, {line})
                                                                 : Spec(ConstraintKind::Angle, {line}, {plane}));
        ASSERT_TRUE(p.valid);
        EXPECT_NEAR(p.value, row.angle, 1e-12);
    }
    // Two finite segments keep their rays: the anti-parallel pair measures a half turn.
    VorSystem s;
    const Coordinate3d f;
    const int a = s.AddSegment(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, C(1), C(0)));
    const int b = s.AddSegment(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, C(-r), C(0)));
    EXPECT_NEAR(s.MeasureConstraint(Spec(ConstraintKind::Angle, {b}, {a})).value, kPi, 1e-12);
}

TEST_F(Solving, ADrivenAngleTurnsALineCounterClockwiseFromAnAxis)
{
    // A line drawn from the origin down -y against the y axis (0 as drawn, not a half turn), its
    // length held, then driven to 30 degrees: it turns counter-clockwise, to -60 degrees.
    for (bool axisFirst : {false, true}) {
        SCOPED_TRACE(axisFirst ? "axis first" : "line first");
        VorSystem s;
        const Coordinate3d f;
        const int axis = s.AddAxis(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, C(0), C(1)));
        const Scalar u = P(s, 0), v = P(s, -1000);
        const int line = s.AddSegment(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, u, v));
        ConstraintSpec angle = axisFirst ? Spec(ConstraintKind::Angle, {axis}, {line}) : Spec(ConstraintKind::Angle, {line}, {axis});
        const vor::Measure m = s.MeasureConstraint(angle);
        ASSERT_TRUE(m.valid);
        EXPECT_NEAR(m.value, 0, 1e-12);
        angle.side = m.side;
        angle.rayA = m.rayA;
        angle.rayB = m.rayB;
        angle.value = kPi / 6;
        s.AddConstraint(angle);
        s.AddConstraint(Spec(ConstraintKind::Distance, {line, vor::DRT_StartPoint}, {line, vor::DRT_EndPoint}, 1000));
        ASSERT_EQ(solver->Solve(s).status, vor::EnVorSolveStatus::Solved);
        EXPECT_NEAR(s.GetParameter(0), 1000 * std::cos(-kPi / 3), 1e-6); // 500
        EXPECT_NEAR(s.GetParameter(1), 1000 * std::sin(-kPi / 3), 1e-6); // -866.03
    }
}

// Between two lines a distance tells its side across the first as it runs the second's way: an
// edge turned round, as a mirrored outline turns its edges, keeps its neighbour on the side it had.
// A signed distance goes by the first line's own direction.
TEST(VorMeasure, AnEdgeTurnedRoundKeepsItsNeighbourOnItsSide)
{
    auto measure = [](double u0, double u1, bool signedDistance) {
        VorSystem s;
        const Coordinate3d f;
        // an edge at y = 300 from u0 to u1, and a line along -x through the origin below it
        const int edge = s.AddSegment(s.AddPoint(f, C(u0), C(300)), s.AddPoint(f, C(u1), C(300)));
        const int line = s.AddSegment(s.AddPoint(f, C(0), C(0)), s.AddPoint(f, C(-1000), C(0)));
        ConstraintSpec c = Spec(ConstraintKind::Distance, {edge}, {line});
        c.signedDistance = signedDistance;
        return s.MeasureConstraint(c);
    };
    const vor::Measure drawn = measure(-100, 460, false), turned = measure(100, -460, false);
    ASSERT_TRUE(drawn.valid && turned.valid);
    EXPECT_NEAR(drawn.value, 300, 1e-12);
    EXPECT_NEAR(turned.value, 300, 1e-12);
    EXPECT_EQ(drawn.side, turned.side);
    const vor::Measure signedDrawn = measure(-100, 460, true), signedTurned = measure(100, -460, true);
    EXPECT_EQ(signedDrawn.side, -signedTurned.side);
}
