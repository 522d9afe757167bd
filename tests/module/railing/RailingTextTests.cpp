// The railing type's text form: what the writer gives, what the reader makes of every kind of
// faulty text, names holding the separators, and the process locale.
#include "BuiltInTexts.h"
#include "RailingData.h"
#include "RailingTextCheck.h"
#include "Testing/HostTesting.h"
#include "VexoDevService/StringUtil.h"

#include <cmath>
#include <functional>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace {

using railingtest::kRoundBalusterHandrails;
using railingtest::kRoundBalusterPosts;
using railingtest::kRoundBalusterText;
using railingtest::kRoundBalusterUnit;
using railingtest::Parts;
using tesk::RailingData;

class RailingTextTest : public vexo::testing::HostTest {};

std::wstring Written(const RailingData& d)
{
    // The string starts out filled, so a writer that appended to its argument instead of replacing
    // it would fail every comparison made through this helper.
    std::wstring text = L"left over";
    EXPECT_TRUE(d.WriteRailingDataToString(text));
    return text;
}

// A type that differs from the default in every field the text carries and in several it does
// not, so that a read which touches or keeps the wrong fields shows it.
RailingData MarkedType()
{
    RailingData d;
    // The panel type has 3 handrails, 3 posts and 4 unit items, against 2, 3 and 5 in the default
    // type. The sizes alone therefore show whether a handrail or unit list was replaced by a read
    // of the default text.
    d.InitRailingType(tesk::Panel);
    d.ExceedFillStyle = RailingData::ExceedLeaveEmpty;
    d.ExceedFillStyleDist = 77.0;
    d.CutBraceStyle = RailingData::CutAboveAngle;
    d.AlignStyleItem = RailingData::AlignStretch;
    d.CutPosStyle = RailingData::CutNone;
    d.CutPosStyleAngle = 15.0;
    d.CutBraceStyleAngle = 25.0;
    d.PlaceMode = RailingData::PlaceOnStair;
    d.OffsetRevert = true;
    d.RiserHeight = 162.5;
    d.LandingThickness = 120.0;
    return d;
}

TEST_F(RailingTextTest, BuiltInTypesWriteTheirTexts)
{
    struct Row {
        tesk::EnRailingStyle style;
        const std::wstring& text;
    };
    const Row rows[] = {
        {tesk::CircleBaluster, railingtest::kRoundBalusterText},
        {tesk::Panel, railingtest::kPanelText},
        {tesk::CircleHandrail, railingtest::kRoundHandrailText},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.style));
        RailingData d;
        d.InitRailingType(r.style);
        EXPECT_EQ(Written(d), r.text);

        // Read into a type holding something else, the text gives the same type and text back.
        RailingData other = MarkedType();
        ASSERT_TRUE(other.ReadRailingDataFromString(r.text));
        EXPECT_EQ(Written(other), r.text);
        // The expected result is the marked type overlaid with the six fields that the text
        // carries: three lists and three scalars. Everything else must still hold the marked
        // values, so a reader that reset the whole type first would be caught.
        RailingData expected = MarkedType();
        expected.HandRailItems = d.HandRailItems;
        expected.BraceStyleItems = d.BraceStyleItems;
        expected.StyleUnitItems = d.StyleUnitItems;
        expected.ExceedFillStyle = d.ExceedFillStyle;
        expected.ExceedFillStyleDist = d.ExceedFillStyleDist;
        expected.CutBraceStyle = d.CutBraceStyle;
        EXPECT_EQ(railingcheck::FirstDifference(other, expected), "");
    }
    EXPECT_TRUE(vexo::testing::WarningMessages().empty());
    // A default-constructed type writes the same text as the round-baluster style, which the tests
    // below rely on when they start from a plain RailingData.
    EXPECT_EQ(Written(RailingData()), kRoundBalusterText);
}

