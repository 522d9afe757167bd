// A railing type: the handrails along the traces, the posts at the start, corners and end of a
// run, the repeated style unit of balusters between them, and the rules that cut the traces into
// sections and lay the units on them. A railing family keeps it in one text parameter (the text
// form below) and a few scalar parameters; the data objects at the end of this header mirror it
// in the object database. Lengths are millimetres, the two threshold angles degrees.
#pragma once

#include "NdbClassPattern.h"
#include "VexoFoundation/Bool.h"
#include "VexoFoundation/ElementId.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tesk {

// The built-in railing types.
enum EnRailingStyle : std::int32_t {
    CircleBaluster = 0,
    Panel = 1,
    CircleHandrail = 2,
};

class RailingData {
public:
    enum EnAlignStyle : std::int32_t {
        AlignStart = 0,
        AlignCenter = 1,
        AlignEnd = 2,
        AlignStretch = 3, // distances stretched so that whole units fill the section
    };
    // As the cut of the traces: no cut, every trace a section, a cut where the corner angle
    // exceeds the threshold. As the corner posts: none, at every joint, above the threshold.
    enum EnCutPosStyle : std::int32_t {
        CutNone = 0,
        CutEveryJoint = 1,
        CutAboveAngle = 2,
    };
    enum EnExceedFillStyle : std::int32_t {
        ExceedLeaveEmpty = 0,
        ExceedFillWithUnits = 1,
    };
    enum EnRailingPlaceMode : std::int32_t {
        PlaceOnTraces = 0,
        PlaceOnStair = 1,     // two flights and a landing: five traces
        PlaceOnStairBeam = 2, // the same stair's beam
    };
    // Section codes (handrails 0 to 13, balusters 0 to 7) and join styles: plain stored numbers.
    // Any 32-bit value is representable, so values read from outside stay well-defined.
    enum EnHandrailProfile : std::int32_t {};
    enum EnBalusterProfile : std::int32_t {};
    enum EnHeightJoinStyle : std::int32_t {};
    enum EnEndJoinStyle : std::int32_t {};

    class HandRailItem {
    public:
        double Offset = 0.0; // of the centre, across the trace
        double Height = 0.0; // above the walking level
        std::wstring Name;   // balusters name it as their bottom or top reference
        EnHandrailProfile Profile{};
        vexo::ElementId MaterialId = vexo::ElementId::InvalidID;
        EnHeightJoinStyle HeightJoin{};
        EnEndJoinStyle EndJoin{};
    };

    // A style-unit item or a post.
    class BalusterItem {
    public:
        // The reference names start as the translated main body and top handrail.
        BalusterItem();

        double Offset = 0.0;
        // Style-unit item: advance from the previous item. Post: shift along the trace.
        double Distance = 0.0;
        double BottomRefOffset = 0.0;
        double TopRefOffset = 0.0;
        std::wstring Name;
        EnBalusterProfile Profile{};
        // The translated main body, the translated top handrail, a handrail's Name or the
        // translated "N/A".
        std::wstring BottomRefName;
        std::wstring TopRefName;
        vexo::ElementId MaterialId = vexo::ElementId::InvalidID;
    };

    // Built-in type 0 with the default style settings; the stair fields start at 0.
    RailingData();
    RailingData(const RailingData&) = default;
    RailingData& operator=(const RailingData&) = default;
    ~RailingData() = default;

    // Replaces the three item lists by those of a built-in type; any other value leaves them
    // empty. Scalar fields are kept.
    void InitRailingType(EnRailingStyle style);

    // Sum of the style-unit distances; 0 without items.
    double GetStyleUnitLength() const;
    // The highest handrail, never below 0.
    double GetTopHandrailHeight() const;
    // Section width and height of a code; 0 for a code outside the table.
    double GetHandrailHorzExtend(const HandRailItem& item) const;
    double GetHandrailVertExtend(const HandRailItem& item) const;
    double GetBalusterHorzExtend(const BalusterItem& item) const;
    double GetBalusterVertExtend(const BalusterItem& item) const;
    // Overall width across the traces: handrails and style-unit items count on both sides of
    // the trace, posts only on their own side.
    double GetRailingWidth() const;

