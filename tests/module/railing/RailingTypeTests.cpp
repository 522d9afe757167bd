// The railing type value: its defaults, the built-in types and the measures derived from the
// items.
#include "RailingData.h"
#include "RailingTextCheck.h"
#include "Testing/HostTesting.h"
#include "VexoDevService/TranslatorManager.h"

#include <string>
#include <vector>

namespace {

using tesk::RailingData;

class RailingTypeTest : public vexo::testing::HostTest {};

// The names come back in list order, so a comparison with a literal list checks order, count and
// duplicates at once, and a failure prints the whole list.
std::vector<std::wstring> HandrailNames(const RailingData& d)
{
    std::vector<std::wstring> names;
    for (const auto& h : d.HandRailItems) names.push_back(h.Name);
    return names;
}

std::vector<std::wstring> BalusterNames(const std::vector<RailingData::BalusterItem>& items)
{
    std::vector<std::wstring> names;
    for (const auto& b : items) names.push_back(b.Name);
    return names;
}

TEST_F(RailingTypeTest, DefaultTypeIsRoundBalustersWithTheDefaultStyleSettings)
{
    // Made with no install call, so what follows is what the default constructor alone leaves
    // behind.
    const RailingData d;
    EXPECT_EQ(d.ExceedFillStyle, RailingData::ExceedFillWithUnits);
    EXPECT_EQ(d.ExceedFillStyleDist, 500.0);
    EXPECT_EQ(d.AlignStyleItem, RailingData::AlignStart);
    EXPECT_EQ(d.CutPosStyle, RailingData::CutEveryJoint);
    EXPECT_EQ(d.CutPosStyleAngle, 0.0);
    EXPECT_EQ(d.CutBraceStyle, RailingData::CutEveryJoint);
    EXPECT_EQ(d.CutBraceStyleAngle, 0.0);
    EXPECT_EQ(d.PlaceMode, RailingData::PlaceOnTraces);
    EXPECT_FALSE(d.OffsetRevert);
    // The stair fields start at 0, so a default persisted object holds no stray values.
    EXPECT_EQ(d.RiserHeight, 0.0);
    EXPECT_EQ(d.UpsideRiserNum, 0);
    EXPECT_EQ(d.RiserThickness, 0.0);

    EXPECT_EQ(HandrailNames(d), (std::vector<std::wstring>{L"扶栏2", L"扶栏1"}));
    EXPECT_EQ(BalusterNames(d.StyleUnitItems),
              (std::vector<std::wstring>{L"起点", L"起点", L"常规栏杆", L"常规栏杆", L"空隙"}));
    // The post list has one entry each for start, corner and end, in that order. The other
    // built-in types are held to the same three names further down.
    EXPECT_EQ(BalusterNames(d.BraceStyleItems), (std::vector<std::wstring>{L"起点", L"转角", L"终点"}));
    for (const auto& h : d.HandRailItems) {
        EXPECT_FALSE(h.MaterialId.IsValid());
        EXPECT_EQ(h.HeightJoin, 0);
        EXPECT_EQ(h.EndJoin, 1);
    }

    // A fresh object already holds the default items, so this shows that installing CircleBaluster
    // over them ends in the same state as the constructor. FirstDifference gives an empty text
    // when the two values agree.
    RailingData installed;
    installed.InitRailingType(tesk::CircleBaluster);
    EXPECT_EQ(railingcheck::FirstDifference(d, installed), "");
}

TEST_F(RailingTypeTest, BuiltInTypesHaveTheirItemsAndMeasures)
{
    // One built-in style with the list sizes, measures and handrail names expected after its
    // installation. The width is twice the farthest reach from the trace, which is the offset plus
    // half the section width: for Panel 80 + 20 / 2 = 90, hence 180.
    struct Row {
        tesk::EnRailingStyle style;
        std::size_t handrails, posts, unitItems;
        double unitLength, topHeight, width;
        std::vector<std::wstring> handrailNames;
    };
    const Row rows[] = {
        {tesk::CircleBaluster, 2, 3, 5, 200, 900, 50, {L"扶栏2", L"扶栏1"}}, // width: 2 * (0 + 50 / 2)
        {tesk::Panel, 3, 3, 4, 400, 900, 180, {L"扶手3", L"扶手2", L"扶手1"}}, // 2 * (80 + 20 / 2)
        {tesk::CircleHandrail, 6, 3, 4, 1000, 900, 160,                         // 2 * (55 + 50 / 2)
         {L"扶栏6", L"扶栏5", L"扶栏4", L"扶栏3", L"扶栏2", L"扶栏1"}},
    };
    for (const Row& r : rows) {
        // The styles share one loop, so the trace adds the style's number to the report of a
        // failing check.
        SCOPED_TRACE(static_cast<int>(r.style));
        RailingData d;
        d.InitRailingType(tesk::CircleHandrail); // whatever was there before is replaced
        d.InitRailingType(r.style);
        // Installing the same style twice shows that the lists are replaced and not added to. If
        // items were appended, CircleBaluster would end with 10 unit items instead of 5.
        d.InitRailingType(r.style);
        EXPECT_EQ(d.HandRailItems.size(), r.handrails);
        EXPECT_EQ(d.BraceStyleItems.size(), r.posts);
        EXPECT_EQ(d.StyleUnitItems.size(), r.unitItems);
        // Exact comparison of doubles works here because the measures are sums and halves of whole
        // numbers, which binary floating point holds without rounding.
        EXPECT_EQ(d.GetStyleUnitLength(), r.unitLength);
        EXPECT_EQ(d.GetTopHandrailHeight(), r.topHeight);
        EXPECT_EQ(d.GetRailingWidth(), r.width);
        EXPECT_EQ(HandrailNames(d), r.handrailNames);
        EXPECT_EQ(BalusterNames(d.BraceStyleItems), (std::vector<std::wstring>{L"起点", L"转角", L"终点"}));
    }
}

TEST_F(RailingTypeTest, InstallingATypeKeepsEveryScalarAndAnUnknownTypeLeavesNoItems)
{
    RailingData d;
    // Each value set here differs from the default that the first test lists, so an installation
    // that reset one of them would show up as a difference.
    d.ExceedFillStyle = RailingData::ExceedLeaveEmpty;
    d.ExceedFillStyleDist = 12.0;
    d.AlignStyleItem = RailingData::AlignStretch;
    d.CutPosStyle = RailingData::CutAboveAngle;
    d.CutPosStyleAngle = 30.0;
    d.CutBraceStyle = RailingData::CutNone;
    d.CutBraceStyleAngle = 45.0;
    d.RiserHeight = 160.0;
    d.UpsideRiserNum = 9;
    d.PlaceMode = RailingData::PlaceOnStairBeam;
    d.OffsetRevert = true;
    const RailingData before = d;

    d.InitRailingType(tesk::Panel);
    RailingData expected = before;
    // The three lists are taken over from the result itself, which leaves the scalars as the part
    // that the comparison really checks. The items of each style are checked in the table test
    // above.
    expected.HandRailItems = d.HandRailItems;
    expected.BraceStyleItems = d.BraceStyleItems;
    expected.StyleUnitItems = d.StyleUnitItems;
    EXPECT_EQ(railingcheck::FirstDifference(d, expected), "");

    // The value 3 is a style that InitRailingType does not know. The Panel items from the previous
    // call must go even though nothing takes their place; otherwise the object would keep the
    // items of a type it no longer has.
    d.InitRailingType(static_cast<tesk::EnRailingStyle>(3));
    EXPECT_TRUE(d.HandRailItems.empty());
    EXPECT_TRUE(d.BraceStyleItems.empty());
    EXPECT_TRUE(d.StyleUnitItems.empty());
    // With empty lists the three measures have nothing to look at and must give 0, so a caller
    // gets a usable number without checking for items first.
    EXPECT_EQ(d.GetRailingWidth(), 0.0);
    EXPECT_EQ(d.GetStyleUnitLength(), 0.0);
    EXPECT_EQ(d.GetTopHandrailHeight(), 0.0);
    // Expected still carries the scalars set at the start, so this last comparison shows that they
    // outlive the unknown style too.
    expected.HandRailItems.clear();
    expected.BraceStyleItems.clear();
    expected.StyleUnitItems.clear();
    EXPECT_EQ(railingcheck::FirstDifference(d, expected), "");
}

TEST_F(RailingTypeTest, NamesAreStoredTranslatedAndReferencesMatchTheHandrailsTheyName)
{
    // The translations have to be registered before the first RailingData is made, because the
    // items store the translated text when they are built. A translation added later would not
    // reach an existing object.
    auto* t = vexo::TranslatorManager::Get();
    const std::string domain = "OxaArchitectureFamily";
    t->AddTranslation(domain, L"扶栏1", L"Lower rail");
    t->AddTranslation(domain, L"扶栏2", L"Upper rail");
    // The trailing blank matters: numbered names are put together from this text and a number,
    // giving "Rail 5" and not "Rail5".
    t->AddTranslation(domain, L"扶栏", L"Rail ");
    t->AddTranslation(domain, L"扶手3", L"Top bar");
    t->AddTranslation(domain, L"主体", L"Host");
    t->AddTranslation(domain, L"顶部扶栏图元", L"Top rail");
    t->AddTranslation(domain, L"N/A", L"none");
    t->AddTranslation(domain, L"转角", L"Corner");
    // This entry belongs to a different domain and must not be picked up. The post list below
    // therefore still shows the untranslated key for its last entry.
    t->AddTranslation("another domain", L"终点", L"wrong");

    const RailingData round;
    EXPECT_EQ(HandrailNames(round), (std::vector<std::wstring>{L"Upper rail", L"Lower rail"}));
    // A reference is tied to a handrail by equal name text. Both sides must go through the same
    // translation, or the unit item would name a handrail that no longer exists under that name.
    EXPECT_EQ(round.StyleUnitItems[3].BottomRefName, round.HandRailItems[1].Name);
    EXPECT_EQ(round.StyleUnitItems[3].TopRefName, round.HandRailItems[0].Name);
    EXPECT_EQ(round.StyleUnitItems[2].BottomRefName, L"Host");
    EXPECT_EQ(round.StyleUnitItems[2].TopRefName, L"Top rail");
    EXPECT_EQ(round.StyleUnitItems[0].TopRefName, L"none");
    EXPECT_EQ(BalusterNames(round.BraceStyleItems), (std::vector<std::wstring>{L"起点", L"Corner", L"终点"}));

    RailingData panel;
    panel.InitRailingType(tesk::Panel);
    EXPECT_EQ(panel.StyleUnitItems[2].TopRefName, panel.HandRailItems[0].Name);
    // The check before would also hold if neither side were translated, so the stored text itself
    // is compared here as well.
    EXPECT_EQ(panel.HandRailItems[0].Name, L"Top bar");

    // The number goes behind the translated key; "扶栏6" has a key of its own.
    RailingData handrails;
    handrails.InitRailingType(tesk::CircleHandrail);
    // The short key and the number are joined even where the full name has a translation: L"扶栏1"
    // is registered as "Lower rail", yet the last handrail of this type is "Rail 1".
    EXPECT_EQ(HandrailNames(handrails),
              (std::vector<std::wstring>{L"扶栏6", L"Rail 5", L"Rail 4", L"Rail 3", L"Rail 2", L"Rail 1"}));

    // An item made on its own, outside any railing type, gets its two default references
    // translated as well.
    const RailingData::BalusterItem item;
    EXPECT_EQ(item.BottomRefName, L"Host");
    EXPECT_EQ(item.TopRefName, L"Top rail");
}

TEST_F(RailingTypeTest, SectionExtentsFollowTheProfileCode)
{
    // The index into these tables is the profile code, and the horizontal and vertical tables go
    // together: handrail code 3 is 40 wide and 30 high, baluster code 5 is 100 wide and 30 high.
    const double handrailHorz[] = {25, 50, 20, 40, 60, 20, 80, 50, 50, 30, 80, 48, 20, 40};
    const double handrailVert[] = {25, 50, 20, 30, 60, 20, 30, 20, 40, 12, 80, 48, 180, 30};
    const double balusterHorz[] = {25, 20, 50, 50, 50, 100, 50, 48};
    const double balusterVert[] = {25, 20, 12, 20, 40, 30, 25, 48};
    const RailingData d;
    RailingData::HandRailItem h;
    RailingData::BalusterItem b;
    // The range goes one step past both ends of the handrail codes. Since the baluster codes end
    // at 7, the steps 8 to 14 also test seven unknown baluster codes.
    for (int code = -1; code <= 14; ++code) {
        SCOPED_TRACE(code);
        h.Profile = static_cast<RailingData::EnHandrailProfile>(code);
        b.Profile = static_cast<RailingData::EnBalusterProfile>(code);
        // These flags are tested before the tables are indexed, so the test does not read outside
        // its own arrays. For an unknown code the expected extent is 0.
        const bool handrailCode = code >= 0 && code <= 13, balusterCode = code >= 0 && code <= 7;
        EXPECT_EQ(d.GetHandrailHorzExtend(h), handrailCode ? handrailHorz[code] : 0.0);
        EXPECT_EQ(d.GetHandrailVertExtend(h), handrailCode ? handrailVert[code] : 0.0);
        EXPECT_EQ(d.GetBalusterHorzExtend(b), balusterCode ? balusterHorz[code] : 0.0);
        EXPECT_EQ(d.GetBalusterVertExtend(b), balusterCode ? balusterVert[code] : 0.0);
    }
    // The smallest 32-bit int is written as a subtraction because 2147483648 does not fit an int.
    // It checks that a far negative code also ends in 0 and is not used as an index.
    h.Profile = static_cast<RailingData::EnHandrailProfile>(-2147483647 - 1);
    EXPECT_EQ(d.GetHandrailHorzExtend(h), 0.0);
}

TEST_F(RailingTypeTest, WidthCountsHandrailsAndUnitItemsOnBothSidesAndPostsOnTheirOwn)
{
    enum Where { HandrailList, UnitList, PostList };
    // One item placed alone in one of the three lists. The profile is a plain int so that a row
    // can hold a code without an enumerator, such as 99, whose section width counts as 0.
    struct Row {
        const char* what;
        Where where;
        double offset;
        int profile;
        double width;
    };
    // The same item, 100 beside the trace and 25 wide, gives 112.5 as a post and 225 as a unit
    // item. The post is measured from the trace to its outer edge, while the unit item is mirrored
    // to the other side.
    const Row rows[] = {
        {"round handrail on the trace", HandrailList, 0, 10, 80},  // 2 * (0 + 80 / 2)
        {"post beside the trace", PostList, 100, 0, 112.5},        // (100 + 12.5) - 0
        {"unit item beside the trace", UnitList, 100, 0, 225},     // 2 * (100 + 12.5)
        {"post on the other side", PostList, -100, 0, 87.5},       // 0 - (-100 + 12.5)
        {"unit item on the other side", UnitList, -100, 0, 0},     // -87.5 mirrored stays inside 0
        {"handrail of unknown profile", HandrailList, 30, 99, 60}, // 2 * (30 + 0)
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        RailingData d;
        // A default RailingData comes with items of its own. The unknown style empties the lists,
        // so the item added next is the sole one that can set the width.
        d.InitRailingType(static_cast<tesk::EnRailingStyle>(-1));
        if (r.where == HandrailList) {
            RailingData::HandRailItem h;
            h.Offset = r.offset;
            h.Profile = static_cast<RailingData::EnHandrailProfile>(r.profile);
            d.HandRailItems.push_back(h);
        } else {
            RailingData::BalusterItem b;
            b.Offset = r.offset;
            b.Profile = static_cast<RailingData::EnBalusterProfile>(r.profile);
            (r.where == UnitList ? d.StyleUnitItems : d.BraceStyleItems).push_back(b);
        }
        EXPECT_EQ(d.GetRailingWidth(), r.width);
    }
}

TEST_F(RailingTypeTest, TopHandrailHeightIsTheHighestAndNeverBelowZero)
{
    RailingData d;
    // Both default handrails are put below 0. The search for the highest starts at 0, so -50 and
    // -10 give 0 and not -10.
    d.HandRailItems[0].Height = -50;
    d.HandRailItems[1].Height = -10;
    EXPECT_EQ(d.GetTopHandrailHeight(), 0.0);
    // The second handrail is now the highest, which shows that the result does not depend on the
    // order in the list.
    d.HandRailItems[1].Height = 1100;
    EXPECT_EQ(d.GetTopHandrailHeight(), 1100.0);
}

TEST_F(RailingTypeTest, ACopyIsIndependentOfItsSource)
{
    const RailingData source;
    RailingData copy = source;
    // The three changes touch a text inside an item, the length of a list and an item of another
    // list. If copies shared any of these, the source would lose its default values below.
    copy.HandRailItems[0].Name = L"changed";
    copy.StyleUnitItems.pop_back();
    copy.BraceStyleItems[2].TopRefName = L"changed";
    EXPECT_EQ(source.HandRailItems[0].Name, L"扶栏2");
    EXPECT_EQ(source.StyleUnitItems.size(), 5u);
    EXPECT_EQ(source.BraceStyleItems[2].TopRefName, L"顶部扶栏图元");

    RailingData assigned;
    // The target first gets the Panel items, which differ in number from those of the copy, so the
    // assignment has to replace existing lists and not just fill empty ones.
    assigned.InitRailingType(tesk::Panel);
    assigned = copy;
    EXPECT_EQ(railingcheck::FirstDifference(assigned, copy), "");
    const RailingData& self = assigned;
    // Assigning through the reference makes the object its own source. The lists must come through
    // with their content, which an assignment that clears the target first would lose.
    assigned = self;
    EXPECT_EQ(railingcheck::FirstDifference(assigned, copy), "");
}

} // namespace