TEST_F(RailingTextTest, EmptyListsWriteOnlyTheirClosingMark)
{
    RailingData d;
    // A style value outside the built-in ones leaves all three lists empty.
    d.InitRailingType(static_cast<tesk::EnRailingStyle>(7));
    d.ExceedFillStyle = RailingData::ExceedLeaveEmpty;
    d.ExceedFillStyleDist = -12.9;
    d.CutBraceStyle = RailingData::CutAboveAngle;
    // Six parts, each closed by "#": handrails, posts and style unit, all empty here, then the
    // fill style 0, the fill distance -12.9 cut to -12, and the brace style 2.
    EXPECT_EQ(Written(d), L"###0#-12#2#");
}

TEST_F(RailingTextTest, RealsKeepSixSignificantDigitsAndWholeNumbersStayExact)
{
    RailingData d;
    d.HandRailItems[0].Height = 123.4567;
    // Six significant digits turn 2000000 into "2e+06", which still reads back as exactly 2000000,
    // while 123.4567 above becomes "123.457" and loses its last digit for good.
    d.HandRailItems[0].Offset = 2000000;
    d.HandRailItems[1].Offset = 12.5;
    // This is 2^53 + 1, the first whole number a double cannot hold. An id that passed through a
    // double on its way out or in would come back as 9007199254740992.
    d.HandRailItems[1].MaterialId = vexo::ElementId(9007199254740993);
    // The smallest 32-bit int, written as a sum because 2147483648 does not itself fit an int.
    d.HandRailItems[1].Profile = static_cast<RailingData::EnHandrailProfile>(-2147483647 - 1);
    // Close to the point where the default number format changes: values from 0.0001 up stay in
    // plain notation, smaller ones such as the -1e-7 below get an exponent.
    d.StyleUnitItems[0].Distance = 0.000123456789;
    d.BraceStyleItems[1].TopRefOffset = -1e-7;
    d.BraceStyleItems[1].Name = L" spaced  name ";
    const std::wstring text = Written(d);
    // The fields of a handrail in order are offset, height, name, profile, material id, height
    // join and end join.
    EXPECT_NE(text.find(L"2e+06$123.457$扶栏2$"), std::wstring::npos) << vexo::StringUtil::ToString(text);
    EXPECT_NE(text.find(L"12.5$100$扶栏1$-2147483648$9007199254740993$"), std::wstring::npos);
    EXPECT_NE(text.find(L"0$0.000123457$0$0$起点"), std::wstring::npos);
    EXPECT_NE(text.find(L"$-1e-07$ spaced  name $"), std::wstring::npos);

    RailingData back;
    ASSERT_TRUE(back.ReadRailingDataFromString(text));
    EXPECT_EQ(back.HandRailItems[0].Height, 123.457);
    EXPECT_EQ(back.HandRailItems[0].Offset, 2000000.0);
    EXPECT_EQ(back.HandRailItems[1].MaterialId, vexo::ElementId(9007199254740993));
    EXPECT_EQ(back.HandRailItems[1].Profile, -2147483647 - 1);
    EXPECT_EQ(back.StyleUnitItems[0].Distance, 0.000123457);
    EXPECT_EQ(back.BraceStyleItems[1].TopRefOffset, -1e-7);
    EXPECT_EQ(back.BraceStyleItems[1].Name, L" spaced  name ");
    // The heights differ by the rounding, 123.457 against 123.4567, so the reals are compared as
    // they would be written and not bit by bit.
    EXPECT_EQ(railingcheck::FirstDifference(back, d, railingcheck::Reals::AsWritten), "");
    // Rounding happens once: a value already cut to six digits writes the same digits again.
    EXPECT_EQ(Written(back), text);
}

TEST_F(RailingTextTest, FillDistanceIsCutTowardZeroAndSaturates)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        double distance;
        const wchar_t* written;
    };
    // The type keeps the fill distance as a double, but the text holds a whole 32-bit number. The
    // fraction is dropped toward zero, so -0.5 gives "0" without a sign and 2147483647.9 still
    // fits. Larger values and the infinities stop at the nearer limit, and a NaN becomes 0.
    const Row rows[] = {
        {500.7, L"500"},
        {-0.5, L"0"},
        {-500.7, L"-500"},
        {2147483647.9, L"2147483647"},
        {1e300, L"2147483647"},
        {inf, L"2147483647"},
        {-2147483648.9, L"-2147483648"},
        {-inf, L"-2147483648"},
        {std::nan(""), L"0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.distance);
        RailingData d;
        d.ExceedFillStyleDist = r.distance;
        EXPECT_EQ(Written(d), Parts(kRoundBalusterHandrails, kRoundBalusterPosts, kRoundBalusterUnit, L"1", r.written));
    }
}

