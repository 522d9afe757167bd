/*
 * Turns typed values into numbers and writes a built family to disk. ParseParameterValue checks
 * the shape of the whole text with DecimalLength before it converts, so the conversion has only
 * the range left to decide. The two writers make the folder, build one path stem and pass each
 * file's result to Note, which collects the written paths and the first reason of failure. Both
 * answer by whether `error` is empty, so the caller must pass it in empty.
 */
#include "FamilyOutputs.h"

#include "VexoDevService/StringUtil.h"
#include "VexoGeometryInterface/GBodyExport.h"
#include "VexoModel/DocumentFile.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

namespace familyhost {

namespace {

std::size_t Digits(const std::string& text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    return end - at;
}

// [+-]digits[.digits][(e|E)[+-]digits], or [+-]digits for a whole number; the length matched.
std::size_t DecimalLength(const std::string& text, bool wholeNumber)
{
    // Traced on "-2.5e3": the sign brings `at` to 1, the whole digits to 2, the point and fraction
    // to 4, the exponent to 6, the full size. Digits may be missing on one side of the point
    // (".5", "5.") but not on both, and an "e" without digits gives 0.
    std::size_t at = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    const std::size_t whole = Digits(text, at);
    at += whole;
    if (wholeNumber) return whole ? at : 0;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = Digits(text, at + 1);
        at += 1 + fraction;
    }
    if (!whole && !fraction) return 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t e = at + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        const std::size_t exponent = Digits(text, e);
        if (!exponent) return 0;
        at = e + exponent;
    }
    return at;
}

} // namespace

bool ParseParameterValue(const std::string& text, bool wholeNumber, double& value, std::string& error)
{
    if (text.empty() || DecimalLength(text, wholeNumber) != text.size()) {
        error = "'" + text + "' is no " + (wholeNumber ? "whole number" : "number");
        return false;
    }
    // from_chars takes a minus sign but no plus sign, so a leading plus is stepped over.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    if (wholeNumber) {
        // Read wider than int, so that 3000000000 is parsed and then refused by the int limits;
        // text too large even for this type fails through r.ec.
        long long whole = 0;
        const auto r = std::from_chars(first, text.data() + text.size(), whole);
        if (r.ec != std::errc() || whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
            error = "'" + text + "' is beyond the range of a whole number";
            return false;
        }
        value = static_cast<double>(whole);
        return true;
    }
    const auto r = std::from_chars(first, text.data() + text.size(), value);
    if (r.ec != std::errc() || !std::isfinite(value)) {
        error = "'" + text + "' is beyond the range of a number";
        return false;
    }
    return true;
}

namespace {

bool MakeFolder(const std::string& folder, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) error = "cannot make the output folder " + folder + ": " + ec.message();
    return !ec;
}

// Appends the file when it was written; otherwise keeps the first reason.
void Note(bool written, const std::string& path, const std::wstring& why, std::vector<std::string>& files, std::string& error)
{
    if (written) files.push_back(path);
    else if (error.empty()) error = vexo::StringUtil::ToString(why);
}

void WriteSolid(const std::string& stem, const vexo::IBody* solid, std::vector<std::string>& files, std::string& error)
{
    // Note takes `why` by reference and reads it only after the export has run, so the export can
    // fill it within the same call.
    std::wstring why;
    Note(vexo::GBodyExport::ExportStep(solid, stem + ".step", &why), stem + ".step", why, files, error);
    Note(vexo::GBodyExport::ExportStl(solid, stem + ".stl", &why), stem + ".stl", why, files, error);
}

} // namespace

bool WriteFamilyOutputs(const std::string& folder, const std::string& base, const vexo::IBody* solid,
                        const vexo::IDocument& document, std::vector<std::string>& files, std::string& error)
{
    if (!MakeFolder(folder, error)) return false;
    const std::string stem = folder + "/" + base;
    if (solid) WriteSolid(stem, solid, files, error);
    std::wstring why;
    const std::string documentPath = stem + vexo::DocumentFile::FamilyDocumentSuffix();
    // Saved in a statement of its own, because the reason is joined into a new string for Note and
    // that must happen after the save has filled `why`.
    const bool saved = vexo::DocumentFile::Save(document, documentPath, &why);
    Note(saved, documentPath, L"cannot save the document: " + why, files, error);
    return error.empty();
}

bool WriteBodyOutputs(const std::string& folder, const std::string& base, const vexo::IBody* body,
                      std::vector<std::string>& files, std::string& error)
{
    if (!MakeFolder(folder, error)) return false;
    WriteSolid(folder + "/" + base, body, files, error);
    return error.empty();
}

} // namespace familyhost
