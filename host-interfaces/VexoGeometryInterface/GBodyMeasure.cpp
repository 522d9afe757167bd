/*
 * Measures a body by fetching its kernel shape and running one kernel algorithm on it inside
 * occ::KernelCall. The value given to that call as its fallback is the same one a body without a
 * shape gets. Nothing is kept between calls, so each measure is computed again from the shape.
 */
#include "VexoGeometryInterface/GBodyMeasure.h"

#include "VexoGeometryInterface/internal/KernelCall.h"
#include "VexoGeometryInterface/internal/OccBodyAccess.h"

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>

namespace vexo {

double GBodyMeasure::GetVolume(const IBody* body)
{
    const TopoDS_Shape* shape = occ::ShapeOf(body);
    if (!shape) return 0.0;
    return occ::KernelCall("volume", 0.0, [&] {
        GProp_GProps props;
        BRepGProp::VolumeProperties(*shape, props);
        // Mass is the volume here because the properties are taken at density 1.
        return props.Mass();
    });
}

Box3d GBodyMeasure::GetBoundingBox(const IBody* body)
{
    const TopoDS_Shape* shape = occ::ShapeOf(body);
    if (!shape) return {};
    return occ::KernelCall("bounding box", Box3d(), [&] {
        Bnd_Box box;
        // The two false flags keep an existing triangulation and the shape's tolerances out of the
        // box.
        BRepBndLib::AddOptimal(*shape, box, Standard_False, Standard_False);
        // A shape without geometry leaves the box void, and Bnd_Box::Get throws on a void box.
        if (box.IsVoid()) return Box3d();
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        return Box3d({x0, y0, z0}, {x1, y1, z1});
    });
}

int GBodyMeasure::GetSolidCount(const IBody* body)
{
    const TopoDS_Shape* shape = occ::ShapeOf(body);
    if (!shape) return 0;
    return occ::KernelCall("solid count", 0, [&] {
        int n = 0;
        // The explorer does not drop repeats: a solid held twice by a compound counts twice.
        for (TopExp_Explorer e(*shape, TopAbs_SOLID); e.More(); e.Next()) ++n;
        return n;
    });
}

bool GBodyMeasure::IsValid(const IBody* body)
{
    const TopoDS_Shape* shape = occ::ShapeOf(body);
    // The analyzer can also pass a shape without solids, such as a lone face, so the count is
    // tested first.
    if (!shape || GetSolidCount(body) == 0) return false;
    return occ::KernelCall("validity check", false, [&] {
        BRepCheck_Analyzer analyzer(*shape, Standard_True);
        return static_cast<bool>(analyzer.IsValid());
    });
}

bool GBodyMeasure::GetFaceAreaAndCentroid(const IBody* body, int index, double& area, Vector3d& centroid)
{
    if (!body || index < 0 || index >= body->GetFaceCount()) return false;
    const std::vector<TopoDS_Face> faces = occ::FacesOf(*body);
    // The index is held against the list too, since that is what gets read; negatives were refused
    // before the cast.
    if (static_cast<size_t>(index) >= faces.size()) return false;
    return occ::KernelCall("face measure", false, [&] {
        GProp_GProps props;
        BRepGProp::SurfaceProperties(faces[static_cast<size_t>(index)], props);
        const gp_Pnt c = props.CentreOfMass();
        // Both outputs are written only after the kernel has finished, so a throw there leaves
        // them unchanged.
        area = props.Mass();
        centroid = Vector3d(c.X(), c.Y(), c.Z());
        return true;
    });
}

} // namespace vexo