// Every row is read into MarkedType(): what a row does not mention must be as the marked type
// had it, except where the read replaced it.
struct ReadRow {
    const char* what;
    std::wstring text;
    // The answer expected from the reader. The sizes that follow hold for refused texts too, since
    // a refusal can come after some lists were already replaced.
    bool ok;
    std::size_t handrails, posts, unitItems;
    // Further checks on the type read; null where the answer and the sizes say enough.
    std::function<void(const RailingData&)> check;
};

TEST_F(RailingTextTest, ReadingHandlesEachKindOfText)
{
    const std::wstring H = kRoundBalusterHandrails, P = kRoundBalusterPosts, U = kRoundBalusterUnit;
    // The nine fields of a post are offset, distance, bottom offset, top offset, name, profile,
    // bottom reference, top reference and material id. A style unit item has the same layout.
    const std::wstring post = L"0$0$0$0$转角$2$主体$顶部扶栏图元$-1@";
    const std::wstring rail = L"0$100$扶栏1$0$-1$0$1@";
    auto unitItem = [](const std::wstring& offset) { return offset + L"$0$0$0$x$0$N/A$N/A$-1@"; };
    // This builder and the two after it make a handrail that is well formed except for the one
    // field under test, so a changed result can be traced to that field.
    auto railHeight = [](const std::wstring& height) { return L"0$" + height + L"$h$0$-1$0$1@"; };
    auto railProfile = [](const std::wstring& profile) { return L"0$900$h$" + profile + L"$-1$0$1@"; };
    auto railMaterial = [](const std::wstring& id) { return L"0$900$h$1$" + id + L"$0$1@"; };
    const RailingData marked = MarkedType();
    // The marked type with everything the default text carries.
    RailingData roundBaluster = marked;
    const RailingData defaultType;
    roundBaluster.HandRailItems = defaultType.HandRailItems;
    roundBaluster.BraceStyleItems = defaultType.BraceStyleItems;
    roundBaluster.StyleUnitItems = defaultType.StyleUnitItems;
    roundBaluster.ExceedFillStyle = RailingData::ExceedFillWithUnits;
    roundBaluster.ExceedFillStyleDist = 500;
    roundBaluster.CutBraceStyle = RailingData::CutEveryJoint;
    auto sameAs = [](const RailingData& expected) {
        // The expected type is captured by value: the parameter it refers to may be gone by the
        // time the row's check runs.
        return [expected](const RailingData& d) { EXPECT_EQ(railingcheck::FirstDifference(d, expected), ""); };
    };
    auto height = [](double h) { return [h](const RailingData& d) { EXPECT_EQ(d.HandRailItems.at(0).Height, h); }; };
    // A whole-number field is read up to the first character that cannot belong to an integer:
    // "1.9" gives 1 and "2e3" gives 2, not 2000. Real fields stop in the same way, so "12abc" and
    // "12,75" both give 12.
    auto profile = [](int p) { return [p](const RailingData& d) { EXPECT_EQ(d.HandRailItems.at(0).Profile, p); }; };

    // The number of parts is judged before anything is stored: five parts, seven or an empty text
    // leave the type as it was. One closing "#" may be missing, but a second one opens a seventh,
    // empty part and the text is refused. Handrails need exactly seven fields and are dropped one
    // by one otherwise; a final "$" closes the field before it, so "0$900$a$1$-1$0$" counts as
    // six.
    const ReadRow rows[] = {
        {"the default text", kRoundBalusterText, true, 2, 3, 5, sameAs(roundBaluster)},
        {"without the final mark", kRoundBalusterText.substr(0, kRoundBalusterText.size() - 1), true, 2, 3, 5,
         sameAs(roundBaluster)},
        {"items without their final marks", Parts(H.substr(0, H.size() - 1), P.substr(0, P.size() - 1), U), true, 2,
         3, 5, sameAs(roundBaluster)},
        {"five parts", H + L"#" + P + L"#" + U + L"#1#500#", false, 3, 3, 4, sameAs(marked)},
        {"seven parts", kRoundBalusterText + L"1#", false, 3, 3, 4, sameAs(marked)},
        {"an empty text", L"", false, 3, 3, 4, sameAs(marked)},
        {"an extra empty part", kRoundBalusterText + L"#", false, 3, 3, 4, sameAs(marked)},
        {"two posts", Parts(H, post + post, U, L"1", L"500", L"1"), false, 2, 0, 4,
         [&](const RailingData& d) {
             // handrails replaced, posts gone, the unit and the scalars still the marked type's
             RailingData expected = marked;
             // The parts are stored from left to right. By the time the post count is found to be
             // other than three, the handrails are already the new ones and the posts have been
             // cleared, while the unit and the scalars have not been reached.
             expected.HandRailItems = roundBaluster.HandRailItems;
             expected.BraceStyleItems.clear();
             EXPECT_EQ(railingcheck::FirstDifference(d, expected), "");
         }},
        {"four posts", Parts(H, post + post + post + post, U), false, 2, 0, 4, nullptr},
        {"a post of 8 fields", Parts(H, L"0$6$0$0$起点$2$主体$顶部扶栏图元@" + post + post, U), true, 2, 3, 5,
         [](const RailingData& d) {
             // Eight fields are enough for a post: the missing material id becomes -1, the invalid
             // id. With seven fields the post is dropped, yet the read still succeeds with two
             // posts, because the count of three is taken from the pieces in the text before
             // faulty ones are left out.
             EXPECT_FALSE(d.BraceStyleItems[0].MaterialId.IsValid());
             EXPECT_EQ(d.BraceStyleItems[0].MaterialId, vexo::ElementId(-1));
             EXPECT_EQ(d.BraceStyleItems[0].TopRefName, L"顶部扶栏图元");
         }},
        {"a post of 11 fields", Parts(H, L"1$2$3$4$n$5$b$t$42$x$y@" + post + post, U), true, 2, 3, 5,
         [](const RailingData& d) {
             // Each field has its own value, so two swapped fields would show. The tenth and
             // eleventh fields, "x" and "y", are ignored.
             const auto& p = d.BraceStyleItems[0];
             EXPECT_EQ(p.Offset, 1);
             EXPECT_EQ(p.Distance, 2);
             EXPECT_EQ(p.BottomRefOffset, 3);
             EXPECT_EQ(p.TopRefOffset, 4);
             EXPECT_EQ(p.Name, L"n");
             EXPECT_EQ(p.Profile, 5);
             EXPECT_EQ(p.BottomRefName, L"b");
             EXPECT_EQ(p.TopRefName, L"t");
             EXPECT_EQ(p.MaterialId, vexo::ElementId(42));
         }},
        // Kept as read: a builder must refuse a type with fewer than three posts.
        {"a post of 7 fields", Parts(H, L"0$6$0$0$起点$2$主体@" + post + post, U), true, 2, 2, 5, nullptr},
        {"handrails of 6 and 8 fields", Parts(L"0$900$a$1$-1$0@0$800$b$1$-1$0$1$9@" + rail, P, U), true, 1, 3, 5,
         [](const RailingData& d) { EXPECT_EQ(d.HandRailItems[0].Name, L"扶栏1"); }},
        {"a handrail ending with an empty field", Parts(L"0$900$a$1$-1$0$@" + rail, P, U), true, 1, 3, 5, nullptr},
        {"a style unit of seven items",
         Parts(H, P, unitItem(L"1") + unitItem(L"2") + unitItem(L"3") + unitItem(L"4") + unitItem(L"5") +
                         unitItem(L"6") + unitItem(L"7")),
         true, 2, 3, 7, [](const RailingData& d) { EXPECT_EQ(d.StyleUnitItems[6].Offset, 7); }},
        {"empty handrails and unit", Parts(L"", P, L""), true, 0, 3, 0, nullptr},
        {"a handrail without a name", Parts(L"0$900$$1$-1$0$1@", P, U), true, 1, 3, 5,
         [](const RailingData& d) {
             // An empty field between two separators still counts as a field; the height, name and
             // profile do not shift.
             EXPECT_EQ(d.HandRailItems[0].Name, L"");
             EXPECT_EQ(d.HandRailItems[0].Height, 900);
         }},
        {"blanks around numbers", Parts(L" 12.5 $\t900 \n$ a b $ 3 $ 77 $ 1 $ 2 @", P, U, L" 0 ", L" 250 ", L" 2 "),
         true, 1, 3, 5,
         [](const RailingData& d) {
             // Blanks, tabs and line breaks around a number are skipped, whereas a name keeps its
             // blanks because they may be part of it.
             const auto& h = d.HandRailItems[0];
             EXPECT_EQ(h.Offset, 12.5);
             EXPECT_EQ(h.Height, 900);
             EXPECT_EQ(h.Name, L" a b "); // names are taken as they stand
             EXPECT_EQ(h.Profile, 3);
             EXPECT_EQ(h.MaterialId, vexo::ElementId(77));
             EXPECT_EQ(h.HeightJoin, 1);
             EXPECT_EQ(h.EndJoin, 2);
             EXPECT_EQ(d.ExceedFillStyle, 0);
             EXPECT_EQ(d.ExceedFillStyleDist, 250);
             EXPECT_EQ(d.CutBraceStyle, 2);
         }},
        {"letters behind a number", Parts(railHeight(L"12abc"), P, U), true, 1, 3, 5, height(12)},
        {"a fraction in a whole-number field", Parts(railProfile(L"1.9"), P, U), true, 1, 3, 5, profile(1)},
        {"an exponent in a whole-number field", Parts(railProfile(L"2e3"), P, U), true, 1, 3, 5, profile(2)},
        {"a fractional fill distance", Parts(H, P, U, L"1", L"500.7"), true, 2, 3, 5,
         [](const RailingData& d) { EXPECT_EQ(d.ExceedFillStyleDist, 500.7); }},
        {"a negative fill distance", Parts(H, P, U, L"1", L"-0.5"), true, 2, 3, 5,
         [](const RailingData& d) { EXPECT_EQ(d.ExceedFillStyleDist, -0.5); }},
        {"no number", Parts(railHeight(L"abc"), P, U, L"x", L"", L"-"), true, 1, 3, 5,
         [](const RailingData& d) {
             // Text that does not start with a number gives 0, and so do an empty part and a lone
             // "-". None of these makes the read fail.
             EXPECT_EQ(d.HandRailItems[0].Height, 0);
             EXPECT_EQ(d.ExceedFillStyle, 0);
             EXPECT_EQ(d.ExceedFillStyleDist, 0);
             EXPECT_EQ(d.CutBraceStyle, 0);
         }},
        {"an empty material id", Parts(railMaterial(L""), P, U), true, 1, 3, 5,
         [](const RailingData& d) { EXPECT_EQ(d.HandRailItems[0].MaterialId, vexo::ElementId(0)); }},
        {"a decimal comma", Parts(railHeight(L"12,75"), P, U), true, 1, 3, 5, height(12)},
        // Out of range for the field: 0, not the clamped value the stream leaves behind.
        {"a real beyond the double range", Parts(railHeight(L"1e999"), P, U), true, 1, 3, 5, height(0)},
        {"a negative real beyond the double range", Parts(railHeight(L"-1e999"), P, U), true, 1, 3, 5, height(0)},
        {"infinity", Parts(railHeight(L"inf"), P, U), true, 1, 3, 5, height(0)},
        {"not a number", Parts(railHeight(L"nan"), P, U), true, 1, 3, 5, height(0)},
        {"a whole number beyond 32 bits", Parts(railProfile(L"3000000000"), P, U), true, 1, 3, 5, profile(0)},
        {"the 32-bit limits", Parts(railProfile(L"-2147483648"), P, U, L"2147483647"), true, 1, 3, 5,
         [](const RailingData& d) {
             // Both 32-bit limits are still in range and come back unchanged; 3000000000 in the
             // row above does not fit and gives 0.
             EXPECT_EQ(d.HandRailItems[0].Profile, -2147483647 - 1);
             EXPECT_EQ(d.ExceedFillStyle, 2147483647);
         }},
        {"a material id beyond 64 bits", Parts(railMaterial(L"99999999999999999999"), P, U), true, 1, 3, 5,
         [](const RailingData& d) { EXPECT_EQ(d.HandRailItems[0].MaterialId, vexo::ElementId(0)); }},
        {"a fill distance beyond the double range", Parts(H, P, U, L"1", L"1e400"), true, 2, 3, 5,
         [](const RailingData& d) { EXPECT_EQ(d.ExceedFillStyleDist, 0); }},
        {"full-width separators in names", Parts(L"0$900$a＄b＠c＃d$1$-1$0$1@", P, U), true, 1, 3, 5,
         [](const RailingData& d) { EXPECT_EQ(d.HandRailItems[0].Name, L"a＄b＠c＃d"); }},
    };
    for (const ReadRow& r : rows) {
        SCOPED_TRACE(r.what);
        // Resetting the host for each row makes the warnings compared below those of this row
        // alone.
        vexo::testing::ResetHost();
        RailingData d = MarkedType();
        // A wrong answer does not end the row: the sizes and the untouched fields are worth seeing
        // for refused texts as well.
        EXPECT_EQ(d.ReadRailingDataFromString(r.text), r.ok);
        EXPECT_EQ(d.HandRailItems.size(), r.handrails);
        EXPECT_EQ(d.BraceStyleItems.size(), r.posts);
        EXPECT_EQ(d.StyleUnitItems.size(), r.unitItems);
        // Fields outside the text are never touched.
        EXPECT_EQ(d.AlignStyleItem, marked.AlignStyleItem);
        EXPECT_EQ(d.CutPosStyle, marked.CutPosStyle);
        EXPECT_EQ(d.CutPosStyleAngle, marked.CutPosStyleAngle);
        EXPECT_EQ(d.CutBraceStyleAngle, marked.CutBraceStyleAngle);
        EXPECT_EQ(d.PlaceMode, marked.PlaceMode);
        EXPECT_EQ(d.OffsetRevert, marked.OffsetRevert);
        EXPECT_EQ(d.RiserHeight, marked.RiserHeight);
        EXPECT_EQ(d.LandingThickness, marked.LandingThickness);
        // A refused text gives exactly one warning. An accepted one gives none, even when faulty
        // items were dropped from it on the way.
        EXPECT_EQ(vexo::testing::WarningMessages(),
                  r.ok ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"参数解析错误"});
        if (r.check) r.check(d);
        // Whatever was read, its text survives a further read and write.
        EXPECT_EQ(railingcheck::CheckReadWriteRead(r.text), "");
    }
}

