// String helpers of the host. Wide strings hold Unicode code points; narrow strings are UTF-8.
// Number texts are always written and read in the classic "C" form, whatever the process locale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexo {

struct StringUtil {
    // Malformed bytes, overlong forms and encoded surrogates decode as U+FFFD.
    static std::wstring ToWString(const std::string& utf8);
    static std::string ToString(const std::wstring& text);
    // Shortest text with at most `precision` significant digits (1..17 used; larger values give
    // 17, which is enough to read back the same double). Non-finite values give "inf", "-inf", "nan".
    static std::wstring ToWString(double value, int precision);
    static std::wstring ToWString(int value);
    static std::wstring ToWString(std::int64_t value);

    // Pieces between the separators, in order. With skipEmpty false, empty pieces are kept
    // (so "a$$b" gives "a", "", "b" and "a$" gives "a", ""). An empty separator gives the text.
    static std::vector<std::wstring> SplitString(const std::wstring& text, const std::wstring& separator,
                                                 bool skipEmpty);
    static bool StartWith(const std::wstring& text, const std::wstring& prefix);
    static bool EndWith(const std::wstring& text, const std::wstring& suffix);
    // Removes blanks, tabs, line breaks, vertical tabs and form feeds at both ends.
    static std::wstring TrimSpace(const std::wstring& text);
    static std::wstring ReplaceAll(const std::wstring& text, const std::wstring& from, const std::wstring& to);

    // printf-like formatting with a small, type-safe set of directives: %s/%ls (text), %d (whole
    // number), %f/%g (real, "C" form), %% (a percent sign). Unknown directives are kept as they stand;
    // missing arguments leave the directive in place.
    template <typename... Args>
    static std::wstring FormatWString(const std::wstring& format, const Args&... args)
    {
        std::vector<FormatArg> list{FormatArg(args)...};
        return Format(format, list);
    }

    struct FormatArg {
        enum class Kind { Text, Int, Real } kind;
        std::wstring text;
        long long i = 0;
        double d = 0.0;
        FormatArg(const std::wstring& s) : kind(Kind::Text), text(s) {}
        FormatArg(const wchar_t* s) : kind(Kind::Text), text(s ? s : L"") {}
        FormatArg(int v) : kind(Kind::Int), i(v) {}
        FormatArg(long v) : kind(Kind::Int), i(v) {}
        FormatArg(long long v) : kind(Kind::Int), i(v) {}
        FormatArg(unsigned v) : kind(Kind::Int), i(v) {}
        FormatArg(double v) : kind(Kind::Real), d(v) {}
    };
    static std::wstring Format(const std::wstring& format, const std::vector<FormatArg>& args);
};

} // namespace vexo
