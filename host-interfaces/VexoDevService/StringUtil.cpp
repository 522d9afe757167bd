/*
 * Converts text between UTF-8 and wide strings, writes numbers as text, and splits, trims,
 * replaces and formats wide strings. Both conversions put U+FFFD in place of what is no character
 * instead of failing, so callers have no error to check. Format writes its real numbers through
 * ToWString and so shares its number form. The functions keep no state between calls and return
 * new strings.
 */
#include "VexoDevService/StringUtil.h"

#include <charconv>
#include <cmath>

namespace vexo {

std::wstring StringUtil::ToWString(const std::string& s)
{
    std::wstring out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The defaults cover a byte that cannot start a character, such as a stray continuation
        // byte: it gives one U+FFFD and decoding goes on at the next byte.
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            len = 2;
        } else if ((c >> 4) == 0xE) {
            len = 3;
        } else if ((c >> 3) == 0x1E) {
            len = 4;
        }
        if (len > 1) {
            // A sequence cut off by the end of the text uses up only its first byte, so a final E2
            // 82 gives two replacement characters.
            if (i + len > s.size()) {
                len = 1;
            } else {
                // The mask keeps the value bits of the lead byte: 0x1F for length 2, 0x0F for 3,
                // 0x07 for 4. C3 A9 starts with 3 and ends as (3 << 6) | 0x29 = 0xE9.
                char32_t v = c & (0x7F >> len);
                bool ok = true;
                for (std::size_t k = 1; k < len; ++k) {
                    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
                    if ((cc >> 6) != 0x2) { ok = false; break; }
                    v = (v << 6) | (cc & 0x3F);
                }
                // Overlong forms (C0 A4 for '$'), surrogates and values beyond U+10FFFF are no
                // characters: they read as one replacement character, never as what they spell.
                static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
                // A broken sequence also uses up one byte, so C3 41 gives U+FFFD and then 'A', and
                // the 'A' is not lost. A complete but forbidden sequence is skipped whole. kLeast
                // is indexed by the length.
                if (!ok) len = 1;
                else if (v >= kLeast[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) cp = v;
            }
        }
        out.push_back(static_cast<wchar_t>(cp));
        i += len;
    }
    return out;
}

std::string StringUtil::ToString(const std::wstring& w)
{
    std::string out;
    out.reserve(w.size());
    for (wchar_t wc : w) {
        char32_t cp = static_cast<char32_t>(wc);
        // These values have no valid UTF-8 form, so they are replaced before the length is chosen.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::wstring StringUtil::ToWString(double value, int precision)
{
    if (std::isnan(value)) return L"nan";
    if (std::isinf(value)) return value > 0 ? L"inf" : L"-inf";
    // With at most 17 digits, the sign, point and exponent fit easily in the buffer, so the result
    // of to_chars needs no check.
    if (precision < 1) precision = 1;
    if (precision > 17) precision = 17;
    char buf[64];
    // The general form switches to an exponent for large values: 1234567 with 6 digits gives
    // "1.23457e+06", and 0.1 gives "0.1".
    const auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::general, precision);
    return std::wstring(buf, res.ptr);
}

std::wstring StringUtil::ToWString(int value) { return std::to_wstring(value); }
std::wstring StringUtil::ToWString(std::int64_t value) { return std::to_wstring(value); }

std::vector<std::wstring> StringUtil::SplitString(const std::wstring& text, const std::wstring& sep, bool skipEmpty)
{
    std::vector<std::wstring> out;
    // Must be handled apart: an empty separator is found at every position without moving on, so
    // the loop below would never end.
    if (sep.empty()) {
        if (!(skipEmpty && text.empty())) out.push_back(text);
        return out;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = text.find(sep, start);
        std::wstring piece = text.substr(start, pos == std::wstring::npos ? std::wstring::npos : pos - start);
        if (!(skipEmpty && piece.empty())) out.push_back(std::move(piece));
        // The test comes after the piece is stored, so the text behind the last separator is kept
        // too.
        if (pos == std::wstring::npos) break;
        start = pos + sep.size();
    }
    return out;
}

bool StringUtil::StartWith(const std::wstring& text, const std::wstring& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool StringUtil::EndWith(const std::wstring& text, const std::wstring& suffix)
{
    // The size test must come first, or the subtraction would wrap around for a suffix longer than
    // the text.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::wstring StringUtil::TrimSpace(const std::wstring& text)
{
    auto isSpace = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f'; };
    std::size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b])) ++b;
    while (e > b && isSpace(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::wstring StringUtil::ReplaceAll(const std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    if (from.empty()) return text;
    std::wstring out;
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = text.find(from, start);
        if (pos == std::wstring::npos) break;
        out.append(text, start, pos - start);
        out.append(to);
        // The search goes on behind the match and never looks into the replacement, so "a" to "aa"
        // turns "aba" into "aabaa" and ends.
        start = pos + from.size();
    }
    out.append(text, start, std::wstring::npos);
    return out;
}

std::wstring StringUtil::Format(const std::wstring& format, const std::vector<FormatArg>& args)
{
    std::wstring out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const wchar_t c = format[i];
        // A single '%' at the very end has no directive letter and is kept as text.
        if (c != L'%' || i + 1 >= format.size()) {
            out.push_back(c);
            continue;
        }
        std::size_t j = i + 1;
        if (format[j] == L'%') {
            out.push_back(L'%');
            i = j;
            continue;
        }
        // The 'l' is passed over, so "%ls" acts like "%s"; a final "%l" stays unknown and is
        // copied.
        if (format[j] == L'l' && j + 1 < format.size()) ++j;
        const wchar_t d = format[j];
        const bool known = d == L's' || d == L'd' || d == L'f' || d == L'g';
        if (!known || next >= args.size()) {
            // A directive kept as text uses up no argument: "%x %d" with 5 gives "%x 5".
            out.append(format, i, j - i + 1);
            i = j;
            continue;
        }
        const FormatArg& a = args[next++];
        // The argument's own kind decides the output, not the letter, so "%d" with a text argument
        // writes that text.
        switch (a.kind) {
        case FormatArg::Kind::Text: out += a.text; break;
        case FormatArg::Kind::Int: out += std::to_wstring(a.i); break;
        // The letter matters only for reals, and sets significant digits, not decimals: 0.1 gives
        // "0.10000000000000001" with %f and "0.1" with %g.
        case FormatArg::Kind::Real: out += ToWString(a.d, d == L'f' ? 17 : 6); break;
        }
        i = j;
    }
    return out;
}

} // namespace vexo