TEST_F(RailingTextTest, SeparatorsInNamesAreWrittenFullWidthAndReadBack)
{
    RailingData d;
    // All three separators in one name: "$" parts the fields, "@" ends an item and "#" ends a
    // part. Written raw, they would break the handrail, its list and the whole text apart.
    d.HandRailItems[0].Name = L"Rail$top@2#";
    // The same name used as a reference. Builders find a handrail by its name, so both places have
    // to be changed in the same way.
    d.StyleUnitItems[3].TopRefName = L"Rail$top@2#";
    d.StyleUnitItems[3].Name = L"$";
    d.BraceStyleItems[0].BottomRefName = L"@@";
    d.BraceStyleItems[2].Name = L"end#post";
    const std::wstring text = Written(d);
    EXPECT_NE(text.find(L"0$900$Rail＄top＠2＃$1$-1$0$1@"), std::wstring::npos) << vexo::StringUtil::ToString(text);
    EXPECT_NE(text.find(L"$＄$0$扶栏1$Rail＄top＠2＃$-1@"), std::wstring::npos);
    EXPECT_NE(text.find(L"$起点$2$＠＠$"), std::wstring::npos);
    EXPECT_NE(text.find(L"$end＃post$"), std::wstring::npos);

    RailingData back;
    ASSERT_TRUE(back.ReadRailingDataFromString(text));
    // The sizes are asserted before the items are indexed; a separator that slipped through would
    // change them or shift the fields.
    ASSERT_EQ(back.HandRailItems.size(), 2u);
    ASSERT_EQ(back.BraceStyleItems.size(), 3u);
    ASSERT_EQ(back.StyleUnitItems.size(), 5u);
    // Reading does not turn the full-width marks back, so a name that held a separator differs
    // from the original after one round trip.
    EXPECT_EQ(back.HandRailItems[0].Name, L"Rail＄top＠2＃");
    // The reference still names its handrail.
    EXPECT_EQ(back.StyleUnitItems[3].TopRefName, back.HandRailItems[0].Name);
    EXPECT_EQ(back.StyleUnitItems[3].Name, L"＄");
    EXPECT_EQ(back.BraceStyleItems[0].BottomRefName, L"＠＠");
    EXPECT_EQ(back.BraceStyleItems[2].Name, L"end＃post");
    // The item right after the one with separators in its names keeps its distance, so nothing
    // spilled over from its neighbour.
    EXPECT_EQ(back.StyleUnitItems[4].Distance, 100);
    // The second text equals the first, since the full-width marks are no separators and need no
    // further change.
    EXPECT_EQ(Written(back), text);
}

