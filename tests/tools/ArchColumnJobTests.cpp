// The arch command's column families with the module linked in: their names, the line with the
// compensation and its formula, and a column whose form the host refuses.
#include "ArchColumnJob.h"

#include "OxaArchitectureFamilyModule.h"
#include "Testing/HostTesting.h"
#include "VexoFoundation/FaultInjection.h"

namespace {

class ArchColumnJobTest : public vexo::testing::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        ASSERT_TRUE(oxaarchitecturefamily::InitStaticVariable());
    }
};

TEST_F(ArchColumnJobTest, TheColumnFamiliesAreNamedInTheDemosOrder)
{
    EXPECT_EQ(familyhost::ArchColumnFamilies(), (std::vector<std::string>{"rect-column", "circle-column", "l-column", "t-column",
                                                                          "z-column", "customized-column"}));
    EXPECT_TRUE(familyhost::IsArchColumnFamily("z-column"));
    EXPECT_FALSE(familyhost::IsArchColumnFamily("beam"));
    EXPECT_FALSE(familyhost::IsArchColumnFamily(""));
}

TEST_F(ArchColumnJobTest, AChangedColumnIsReportedTwiceWithItsCompensation)
{
    // The circle of 600, then tilted by pi / 4: 600 tan(pi / 4) + 1000.
    const auto reports = familyhost::BuildArchColumn({"circle-column", "", {}, {{"ColumnAngle", "0.7853981633974483"}}, ""});
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[0].ok) << reports[0].error;
    EXPECT_TRUE(reports[1].ok) << reports[1].error;
    EXPECT_EQ(reports[1].kind, "arch-circle-column-changed");
    const std::string line = familyhost::ArchColumnReportLine(reports[1]);
    EXPECT_NE(line.find(", compensation 1600 = CircSectionDiameter*tan(sqrt(ColumnAngle*ColumnAngle))+1000"), std::string::npos)
        << line;
}

TEST_F(ArchColumnJobTest, AColumnWhoseFormTheHostRefusesIsReportedAsFailed)
{
    vexo::FaultInjection::Get().FailNth("form-creation", 1);
    const auto reports = familyhost::BuildArchColumn({"l-column", "", {}, {}, ""});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].ok);
    EXPECT_EQ(reports[0].solids, 0);
    EXPECT_EQ(reports[0].error, "no body was built");
    EXPECT_EQ(reports[0].warnings, std::vector<std::string>{"pSlopedExtrusion为空!"});
    // The compensation stands before the reason, which closes the line.
    const std::string line = familyhost::ArchColumnReportLine(reports[0]);
    EXPECT_NE(line.find("+1000 (no body was built)"), std::string::npos) << line;
}

} // namespace
