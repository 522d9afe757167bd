// What must hold for any railing type text, whatever it contains: the fuzz target checks it on
// generated inputs and the unit tests on the committed corpus. Reading a text and writing the
// result gives a text that reads back to the same type, as far as the text form keeps it, and
// writes again unchanged.
#pragma once

#include "RailingData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace railingcheck {

// How far two real fields may differ: not at all, or by what writing six significant digits
// (and cutting the fill distance to a whole number) loses.
enum class Reals { Exact, AsWritten };

namespace detail {

inline bool SameReal(double a, double b, Reals mode)
{
    if (a == b || (std::isnan(a) && std::isnan(b))) return true;
    if (mode == Reals::Exact) return false;
    return std::abs(a - b) <= 5e-6 * std::max(std::abs(a), std::abs(b)) + std::numeric_limits<double>::denorm_min();
}

// The written fill distance is `a` cut toward zero, saturated at the 32-bit limits.
inline bool SameFillDistance(double a, double b, Reals mode)
{
    if (mode == Reals::Exact) return SameReal(a, b, mode);
    if (std::isnan(a)) return b == 0.0;
    const bool atLimit = b == std::numeric_limits<std::int32_t>::max() || b == std::numeric_limits<std::int32_t>::min();
    return b == std::trunc(b) && std::abs(b) <= std::abs(a) && (std::abs(a - b) < 1.0 || atLimit);
}

class Differ {
public:
    explicit Differ(Reals mode) : m_mode(mode) {}

    void Real(const char* name, double a, double b)
    {
        if (!SameReal(a, b, m_mode)) Note(name);
    }
    template <typename T>
    void Same(const char* name, const T& a, const T& b)
    {
        if (!(a == b)) Note(name);
    }
    void FillDistance(double a, double b)
    {
        if (!SameFillDistance(a, b, m_mode)) Note("ExceedFillStyleDist");
    }

    void Items(const char* list, const std::vector<tesk::RailingData::HandRailItem>& a,
               const std::vector<tesk::RailingData::HandRailItem>& b)
    {
        if (a.size() != b.size()) return Note(std::string(list) + ".size");
        for (std::size_t i = 0; i < a.size() && m_first.empty(); ++i) {
            m_prefix = std::string(list) + "[" + std::to_string(i) + "].";
            Real("Offset", a[i].Offset, b[i].Offset);
            Real("Height", a[i].Height, b[i].Height);
            Same("Name", a[i].Name, b[i].Name);
            Same("Profile", a[i].Profile, b[i].Profile);
            Same("MaterialId", a[i].MaterialId, b[i].MaterialId);
            Same("HeightJoin", a[i].HeightJoin, b[i].HeightJoin);
            Same("EndJoin", a[i].EndJoin, b[i].EndJoin);
        }
        m_prefix.clear();
    }
    void Items(const char* list, const std::vector<tesk::RailingData::BalusterItem>& a,
               const std::vector<tesk::RailingData::BalusterItem>& b)
    {
        if (a.size() != b.size()) return Note(std::string(list) + ".size");
        for (std::size_t i = 0; i < a.size() && m_first.empty(); ++i) {
            m_prefix = std::string(list) + "[" + std::to_string(i) + "].";
            Real("Offset", a[i].Offset, b[i].Offset);
            Real("Distance", a[i].Distance, b[i].Distance);
            Real("BottomRefOffset", a[i].BottomRefOffset, b[i].BottomRefOffset);
            Real("TopRefOffset", a[i].TopRefOffset, b[i].TopRefOffset);
            Same("Name", a[i].Name, b[i].Name);
            Same("Profile", a[i].Profile, b[i].Profile);
            Same("BottomRefName", a[i].BottomRefName, b[i].BottomRefName);
            Same("TopRefName", a[i].TopRefName, b[i].TopRefName);
            Same("MaterialId", a[i].MaterialId, b[i].MaterialId);
        }
        m_prefix.clear();
    }

    const std::string& First() const { return m_first; }

private:
    void Note(const std::string& name)
    {
        if (m_first.empty()) m_first = m_prefix + name;
    }

    Reals m_mode;
    std::string m_prefix;
    std::string m_first;
};

} // namespace detail

