// The kernel body seen from host code that holds kernel shapes: numbering of faces and edges,
// graphics node ids, measures, the kernel's validity check and the export formats.
#include "VexoGeometryInterface/GBodyExport.h"
#include "VexoGeometryInterface/GBodyMeasure.h"
#include "VexoGeometryInterface/internal/KernelCall.h"
#include "VexoGeometryInterface/internal/OccBodyAccess.h"

#include "Testing/HostTesting.h"
#include "VexoDevService/AtomicFile.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/HostJournal.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <STEPControl_Reader.hxx>
#include <Standard_ConstructionError.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <sys/resource.h>

using namespace vexo;

namespace {

constexpr double kTol = 1e-6; // mm and mm^3; exact planar geometry

// Takes one corner and the lengths along the axes, not the opposite corner: Box(1, 2, 3, 30, 20,
// 10) ends at (31, 22, 13).
TopoDS_Shape Box(double x0, double y0, double z0, double dx, double dy, double dz)
{
    return BRepPrimAPI_MakeBox(gp_Pnt(x0, y0, z0), dx, dy, dz).Shape();
}

// Only groups the parts, without any boolean operation, so overlapping solids keep all their own
// faces. An empty list gives an empty compound that is not null, to which parts can still be
// added.
TopoDS_Shape Compound(const std::vector<TopoDS_Shape>& parts)
{
    BRep_Builder b;
    TopoDS_Compound c;
    b.MakeCompound(c);
    for (const auto& p : parts) b.Add(c, p);
    return c;
}

void ExpectBox(const Box3d& box, const Vector3d& min, const Vector3d& max)
{
    EXPECT_TRUE(box.GetMin().IsAlmostEqualTo(min, kTol)) << box.GetMin().X() << " " << box.GetMin().Y() << " " << box.GetMin().Z();
    EXPECT_TRUE(box.GetMax().IsAlmostEqualTo(max, kTol)) << box.GetMax().X() << " " << box.GetMax().Y() << " " << box.GetMax().Z();
}

class BodyTest : public vexo::testing::HostTest {};

TEST_F(BodyTest, NullShapesAndNullBodies)
{
    // A null shape gives no body at all, so callers test the pointer. The measures accept that
    // null and answer zero, an empty box or false.
    EXPECT_EQ(occ::MakeBody(TopoDS_Shape()), nullptr);
    EXPECT_EQ(occ::ShapeOf(nullptr), nullptr);
    EXPECT_EQ(GBodyMeasure::GetVolume(nullptr), 0.0);
    EXPECT_TRUE(GBodyMeasure::GetBoundingBox(nullptr).IsEmpty());
    EXPECT_EQ(GBodyMeasure::GetSolidCount(nullptr), 0);
    EXPECT_FALSE(GBodyMeasure::IsValid(nullptr));
    const std::string folder = vexo::testing::MakeTempFolder("null");
    EXPECT_FALSE(GBodyExport::ExportStep(nullptr, folder + "/a.step"));
    EXPECT_FALSE(GBodyExport::ExportStl(nullptr, folder + "/a.stl"));
}

TEST_F(BodyTest, MeasuresOfKernelShapes)
{
    struct Case { const char* name; TopoDS_Shape shape; double volume; int solids, faces, edges; Vector3d min, max; };
    // The cutter of the slotted box runs from y = -1 to 21 and z = 5 to 11, past the box on three
    // sides. No faces of the two then coincide, which keeps the cut clear-cut, and only the
    // 10*20*5 inside the box is removed. The compound "two apart" adds up 10*10*10 + 5*5*5 = 1125.
    const Case cases[] = {
        {"box", Box(1, 2, 3, 30, 20, 10), 6000, 1, 6, 12, {1, 2, 3}, {31, 22, 13}}, // 30*20*10
        {"two apart", Compound({Box(0, 0, 0, 10, 10, 10), Box(20, 0, 0, 5, 5, 5)}), 1125, 2, 12, 24, {0, 0, 0}, {25, 10, 10}},
        // Two solids sharing no topology but overlapping in space: counts and volumes are sums.
        {"two overlapping", Compound({Box(0, 0, 0, 10, 10, 10), Box(5, 0, 0, 10, 10, 10)}), 2000, 2, 12, 24, {0, 0, 0}, {15, 10, 10}},
        // 30*20*10 - 10*20*5; a U section of 8 edges swept: 8 + 2 faces, 3 * 8 edges
        {"slotted box", BRepAlgoAPI_Cut(Box(0, 0, 0, 30, 20, 10), Box(10, -1, 5, 10, 22, 6)).Shape(), 5000, 1, 10, 24, {0, 0, 0}, {30, 20, 10}},
    };
    for (const Case& c : cases) {
        auto body = occ::MakeBody(c.shape);
        ASSERT_NE(body, nullptr) << c.name;
        EXPECT_NEAR(GBodyMeasure::GetVolume(body.get()), c.volume, kTol) << c.name;
        EXPECT_EQ(GBodyMeasure::GetSolidCount(body.get()), c.solids) << c.name;
        EXPECT_EQ(body->GetFaceCount(), c.faces) << c.name;
        // Shared edges count once: walking the faces of a box meets 24 edges, but it has 12.
        EXPECT_EQ(body->GetEdgeCount(), c.edges) << c.name;
        ExpectBox(GBodyMeasure::GetBoundingBox(body.get()), c.min, c.max);
        EXPECT_TRUE(GBodyMeasure::IsValid(body.get())) << c.name;
        // The body wraps the kernel shape it was given without rebuilding it; both refer to the
        // same underlying TShape.
        EXPECT_EQ(occ::ShapeOf(body.get())->TShape(), c.shape.TShape()) << c.name;
    }
}

TEST_F(BodyTest, FacesAndEdgesCarryGraphicsNodeIdsThatClonesCopy)
{
    auto body = occ::MakeBody(Box(0, 0, 0, 1, 2, 3));
    const int f = body->GetFaceCount(), e = body->GetEdgeCount();
    ASSERT_EQ(f, 6);
    ASSERT_EQ(e, 12);
    // Valid indices run from 0 to the count minus one; outside that range the answer is null.
    EXPECT_EQ(body->GetFace(f), nullptr);
    EXPECT_EQ(body->GetFace(-1), nullptr);
    EXPECT_EQ(body->GetEdge(e), nullptr);
    // A new body has no numbering of its own; ids are valid only after someone assigns them.
    for (int i = 0; i < f; ++i) EXPECT_FALSE(body->GetFace(i)->GetGraphicsNodeId().IsValid());

    // The roof's numbering: faces 0 .. F-1, edges F .. F+E-1.
    for (int i = 0; i < f; ++i) body->GetFace(i)->SetGraphicsNodeId(i);
    // Edge ids continue after the faces, so with 6 faces and 12 edges they run from 6 to 17 and no
    // id is used twice.
    for (int j = 0; j < e; ++j) body->GetEdge(j)->SetGraphicsNodeId(f + j);

    auto copy = body->Clone();
    ASSERT_NE(copy, nullptr);
    // The kernel shape is shared (no host operation changes one in place); the numbering is not.
    EXPECT_EQ(occ::ShapeOf(copy.get())->TShape(), occ::ShapeOf(body.get())->TShape());
    // Changing one id in the clone is what tells a copied numbering from a shared one: the loop
    // below must still find 0 on face 0 of the original.
    copy->GetFace(0)->SetGraphicsNodeId(100);
    for (int i = 0; i < f; ++i) {
        EXPECT_EQ(body->GetFace(i)->GetGraphicsNodeId(), GraphicsNodeId(i));
        EXPECT_EQ(body->GetFace(i)->GetIndex(), i);
        if (i) {
            EXPECT_EQ(copy->GetFace(i)->GetGraphicsNodeId(), GraphicsNodeId(i));
        }
    }
    EXPECT_EQ(copy->GetFace(0)->GetGraphicsNodeId(), GraphicsNodeId(100));
    for (int j = 0; j < e; ++j) EXPECT_EQ(copy->GetEdge(j)->GetGraphicsNodeId(), GraphicsNodeId(f + j));
}

TEST_F(BodyTest, ExportsStepThatReadsBackAsTheSameSolid)
{
    auto body = occ::MakeBody(BRepAlgoAPI_Cut(Box(0, 0, 0, 30, 20, 10), Box(10, -1, 5, 10, 22, 6)).Shape());
    const std::string path = vexo::testing::MakeTempFolder("step") + "/slotted.step";
    ASSERT_TRUE(GBodyExport::ExportStep(body.get(), path));

    STEPControl_Reader reader;
    ASSERT_EQ(reader.ReadFile(path.c_str()), IFSelect_RetDone);
    // Reading only parses the file. The roots must be transferred into kernel shapes before
    // OneShape has anything to return.
    reader.TransferRoots();
    auto back = occ::MakeBody(reader.OneShape());
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(GBodyMeasure::GetVolume(back.get()), 5000, 1e-6); // 30*20*10 - 10*20*5
    EXPECT_EQ(back->GetFaceCount(), body->GetFaceCount());
    EXPECT_TRUE(GBodyMeasure::IsValid(back.get()));
}

// Volume enclosed by a binary STL mesh (divergence theorem over its triangles).
double StlVolume(const std::string& path, std::uint32_t& triangles)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Set before the early returns, so the caller gets a defined count even when the file is too
    // short. A result of -1 marks a file that is not a well-formed binary STL.
    triangles = 0;
    // A binary STL starts with an 80-byte header and a 4-byte triangle count.
    if (bytes.size() < 84) return -1;
    std::memcpy(&triangles, bytes.data() + 80, 4);
    // Each triangle takes 50 bytes, so 24 of them need 84 + 1200 = 1284. An exact match also
    // guarantees that the reads in the loop stay inside the buffer.
    if (bytes.size() != 84 + 50 * static_cast<size_t>(triangles)) return -1;
    double volume = 0;
    for (std::uint32_t t = 0; t < triangles; ++t) {
        float v[9];
        // Skips the 12-byte normal and takes the 36 bytes of the three corners; two attribute
        // bytes fill up the 50. Copying avoids reading floats at unaligned addresses.
        std::memcpy(v, bytes.data() + 84 + 50 * t + 12, sizeof v);
        const Vector3d a(v[0], v[1], v[2]), b(v[3], v[4], v[5]), c(v[6], v[7], v[8]);
        // Signed volume of the tetrahedron between the triangle and the origin. The parts outside
        // the body cancel only if the mesh is closed and its triangles all face outward, so the
        // total checks both.
        volume += a.Dot(b.Cross(c)) / 6.0;
    }
    return volume;
}