    // The text form: six parts, each ended by '#': handrails, posts, style unit (items ended by
    // '@', fields joined by '$'), then ExceedFillStyle, ExceedFillStyleDist cut to a whole
    // number (saturated at the 32-bit limits, 0 when not a number) and CutBraceStyle. Numbers are
    // always in the "C" form. A '$', '@' or '#' in a name is written as its full-width form so
    // that the text reads back. Always true.
    bool WriteRailingDataToString(std::wstring& text) const;
    // Replaces the item lists and the three scalars from a text; the other fields are kept.
    // Not six parts: warns, false, nothing changed. Posts not in three pieces: warns, false,
    // with the handrails read and no posts. Items of the wrong field count are dropped, so a true
    // result may still leave fewer than three posts. A field that holds no number, or one out of
    // range for its field, reads as 0.
    bool ReadRailingDataFromString(const std::wstring& text);

    std::vector<HandRailItem> HandRailItems;
    // By position: start, corner and end post (built-in types have exactly these three).
    std::vector<BalusterItem> BraceStyleItems;
    std::vector<BalusterItem> StyleUnitItems;
    EnExceedFillStyle ExceedFillStyle = ExceedFillWithUnits;
    double ExceedFillStyleDist = 500.0; // carried along; no layout reads it
    EnAlignStyle AlignStyleItem = AlignStart;
    EnCutPosStyle CutPosStyle = CutEveryJoint;
    double CutPosStyleAngle = 0.0;
    EnCutPosStyle CutBraceStyle = CutEveryJoint;
    double CutBraceStyleAngle = 0.0;
    // Stair the railing follows; read only for PlaceOnStair and PlaceOnStairBeam.
    double RiserHeight = 0.0;
    std::int32_t UpsideRiserNum = 0;
    std::int32_t UndersideRiserNum = 0;
    double LandingWidth = 0.0;
    double TreadDepth = 0.0;
    double BeamWidth = 0.0;
    double BeamHeight = 0.0;
    double FlightStructureDepth = 0.0;
    double LandingStructureDepth = 0.0;
    double TreadThickness = 0.0;
    double LandingThickness = 0.0;
    double RiserThickness = 0.0;
    EnRailingPlaceMode PlaceMode = PlaceOnTraces;
    bool OffsetRevert = false; // the railing mirrored to the other side of its traces

private:
    // Pieces of `text` between the separators, empty ones kept, without the empty piece behind
    // a final separator.
    std::vector<std::wstring> ParseParamStr(const std::wstring& text, const std::wstring& separator);

    void InitRailingDataForCircleBaluster();
    void InitRailingDataForPanel();
    void InitRailingDataForCircleHandrail();
};

// Persisted mirror of one handrail item.
class HandRailDataObj : public vexo::NdbObjectSchematic {
    OXA_NDB_CLASS(HandRailDataObj, "tesk::HandRailDataObj", vexo::NdbObjectSchematic, "vexo::NdbObjectSchematic",
                  L"25f0400f - 2fb4 - 4f23 - 8408 - 30996078a5e3")
    OXA_NDB_PROPERTY(std::wstring, Name)
    OXA_NDB_PROPERTY_AS(RailingData::EnHandrailProfile, Profile, L"RailingData::EnHandrailProfile")
    OXA_NDB_PROPERTY(double, Height)
    OXA_NDB_PROPERTY(double, Offset)
    OXA_NDB_PROPERTY_AS(RailingData::EnHeightJoinStyle, HeightJoin, L"RailingData::EnHeightJoinStyle")
    OXA_NDB_PROPERTY_AS(RailingData::EnEndJoinStyle, EndJoin, L"RailingData::EnEndJoinStyle")
    OXA_NDB_PROPERTY(vexo::ElementId, MaterialId)

public:
    HandRailDataObj();
    HandRailDataObj(const HandRailDataObj&) = default;
    HandRailDataObj(HandRailDataObj&&) = default;
    HandRailDataObj& operator=(const HandRailDataObj&) = default;
    HandRailDataObj& operator=(HandRailDataObj&&) = default;
    ~HandRailDataObj() override = default;

    void InitializeObject();
    void SetHandRailDataObj(const RailingData::HandRailItem& item);
    RailingData::HandRailItem AsHandRailItem() const;
};

