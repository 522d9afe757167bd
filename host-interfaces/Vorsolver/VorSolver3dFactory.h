// Makes the 3-D constraint solver. The factory owns the solver it hands out.
#pragma once

#include "Vorsolver/IVorSolver3d.h"

#include <memory>

namespace vor {

class VorSolver3dFactory {
public:
    VorSolver3dFactory();
    ~VorSolver3dFactory();
    VorSolver3dFactory(const VorSolver3dFactory&) = delete;
    VorSolver3dFactory& operator=(const VorSolver3dFactory&) = delete;

    // The same solver on every call; valid as long as the factory.
    IVorSolver3d* GetSolver3d();

private:
    std::unique_ptr<IVorSolver3d> m_solver;
};

} // namespace vor