TEST_F(BodyTest, ExportsStlAsAClosedMeshOfThePlanarBody)
{
    auto body = occ::MakeBody(Compound({Box(0, 0, 0, 30, 20, 10), Box(40, 0, 0, 10, 10, 10)}));
    const std::string path = vexo::testing::MakeTempFolder("stl") + "/two.stl";
    ASSERT_TRUE(GBodyExport::ExportStl(body.get(), path));
    std::uint32_t triangles = 0;
    // Planar faces are meshed exactly; single-precision coordinates limit the sum.
    EXPECT_NEAR(StlVolume(path, triangles), 7000, 1e-2); // 30*20*10 + 10*10*10
    EXPECT_EQ(triangles, 24u);                           // 2 solids * 6 faces * 2 triangles

    EXPECT_FALSE(GBodyExport::ExportStl(body.get(), "/nonexistent-folder/x.stl"));
    EXPECT_FALSE(GBodyExport::ExportStep(body.get(), "/nonexistent-folder/x.step"));
}

std::vector<char> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Files may grow to `bytes` only while it lives: a write beyond fails as on a full disk.
class FileSizeLimit {
public:
    // Going past the limit raises SIGXFSZ, which by default ends the process. It is ignored before
    // the limit is set, so that the write returns an error instead.
    explicit FileSizeLimit(rlim_t bytes) : m_handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // Keeps the hard limit and lowers only the soft one, because a process without privileges
        // could not raise a hard limit again in the destructor.
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Lifts the limit before the old signal handling returns, so no write can meet the limit with
    // the default action in force.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    // A copy would restore the limit and the handler a second time, perhaps while the other is
    // still meant to hold.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_handler)(int);
};

