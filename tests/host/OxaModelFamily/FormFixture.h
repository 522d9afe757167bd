// A family document in which tests draw profiles and paths, make forms of them and regenerate.
#pragma once

#include "../VexoGraphicsNode/BodyExpect.h"
#include "ConstraintScene.h"

#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "OxaFamilyService/IFamilyExtrusion.h"
#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaFamilyService/IFamilySlopedExtrusion.h"
#include "OxaFamilyService/IFamilySweep.h"
#include "OxaModelFamily/FamilyFormUtils.h"
#include "VexoModel/IRegenerator.h"

#include <algorithm>
#include <string>
#include <vector>

namespace familydoc {

class FormTest : public ConstraintScene {
public:
    // Open to the drawing functions of case tables.
    using Sketch = FamilyDocumentTest::Sketch;
    using FamilyDocumentTest::Line;

    Sketch SketchAt(const vexo::Coordinate3d& frame)
    {
        Sketch s;
        s.plane = tesk::IFamilySketchPlane::Create(doc.get(), frame);
        EXPECT_NE(s.plane, nullptr);
        s.sketch = tesk::FamilySketch2D::Create(doc.get(), s.plane->GetElementId());
        EXPECT_NE(s.sketch, nullptr);
        s.plane->SetSketchId(s.sketch->GetElementId());
        return s;
    }
    static vexo::Vector3d World(const Sketch& s, const vexo::Vector2d& p)
    {
        return s.plane->GetCoordinate().GetWorldPoint({p.X(), p.Y(), 0});
    }
    // Lines through the points (in the sketch plane's coordinates), closed; drawn the other way
    // round when `reversed`.
    std::vector<tesk::IFamily2DSketchLine*> Loop(const Sketch& s, std::vector<vexo::Vector2d> points, bool reversed = false)
    {
        if (reversed) std::reverse(points.begin(), points.end());
        std::vector<tesk::IFamily2DSketchLine*> lines;
        for (std::size_t i = 0; i < points.size(); ++i)
            lines.push_back(Line(s, World(s, points[i]), World(s, points[(i + 1) % points.size()])));
        return lines;
    }
    static std::vector<vexo::Vector2d> Rect(double x0, double y0, double x1, double y1)
    {
        return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    }
    // The arc about `center` from angle a0 to a1 (in the sketch plane), counter-clockwise unless told.
    tesk::IFamily2DSketchArc* Arc(const Sketch& s, const vexo::Vector2d& center, double radius, double a0, double a1,
                                  bool counterClockwise = true)
    {
        const vexo::Coordinate3d& f = s.plane->GetCoordinate();
        auto* arc = tesk::IFamily2DSketchArc::Create(doc.get(), s.Id(), s.PlaneId(), World(s, center), f.X(), f.Y(), radius,
                                                     a0, a1, counterClockwise);
        EXPECT_NE(arc, nullptr);
        return arc;
    }

protected:
    bool RegenerateAll() { return doc->GetRegenerator()->RegenerateAll(); }
    // The calculators the last regeneration ran, by the element whose datum each computed.
    std::vector<std::int64_t> Executed() const
    {
        std::vector<std::int64_t> ids;
        for (const RegenDataId& id : doc->GetRegenerator()->GetLastReport().executedIds) ids.push_back(id.ObjectId);
        return ids;
    }
    static std::int64_t Id(const tesk::IFamilyForm* form) { return form->GetElementId().AsInt64(); }
};

} // namespace familydoc
