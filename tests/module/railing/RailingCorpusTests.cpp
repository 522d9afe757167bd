// The committed seed texts of the railing type's fuzz target, replayed: each must survive a read,
// a write and a further read (under the sanitizers in their build). Also what makes the replay
// worth something: the checker itself notices a difference.
#include "BuiltInTexts.h"
#include "RailingData.h"
#include "RailingTextCheck.h"
#include "Testing/HostTesting.h"
#include "VexoDevService/StringUtil.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

using tesk::RailingData;

// The corpus as file name and text (read as UTF-8, as the fuzz target reads its input).
std::map<std::string, std::wstring> Corpus()
{
    std::map<std::string, std::wstring> files;
    for (const auto& entry : std::filesystem::directory_iterator(OXA_RAILING_CORPUS_DIR)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        files[entry.path().filename().string()] = vexo::StringUtil::ToWString(bytes);
    }
    return files;
}

class RailingTextCorpus : public vexo::testing::HostTest {};

TEST_F(RailingTextCorpus, EveryTextSurvivesReadWriteAndReadAgain)
{
    const auto corpus = Corpus();
    ASSERT_FALSE(corpus.empty()) << OXA_RAILING_CORPUS_DIR;
    for (const auto& [name, text] : corpus) {
        SCOPED_TRACE(name);
        EXPECT_EQ(railingcheck::CheckReadWriteRead(text), "");
    }
}

TEST_F(RailingTextCorpus, HoldsTheTextsOfTheBuiltInTypes)
{
    const auto corpus = Corpus();
    for (const std::wstring* text : {&railingtest::kRoundBalusterText, &railingtest::kPanelText,
                                     &railingtest::kRoundHandrailText}) {
        const bool found = std::any_of(corpus.begin(), corpus.end(), [&](const auto& f) { return f.second == *text; });
        EXPECT_TRUE(found) << vexo::StringUtil::ToString(*text);
    }
}

TEST_F(RailingTextCorpus, TheCheckerNamesTheFirstDifference)
{
    const RailingData d;
    RailingData other = d;
    EXPECT_EQ(railingcheck::FirstDifference(d, other), "");
    other.StyleUnitItems[3].TopRefName = L"x";
    other.PlaceMode = RailingData::PlaceOnStair;
    EXPECT_EQ(railingcheck::FirstDifference(d, other), "StyleUnitItems[3].TopRefName");
    other = d;
    other.PlaceMode = RailingData::PlaceOnStair;
    EXPECT_EQ(railingcheck::FirstDifference(d, other), "PlaceMode");
    other = d;
    other.BraceStyleItems.pop_back();
    EXPECT_EQ(railingcheck::FirstDifference(d, other), "BraceStyleItems.size");

    // As written: what six significant digits and the whole-number fill distance lose, no more.
    other = d;
    RailingData written = d;
    other.HandRailItems[0].Height = 123.4567;
    written.HandRailItems[0].Height = 123.457;
    other.ExceedFillStyleDist = 500.7;
    EXPECT_EQ(railingcheck::FirstDifference(other, written, railingcheck::Reals::AsWritten), "");
    EXPECT_EQ(railingcheck::FirstDifference(other, written), "HandRailItems[0].Height");
    written.HandRailItems[0].Height = 123.46;
    EXPECT_EQ(railingcheck::FirstDifference(other, written, railingcheck::Reals::AsWritten), "HandRailItems[0].Height");
    written.HandRailItems[0].Height = 123.457;
    written.ExceedFillStyleDist = 501;
    EXPECT_EQ(railingcheck::FirstDifference(other, written, railingcheck::Reals::AsWritten), "ExceedFillStyleDist");
}

} // namespace