TEST_F(BodyTest, AnExportThatFailsLeavesThePreviousFileAndSaysWhy)
{
    auto body = occ::MakeBody(Compound({Box(0, 0, 0, 30, 20, 10), Box(40, 0, 0, 10, 10, 10)}));
    auto small = occ::MakeBody(Box(0, 0, 0, 1, 1, 1));
    const std::string folder = vexo::testing::MakeTempFolder("failed-export");
    using Export = bool (*)(const vexo::IBody*, const std::string&, std::wstring*);
    // The exporters are called through one pointer type so that both formats go through the same
    // steps. A function pointer carries no default arguments, so the error argument is always
    // passed here.
    struct Case { const char* format; Export write; };
    const Case cases[] = {{"step", &GBodyExport::ExportStep}, {"stl", &GBodyExport::ExportStl}};
    for (const Case& c : cases) {
        const std::string path = folder + "/body." + c.format;
        std::wstring error;
        // Puts a good file in place first, which each failure below must leave byte for byte as it
        // was.
        ASSERT_TRUE(c.write(small.get(), path, &error)) << c.format;
        const std::vector<char> previous = FileBytes(path);
        // The STL of the two boxes has 84 + 24 * 50 bytes; the STEP text is longer still.
        {
            // One box gives an STL of 84 + 12 * 50 = 684 bytes, so the limit is 784 and the 1284
            // bytes of the two boxes fail part way. The block ends the limit before anything else
            // is written.
            const FileSizeLimit limit(previous.size() + 100);
            EXPECT_FALSE(c.write(body.get(), path, &error)) << c.format;
        }
        EXPECT_NE(error.find(vexo::StringUtil::ToWString(path)), std::wstring::npos) << vexo::StringUtil::ToString(error);
        EXPECT_EQ(FileBytes(path), previous) << c.format;
        // The failed write went to a temporary file beside the target; it must be cleaned up as
        // well.
        EXPECT_FALSE(std::filesystem::exists(vexo::AtomicFile::TemporaryPathOf(path))) << c.format;

        // A folder in the way, a folder that is missing: nothing written, and the reason told.
        const std::string blocked = folder + "/blocked." + c.format;
        std::filesystem::create_directories(blocked);
        EXPECT_FALSE(c.write(body.get(), blocked, &error)) << c.format;
        EXPECT_NE(error.find(L"it is a folder"), std::wstring::npos) << vexo::StringUtil::ToString(error);
        EXPECT_FALSE(c.write(body.get(), folder + "/missing/body." + c.format, &error)) << c.format;
        EXPECT_NE(error.find(L"does not exist"), std::wstring::npos) << vexo::StringUtil::ToString(error);
        EXPECT_FALSE(c.write(nullptr, path, &error)) << c.format;
        EXPECT_NE(error.find(L"no body"), std::wstring::npos) << vexo::StringUtil::ToString(error);
        // Compared once more at the end, since the null body was aimed at this same path and must
        // not have emptied the file.
        EXPECT_EQ(FileBytes(path), previous) << c.format;
    }
}