// Decimal comma and point grouping, as some process locales have them.
template <typename Char>
struct CommaNumpunct : std::numpunct<Char> {
    Char do_decimal_point() const override { return Char(','); }
    Char do_thousands_sep() const override { return Char('.'); }
    // The string is a list of group sizes given as byte values: "\3" means groups of three digits,
    // while "3" would mean groups of 51.
    std::string do_grouping() const override { return "\3"; }
};

// Puts a locale in force for a scope and restores the earlier one at its end, also when a failed
// ASSERT leaves the test early. Otherwise later tests in the process would run under the comma
// locale.
class GlobalLocale {
public:
    // std::locale::global installs the new locale and returns the one it replaces, so a single
    // call both sets and saves.
    explicit GlobalLocale(const std::locale& l) : m_previous(std::locale::global(l)) {}
    ~GlobalLocale() { std::locale::global(m_previous); }

private:
    std::locale m_previous;
};

TEST_F(RailingTextTest, TheProcessLocaleChangesNeitherWritingNorReading)
{
    RailingData d;
    d.HandRailItems[0].Height = 1234.5;
    d.HandRailItems[0].MaterialId = vexo::ElementId(1234567);
    // The fraction is lost when the text is written, which is why 2500 and not 2500.5 is expected
    // back at the end.
    d.ExceedFillStyleDist = 2500.5;
    std::wstring classicText;
    // Written before the locale is changed, to serve as the reference for the text written under
    // it.
    d.WriteRailingDataToString(classicText);
    EXPECT_NE(classicText.find(L"0$1234.5$扶栏2$1$1234567$"), std::wstring::npos);

    // Narrow and wide streams look up separate facets, so both are replaced, one locale built on
    // the other. The locales count references to the facets and delete them, so the test does not.
    const std::locale comma(std::locale(std::locale::classic(), new CommaNumpunct<wchar_t>), new CommaNumpunct<char>);
    {
        GlobalLocale guard(comma);
        // A stream takes the global locale when it is constructed, so the probe has to be made
        // after the guard.
        std::wostringstream probe;
        probe << 1234.5;
        ASSERT_EQ(probe.str(), L"1.234,5"); // the locale really is in force
        // With the locale leaking in, the height would be written as "1.234,5" and the id as
        // "1.234.567".
        EXPECT_EQ(Written(d), classicText);
        RailingData back;
        ASSERT_TRUE(back.ReadRailingDataFromString(classicText));
        // A reader that followed the locale would take the point in "1234.5" for a grouping mark
        // and not for the decimal point.
        EXPECT_EQ(back.HandRailItems[0].Height, 1234.5);
        EXPECT_EQ(back.HandRailItems[0].MaterialId, vexo::ElementId(1234567));
        EXPECT_EQ(back.ExceedFillStyleDist, 2500);
    }
}

} // namespace
