#include "VexoGeometryInterface/GBodyExport.h"

#include "VexoDevService/AtomicFile.h"
#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGeometryInterface/internal/KernelCall.h"
#include "VexoGeometryInterface/internal/OccBodyAccess.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Writer.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Vec.hxx>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define OXA_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OXA_LEAK_CHECKER 1
#endif
#endif
#if defined(OXA_LEAK_CHECKER)
#include <sanitizer/lsan_interface.h>
#endif

namespace vexo {
namespace {

// The STEP translator builds process-wide tables (its parameters, editors, default placement) on
// its first transfer and never frees them. Under the leak checker that first export runs with leak
// detection paused, so the checker reports only leaks that grow with use.
class FirstStepExport {
public:
    FirstStepExport()
    {
        static std::once_flag once;
        std::call_once(once, [this] { m_first = true; });
#if defined(OXA_LEAK_CHECKER)
        if (m_first) __lsan_disable();
#endif
    }
    ~FirstStepExport()
    {
#if defined(OXA_LEAK_CHECKER)
        if (m_first) __lsan_enable();
#endif
    }
    FirstStepExport(const FirstStepExport&) = delete;
    FirstStepExport& operator=(const FirstStepExport&) = delete;

private:
    bool m_first = false;
};

const TopoDS_Shape* ExportableShape(const IBody* body)
{
    const TopoDS_Shape* shape = occ::ShapeOf(body);
    if (!shape || !TopExp_Explorer(*shape, TopAbs_FACE).More()) return nullptr;
    return shape;
}

bool Fail(std::wstring* error, const std::wstring& why)
{
    if (error) *error = why;
    return false;
}

// `write` fills the temporary file of `path`. It names failures of the kernel; for a file that
// could not be written it leaves the reason empty, and the file system tells it.
template <typename Write>
bool ExportAtomically(const IBody* body, const std::string& path, std::wstring* error, const wchar_t* what, Write write)
{
    const TopoDS_Shape* shape = ExportableShape(body);
    if (!shape) return Fail(error, std::wstring(L"cannot write ") + what + L": there is no body with faces");
    std::wstring why;
    if (!AtomicFile::Write(
            path, [&](const std::string& temporary, std::wstring& reason) { return write(*shape, temporary, reason); }, why))
        return Fail(error, why);
    return true;
}

void PutFloat(std::vector<char>& out, double v)
{
    const float f = static_cast<float>(v);
    const char* p = reinterpret_cast<const char*>(&f);
    out.insert(out.end(), p, p + sizeof f);
}

// Binary STL of the meshed faces, written by the host itself: the kernel's writer does not notice
// a write that stops short (a full disk), which must fail the export.
bool WriteBinaryStl(const TopoDS_Shape& meshed, const std::string& file, std::wstring& why)
{
    std::vector<char> out(80, '\0');
    const char header[] = "binary STL, millimetres";
    std::copy(header, header + sizeof header - 1, out.begin());
    out.resize(84);
    std::uint32_t count = 0;
    for (TopExp_Explorer e(meshed, TopAbs_FACE); e.More(); e.Next()) {
        const TopoDS_Face& face = TopoDS::Face(e.Current());
        TopLoc_Location location;
        const Handle(Poly_Triangulation) mesh = BRep_Tool::Triangulation(face, location);
        if (mesh.IsNull()) {
            why = L"a face of the body could not be meshed";
            return false;
        }
        const gp_Trsf placement = location.Transformation();
        const bool reversed = face.Orientation() == TopAbs_REVERSED;
        for (int t = 1; t <= mesh->NbTriangles(); ++t) {
            int a, b, c;
            mesh->Triangle(t).Get(a, b, c);
            if (reversed) std::swap(b, c);
            const gp_Pnt p[3] = {mesh->Node(a).Transformed(placement), mesh->Node(b).Transformed(placement),
                                 mesh->Node(c).Transformed(placement)};
            gp_Vec normal = gp_Vec(p[0], p[1]).Crossed(gp_Vec(p[0], p[2]));
            if (normal.Magnitude() > 0) normal.Normalize();
            PutFloat(out, normal.X());
            PutFloat(out, normal.Y());
            PutFloat(out, normal.Z());
            for (const gp_Pnt& q : p) {
                PutFloat(out, q.X());
                PutFloat(out, q.Y());
                PutFloat(out, q.Z());
            }
            out.push_back('\0');
            out.push_back('\0');
            ++count;
        }
    }
    std::memcpy(out.data() + 80, &count, sizeof count);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size() && std::fflush(f) == 0;
    return std::fclose(f) == 0 && written;
}

} // namespace

bool GBodyExport::ExportStep(const IBody* body, const std::string& path, std::wstring* error)
{
    return ExportAtomically(body, path, error, L"STEP", [](const TopoDS_Shape& shape, const std::string& file, std::wstring& why) {
        why = L"the geometry kernel failed";
        return occ::KernelCall("STEP export", false, [&] {
            const FirstStepExport pause;
            STEPControl_Writer writer;
            if (writer.Transfer(shape, STEPControl_AsIs) != IFSelect_RetDone) {
                why = L"the STEP translator did not take the body";
                return false;
            }
            why.clear();
            return writer.Write(file.c_str()) == IFSelect_RetDone;
        });
    });
}

bool GBodyExport::ExportStl(const IBody* body, const std::string& path, std::wstring* error)
{
    return ExportAtomically(body, path, error, L"STL", [](const TopoDS_Shape& shape, const std::string& file, std::wstring& why) {
        why = L"the geometry kernel failed";
        return occ::KernelCall("STL export", false, [&] {
            // The mesh goes onto a copy: the body's own shape, which merged bodies may share, stays as it was.
            TopoDS_Shape copy = BRepBuilderAPI_Copy(shape, Standard_True, Standard_False).Shape();
            BRepMesh_IncrementalMesh mesh(copy, GeometryTolerances::STL_LINEAR_DEFLECTION, Standard_False,
                                          GeometryTolerances::STL_ANGULAR_DEFLECTION, Standard_False);
            if (!mesh.IsDone()) {
                why = L"the body could not be meshed";
                return false;
            }
            why.clear();
            return WriteBinaryStl(copy, file, why);
        });
    });
}

} // namespace vexo
