// The solver of a constraint system (VorSystem). Each step is the least change of the parameters
// (weighed by their scales) that the linearised constraints ask for, a Gauss-Newton step of
// minimum norm; a step that does not bring the residuals down is damped (Levenberg-Marquardt)
// until one does. So parameters no constraint touches stay where they are, redundant constraints
// that agree are met, and constraints that contradict each other end in failure. On failure the
// system's parameters are left as they were. A system that steps until it meets the tolerance
// takes one more step, so that what moved lands on its constraints to rounding.
#pragma once

#include "Vorsolver/VorSystem.h"

#include <vector>

namespace vor {

enum class EnVorSolveStatus {
    Solved,
    IllFormed,    // a constraint names geometry it cannot hold
    Inconsistent, // no change meets every constraint (the residuals stop falling above the tolerance)
    NotConverged, // the iteration limit came first
};

struct VorSolveReport {
    EnVorSolveStatus status = EnVorSolveStatus::IllFormed;
    int iterations = 0;
    double maxResidual = 0.0;
    // Failure: the constraints that are ill formed or not met at the best point reached.
    std::vector<int> unsatisfied;
};

class IVorSolver3d {
public:
    virtual ~IVorSolver3d() = default;
    virtual VorSolveReport Solve(VorSystem& system) = 0;
    // A constraint is met when each of its residuals is at most the tolerance (millimetres).
    virtual void SetTolerance(double tolerance) = 0;
    virtual double GetTolerance() const = 0;
    virtual void SetMaxIterations(int iterations) = 0;
};

} // namespace vor
