/*
 * Wraps kernel shapes as bodies whose faces and edges are small records of an index and a graphics
 * node id, and words kernel failures for the host journal. A body numbers its faces and edges on
 * first request, unit by unit. FacesOf walks the same units in the same order, so its entry i is
 * the kernel face behind GetFace(i); the two walks must be changed together.
 */
#include "VexoGeometryInterface/internal/OccBodyAccess.h"

#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/HostJournal.h"
#include "VexoGeometryInterface/GeometryTolerances.h"
#include "VexoGeometryInterface/internal/KernelCall.h"

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <mutex>
#include <vector>

namespace vexo::occ {

void SilenceKernel()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const Handle(Message_Messenger)& messenger = Message::DefaultMessenger();
        messenger->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
    });
}

void RecordKernelFailure(const char* operation, const std::string& reason)
{
    HostJournal::Get().Record("kernel-failure", nullptr, StringUtil::ToWString(std::string(operation) + ": " + reason));
}

void RecordRefusal(const char* operation, const std::string& reason)
{
    HostJournal::Get().Record("body-refused", nullptr, StringUtil::ToWString(std::string(operation) + ": " + reason));
}

std::string DescribeKernelException()
{
    try {
        // Rethrows the exception being handled to learn its type, so this may be called only from
        // inside a catch block; with no exception in flight a bare throw ends the program.
        throw;
    } catch (const Standard_Failure& f) {
        const char* text = f.GetMessageString();
        // The message may be null or empty; the type name then stands alone.
        return std::string(f.DynamicType()->Name()) + (text && *text ? std::string(" ") + text : std::string());
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

namespace {

static_assert(GeometryTolerances::KERNEL_EPS == 1e-7, "GeometryTolerances::KERNEL_EPS must be the kernel's confusion");

class OccFace final : public IFace {
public:
    explicit OccFace(int index) : m_index(index) {}
    int GetIndex() const override { return m_index; }
    GraphicsNodeId GetGraphicsNodeId() const override { return m_id; }
    void SetGraphicsNodeId(const GraphicsNodeId& id) override { m_id = id; }

private:
    int m_index;
    GraphicsNodeId m_id;
};

class OccEdge final : public IEdge {
public:
    explicit OccEdge(int index) : m_index(index) {}
    int GetIndex() const override { return m_index; }
    GraphicsNodeId GetGraphicsNodeId() const override { return m_id; }
    void SetGraphicsNodeId(const GraphicsNodeId& id) override { m_id = id; }

private:
    int m_index;
    GraphicsNodeId m_id;
};

// The pieces a body is numbered by: each solid, then any face that belongs to no solid.
std::vector<TopoDS_Shape> NumberingUnits(const TopoDS_Shape& shape)
{
    std::vector<TopoDS_Shape> units;
    for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) units.push_back(e.Current());
    // The third argument makes the explorer skip faces below a solid, which the first loop has
    // already covered. A compound of a box and a loose face gives two units, the box first even if
    // the face is listed before it.
    for (TopExp_Explorer e(shape, TopAbs_FACE, TopAbs_SOLID); e.More(); e.Next()) units.push_back(e.Current());
    return units;
}

class OccBody final : public IBody {
public:
    explicit OccBody(const TopoDS_Shape& shape) : m_shape(shape) {}

    // No host operation changes a kernel shape in place (each makes a new one, and the kernel's
    // boolean operations run non-destructively), so the copy shares it; the faces and edges, which
    // carry graphics node ids that either body may change, are its own.
    OwnerPtr<IBody> Clone() const override { return OwnerPtr<IBody>(new OccBody(*this)); }

    int GetFaceCount() const override { return static_cast<int>(Number().faces.size()); }
    int GetEdgeCount() const override { return static_cast<int>(Number().edges.size()); }
    IFace* GetFace(int index) override { return At(Number().faces, index); }
    const IFace* GetFace(int index) const override { return At(Number().faces, index); }
    IEdge* GetEdge(int index) override { return At(Number().edges, index); }
    const IEdge* GetEdge(int index) const override { return At(Number().edges, index); }

    const TopoDS_Shape& Shape() const { return m_shape; }

private:
    struct Numbering {
        bool done = false;
        std::vector<OccFace> faces;
        std::vector<OccEdge> edges;
    };

    // Faces and edges are numbered when first asked for: a body that is only merged on, or
    // united, never needs its numbering.
    Numbering& Number() const
    {
        if (!m_numbering.done) {
            // Set before the kernel is called, so a failed attempt is not repeated and the counts
            // stay the same from then on.
            m_numbering.done = true;
            KernelCall("number faces and edges", false, [&] {
                for (const TopoDS_Shape& unit : NumberingUnits(m_shape)) {
                    // Fresh maps for each unit: within a unit a shared edge is counted once
                    // whatever its orientation, while a face shared by two solids gets a number in
                    // each. Two boxes have faces 0 .. 5 and 6 .. 11, and edges 0 .. 11 and 12 ..
                    // 23.
                    TopTools_IndexedMapOfShape faces, edges;
                    TopExp::MapShapes(unit, TopAbs_FACE, faces);
                    TopExp::MapShapes(unit, TopAbs_EDGE, edges);
                    // The index is the list's length so far, so numbering runs on across units.
                    for (int i = 0; i < faces.Extent(); ++i)
                        m_numbering.faces.emplace_back(static_cast<int>(m_numbering.faces.size()));
                    for (int i = 0; i < edges.Extent(); ++i)
                        m_numbering.edges.emplace_back(static_cast<int>(m_numbering.edges.size()));
                }
                return true;
            });
        }
        return m_numbering;
    }

    template <typename T>
    static T* At(std::vector<T>& v, int index)
    {
        // The address stays good for the life of the body, as the lists do not grow once numbered.
        return index >= 0 && static_cast<size_t>(index) < v.size() ? &v[static_cast<size_t>(index)] : nullptr;
    }

    TopoDS_Shape m_shape;
    // Mutable because const getters fill it. It is copied with the body, so a clone keeps the ids
    // set so far.
    mutable Numbering m_numbering;
};

} // namespace

OwnerPtr<IBody> MakeBody(const TopoDS_Shape& shape)
{
    if (shape.IsNull()) return nullptr;
    return KernelCall<OwnerPtr<IBody>>("make body", nullptr, [&] { return OwnerPtr<IBody>(new OccBody(shape)); });
}

// Null for a null body as well as for one of another class. The pointer leads into the body and
// must not outlive it.
const TopoDS_Shape* ShapeOf(const IBody* body)
{
    const auto* occ = dynamic_cast<const OccBody*>(body);
    return occ ? &occ->Shape() : nullptr;
}

std::vector<TopoDS_Face> FacesOf(const IBody& body)
{
    std::vector<TopoDS_Face> faces;
    const TopoDS_Shape* shape = ShapeOf(&body);
    if (!shape) return faces;
    for (const TopoDS_Shape& unit : NumberingUnits(*shape)) {
        TopTools_IndexedMapOfShape map;
        TopExp::MapShapes(unit, TopAbs_FACE, map);
        // The kernel's map counts from 1, so map(1) becomes the unit's first entry in a list that
        // counts from 0.
        for (int i = 1; i <= map.Extent(); ++i) faces.push_back(TopoDS::Face(map(i)));
    }
    return faces;
}

} // namespace vexo::occ