// The first field in which two types differ ("HandRailItems[1].Name", "PlaceMode"); empty when
// they are the same.
inline std::string FirstDifference(const tesk::RailingData& a, const tesk::RailingData& b, Reals mode = Reals::Exact)
{
    detail::Differ d(mode);
    d.Items("HandRailItems", a.HandRailItems, b.HandRailItems);
    d.Items("BraceStyleItems", a.BraceStyleItems, b.BraceStyleItems);
    d.Items("StyleUnitItems", a.StyleUnitItems, b.StyleUnitItems);
    d.Same("ExceedFillStyle", a.ExceedFillStyle, b.ExceedFillStyle);
    d.FillDistance(a.ExceedFillStyleDist, b.ExceedFillStyleDist);
    d.Same("AlignStyleItem", a.AlignStyleItem, b.AlignStyleItem);
    d.Same("CutPosStyle", a.CutPosStyle, b.CutPosStyle);
    d.Real("CutPosStyleAngle", a.CutPosStyleAngle, b.CutPosStyleAngle);
    d.Same("CutBraceStyle", a.CutBraceStyle, b.CutBraceStyle);
    d.Real("CutBraceStyleAngle", a.CutBraceStyleAngle, b.CutBraceStyleAngle);
    d.Real("RiserHeight", a.RiserHeight, b.RiserHeight);
    d.Same("UpsideRiserNum", a.UpsideRiserNum, b.UpsideRiserNum);
    d.Same("UndersideRiserNum", a.UndersideRiserNum, b.UndersideRiserNum);
    d.Real("LandingWidth", a.LandingWidth, b.LandingWidth);
    d.Real("TreadDepth", a.TreadDepth, b.TreadDepth);
    d.Real("BeamWidth", a.BeamWidth, b.BeamWidth);
    d.Real("BeamHeight", a.BeamHeight, b.BeamHeight);
    d.Real("FlightStructureDepth", a.FlightStructureDepth, b.FlightStructureDepth);
    d.Real("LandingStructureDepth", a.LandingStructureDepth, b.LandingStructureDepth);
    d.Real("TreadThickness", a.TreadThickness, b.TreadThickness);
    d.Real("LandingThickness", a.LandingThickness, b.LandingThickness);
    d.Real("RiserThickness", a.RiserThickness, b.RiserThickness);
    d.Same("PlaceMode", a.PlaceMode, b.PlaceMode);
    d.Same("OffsetRevert", a.OffsetRevert, b.OffsetRevert);
    return d.First();
}

// Reads `text` into a default type, writes it, reads the written text into another default
// type and writes that again. Empty when everything holds, else what broke.
inline std::string CheckReadWriteRead(const std::wstring& text)
{
    tesk::RailingData first;
    const bool firstRead = first.ReadRailingDataFromString(text);
    std::wstring written;
    if (!first.WriteRailingDataToString(written)) return "writing answered false";

    tesk::RailingData second;
    const bool secondRead = second.ReadRailingDataFromString(written);
    std::wstring rewritten;
    second.WriteRailingDataToString(rewritten);

    tesk::RailingData third;
    const bool thirdRead = third.ReadRailingDataFromString(rewritten);
    std::wstring thirdText;
    third.WriteRailingDataToString(thirdText);

    if (first.BraceStyleItems.size() > 3) return "more than three posts read";
    if (!firstRead && first.BraceStyleItems.size() == 3) {
        // refused as a whole: the type must be untouched
        const std::string d = FirstDifference(first, tesk::RailingData());
        if (!d.empty()) return "a refused text changed " + d;
    }
    if (first.BraceStyleItems.size() == 3) {
        if (!secondRead) return "the written text of a type with three posts did not read";
        const std::string d = FirstDifference(first, second, Reals::AsWritten);
        if (!d.empty()) return "the second read differs from the first in " + d;
        if (rewritten != written) return "writing the second read changed the text";
    } else {
        // Kept as read with fewer posts: its text cannot give three, so the second read stops
        // after the handrails.
        if (secondRead) return "the text of a type with fewer than three posts read as complete";
        if (!second.BraceStyleItems.empty()) return "a read refused at the posts kept posts";
        detail::Differ d(Reals::AsWritten);
        d.Items("HandRailItems", first.HandRailItems, second.HandRailItems);
        if (!d.First().empty()) return "the second read differs from the first in " + d.First();
    }
    if (thirdRead != secondRead) return "reading the rewritten text answered differently";
    const std::string d = FirstDifference(second, third);
    if (!d.empty()) return "the third read differs from the second in " + d;
    if (thirdText != rewritten) return "writing the third read changed the text";
    return {};
}

} // namespace railingcheck
