#include "Vorsolver/VorSolver3dFactory.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace vor {

namespace {

using SparseMatrix = Eigen::SparseMatrix<double>;

// Residuals this far below the tolerance count as landed; above it, a met system takes one more step.
constexpr double kLanded = 1e-3;
// Residuals below this share of the largest coordinate are rounding.
constexpr double kRounding = 1e-13;

double MaxAbs(const std::vector<double>& v)
{
    double m = 0.0;
    for (double x : v) m = std::max(m, std::fabs(x));
    return m;
}

double HalfSquare(const std::vector<double>& v)
{
    double s = 0.0;
    for (double x : v) s += x * x;
    return 0.5 * s;
}

class GaussNewtonSolver final : public IVorSolver3d {
public:
    void SetTolerance(double tolerance) override
    {
        if (tolerance > 0 && std::isfinite(tolerance)) m_tolerance = tolerance;
    }
    double GetTolerance() const override { return m_tolerance; }
    void SetMaxIterations(int iterations) override { m_maxIterations = std::max(1, iterations); }

    VorSolveReport Solve(VorSystem& system) override
    {
        VorSolveReport report;
        const int n = system.GetParameterCount();
        std::vector<double> x = system.GetParameters();
        std::vector<double> r, trialResiduals;
        std::vector<VorSystem::Triplet> jacobian, trialJacobian;
        std::vector<int> owner, trialOwner;
        if (!system.Linearize(x, r, jacobian, owner)) {
            for (int c = 0; c < system.GetConstraintCount(); ++c)
                if (!system.IsWellFormed(c)) report.unsatisfied.push_back(c);
            report.status = EnVorSolveStatus::IllFormed;
            return report;
        }
        // The least change weighs each parameter's change by the length one unit of it stands for:
        // steps are x + W J^T y with W the inverse squared scales.
        Eigen::VectorXd scale2(n);
        for (int i = 0; i < n; ++i) scale2[i] = 1.0 / (system.GetScale(i) * system.GetScale(i));

        double cost = HalfSquare(r);
        double damping = 0.0;
        int stalls = 0;
        bool polishing = false;
        for (report.iterations = 0;; ++report.iterations) {
            report.maxResidual = MaxAbs(r);
            const bool met = report.maxResidual <= m_tolerance;
            // A curved move can meet the tolerance with residuals of the tolerance's size left:
            // one more step, near the solution, takes them down to rounding, so that what moved
            // lands where its constraints put it. A system met before any step is left as it is,
            // and residuals at the rounding of coordinates this large are what no step removes.
            const bool landed = report.iterations == 0 || report.maxResidual <= m_tolerance * kLanded ||
                                report.maxResidual <= kRounding * (1.0 + MaxAbs(x));
            if (met && (polishing || landed || report.iterations >= m_maxIterations)) {
                system.SetParameters(x);
                report.status = EnVorSolveStatus::Solved;
                return report;
            }
            // Checked after the test above, so that a last step that met every constraint counts.
            if (!met && report.iterations >= m_maxIterations) {
                report.status = EnVorSolveStatus::NotConverged;
                break;
            }
            polishing = met;
            const int m = static_cast<int>(r.size());
            SparseMatrix J(m, n);
            std::vector<Eigen::Triplet<double>> entries;
            entries.reserve(jacobian.size());
            for (const auto& t : jacobian) entries.emplace_back(t.row, t.column, t.value);
            J.setFromTriplets(entries.begin(), entries.end());
            const SparseMatrix JS = J * scale2.asDiagonal();
            SparseMatrix normal = SparseMatrix(JS * J.transpose());
            double largest = 0.0;
            for (int k = 0; k < normal.outerSize(); ++k)
                for (SparseMatrix::InnerIterator it(normal, k); it; ++it)
                    if (it.row() == it.col()) largest = std::max(largest, it.value());
            const double floor = 1e-12 * std::max(1.0, largest);
            damping = std::max(damping, floor);
            const Eigen::VectorXd rhs = -Eigen::Map<const Eigen::VectorXd>(r.data(), m);
            SparseMatrix identity(m, m);
            identity.setIdentity();

            bool accepted = false;
            while (!accepted) {
                const SparseMatrix damped = normal + damping * identity;
                Eigen::SimplicialLDLT<SparseMatrix> ldlt(damped);
                if (ldlt.info() == Eigen::Success) {
                    // The step of least scaled length that the linearised constraints ask for.
                    const Eigen::VectorXd y = ldlt.solve(rhs);
                    const Eigen::VectorXd step = JS.transpose() * y;
                    std::vector<double> trial = x;
                    double stepSize = 0.0, size = 0.0;
                    for (int i = 0; i < n; ++i) {
                        trial[static_cast<std::size_t>(i)] += step[i];
                        stepSize = std::max(stepSize, std::fabs(step[i]));
                        size = std::max(size, std::fabs(x[static_cast<std::size_t>(i)]));
                    }
                    if (std::isfinite(stepSize) && system.Linearize(trial, trialResiduals, trialJacobian, trialOwner)) {
                        const double trialCost = HalfSquare(trialResiduals);
                        if (trialCost < cost) {
                            stalls = cost - trialCost <= 1e-13 * cost || stepSize <= 1e-14 * (1.0 + size) ? stalls + 1 : 0;
                            x.swap(trial);
                            r.swap(trialResiduals);
                            jacobian.swap(trialJacobian);
                            owner.swap(trialOwner);
                            cost = trialCost;
                            damping = std::max(damping * 0.1, floor);
                            accepted = true;
                            break;
                        }
                    }
                }
                damping *= 10.0;
                if (damping > 1e12 * std::max(1.0, largest)) break;
            }
            if (polishing && !accepted) {
                // Nothing lowers the residuals further; they met the tolerance already.
                system.SetParameters(x);
                report.status = EnVorSolveStatus::Solved;
                return report;
            }
            if (!accepted || stalls >= 3) {
                report.status = EnVorSolveStatus::Inconsistent;
                break;
            }
        }
        report.maxResidual = MaxAbs(r);
        std::set<int> unmet;
        for (std::size_t i = 0; i < r.size(); ++i)
            if (std::fabs(r[i]) > m_tolerance) unmet.insert(owner[i]);
        report.unsatisfied.assign(unmet.begin(), unmet.end());
        return report;
    }

private:
    double m_tolerance = 1e-7;
    int m_maxIterations = 100;
};

} // namespace

VorSolver3dFactory::VorSolver3dFactory() : m_solver(std::make_unique<GaussNewtonSolver>()) {}
VorSolver3dFactory::~VorSolver3dFactory() = default;
IVorSolver3d* VorSolver3dFactory::GetSolver3d() { return m_solver.get(); }

} // namespace vor