TEST_F(BodyTest, KernelCheckerRejectsAShellThatIsNoSolid)
{
    // Faces without a solid: measured, numbered, but not a valid body.
    TopoDS_Shape faces = Compound({});
    BRep_Builder b;
    // The faces keep their geometry alive through shared handles, so they outlast the temporary
    // box they are taken from.
    for (TopExp_Explorer e(Box(0, 0, 0, 1, 1, 1), TopAbs_FACE); e.More(); e.Next()) b.Add(faces, e.Current());
    auto body = occ::MakeBody(faces);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetFaceCount(), 6);
    EXPECT_EQ(GBodyMeasure::GetSolidCount(body.get()), 0);
    // The six faces do enclose a space, but validity asks for a solid and not just for sound
    // faces.
    EXPECT_FALSE(GBodyMeasure::IsValid(body.get()));
}

TEST_F(BodyTest, KernelExceptionsBecomeAFailedAnswerInTheJournal)
{
    // The second argument is what the caller gets when the kernel throws; the exception itself
    // does not come through.
    const int answer = occ::KernelCall("probe", -1, []() -> int { throw Standard_ConstructionError("bad axis"); });
    EXPECT_EQ(answer, -1);
    const auto entries = HostJournal::Get().Filter({"kernel-failure"});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, L"probe: Standard_ConstructionError bad axis");

    // A standard exception is caught as well, but its journal text has just the label and the
    // message, without the type name. The earlier entry is still in the journal, so the last one
    // is read.
    EXPECT_FALSE(occ::KernelCall("probe", false, []() -> bool { throw std::runtime_error("plain"); }));
    EXPECT_EQ(HostJournal::Get().Filter({"kernel-failure"}).back().text, L"probe: plain");
}

} // namespace
