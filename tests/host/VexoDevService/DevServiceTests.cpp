/*
 * Checks the small services the rest of the host relies on: number and text conversion, guids,
 * interned strings, translation, warnings and assertions, and log files. Most tests compare a
 * returned value with a literal. Those on warnings and logging instead trigger an action and then
 * look at what it left behind, in the records, the journal or a file. The tests that change the
 * process locale or the log folder save the old setting first and put it back themselves.
 */
#include "Testing/HostTesting.h"
#include "VexoDevService/Assert.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/FilePath.h"
#include "VexoDevService/GuidUtils.h"
#include "VexoDevService/LogManager.h"
#include "VexoDevService/StringUtil.h"
#include "VexoDevService/TranslatorManager.h"
#include "VexoDevService/UniqueString.h"

#include <clocale>
#include <fstream>
#include <limits>
#include <sstream>

using vexo::StringUtil;

namespace {

class DevService : public vexo::testing::HostTest {};

TEST_F(DevService, NumbersWriteInTheClassicFormAndReadBackExactly)
{
    struct Case { double value; int precision; const wchar_t* text; };
    // Precision counts significant digits, not decimals: 3.14159 at 3 gives 3.14. A request for 20
    // is cut to the 17 digits a double needs to be told apart, since 20 digits of 0.1 would show a
    // longer tail than the one expected here.
    const Case cases[] = {
        {500.0, 20, L"500"},
        {0.1, 20, L"0.10000000000000001"},
        {-1.5, 20, L"-1.5"},
        {1e21, 20, L"1e+21"},
        {3.14159, 3, L"3.14"},
        {std::numeric_limits<double>::infinity(), 20, L"inf"},
    };
    // A decimal-comma locale must not change the text.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the buffer setlocale returns may be overwritten by the next call to
    // it.
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const Case& c : cases) EXPECT_EQ(StringUtil::ToWString(c.value, c.precision), c.text);
    // Has to come before the check below: std::stod follows the current locale, and with a decimal
    // comma it would stop reading at the point.
    std::setlocale(LC_NUMERIC, saved.c_str());

    // Two thirds has no exact binary form, so the text must carry enough digits for the parsed
    // number to be the very same double.
    const double tricky = 2.0 / 3.0;
    EXPECT_EQ(std::stod(StringUtil::ToString(StringUtil::ToWString(tricky, 20))), tricky);
}

TEST_F(DevService, SplitKeepsEmptyPiecesUnlessAskedAndTrimRemovesBlanks)
{
    using V = std::vector<std::wstring>;
    // With false, n separators always give n + 1 pieces, so a trailing separator yields a last
    // empty piece and an empty text yields one empty piece. Callers can then rely on positions;
    // true drops the empty pieces.
    EXPECT_EQ(StringUtil::SplitString(L"a$$b", L"$", false), (V{L"a", L"", L"b"}));
    EXPECT_EQ(StringUtil::SplitString(L"a$b$", L"$", false), (V{L"a", L"b", L""}));
    EXPECT_EQ(StringUtil::SplitString(L"a$$b", L"$", true), (V{L"a", L"b"}));
    EXPECT_EQ(StringUtil::SplitString(L"", L"#", false), (V{L""}));
    EXPECT_EQ(StringUtil::SplitString(L"x@@y", L"@@", false), (V{L"x", L"y"}));
    EXPECT_TRUE(StringUtil::EndWith(L"a#", L"#"));
    // The suffix is longer than the text, which must answer false rather than compare before the
    // start of the text.
    EXPECT_FALSE(StringUtil::EndWith(L"#", L"a#"));
    EXPECT_EQ(StringUtil::TrimSpace(L" \t 12 abc \r\n"), L"12 abc");
    EXPECT_EQ(StringUtil::TrimSpace(L"   "), L"");
}

