// The command-line host's family jobs with the module linked in: what a refused regeneration
// does to a family's report.
#include "FamilyJobs.h"

#include "OxaArchitectureFamilyModule.h"
#include "Testing/HostTesting.h"
#include "VexoFoundation/FaultInjection.h"

namespace {

class FamilyJobsTest : public vexo::testing::HostTest {};

TEST_F(FamilyJobsTest, ARefusedRebuildReportsNoStaleSolid)
{
    // Called so that the module is loaded, and with it its classes registered, as a host loads it.
    ASSERT_TRUE(oxaarchitecturefamily::InitStaticVariable());
    const familyhost::FamilyReport built = familyhost::BuildFamily({"stair-step", {}, true, ""});
    ASSERT_TRUE(built.ok) << built.error;
    ASSERT_EQ(built.solids, 1);

    // The step makes one extrusion a build: the demo's second build gets no body from the host.
    vexo::testing::ResetHost();
    vexo::FaultInjection::Get().FailNth("body-creation", 2);
    const familyhost::FamilyReport refused = familyhost::BuildFamily({"stair-step", {}, true, ""});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.transactionErrors, 1);
    // The first build's solid is still the form's, but it is not this family's any more.
    EXPECT_EQ(refused.solids, 0);
    EXPECT_EQ(refused.faces, 0);
    EXPECT_EQ(refused.volume, 0.0);
    EXPECT_EQ(refused.error, "the module refused a build: 输入数据非法，造型可能会有问题");
    EXPECT_NE(familyhost::ReportJson(refused).find("\"ok\":false"), std::string::npos);
}

} // namespace
