// A family sketch of plane curves (lines, arcs, ellipses, slope lines), see IFamilySketch.
#pragma once

#include "OxaFamilyService/IFamilySketch.h"

#include <string>

namespace tesk {

class IFamily2DSketchCurve;

class IFamilySketch2D : public IFamilySketch {
public:
    static const char* ClassType();

    // Every curve of the sketch (slope lines included) in the order they were made.
    virtual std::vector<IFamily2DSketchCurve*> GetAllCurves() const = 0;
    // The first curve whose element carries the name; null for none.
    virtual IFamily2DSketchCurve* GetCurveByName(const std::wstring& name) const = 0;
    // Made by the curves when they are created; marks the sketch's data id. False for an invalid
    // id or one listed already.
    virtual bool AddCurveId(const vexo::ElementId& curveId) = 0;
};

} // namespace tesk
