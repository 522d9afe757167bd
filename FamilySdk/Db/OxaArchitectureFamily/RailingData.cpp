/*
 * Fills a railing with built-in items, measures it, turns it into one text and back, and copies it
 * into database objects. The three item lists carry most of the data: the fill methods append
 * fixed items, the Get methods sum or scan them, and the text writer and reader go through them in
 * the same order. Balusters refer to handrails by translated name, so both sides have to use the
 * same key. The text holds the lists and three scalars, while the data objects also take the other
 * settings and the stair fields.
 */
#include "RailingData.h"

#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"
#include "VexoDevService/TranslatorManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <locale>
#include <sstream>

namespace tesk {

namespace {

// Items store the result as a plain string, so a railing keeps its names as they were translated
// when it was filled.
std::wstring Translated(const wchar_t* key)
{
    return vexo::TranslatorManager::Get()->Translate(ArchitectureFamilyModule::TranslationDomain, key);
}

// The item's own default for EndJoin is 0, so handrails made here differ from a
// default-constructed one by their 1. HeightJoin stays 0 and the material id stays invalid.
RailingData::HandRailItem Handrail(const std::wstring& name, double offset, double height, int profile)
{
    RailingData::HandRailItem h;
    h.Offset = offset;
    h.Height = height;
    h.Name = name;
    h.Profile = static_cast<RailingData::EnHandrailProfile>(profile);
    h.EndJoin = static_cast<RailingData::EnEndJoinStyle>(1);
    return h;
}

// Replaces both reference names that the constructor has just translated; BottomRefOffset stays 0
// and the material id invalid.
RailingData::BalusterItem Baluster(const std::wstring& name, double offset, double distance, int profile,
                                   const std::wstring& bottomRef, const std::wstring& topRef, double topRefOffset)
{
    RailingData::BalusterItem b;
    b.Offset = offset;
    b.Distance = distance;
    b.Name = name;
    b.Profile = static_cast<RailingData::EnBalusterProfile>(profile);
    b.BottomRefName = bottomRef;
    b.TopRefName = topRef;
    b.TopRefOffset = topRefOffset;
    return b;
}

// Width and height of the section codes.
constexpr double kHandrailHorz[] = {25, 50, 20, 40, 60, 20, 80, 50, 50, 30, 80, 48, 20, 40};
// The width and height tables are parallel: handrail code 12 is 20 wide and 180 high, baluster
// code 5 is 100 wide and 30 high. Codes are stored in texts and data objects, so reordering
// entries would change the size of existing railings.
constexpr double kHandrailVert[] = {25, 50, 20, 30, 60, 20, 30, 20, 40, 12, 80, 48, 180, 30};
constexpr double kBalusterHorz[] = {25, 20, 50, 50, 50, 100, 50, 48};
constexpr double kBalusterVert[] = {25, 20, 12, 20, 40, 30, 25, 48};

// N comes from the array itself, so the bound follows the table when entries are added. With 14
// handrail entries, code 13 gives a size and code 14 gives 0.
template <std::size_t N>
double Extent(const double (&table)[N], std::int32_t code)
{
    return code >= 0 && static_cast<std::size_t>(code) < N ? table[code] : 0.0;
}

// Names go into the text with their separators in full-width form, so that no name can split a
// field, an item or a part.
std::wstring NameForText(const std::wstring& name)
{
    // Most names hold no separator and are copied unchanged. The reader does not turn full-width
    // forms back, so "A#1" returns with a full-width sign; references pass through here too and
    // therefore still match their handrail's name.
    if (name.find_first_of(L"$@#") == std::wstring::npos) return name;
    std::wstring out;
    out.reserve(name.size());
    for (const wchar_t c : name) {
        switch (c) {
        case L'$': out += L'\uFF04'; break;
        case L'@': out += L'\uFF20'; break;
        case L'#': out += L'\uFF03'; break;
        default: out += c; break;
        }
    }
    return out;
}

// Cut toward zero; values beyond the 32-bit range give its limit, a NaN gives 0.
std::int32_t TruncateToInt32(double value)
{
    // A NaN fails both range tests below and would reach the cast, which is undefined for it and
    // for values beyond the range. In range, 500.9 gives 500 and -500.9 gives -500.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Reads one number from the start of each trimmed field, in the "C" form, and ignores the rest of
// the field. No number, or one out of range for its type (the stream fails then), reads as 0.
// One stream serves a whole text: making a stream per field would dominate the read.
class FieldReader {
public:
    FieldReader() { m_in.imbue(std::locale::classic()); }

    std::int32_t Whole(const std::wstring& field) { return Number<std::int32_t>(field); }
    double Real(const std::wstring& field) { return Number<double>(field); }
    vexo::ElementId Id(const std::wstring& field) { return vexo::ElementId(Number<std::int64_t>(field)); }

private:
    template <typename T>
    T Number(const std::wstring& field)
    {
        // The previous field normally leaves the stream at its end or failed, and str() does not
        // reset those flags. Without clear() the next extraction would fail and read as 0.
        m_in.clear();
        m_in.str(vexo::StringUtil::TrimSpace(field));
        T value{};
        m_in >> value;
        // On overflow the stream stores the type's limit in value, so the fail test is what turns
        // an out-of-range number into 0.
        return m_in.fail() ? T{} : value;
    }

    std::wistringstream m_in;
};

// The seven fields are read back by position, so their order is part of the stored format. The
// last one is a number and never empty, which matters because the parser drops an empty piece
// behind a final separator.
void WriteHandrail(std::wostringstream& out, const RailingData::HandRailItem& h)
{
    out << h.Offset << L'$' << h.Height << L'$' << NameForText(h.Name) << L'$' << static_cast<std::int32_t>(h.Profile)
        << L'$' << h.MaterialId.AsInt64() << L'$' << static_cast<std::int32_t>(h.HeightJoin) << L'$'
        << static_cast<std::int32_t>(h.EndJoin) << L'@';
}

// Nine fields, again in the order the reader indexes them. An empty name in the middle still keeps
// its place between two separators, and the numeric material id closes the item.
void WriteBaluster(std::wostringstream& out, const RailingData::BalusterItem& b)
{
    out << b.Offset << L'$' << b.Distance << L'$' << b.BottomRefOffset << L'$' << b.TopRefOffset << L'$'
        << NameForText(b.Name) << L'$' << static_cast<std::int32_t>(b.Profile) << L'$' << NameForText(b.BottomRefName)
        << L'$' << NameForText(b.TopRefName) << L'$' << b.MaterialId.AsInt64() << L'@';
}

} // namespace

// Two translations run for each default-constructed item, including those that are filled from a
// text or a data object right afterwards.
RailingData::BalusterItem::BalusterItem() : BottomRefName(Translated(L"主体")), TopRefName(Translated(L"顶部扶栏图元")) {}

// The member initialisers have already run here, so the scalars hold their defaults and only the
// lists are filled.
RailingData::RailingData() { InitRailingType(CircleBaluster); }

void RailingData::InitRailingType(EnRailingStyle style)
{
    // The fill methods only append, so without clearing, a second call would add its items to
    // those of the first type.
    BraceStyleItems.clear();
    HandRailItems.clear();
    StyleUnitItems.clear();
    switch (style) {
    case CircleBaluster: InitRailingDataForCircleBaluster(); break;
    case Panel: InitRailingDataForPanel(); break;
    case CircleHandrail: InitRailingDataForCircleHandrail(); break;
    default: break;
    }
}

// The distances add up to a unit of 200: the first regular baluster stands at 0, the second at
// 100, and the last item adds the closing 100.
void RailingData::InitRailingDataForCircleBaluster()
{
    const std::wstring body = Translated(L"主体"), top = Translated(L"顶部扶栏图元"), none = Translated(L"N/A");
    const std::wstring start = Translated(L"起点"), regular = Translated(L"常规栏杆");
    HandRailItems.push_back(Handrail(Translated(L"扶栏2"), 0, 900, 1));
    HandRailItems.push_back(Handrail(Translated(L"扶栏1"), 0, 100, 0));

    StyleUnitItems.push_back(Baluster(start, 0, 0, 0, none, none, 0));
    StyleUnitItems.push_back(Baluster(start, 0, 0, 7, none, none, 0));
    StyleUnitItems.push_back(Baluster(regular, 0, 0, 2, body, top, 0));
    // This baluster runs from the lower handrail to the upper one, so its two keys have to be
    // those given to the handrails above.
    StyleUnitItems.push_back(Baluster(regular, 0, 100, 0, Translated(L"扶栏1"), Translated(L"扶栏2"), 0));
    StyleUnitItems.push_back(Baluster(Translated(L"空隙"), 0, 100, 2, none, none, 0));

    // Posts are found by position, so the order start, corner, end must stay. The 6 and -6 shift
    // the two end posts in opposite directions along the trace.
    BraceStyleItems.push_back(Baluster(start, 0, 6, 2, body, top, 0));
    BraceStyleItems.push_back(Baluster(Translated(L"转角"), 0, 0, 2, body, top, 0));
    BraceStyleItems.push_back(Baluster(Translated(L"终点"), 0, -6, 2, body, top, 0));
}

// The upper and lower handrails lie 80 off the trace and the middle one on it. The unit is 400
// long, which comes entirely from its last item.
void RailingData::InitRailingDataForPanel()
{
    const std::wstring body = Translated(L"主体"), top = Translated(L"顶部扶栏图元"), none = Translated(L"N/A");
    const std::wstring start = Translated(L"起点");
    HandRailItems.push_back(Handrail(Translated(L"扶手3"), 80, 900, 2));
    HandRailItems.push_back(Handrail(Translated(L"扶手2"), 0, 800, 3));
    HandRailItems.push_back(Handrail(Translated(L"扶手1"), 80, 100, 2));

    StyleUnitItems.push_back(Baluster(start, 0, 0, 0, none, none, 0));
    StyleUnitItems.push_back(Baluster(start, 0, 0, 7, none, none, 0));
    // Ends at the handrail named here instead of the general top reference, so renaming that
    // handrail means changing this key as well.
    StyleUnitItems.push_back(Baluster(Translated(L"常规栏杆"), 50, 0, 2, body, Translated(L"扶手3"), 0));
    StyleUnitItems.push_back(Baluster(Translated(L"空隙"), 0, 400, 2, none, none, 0));

    BraceStyleItems.push_back(Baluster(start, 50, 6, 2, body, top, 0));
    BraceStyleItems.push_back(Baluster(Translated(L"转角"), 50, 0, 2, body, top, 0));
    BraceStyleItems.push_back(Baluster(Translated(L"终点"), 50, -6, 2, body, top, 0));
}

// One top handrail on the trace and five thinner ones 55 beside it; the balusters and posts share
// that offset of 55.
void RailingData::InitRailingDataForCircleHandrail()
{
    const std::wstring body = Translated(L"主体"), top = Translated(L"顶部扶栏图元"), none = Translated(L"N/A");
    const std::wstring start = Translated(L"起点");
    HandRailItems.push_back(Handrail(Translated(L"扶栏6"), 0, 900, 4));
    // Gives heights 750, 600, 450, 300 and 150 with numbers 5 down to 1, and stops at height 0.
    // The number is appended after translation, so these names come from the bare key, unlike the
    // top handrail's, whose key includes its number.
    int n = 5;
    for (double height = 750; height > 0; height -= 150, --n)
        HandRailItems.push_back(Handrail(Translated(L"扶栏") + std::to_wstring(n), 55, height, 5));

    StyleUnitItems.push_back(Baluster(start, 0, 0, 0, none, none, 0));
    StyleUnitItems.push_back(Baluster(start, 0, 0, 7, none, none, 0));
    // The -30 equals half the 60 section height of the top handrail's code 4. It is a fixed
    // number, repeated in the posts below, and does not follow a change of that code.
    StyleUnitItems.push_back(Baluster(Translated(L"常规栏杆"), 55, 1000, 2, body, top, -30));
    StyleUnitItems.push_back(Baluster(Translated(L"空隙"), 0, 0, 2, none, none, 0));

    BraceStyleItems.push_back(Baluster(start, 55, 6, 2, body, top, -30));
    BraceStyleItems.push_back(Baluster(Translated(L"转角"), 55, 0, 2, body, top, -30));
    BraceStyleItems.push_back(Baluster(Translated(L"终点"), 55, -6, 2, body, top, -30));
}

// A negative distance shortens the sum. The built-in types give 200, 400 and 1000.
double RailingData::GetStyleUnitLength() const
{
    double length = 0.0;
    for (const BalusterItem& b : StyleUnitItems) length += b.Distance;
    return length;
}

// Compares the stored heights as they are, without adding any part of the section height.
double RailingData::GetTopHandrailHeight() const
{
    double height = 0.0;
    for (const HandRailItem& h : HandRailItems) height = std::max(height, h.Height);
    return height;
}

double RailingData::GetHandrailHorzExtend(const HandRailItem& item) const { return Extent(kHandrailHorz, item.Profile); }
double RailingData::GetHandrailVertExtend(const HandRailItem& item) const { return Extent(kHandrailVert, item.Profile); }
double RailingData::GetBalusterHorzExtend(const BalusterItem& item) const { return Extent(kBalusterHorz, item.Profile); }
double RailingData::GetBalusterVertExtend(const BalusterItem& item) const { return Extent(kBalusterVert, item.Profile); }

// Each item's outer edge is its offset plus half its section width, and the result is the span
// from the lowest to the highest edge. For the built-in panel type the outer handrails reach 80 +
// 20 / 2 = 90, which gives 180 over both sides; its posts reach only 50 + 50 / 2 = 75 and do not
// widen it.
double RailingData::GetRailingWidth() const
{
    double high = 0.0, low = 0.0;
    for (const HandRailItem& h : HandRailItems) {
        const double v = h.Offset + GetHandrailHorzExtend(h) / 2;
        high = std::max(high, v);
        low = std::min(low, -v);
    }
    for (const BalusterItem& b : StyleUnitItems) {
        const double v = b.Offset + GetBalusterHorzExtend(b) / 2;
        high = std::max(high, v);
        low = std::min(low, -v);
    }
    for (const BalusterItem& p : BraceStyleItems) {
        const double v = p.Offset + GetBalusterHorzExtend(p) / 2;
        high = std::max(high, v);
        // The edge enters with its own sign here, so a post at a positive offset cannot widen the
        // other side.
        low = std::min(low, v);
    }
    return std::abs(high - low);
}

bool RailingData::WriteRailingDataToString(std::wstring& text) const
{
    std::wostringstream out;
    // A global locale with a decimal comma or digit grouping would otherwise change the numbers,
    // and the reader expects this same form. Real numbers get the stream's default six significant
    // digits, so 1234.5678 is written as 1234.57.
    out.imbue(std::locale::classic());
    for (const HandRailItem& h : HandRailItems) WriteHandrail(out, h);
    out << L'#';
    // Posts come before the style unit, the reverse of the data object's order; the reader takes
    // the parts by this position.
    for (const BalusterItem& p : BraceStyleItems) WriteBaluster(out, p);
    out << L'#';
    for (const BalusterItem& b : StyleUnitItems) WriteBaluster(out, b);
    out << L'#' << static_cast<std::int32_t>(ExceedFillStyle) << L'#' << TruncateToInt32(ExceedFillStyleDist) << L'#'
        << static_cast<std::int32_t>(CutBraceStyle) << L'#';
    // The caller's string is replaced in one step after everything has been written.
    text = std::move(out).str();
    return true;
}

std::vector<std::wstring> RailingData::ParseParamStr(const std::wstring& text, const std::wstring& separator)
{
    std::vector<std::wstring> pieces = vexo::StringUtil::SplitString(text, separator, false);
    // Every part and item is written with a closing separator, so "a#b#" has to give two pieces,
    // not three. One empty piece at most is removed: "a##" still gives "a" and an empty piece.
    if (vexo::StringUtil::EndWith(text, separator) && !pieces.empty()) pieces.pop_back();
    return pieces;
}

// For a caller that must keep its old railing on failure, reading into a copy is needed, because
// the lists are replaced one after another.
bool RailingData::ReadRailingDataFromString(const std::wstring& text)
{
    const std::vector<std::wstring> parts = ParseParamStr(text, L"#");
    // Tested before any member is touched, so a text of the wrong shape leaves the object as it
    // was.
    if (parts.size() != 6) {
        VEXO_DEBUG_WARN(L"参数解析错误");
        return false;
    }

    FieldReader read;
    HandRailItems.clear();
    for (const std::wstring& piece : ParseParamStr(parts[0], L"@")) {
        const std::vector<std::wstring> f = ParseParamStr(piece, L"$");
        // An empty handrail part yields no piece with seven fields, so it simply leaves the list
        // empty.
        if (f.size() != 7) continue;
        HandRailItem h;
        h.Offset = read.Real(f[0]);
        h.Height = read.Real(f[1]);
        h.Name = f[2];
        // Codes are stored without a range check; one outside the section tables later measures as
        // 0.
        h.Profile = static_cast<EnHandrailProfile>(read.Whole(f[3]));
        h.MaterialId = read.Id(f[4]);
        h.HeightJoin = static_cast<EnHeightJoinStyle>(read.Whole(f[5]));
        h.EndJoin = static_cast<EnEndJoinStyle>(read.Whole(f[6]));
        HandRailItems.push_back(std::move(h));
    }

    // Fields 1 to 8 of a baluster item, the material id when there is a ninth; shorter pieces
    // are dropped.
    const auto readBalusters = [this, &read](const std::vector<std::wstring>& pieces, std::vector<BalusterItem>& items) {
        for (const std::wstring& piece : pieces) {
            const std::vector<std::wstring> f = ParseParamStr(piece, L"$");
            if (f.size() < 8) continue;
            BalusterItem b;
            b.Offset = read.Real(f[0]);
            b.Distance = read.Real(f[1]);
            b.BottomRefOffset = read.Real(f[2]);
            b.TopRefOffset = read.Real(f[3]);
            b.Name = f[4];
            b.Profile = static_cast<EnBalusterProfile>(read.Whole(f[5]));
            b.BottomRefName = f[6];
            b.TopRefName = f[7];
            // With eight fields the material id keeps the invalid id from the item's initialiser.
            // Fields after the ninth are ignored.
            if (f.size() > 8) b.MaterialId = read.Id(f[8]);
            items.push_back(std::move(b));
        }
    };

    BraceStyleItems.clear();
    const std::vector<std::wstring> posts = ParseParamStr(parts[1], L"@");
    // Counts pieces before their fields are looked at. On this exit the style unit and the three
    // scalars still hold their earlier values, next to the new handrails.
    if (posts.size() != 3) {
        VEXO_DEBUG_WARN(L"参数解析错误");
        return false;
    }
    readBalusters(posts, BraceStyleItems);

    StyleUnitItems.clear();
    readBalusters(ParseParamStr(parts[2], L"@"), StyleUnitItems);

    ExceedFillStyle = static_cast<EnExceedFillStyle>(read.Whole(parts[3]));
    // Read as a real number although the writer cuts it to a whole one, so a fraction in a text
    // from elsewhere is kept.
    ExceedFillStyleDist = read.Real(parts[4]);
    CutBraceStyle = static_cast<EnCutPosStyle>(read.Whole(parts[5]));
    return true;
}

// A default object has an empty name and code 0 for its profile and both joins. InitializeObject
// sets the same state again on an existing object.
HandRailDataObj::HandRailDataObj() : vexo::NdbObjectSchematic() { SetHandRailDataObj(RailingData::HandRailItem()); }

void HandRailDataObj::InitializeObject() { SetHandRailDataObj(RailingData::HandRailItem()); }

// Copies all seven fields and AsHandRailItem reads the same seven, so a field added to the item
// has to go into both, as well as into the text writer and reader.
void HandRailDataObj::SetHandRailDataObj(const RailingData::HandRailItem& item)
{
    SetName__(item.Name);
    SetProfile__(item.Profile);
    SetMaterialId__(item.MaterialId);
    SetHeight__(item.Height);
    SetOffset__(item.Offset);
    SetHeightJoin__(item.HeightJoin);
    SetEndJoin__(item.EndJoin);
}

RailingData::HandRailItem HandRailDataObj::AsHandRailItem() const
{
    RailingData::HandRailItem item;
    item.Offset = GetOffset__();
    item.Height = GetHeight__();
    item.Name = GetName__();
    item.Profile = GetProfile__();
    item.MaterialId = GetMaterialId__();
    item.HeightJoin = GetHeightJoin__();
    item.EndJoin = GetEndJoin__();
    return item;
}

// The default item brings translated reference names, so even an untouched object refers to the
// main body and the top handrail.
BanisterDataObj::BanisterDataObj() : vexo::NdbObjectSchematic() { SetBanisterDataObj(RailingData::BalusterItem()); }

void BanisterDataObj::InitializeObject() { SetBanisterDataObj(RailingData::BalusterItem()); }

void BanisterDataObj::SetBanisterDataObj(const RailingData::BalusterItem& item)
{
    SetName__(item.Name);
    SetProfile__(item.Profile);
    SetBottomRefName__(item.BottomRefName);
    SetTopRefName__(item.TopRefName);
    SetBottomRefOffset__(item.BottomRefOffset);
    SetTopRefOffset__(item.TopRefOffset);
    SetDistance__(item.Distance);
    SetOffset__(item.Offset);
    SetMaterialId__(item.MaterialId);
}

// Every field is assigned, including the two reference names the item's constructor filled in, so
// the stored names win over the current translation.
RailingData::BalusterItem BanisterDataObj::AsBalusterItem() const
{
    RailingData::BalusterItem item;
    item.Offset = GetOffset__();
    item.Distance = GetDistance__();
    item.BottomRefOffset = GetBottomRefOffset__();
    item.TopRefOffset = GetTopRefOffset__();
    item.Name = GetName__();
    item.Profile = GetProfile__();
    item.BottomRefName = GetBottomRefName__();
    item.TopRefName = GetTopRefName__();
    item.MaterialId = GetMaterialId__();
    return item;
}

// A new object mirrors the default railing, the circle baluster type with its two handrails, five
// style-unit items and three posts.
RailingDataObject::RailingDataObject() : vexo::NdbObjectSchematic() { SetRailingDataObj(RailingData()); }

void RailingDataObject::InitializeObject() { SetRailingDataObj(RailingData()); }

void RailingDataObject::SetRailingDataObj(const RailingData& data)
{
    // The lists are appended to below, so clearing first keeps repeated calls from piling up
    // items; this also removes the default items left by the constructor.
    GetHandRailItemsFW__().clear();
    for (const RailingData::HandRailItem& h : data.HandRailItems) {
        HandRailDataObj item;
        item.SetHandRailDataObj(h);
        GetHandRailItemsFW__().push_back(item);
    }
    GetStyleUnitItemsFW__().clear();
    for (const RailingData::BalusterItem& b : data.StyleUnitItems) {
        BanisterDataObj item;
        item.SetBanisterDataObj(b);
        GetStyleUnitItemsFW__().push_back(item);
    }
    GetBraceStyleItemsFW__().clear();
    for (const RailingData::BalusterItem& p : data.BraceStyleItems) {
        BanisterDataObj item;
        item.SetBanisterDataObj(p);
        GetBraceStyleItemsFW__().push_back(item);
    }

    // These scalars include those the text form leaves out, such as the trace cut, both threshold
    // angles, the alignment and the stair dimensions.
    SetCutPosStyle__(data.CutPosStyle);
    SetCutBraceStyle__(data.CutBraceStyle);
    SetAlignStyleItem__(data.AlignStyleItem);
    SetExceedFillStyle__(data.ExceedFillStyle);
    SetCutPosStyleAngle__(data.CutPosStyleAngle);
    SetCutBraceStyleAngle__(data.CutBraceStyleAngle);
    SetExceedFillStyleDist__(data.ExceedFillStyleDist);
    SetPlaceMode__(data.PlaceMode);
    SetRiserHeight__(data.RiserHeight);
    SetUpsideRiserNum__(data.UpsideRiserNum);
    SetUndersideRiserNum__(data.UndersideRiserNum);
    SetLandingWidth__(data.LandingWidth);
    SetTreadDepth__(data.TreadDepth);
    SetOffsetRevert__(data.OffsetRevert ? vexo::Bool{1} : vexo::Bool{0});
    SetBeamWidth__(data.BeamWidth);
    SetBeamHeight__(data.BeamHeight);
    SetFlightStructureDepth__(data.FlightStructureDepth);
    SetLandingStructureDepth__(data.LandingStructureDepth);
    SetTreadThickness__(data.TreadThickness);
    SetLandingThickness__(data.LandingThickness);
    SetRiserThickness__(data.RiserThickness);
}

} // namespace tesk
