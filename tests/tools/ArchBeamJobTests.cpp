// The arch command's beam families with the module linked in: the outlines the command takes for
// the customized section and those it refuses, and a family whose body the host does not make.
#include "ArchBeamJob.h"

#include "OxaArchitectureFamilyModule.h"
#include "Testing/HostTesting.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoGeometryInterface/IPolyCurve.h"

namespace {

class ArchBeamJobTest : public vexo::testing::HostTest {};

TEST_F(ArchBeamJobTest, AnOutlineIsTheChainOfItsEdgesBackToItsFirstPoint)
{
    struct Case {
        const char* text;
        std::vector<vexo::Vector2d> starts; // of the edges, in order
    };
    // The parser has to accept spaces around numbers, exponents, and a closing point equal to the
    // first. That closing point adds no edge: the third text lists four points but yields three
    // starts. In the last text 0,0 comes at the end without repeating the first point, so it
    // stays.
    const Case cases[] = {
        {"-150,-400;150,-400;150,0;-150,0", {{-150, -400}, {150, -400}, {150, 0}, {-150, 0}}},
        {" 0 , 0 ;200,0; 0,300", {{0, 0}, {200, 0}, {0, 300}}},
        {"0,0;200,0;0,300;0,0", {{0, 0}, {200, 0}, {0, 300}}}, // the first point repeated at the end
        {"1e3,0;0,1e3;0,0", {{1000, 0}, {0, 1000}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        vexo::OwnerPtr<vexo::IPolyCurve> outline;
        std::string error;
        ASSERT_TRUE(familyhost::ParseBeamOutline(c.text, outline, error)) << error;
        // Stops the test on a wrong count, because the loop below indexes the curves by the
        // expected starts.
        ASSERT_EQ(outline->GetCurveCount(), static_cast<int>(c.starts.size()));
        EXPECT_TRUE(outline->IsValid());
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            EXPECT_EQ(outline->GetCurve(static_cast<int>(i))->GetStartPoint(), c.starts[i]) << i;
            // The modulo wraps the last edge to the first point: with four starts, i = 3 gives
            // index 0, which proves the outline closes.
            EXPECT_EQ(outline->GetCurve(static_cast<int>(i))->GetEndPoint(), c.starts[(i + 1) % c.starts.size()]) << i;
        }
    }
}

TEST_F(ArchBeamJobTest, MalformedOutlinesAreRefusedWithTheirReason)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // In the third text the closing 0,0 is dropped before counting, which leaves two points. 1e999
    // overflows a double and is refused like nan. In the repeat case 100,0 stands at positions 1
    // and 2 counted from zero, and the message names the first.
    const Case cases[] = {
        {"", "it needs at least three points"},
        {"0,0;100,0", "it needs at least three points"},
        {"0,0;100,0;0,0", "it needs at least three points"},
        {"0,0;100;0,100", "malformed outline point '100' (want x,y)"},
        {"0,0;100,0;nan,100", "malformed outline point 'nan,100'"},
        {"0,0;1e999,0;0,100", "malformed outline point '1e999,0'"},
        {"0,0;100,0;100,0;0,100", "point 1 repeats"},
        {"0,0;;100,0;0,100", "malformed outline point ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        vexo::OwnerPtr<vexo::IPolyCurve> outline;
        std::string error;
        EXPECT_FALSE(familyhost::ParseBeamOutline(c.text, outline, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A refusal must leave the caller's pointer null, with no partial outline.
        EXPECT_EQ(outline, nullptr);
    }
}

TEST_F(ArchBeamJobTest, AFamilyWhoseBodyTheHostRefusesIsReportedAsFailed)
{
    ASSERT_TRUE(oxaarchitecturefamily::InitStaticVariable());
    // Armed before the build, so that the first form creation is the one that fails.
    vexo::FaultInjection::Get().FailNth("form-creation", 1);
    const familyhost::TemplateReport refused = familyhost::BuildArchBeam({"beam", "", {}, ""});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.solids, 0);
    EXPECT_EQ(refused.error, "no body was built");
    EXPECT_EQ(refused.warnings, std::vector<std::string>{"pSlopedExtrusion为空!"});

    // The tapered beam has none to build and is no failure.
    vexo::testing::ResetHost();
    const familyhost::TemplateReport tapered = familyhost::BuildArchBeam({"tapered-beam", "", {}, ""});
    EXPECT_TRUE(tapered.ok) << tapered.error;
    // Zero solids with ok set: the solid count alone must not decide failure.
    EXPECT_EQ(tapered.solids, 0);
}

} // namespace