// Persisted mirror of one baluster item (a post or a style-unit item).
class BanisterDataObj : public vexo::NdbObjectSchematic {
    OXA_NDB_CLASS(BanisterDataObj, "tesk::BanisterDataObj", vexo::NdbObjectSchematic, "vexo::NdbObjectSchematic",
                  L"7c6c3883 - 41bd - 40bb - 94eb - c47a237b967b")
    OXA_NDB_PROPERTY(std::wstring, Name)
    OXA_NDB_PROPERTY_AS(RailingData::EnBalusterProfile, Profile, L"RailingData::EnBalusterProfile")
    OXA_NDB_PROPERTY(std::wstring, BottomRefName)
    OXA_NDB_PROPERTY(std::wstring, TopRefName)
    OXA_NDB_PROPERTY(double, BottomRefOffset)
    OXA_NDB_PROPERTY(double, TopRefOffset)
    OXA_NDB_PROPERTY(double, Distance)
    OXA_NDB_PROPERTY(double, Offset)
    OXA_NDB_PROPERTY(vexo::ElementId, MaterialId)

public:
    BanisterDataObj();
    BanisterDataObj(const BanisterDataObj&) = default;
    BanisterDataObj(BanisterDataObj&&) = default;
    BanisterDataObj& operator=(const BanisterDataObj&) = default;
    BanisterDataObj& operator=(BanisterDataObj&&) = default;
    ~BanisterDataObj() override = default;

    void InitializeObject();
    void SetBanisterDataObj(const RailingData::BalusterItem& item);
    RailingData::BalusterItem AsBalusterItem() const;
};

// Persisted mirror of a whole railing type. The style unit is stored before the posts, unlike
// the field order of RailingData. There is no conversion back: a reader converts the list
// elements one by one.
class RailingDataObject : public vexo::NdbObjectSchematic {
    OXA_NDB_CLASS(RailingDataObject, "tesk::RailingDataObject", vexo::NdbObjectSchematic,
                  "vexo::NdbObjectSchematic", L"e0363890 - 6333 - 4341 - 8478 - 046848a50456")
    OXA_NDB_VECTOR_PROPERTY(HandRailDataObj, HandRailItems)
    OXA_NDB_VECTOR_PROPERTY(BanisterDataObj, StyleUnitItems)
    OXA_NDB_VECTOR_PROPERTY(BanisterDataObj, BraceStyleItems)
    OXA_NDB_PROPERTY_AS(RailingData::EnCutPosStyle, CutPosStyle, L"RailingData::EnCutPosStyle")
    OXA_NDB_PROPERTY_AS(RailingData::EnCutPosStyle, CutBraceStyle, L"RailingData::EnCutPosStyle")
    OXA_NDB_PROPERTY_AS(RailingData::EnAlignStyle, AlignStyleItem, L"RailingData::EnAlignStyle")
    OXA_NDB_PROPERTY_AS(RailingData::EnExceedFillStyle, ExceedFillStyle, L"RailingData::EnExceedFillStyle")
    OXA_NDB_PROPERTY(double, CutPosStyleAngle)
    OXA_NDB_PROPERTY(double, CutBraceStyleAngle)
    OXA_NDB_PROPERTY(double, ExceedFillStyleDist)
    OXA_NDB_PROPERTY_AS(RailingData::EnRailingPlaceMode, PlaceMode, L"RailingData::EnRailingPlaceMode")
    OXA_NDB_PROPERTY(double, RiserHeight)
    OXA_NDB_PROPERTY(std::int32_t, UpsideRiserNum)
    OXA_NDB_PROPERTY(std::int32_t, UndersideRiserNum)
    OXA_NDB_PROPERTY(double, LandingWidth)
    OXA_NDB_PROPERTY(double, TreadDepth)
    OXA_NDB_PROPERTY(vexo::Bool, OffsetRevert)
    OXA_NDB_PROPERTY(double, BeamWidth)
    OXA_NDB_PROPERTY(double, BeamHeight)
    OXA_NDB_PROPERTY(double, FlightStructureDepth)
    OXA_NDB_PROPERTY(double, LandingStructureDepth)
    OXA_NDB_PROPERTY(double, TreadThickness)
    OXA_NDB_PROPERTY(double, LandingThickness)
    OXA_NDB_PROPERTY(double, RiserThickness)

public:
    RailingDataObject();
    RailingDataObject(const RailingDataObject&) = default;
    RailingDataObject(RailingDataObject&&) = default;
    RailingDataObject& operator=(const RailingDataObject&) = default;
    RailingDataObject& operator=(RailingDataObject&&) = default;
    ~RailingDataObject() override = default;

    void InitializeObject();
    // Rebuilds the three lists with exactly the items of `data`, then writes every scalar.
    void SetRailingDataObj(const RailingData& data);
};

} // namespace tesk