TEST_F(DevService, Utf8RoundTripsAndMalformedBytesBecomeReplacementCharacters)
{
    const std::wstring text = L"主体 – 顶部扶栏图元 \U0001F600";
    EXPECT_EQ(StringUtil::ToWString(StringUtil::ToString(text)), text);
    EXPECT_EQ(StringUtil::ToWString(std::string("a\xC3")), L"a\xFFFD"); // truncated sequence
    // The literal is split because b is a hexadecimal digit and would otherwise be taken into the
    // escape.
    EXPECT_EQ(StringUtil::ToWString(std::string("\xFF" "b")), L"\xFFFD" L"b");

    // What a sequence spells counts only in its shortest form and outside the surrogates: an
    // overlong '$' must not split a railing text.
    struct Case { const char* bytes; std::wstring text; };
    // A whole malformed sequence becomes one replacement character, not one per byte. For C0 A4
    // the payload bits are 0 and 0x24, which spell '$' and would pass if only the bits were
    // decoded. The last rows hold one code point in one wchar_t, up to 0x10FFFF, so they need a
    // 32-bit wchar_t.
    const Case cases[] = {
        {"a\xC0\xA4" "b", L"a\xFFFD" L"b"},        // '$' in two bytes
        {"\xE0\x80\xA4", L"\xFFFD"},              // '$' in three
        {"\xF0\x80\x80\xA4", L"\xFFFD"},          // '$' in four
        {"\xE0\x9F\xBF", L"\xFFFD"},              // U+07FF in three
        {"\xED\xA0\x80", L"\xFFFD"},              // U+D800
        {"\xED\xBF\xBF", L"\xFFFD"},              // U+DFFF
        {"\xF4\x90\x80\x80", L"\xFFFD"},          // U+110000
        {"\xC2\x80", std::wstring(1, L'\x80')},    // the shortest forms at each length's edges
        {"\xDF\xBF", std::wstring(1, L'\x7FF')},
        {"\xE0\xA0\x80", std::wstring(1, L'\x800')},
        {"\xED\x9F\xBF", std::wstring(1, L'\xD7FF')},
        {"\xEE\x80\x80", std::wstring(1, L'\xE000')},
        {"\xF0\x90\x80\x80", std::wstring(1, static_cast<wchar_t>(0x10000))},
        {"\xF4\x8F\xBF\xBF", std::wstring(1, static_cast<wchar_t>(0x10FFFF))},
    };
    // None of the sequences holds a zero byte, so building the string from a plain pointer takes
    // all of it.
    for (const Case& c : cases) EXPECT_EQ(StringUtil::ToWString(std::string(c.bytes)), c.text) << c.bytes;
}

TEST_F(DevService, FormatFillsKnownDirectivesOnly)
{
    EXPECT_EQ(StringUtil::FormatWString(L"长度3"), L"长度3");
    EXPECT_EQ(StringUtil::FormatWString(L"%s=%d (%g) 100%%", std::wstring(L"W"), 3, 2.5), L"W=3 (2.5) 100%");
    EXPECT_EQ(StringUtil::FormatWString(L"%d %d", 1), L"1 %d"); // a missing argument keeps its directive
    // An unknown directive is copied through unchanged, even though no argument is there to fill
    // it.
    EXPECT_EQ(StringUtil::FormatWString(L"%q"), L"%q");
}

TEST_F(DevService, GuidTextsIgnoreBlanksAndCase)
{
    vexo::Guid a, b, c;
    ASSERT_TRUE(vexo::GuidUtils::FromString(L"DE7D3FD9 - 9847 - 4E79 - 9802 - 7C1DDDA0F3E6", a));
    ASSERT_TRUE(vexo::GuidUtils::FromString(L"{de7d3fd9-9847-4e79-9802-7c1ddda0f3e6}", b));
    ASSERT_TRUE(vexo::GuidUtils::FromString(vexo::GuidUtils::ToString(a), c));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(vexo::GuidUtils::ToString(a), L"{DE7D3FD9-9847-4E79-9802-7C1DDDA0F3E6}");

    // Starts from a valid value to show that a failed parse leaves its output argument alone.
    vexo::Guid untouched = a;
    // In turn: nothing at all, a missing last group, a G where a hexadecimal digit belongs, and
    // the right digits with one dash a place too late. Blanks are forgiven, but the grouping is
    // not.
    for (const wchar_t* bad : {L"", L"DE7D3FD9-9847-4E79-9802", L"DE7D3FD9-9847-4E79-9802-7C1DDDA0F3EG",
                               L"DE7D3FD9-98474-E79-9802-7C1DDDA0F3E6"})
        EXPECT_FALSE(vexo::GuidUtils::FromString(bad, untouched)) << vexo::StringUtil::ToString(bad);
    EXPECT_EQ(untouched, a);
    EXPECT_NE(vexo::GuidUtils::Create(), vexo::GuidUtils::Create());
    EXPECT_FALSE(vexo::GuidUtils::IsValid(vexo::GuidUtils::GetInvalid()));
}

TEST_F(DevService, UniqueStringGivesOnePointerPerText)
{
    const auto* a = vexo::UniqueString::Find("tesk::SomeClass", true);
    // Built at run time so that its characters lie at another address; the pointer must depend on
    // the text alone.
    const std::string copy = std::string("tesk::") + "SomeClass";
    EXPECT_EQ(vexo::UniqueString::Find(copy, true), a);
    EXPECT_EQ(a->GetContent(), "tesk::SomeClass");
    // With false the call only looks up and does not intern, so an unknown text answers null.
    EXPECT_EQ(vexo::UniqueString::Find("never interned text", false), nullptr);
}

