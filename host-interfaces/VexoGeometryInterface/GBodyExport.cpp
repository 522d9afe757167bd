#include "VexoGeometryInterface/GBodyExport.h"

#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGeometryInterface/internal/KernelCall.h"
#include "VexoGeometryInterface/internal/OccBodyAccess.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Writer.hxx>
#include <StlAPI_Writer.hxx>
#include <TopExp_Explorer.hxx>

#include <mutex>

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

} // namespace

bool GBodyExport::ExportStep(const IBody* body, const std::string& path)
{
    const TopoDS_Shape* shape = ExportableShape(body);
    if (!shape) return false;
    return occ::KernelCall("STEP export", false, [&] {
        const FirstStepExport pause;
        STEPControl_Writer writer;
        if (writer.Transfer(*shape, STEPControl_AsIs) != IFSelect_RetDone) return false;
        return writer.Write(path.c_str()) == IFSelect_RetDone;
    });
}

bool GBodyExport::ExportStl(const IBody* body, const std::string& path)
{
    const TopoDS_Shape* shape = ExportableShape(body);
    if (!shape) return false;
    return occ::KernelCall("STL export", false, [&] {
        // The mesh goes onto a copy: the body's own shape, which merged bodies may share, stays as it was.
        TopoDS_Shape copy = BRepBuilderAPI_Copy(*shape, Standard_True, Standard_False).Shape();
        BRepMesh_IncrementalMesh mesh(copy, GeometryTolerances::STL_LINEAR_DEFLECTION, Standard_False,
                                      GeometryTolerances::STL_ANGULAR_DEFLECTION, Standard_False);
        if (!mesh.IsDone()) return false;
        StlAPI_Writer writer;
        writer.ASCIIMode() = Standard_False;
        return static_cast<bool>(writer.Write(copy, path.c_str()));
    });
}

} // namespace vexo
