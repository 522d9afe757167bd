/*
 * Reads plain numbers off a kernel solid so that tests can compare them with values worked out by
 * hand. The per-face and per-edge readers walk indexed maps filled by TopExp::MapShapes, which
 * hold a shared subshape once and number from 1 in order of first encounter. That common order
 * lets results from different functions be matched by index, and VerticalFaceCorners depends on it
 * when it looks up normals from FaceNormals.
 */
#include "RoofTestSupport.h"

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Plane.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>

namespace vexo::roof::testing {

Measures Measure(const TopoDS_Shape& shape)
{
    Measures m;
    // A null shape keeps the defaults: not valid, with zero volume and counts.
    if (shape.IsNull()) return m;
    m.valid = BRepCheck_Analyzer(shape).IsValid();
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    m.volume = props.Mass();
    // Neighbouring faces share edges and vertices; the map counts each once, so a box gives 12
    // edges where a plain explorer would visit 24.
    TopTools_IndexedMapOfShape map;
    TopExp::MapShapes(shape, TopAbs_FACE, map);
    m.faces = map.Extent();
    map.Clear();
    TopExp::MapShapes(shape, TopAbs_EDGE, map);
    m.edges = map.Extent();
    map.Clear();
    TopExp::MapShapes(shape, TopAbs_VERTEX, map);
    m.vertices = map.Extent();
    for (TopExp_Explorer x(shape, TopAbs_SOLID); x.More(); x.Next()) ++m.solids;
    Bnd_Box box;
    // The flags leave out triangulation and shape tolerances, so zMin and zMax follow the geometry
    // itself and can be compared closely.
    BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
    double x0, y0, x1, y1;
    box.Get(x0, y0, m.zMin, x1, y1, m.zMax);
    return m;
}

std::vector<double> CrossingHeights(const TopoDS_Shape& shape, double x, double y)
{
    IntCurvesFace_ShapeIntersector hit;
    hit.Load(shape, 1e-7);
    // The line starts at z = 0 with a unit direction, so its parameter equals the height and the
    // limits reach far below and above.
    hit.Perform(gp_Lin(gp_Pnt(x, y, 0), gp_Dir(0, 0, 1)), -1e9, 1e9);
    std::vector<double> z;
    for (int i = 1; i <= hit.NbPnt(); ++i) z.push_back(hit.Pnt(i).Z());
    std::sort(z.begin(), z.end());
    return z;
}

bool HasVertexAt(const TopoDS_Shape& shape, double x, double y, double z, double tol)
{
    // Shared vertices come up repeatedly, which is harmless as the first match ends the search.
    for (TopExp_Explorer v(shape, TopAbs_VERTEX); v.More(); v.Next())
        if (BRep_Tool::Pnt(TopoDS::Vertex(v.Current())).Distance(gp_Pnt(x, y, z)) <= tol) return true;
    return false;
}

std::vector<double> OrderSignature(const TopoDS_Shape& shape)
{
    std::vector<double> s;
    TopTools_IndexedMapOfShape faces, edges;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    for (const TopTools_IndexedMapOfShape* map : {&faces, &edges})
        for (int i = 1; i <= map->Extent(); ++i) {
            GProp_GProps g;
            if (map == &faces)
                BRepGProp::SurfaceProperties(map->FindKey(i), g);
            else
                BRepGProp::LinearProperties(map->FindKey(i), g);
            const gp_Pnt c = g.CentreOfMass();
            s.insert(s.end(), {c.X(), c.Y(), c.Z()});
        }
    return s;
}

std::vector<double> FaceAreas(const TopoDS_Shape& shape)
{
    std::vector<double> a;
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
        GProp_GProps g;
        BRepGProp::SurfaceProperties(faces(i), g);
        a.push_back(g.Mass());
    }
    return a;
}

std::vector<double> FaceNormals(const TopoDS_Shape& shape)
{
    std::vector<double> n;
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
        const TopoDS_Face& f = TopoDS::Face(faces(i));
        Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(f));
        // One non-planar face empties the whole result, as skipping it would shift every later
        // triple away from its face index.
        if (plane.IsNull()) return {};
        gp_Dir d = plane->Axis().Direction();
        // The surface's own axis ignores how the face uses it; a reversed face needs the opposite
        // direction to point outward.
        if (f.Orientation() == TopAbs_REVERSED) d.Reverse();
        n.insert(n.end(), {d.X(), d.Y(), d.Z()});
    }
    return n;
}

std::vector<std::vector<std::array<double, 3>>> VerticalFaceCorners(const TopoDS_Shape& shape)
{
    std::vector<std::vector<std::array<double, 3>>> corners;
    const std::vector<double> n = FaceNormals(shape);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
        // Face i has its z component at 3 * (i - 1) + 2, so face 2 reads n[5].
        if (std::fabs(n[3 * (i - 1) + 2]) > 1e-9) continue;
        corners.emplace_back();
        // The explorer reaches a corner through each edge ending there, so a rectangular face
        // lists eight entries, not four.
        for (TopExp_Explorer v(faces(i), TopAbs_VERTEX); v.More(); v.Next()) {
            const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(v.Current()));
            corners.back().push_back({p.X(), p.Y(), p.Z()});
        }
    }
    return corners;
}

} // namespace vexo::roof::testing