TEST_F(DevService, TranslatorAnswersTheKeyWithoutTranslation)
{
    auto* t = vexo::TranslatorManager::Get();
    EXPECT_EQ(t->Translate("OxaArchitectureFamily", L"左右中心"), L"左右中心");

    const std::string folder = vexo::testing::MakeTempFolder("translator");
    const std::string path = folder + "/table.tsv";
    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before LoadTable opens it. Fields are separated by tabs, and the line starting with # does
    // not make the load fail although it has none.
    std::ofstream(path) << "# domain key text\nOxaArchitectureFamily\t左右中心\tCenter (Left/Right)\nOther\tx\ty\n";
    ASSERT_TRUE(t->LoadTable(path));
    EXPECT_EQ(t->Translate("OxaArchitectureFamily", L"左右中心"), L"Center (Left/Right)");
    EXPECT_EQ(t->Translate("Other", L"左右中心"), L"左右中心"); // translations are per domain
    EXPECT_FALSE(t->LoadTable(folder + "/missing.tsv"));
    std::ofstream(folder + "/bad.tsv") << "no tabs here\n";
    // A line without tabs fails the load as a whole; it is not skipped in silence.
    EXPECT_FALSE(t->LoadTable(folder + "/bad.tsv"));
}

TEST_F(DevService, WarningsAndAssertionsAreRecordedInOrder)
{
    vexo::DebugMessageMgr::GetDebugMessageMgr()->ShowDebugWarn(L"a.cpp", 10, L"F", L"文档为空", L"", L"");
    // The macro takes the function name from where it stands. GoogleTest puts a test's code in a
    // method called TestBody, hence the name expected below.
    VEXO_DEBUG_WARN(L"second");
    vexo::AssertHelper::GetInstance()->Assert(L"!\"x\"", L"b.cpp", 7);
    // Takes narrow text, unlike the call above, yet its record holds wide text. The toLog flag
    // tells the two kinds apart.
    vexo::DumpAssertToLog("!\"y\"", "c.cpp", 8, "tesk::X::F");

    const auto& w = vexo::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].file, L"a.cpp");
    EXPECT_EQ(w[0].line, 10);
    EXPECT_EQ(w[0].function, L"F");
    EXPECT_EQ(w[0].message, L"文档为空");
    EXPECT_EQ(w[1].function, L"TestBody");
    const auto& a = vexo::GetAssertRecords();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_FALSE(a[0].toLog);
    EXPECT_TRUE(a[1].toLog);
    EXPECT_EQ(a[1].function, L"tesk::X::F");
    // Warnings and assertions are kept in separate lists, so the order across both can be seen
    // only in the journal.
    EXPECT_EQ(vexo::testing::JournalKinds(), (std::vector<std::string>{"debug-warn", "debug-warn", "assert", "assert-log"}));
}

TEST_F(DevService, LogLinesGoToTheRedirectedFolder)
{
    const std::string folder = vexo::testing::MakeTempFolder("logs");
    auto* mgr = vexo::LogManager::Get();
    const std::wstring saved = mgr->GetLogsFolder();
    // Both lines are written before the old folder is put back, so they land in the temporary one.
    mgr->SetLogsFolder(StringUtil::ToWString(folder));
    vexo::LogFile* log = vexo::LogManager::CreateOrGetForWrite(L"", L"", false);
    ASSERT_NE(log, nullptr);
    // Asking again with the same arguments gives the same log object, so two callers append to one
    // file.
    EXPECT_EQ(vexo::LogManager::CreateOrGetForWrite(L"", L"", false), log);
    EXPECT_TRUE(log->DumpLine(L"屋顶 1.5", true, true));
    EXPECT_TRUE(log->DumpLine(L"second", true, true));
    mgr->SetLogsFolder(saved);

    // The test never closes the log itself, so both lines must have reached the file by now for
    // this second stream to see them.
    std::ifstream in(folder + "/vexo.log");
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), StringUtil::ToString(L"屋顶 1.5\nsecond\n"));
    // Slashes on both sides of the joint collapse into one, and an empty folder adds none, so a
    // relative name does not turn into a path from the root.
    EXPECT_EQ(vexo::FilePath::Combine(L"logs/", L"/a.fam"), L"logs/a.fam");
    EXPECT_EQ(vexo::FilePath::Combine(L"", L"a.fam"), L"a.fam");
}

} // namespace
