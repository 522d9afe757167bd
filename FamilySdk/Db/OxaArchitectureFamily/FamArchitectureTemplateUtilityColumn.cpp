// The column families: rectangular, circular, L-, T- and Z-shaped and customized sections on the
// level plane, each made a column 3000 high; the length a tilted column needs; and the path and
// cutter of an inclined column swept along its axis.
#include "FamArchitectureTemplateHelpers.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaFamilyService/IFamily2DSketchArc.h"
#include "OxaFamilyService/IFamily2DSketchLine.h"
#include "OxaFamilyService/IFamilyPlaneSplitForm.h"
#include "OxaFamilyService/IFamilyReferenceLine.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "OxaFamilyService/IFamilySlopedExtrusion.h"
#include "OxaFamilyService/IFamilySweep.h"
#include "OxaModelFamily/ConstraintUtility.h"
#include "OxaModelFamily/FamilyAngleConstraint.h"
#include "OxaModelFamily/FamilyDiameterConstraint.h"
#include "OxaModelFamily/FamilyDistanceConstraint.h"
#include "OxaModelFamily/FamilyDistanceRatioConstraint.h"
#include "OxaModelFamily/FamilySketch2D.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/StringUtil.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/IElement.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementConstraintBehavior.h"
#include "VexoModel/IRegenerator.h"

#include <cmath>
#include <functional>

namespace tesk {

namespace {

using Steps = FamArchitectureTemplateSteps;
using Row = FamArchitectureTemplateSteps::ParameterRow;
using Accessor = FamTemplateSteps::BuiltInAccessor;
using vexo::Coordinate3d;
using vexo::Vector3d;

constexpr double kPi = vexo::Constants::MATH_PI;
constexpr auto kInt = vexo::ParameterStorageType::Int;
constexpr auto kDouble = vexo::ParameterStorageType::Double;
constexpr auto kBool = vexo::ParameterStorageType::Bool;
constexpr auto kValue = vexo::PPT_Value;
constexpr auto kFormula = vexo::PPT_Formula;
const wchar_t* const kRowFailed = Steps::kRowFailed;

// The only height the columns know: the prism, the path's body line and the cutter's upper level.
constexpr double kColumnLength = 3000;
// What every compensation adds to the section's reach.
constexpr double kCompensationAddend = 1000;
// Handed to the distance and centring constraints of the sections, the path and the cutter's
// height alike, next to the position each of them gets. The angle constraints set an offset of 0
// of their own instead.
constexpr double kDimensionOffset = 500;

// The level plane z = 0 with its x axis along world y: every column section is drawn on it.
const Coordinate3d kSectionPlane(Vector3d::Zero, Vector3d::UnitY, {-1, 0, 0});
// The plane y = 0, normal +Y: the inclined column's path.
const Coordinate3d kPathPlane(Vector3d::Zero, Vector3d::UnitX, {0, 0, -1});
// The front system the cutter's lines are held in.
const Coordinate3d kCutterSystem(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ);

// Five of the six column families open with these settings. The customized one puts
// ThroughSetBuiltInParameter in the first field and keeps the other two.
const Steps::Opening kDirectOpening{Steps::Setting::Direct, Steps::CoordinateValue::Empty, 4};

// The rectangular and circular families register the laying type as FPT_Integer, the L, T, Z and
// customized ones as FPT_Length through the next row. Storage type, value and formula entry are
// the same in both.
const Row kLayingTypeAsInteger = {&GetParamDef_ColumnLayingTypeBuiltInParameter, kInt, 0, true, nullptr, kFormula,
                                  FPT_Integer, kRowFailed};
const Row kLayingType = {&GetParamDef_ColumnLayingTypeBuiltInParameter, kInt, 0, true, nullptr, kFormula, FPT_Length,
                         kRowFailed};
// Section::Turned looks this parameter up when it drives the angle of R1, so the row has to be in
// the family before such a profile is drawn. The circular family leaves it out, as its profile has
// no R1 to turn.
const Row kRotateAngle = {&GetParamDef_SectionRotateAngleBuiltInParameter, kDouble, 0, true, nullptr, kValue, FPT_Angle,
                          kRowFailed};
// Starts at 0, the upright column. Each Init method adds this row before the compensation row,
// because the compensation formula is written over this parameter's name in the family.
const Row kColumnAngle = {&GetParamDef_ColumnAngleBuiltInParameter, kDouble, 0, true, nullptr, kFormula, FPT_Angle, kRowFailed};

// A row carries its value as a double whatever the storage type, hence the cast. The codes passed
// in are 1 for the circular section, 2 rectangular, 4 L, 5 T, 6 customized and 7 Z.
Row SectionType(int code, FamilyParameterType type)
{
    return {&GetParamDef_SectionTypeBuiltInParameter, kInt, static_cast<double>(code), false, nullptr, kFormula, type, kRowFailed};
}
// The values given here repeat what the corner tables draw, so that a family starts with
// parameters and geometry in agreement: the L's breadth of 600 is its outline from x = -100 to x =
// 500. Change the two together. The failure text is the shared one, and a caller that wants
// another overwrites it afterwards.
Row TypeLength(Accessor parameter, double value)
{
    return {parameter, kDouble, value, false, nullptr, kValue, FPT_Length, kRowFailed};
}

// ---- length compensation ----

double Compensation(double reach, double angle) { return std::tan(std::fabs(angle)) * reach + kCompensationAddend; }
// The sides are those of the rectangle round the whole section, so no two points of the section
// lie further apart than this: 600 and 800 give 1000.
double Diagonal(double p, double q) { return std::sqrt(p * p + q * q); }
// The text of D*tan(|A|)+1000 over the reach text D.
std::wstring CompensationFormula(const std::wstring& reach, const std::wstring& angle)
{
    // sqrt(A*A) stands for the |A| that the numeric version takes with fabs, so a tilt to either
    // side lengthens the column alike. The reach is multiplied as it stands and must be a single
    // factor: a name, a number or a sqrt(...). From a bare "a+b" only b would be multiplied. Reach
    // "W" and angle "A" give "W*tan(sqrt(A*A))+1000".
    return reach + L"*tan(sqrt(" + angle + L"*" + angle + L"))+1000";
}
std::wstring DiagonalText(const std::wstring& p, const std::wstring& q)
{
    // Each operand is written twice without parentheses, so a sum has to bring its own, as the Z's
    // two sums do. A bare "a+b" for p would read a+b*a+b and no longer be a square.
    return L"sqrt(" + p + L"*" + p + L"+" + q + L"*" + q + L")";
}

// The opening, then the rows in order; false after the first warning.
bool Opened(vexo::IDocument* document, const Steps::Opening& opening, std::span<const Row> rows)
{
    // The rows are tried only when the opening succeeded, so a false answer may come from either
    // step.
    return Steps::Open(document, opening) && Steps::AddRows(document, rows);
}

using Formula = std::function<std::wstring(const std::vector<std::wstring>& names)>;

// The last row of every column: ColumnLengthCompensation of `value`, its formula made over the
// names of the family parameters of `operands`. False after "创建参数失败" when one of them is
// missing, so that no formula names what the family lacks, or when the row is refused.
bool AddCompensation(vexo::IDocument* document, std::initializer_list<Accessor> operands, const Formula& formula, double value)
{
    // The names are read from the family, so the rows of all operands have to be added before this
    // call, which is why the Init methods make it last. The formula picks names by position: for
    // the rectangle n[0] is the width, n[1] the height and n[2] the column angle. Reorder the
    // operand list and the indexes together.
    IFamilyManager* manager = IFamilyManager::Get(document);
    std::vector<std::wstring> names;
    for (Accessor operand : operands) {
        // Without a family manager the definition is null as well, and the call ends as for a
        // missing parameter, before any formula is built.
        const IFamilyParameterDefinition* definition =
            manager ? manager->GetFamilyParameterDefinition(operand()->GetUid()) : nullptr;
        if (!definition) {
            VEXO_DEBUG_WARN(kRowFailed);
            return false;
        }
        names.push_back(definition->GetName());
    }
    // Kept in a local because the row below only points at its characters. The string has to live
    // until AddRows has returned; a temporary inside the initializer would be gone before the row
    // is read.
    const std::wstring text = formula(names);
    const Row row = {&GetParamDef_ColumnLengthCompensationBuiltInParameter, kDouble, value, true, text.c_str(), kValue,
                     FPT_Length, kRowFailed};
    return Steps::AddRows(document, {&row, 1});
}

// ---- section sketches ----

// Where a section's lines sit: the outline's slots first, then the location lines.
enum Slot : int { kR1 = 8, kR2, kR3, kSlotCount };

// A reference line from the origin to `end`. Its place in the list decides its slot: the first
// entry becomes R1, the second R2, the third R3. A list therefore keeps that order and has three
// entries at most.
struct LocationLine {
    const wchar_t* name;
    Vector3d end;
    const wchar_t* missing;
};
// Runs along world y, which is the x axis of the section plane. The angle between the two is thus
// 0 as drawn, matching the start value of SectionRotateAngle.
const LocationLine kR1Line = {L"左右中心定位线", {0, -1000, 0}, L"pLeftRightCenterLocationLine为空"};
const LocationLine kR2Line = {L"前后中心定位线", {-1000, 0, 0}, L"pFrontBackCenterLocationLine为空"};
// Drawn exactly over R1, because the T's ProfileBreadthOffset starts at 0. The T profile alone
// uses it.
const LocationLine kR3Line = {L"第二左右中心定位线", {0, -1000, 0}, L"pLeftRightCenterLocationLine2为空"};
const LocationLine kTwoLocationLines[] = {kR1Line, kR2Line};

// A distance between two lines (whole, or an end of each) that a section parameter drives, or
// none when `parameter` is null.
struct Dimension {
    Vector3d position;
    // Slots, turned into elements only when the constraint is made. Both lines must have been
    // drawn by then.
    int a;
    vexo::GraphicsNodeReferenceType aType;
    int b;
    vexo::GraphicsNodeReferenceType bType;
    // With null the distance gets no driver and stays as drawn. `missing` is not read in that case
    // and may be null too.
    Accessor parameter;
    const wchar_t* missing;
};
// For the distance between two parallel edges. Slots 3 and 1 of the rectangle, at x = -300 and x =
// 300, measure 600.
Dimension Driven(Accessor parameter, Vector3d position, int a, int b, const wchar_t* missing)
{
    return {position, a, vexo::GNRT_Whole, b, vexo::GNRT_Whole, parameter, missing};
}
// Held as drawn: the length of R1 and the distance of R2's end from R1.
const Dimension kHeldLocations[] = {
    {{0, -500, 0}, kR1, vexo::GNRT_StartPoint, kR1, vexo::GNRT_EndPoint, nullptr, nullptr},
    {{-500, 0, 0}, kR1, vexo::GNRT_Whole, kR2, vexo::GNRT_EndPoint, nullptr, nullptr},
};

// A constraint between two slots, as ConstraintUtility makes it.
struct Tie {
    // What `a` and `b` count depends on the reader: slots of the section in Section::Hold, but
    // indexes into the two arcs in the circular profile.
    FamilyConstraintType kind;
    int a;
    vor::EnDimRefType aPart;
    int b;
    vor::EnDimRefType bPart;
};
Tie Lines(FamilyConstraintType kind, int a, int b) { return {kind, a, vor::DRT_Whole, b, vor::DRT_Whole}; }

// Keeps the line in slot `middle` equally far from those in `first` and `last`, whatever their
// distance becomes.
struct Centring {
    Vector3d position;
    int first, middle, last;
};

// A section sketch as the column profiles draw it, step by step; a step answers false after its
// warning and the sketch keeps what was made.
class Section {
public:
    // Only remembers the document. The manager, plane and sketch are null until Open has
    // succeeded, and the drawing and constraining steps use them unchecked, so Open comes first.
    // The pointers are borrowed: the class has no clean-up, and what a failed section has created
    // stays in the document.
    explicit Section(vexo::IDocument* document) : m_document(document) {}

    // The family manager, the sketch plane on the level and the sketch on it.
    bool Open()
    {
        m_manager = IFamilyManager::Get(m_document);
        if (!m_manager) {
            VEXO_DEBUG_WARN(L"pFamilyManager为空");
            return false;
        }
        m_plane = IFamilySketchPlane::Create(m_document, kSectionPlane);
        if (!m_plane) {
            VEXO_DEBUG_WARN(L"pBaseSketchPlane为空");
            return false;
        }
        m_sketch = FamilySketch2D::Create(m_document, m_plane->GetElementId());
        if (!m_sketch) {
            VEXO_DEBUG_WARN(L"pBaseSketch为空");
            return false;
        }
        // The sketch was created with the plane's id; here the plane gets the sketch's id in
        // return, so each refers to the other.
        m_plane->SetSketchId(m_sketch->GetElementId());
        return true;
    }
    // The two centre planes the section is drawn across; only asked to be there.
    bool CentrePlanes() const
    {
        // The planes found are not kept, as the location lines are later held on the sketch
        // plane's own axes. The rectangle, L and T ask for this check; the Z and circular profiles
        // go without it.
        if (!Steps::FindVisiblePlane(m_document, kSectionPlane, L"左右中心") ||
            !Steps::FindVisiblePlane(m_document, kSectionPlane, L"前后中心")) {
            VEXO_DEBUG_WARN(L"pLeftRightCenterPlane && pFrontBackCenterPlane为空");
            return false;
        }
        return true;
    }
    using Draw = bool (*)(vexo::IDocument*, IFamilySketchPlane*, FamilySketch2D*, const Vector3d*, IFamily2DSketchLine**);
    // The outline's lines go to the slots before the location lines.
    bool Outline(Draw draw, std::span<const Vector3d> corners)
    {
        // More than eight corners are refused before drawing, because a ninth line would land in
        // R1's slot. The number of corners is not handed on, so each table must have as many as
        // its drawing function reads. The lines come back in slots 0 upwards, the numbers the
        // dimension and tie tables use.
        return corners.size() <= kR1 && draw(m_document, m_plane, m_sketch, corners.data(), m_lines);
    }
    bool LocationLines(std::span<const LocationLine> lines)
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Every location line starts at the origin, the point OnAxes later pins the starts of
            // R1 and R2 to. They are reference lines and so no edges of the outline.
            IFamily2DSketchLine* line = IFamily2DSketchLine::CreateAsReference(m_document, SketchId(), PlaneId(), Vector3d::Zero,
                                                                               lines[i].end);
            if (!line) {
                VEXO_DEBUG_WARN(lines[i].missing);
                return false;
            }
            line->GetElement()->GetBasicInformation()->SetName(FamTemplateSteps::Translate(lines[i].name));
            m_lines[kR1 + i] = line;
        }
        return true;
    }
    // The starts of R1 and R2, both drawn at the origin, held on the plane's two axes.
    void OnAxes() const
    {
        // A point lying on both axes can only be their crossing, the plane's origin, so four
        // constraints fix the two starts. Call it after LocationLines, since both slots are read.
        // R3 is not pinned here; the T ties its start to R2 instead.
        const auto axis0 = vexo::IGraphicsNodeReference::Create(PlaneId(), IFamilySketchPlane::XAxisNodeId, vexo::GNRT_Whole);
        const auto axis1 = vexo::IGraphicsNodeReference::Create(PlaneId(), IFamilySketchPlane::YAxisNodeId, vexo::GNRT_Whole);
        for (int slot : {kR1, kR2}) {
            const auto start = vexo::IGraphicsNodeReference::Create(Id(slot), 1, vexo::GNRT_StartPoint);
            for (const auto* axis : {axis0.get(), axis1.get()})
                ConstraintUtility::AddGeometryConstraint(m_document, FCT_LiesOn, axis, start.get(), PlaneId(), SketchId(),
                                                         m_plane->GetCoordinate());
        }
    }
    void Hold(std::span<const Tie> ties) const
    {
        // Nothing is reported back, so the callers carry on after each list of ties. Every slot
        // named must already hold a line.
        for (const Tie& h : ties)
            ConstraintUtility::AddConstraint(m_document, h.kind, Id(h.a), h.aPart, Id(h.b), h.bPart, m_plane, m_sketch, -1);
    }
    bool Dimensions(std::span<const Dimension> dimensions) const
    {
        // Stops at the first row that fails. The dimensions made before it remain in the sketch.
        for (const Dimension& d : dimensions)
            if (!Distance(d.position, d.a, d.aType, d.b, d.bType, d.parameter, d.missing)) return false;
        return true;
    }
    bool Centred(std::span<const Centring> rows) const
    {
        // This is what keeps a section about its location lines when a size changes. For the
        // rectangle R1 lies 300 from the left and the right edge; with a width of 700 both
        // distances become 350 and the origin stays in the middle.
        for (const Centring& c : rows)
            if (!CreateEqualDistanceConstraint(m_document, c.position, kDimensionOffset, SketchId(), PlaneId(),
                                               m_plane->GetCoordinate(), Element(c.first), 1, Element(c.middle), 1,
                                               Element(c.last), 1))
                return false;
        return true;
    }
    // The angle of R1 to the plane's axis 0, driven by SectionRotateAngle: the section turns
    // about the origin.
    bool Turned(const Vector3d& position) const
    {
        // R1 begins at the pinned origin, and the outline is tied to R1 and R2 by right angles,
        // centrings or edge distances. Turning R1 therefore carries the whole section with it.
        // OnAxes and the ties have to come before, otherwise R1 would swing without the outline.
        FamilyAngleConstraint* angle = CreateAngleConstraint(m_document, SketchId(), PlaneId(), m_plane->GetCoordinate(),
                                                             Element(kR1), 1, vexo::GNRT_Whole, m_plane->GetElement(),
                                                             IFamilySketchPlane::XAxisNodeId, vexo::GNRT_Whole);
        if (!angle) return false;
        angle->SetDimensionPosition(position);
        angle->SetDimensionFlag(true);
        angle->SetDimensionMode(2);
        angle->SetDimensionRadius(100);
        angle->SetDimensionOffset(0);
        return Drive(angle, &GetParamDef_SectionRotateAngleBuiltInParameter, L"pProfileAngleParameter为空");
    }
    // A distance between two slots, finished, then driven by `parameter` (when given, after
    // `missing` if the family lacks it); null when it could not be made.
    FamilyDistanceConstraint* Distance(const Vector3d& position, int a, vexo::GraphicsNodeReferenceType aType, int b,
                                       vexo::GraphicsNodeReferenceType bType, Accessor parameter, const wchar_t* missing) const
    {
        FamilyDistanceConstraint* distance = CreateDistanceConstraint(
            m_document, position, kDimensionOffset, SketchId(), PlaneId(), m_plane->GetCoordinate(), Element(a), 1, aType,
            Element(b), 1, bType);
        if (!distance) return nullptr;
        // Finished before a driving parameter is attached. The path's distances keep the same
        // order.
        distance->FinishCreation();
        // Null here does not mean that nothing was made: the constraint exists by now and stays in
        // the sketch without its driver. Callers should take null as a signal to stop.
        if (parameter && !Drive(distance, parameter, missing)) return nullptr;
        return distance;
    }
    bool Drive(IFamilyDimensionConstraint* constraint, Accessor parameter, const wchar_t* missing) const
    {
        // Looked up by uid, so the result does not hang on the parameter's displayed name.
        return DriveBy(constraint, m_manager->GetFamilyParameterDefinition(parameter()->GetUid()), missing);
    }
    // Static because the circular profile, the Z's edges and the column path look their
    // definitions up themselves and have a constraint that belongs to no table of slots.
    static bool DriveBy(IFamilyDimensionConstraint* constraint, const IFamilyParameterDefinition* definition,
                        const wchar_t* missing)
    {
        if (!definition) {
            VEXO_DEBUG_WARN(missing);
            return false;
        }
        constraint->SetDrivingParameterId(definition->GetElementId());
        return true;
    }

    vexo::IDocument* Document() const { return m_document; }
    IFamilyManager* Manager() const { return m_manager; }
    FamilySketch2D* Sketch() const { return m_sketch; }
    // Null for a slot that no step has filled, and Element and Id go through the pointer
    // unchecked. A table may name only slots its own section fills: the rectangle leaves 4 to 7
    // empty, the L leaves 6 and 7, and R3 exists in the T alone.
    IFamily2DSketchLine* Line(int slot) const { return m_lines[slot]; }
    vexo::IElement* Element(int slot) const { return m_lines[slot]->GetElement(); }
    vexo::ElementId Id(int slot) const { return m_lines[slot]->GetElementId(); }
    vexo::ElementId SketchId() const { return m_sketch->GetElementId(); }
    vexo::ElementId PlaneId() const { return m_plane->GetElementId(); }

private:
    vexo::IDocument* m_document;
    IFamilyManager* m_manager = nullptr;
    IFamilySketchPlane* m_plane = nullptr;
    FamilySketch2D* m_sketch = nullptr;
    // Eleven slots: 0 to 7 for the outline and 8, 9 and 10 for R1, R2 and R3. The T and the Z use
    // all eight outline slots, so a section with more edges needs kR1 raised first.
    IFamily2DSketchLine* m_lines[kSlotCount] = {};
};

// ---- rectangular ----

// 600 by 800 about the origin: top, right, bottom, left.
const Vector3d kRectCorners[4] = {{-300, 400, 0}, {300, 400, 0}, {300, -400, 0}, {-300, -400, 0}};
// Left edge 3 to right edge 1 is the width of 600, top edge 0 to bottom edge 2 the height of 800,
// the same values the Init method gives the parameters.
const Dimension kRectSizes[] = {
    Driven(&GetParamDef_RectSectionWidthBuiltInParameter, {0, 800, 0}, 3, 1, L"pWidthParameter为空"),
    Driven(&GetParamDef_RectSectionHeightBuiltInParameter, {600, 0, 0}, 0, 2, L"pHeightParameter为空"),
};
// R1 runs along y and is square to the bottom edge, R2 along x and square to the left one. Without
// these ties the outline would not follow when R1 is turned.
const Tie kRectSquare[] = {Lines(FCT_Perpendicular, kR1, 2), Lines(FCT_Perpendicular, kR2, 3)};
const Centring kRectCentred[] = {{{0, 1200, 0}, 3, kR1, 1}, {{1000, 0, 0}, 0, kR2, 2}};

// ---- L ----

// The horizontal arm runs from the corner square towards +x, the vertical one towards -y.
const Vector3d kLCorners[6] = {{-100, 100, 0}, {500, 100, 0}, {500, -100, 0}, {100, -100, 0}, {100, -500, 0}, {-100, -500, 0}};
// Read off the corners, the edges are 0 top, 1 the right end, 2 the underside of the horizontal
// arm, 3 the inner side of the vertical arm, 4 the bottom and 5 the left side. Breadth is 5 to 1,
// from -100 to 500, so 600; height is 0 to 4, from 100 to -500, also 600. The two arm widths, 5 to
// 3 and 0 to 2, are 200 each.
const Dimension kLSizes[] = {
    Driven(&GetParamDef_ProfileBreadthBuiltInParameter, {0, 500, 0}, 5, 1, L"pBreadthParameter为空"),
    Driven(&GetParamDef_ProfileHeightBuiltInParameter, {500, 0, 0}, 0, 4, L"pHeightParameter为空"),
    Driven(&GetParamDef_ProfileBreadthPart1BuiltInParameter, {-200, -500, 0}, 5, 3, L"pBreadth1Parameter为空"),
    Driven(&GetParamDef_ProfileHeightPart1BuiltInParameter, {500, 200, 0}, 0, 2, L"pHeight1Parameter为空"),
};
const Tie kLSquare[] = {Lines(FCT_Perpendicular, kR1, 0), Lines(FCT_Perpendicular, kR2, 1)};
// Centres the corner square, not the whole L. R1 stays midway between x = -100 and 100 and R2
// midway between y = 100 and -100, so longer arms grow away from the origin.
const Centring kLCentred[] = {{{0, 800, 0}, 5, kR1, 3}, {{800, 0, 0}, 0, kR2, 2}};

// ---- T ----

// The flange 600 by 200 on top, the stem 200 by 400 below it.
const Vector3d kTCorners[8] = {{-300, 100, 0},  {300, 100, 0},   {300, -100, 0},  {100, -100, 0},
                               {100, -500, 0},  {-100, -500, 0}, {-100, -100, 0}, {-300, -100, 0}};
// Edges 2 and 6 are the right and left undersides of the flange, 3 and 5 the sides of the stem, 4
// its foot. The flange thickness is set apart on each side: ProfileHeightPart1 on the left from 6
// to 0, ProfileHeightPart2 on the right from 2 to 0. ProfileHeightPart3 is the stem's 400, from
// the right underside at -100 to the foot at -500.
const Dimension kTSizes[] = {
    Driven(&GetParamDef_ProfileBreadthBuiltInParameter, {0, 500, 0}, 7, 1, L"pBreadthParameter为空"),
    Driven(&GetParamDef_ProfileHeightPart1BuiltInParameter, {500, 0, 0}, 6, 0, L"pHeight1Parameter为空"),
    Driven(&GetParamDef_ProfileBreadthPart1BuiltInParameter, {-200, -500, 0}, 5, 3, L"pBreadth1Parameter为空"),
    Driven(&GetParamDef_ProfileHeightPart2BuiltInParameter, {500, 200, 0}, 2, 0, L"pHeightFParameter为空"),
    Driven(&GetParamDef_ProfileHeightPart3BuiltInParameter, {-500, 200, 0}, 4, 2, L"pHeight3Parameter为空"),
};
// R3 has to stay third so that it lands in slot kR3.
const LocationLine kTLocationLines[] = {kR1Line, kR2Line, kR3Line};
// R3 along R1 from a start on R2; R1 and R2 square to the flange.
const Tie kTLocations[] = {Lines(FCT_Parallel, kR1, kR3), {FCT_LiesOn, kR2, vor::DRT_Whole, kR3, vor::DRT_StartPoint},
                            Lines(FCT_Perpendicular, kR1, 0), Lines(FCT_Perpendicular, kR2, 1)};
const Dimension kTHeld[] = {
    kHeldLocations[0],
    {{0, -500, 0}, kR2, vexo::GNRT_Whole, kR3, vexo::GNRT_EndPoint, nullptr, nullptr},
    kHeldLocations[1],
};
// The flange ends, 1 and 7, are centred on R1, but the stem sides, 3 and 5, on R3. Because of this
// split ProfileBreadthOffset can move the stem while the flange stays where it is.
const Centring kTCentred[] = {{{0, 800, 0}, 1, kR1, 7}, {{0, 800, 0}, 3, kR3, 5}};
// Parallels the outline holds already, made again between the centrings.
const Tie kTFlangeEdges[] = {Lines(FCT_Parallel, 0, 2), Lines(FCT_Parallel, 0, 6)};
// R2 is held midway between the top edge and the left underside, so ProfileHeightPart1 decides how
// far the top lies from the origin: 100 for a thickness of 200.
const Centring kTFlangeCentred[] = {{{800, 0, 0}, 0, kR2, 6}};

// ---- Z ----

// The web 200 by 375 about the origin, the upper flange (300 thick) reaching 360 to +x from the
// web's left side, the lower one (150 thick) 320 to -x from its right side.
const Vector3d kZCorners[8] = {{-100, 487.5, 0}, {460, 487.5, 0},   {460, 187.5, 0},  {100, 187.5, 0},
                               {100, -337.5, 0}, {-420, -337.5, 0}, {-420, -187.5, 0}, {-100, -187.5, 0}};
// The right angles are all the Z needs here. It has no table of sizes or centrings, as each of its
// eight edges gets a distance from R1 or R2 instead.
const Tie kZSquare[] = {Lines(FCT_Perpendicular, kR1, 0), Lines(FCT_Perpendicular, kR2, 1)};
// Each edge held from a location line by its formula parameter.
const struct {
    // Looked up by name, so the text must match an entry of ZEdgeFormulas exactly.
    const wchar_t* parameter;
    int location;
    // Where two edges share a parameter they lie on opposite sides of the location line. Edges 6
    // and 2 are 187.5 below and above R2, edges 7 and 3 are 100 to the left and right of R1, which
    // keeps the web centred on the origin.
    int edge;
} kZEdges[] = {
    {L"Line4Dim", kR2, 4},     {L"Line6And2Dim", kR2, 6}, {L"Line6And2Dim", kR2, 2}, {L"Line0Dim", kR2, 0},
    {L"Line5Dim", kR1, 5},     {L"Line7And3Dim", kR1, 7}, {L"Line7And3Dim", kR1, 3}, {L"Line1Dim", kR1, 1},
};

// The six formula parameters of the Z's edges, over the names of the section's built-in
// definitions: the three distances from R1 change sign with ProfileFlip.
std::vector<std::pair<const wchar_t*, std::wstring>> ZEdgeFormulas()
{
    // With the start values 150, 375, 300, 320, 200 and 360 the formulas give the drawn corners:
    // Line4Dim 150 + 187.5 = 337.5, Line6And2Dim 187.5, Line0Dim 300 + 187.5 = 487.5, Line5Dim 320
    // + 100 = 420, Line7And3Dim 100 and Line1Dim 360 + 100 = 460.
    auto name = [](Accessor p) { return p()->GetName(); };
    const std::wstring a = name(&GetParamDef_ProfileHeightABuiltInParameter), b = name(&GetParamDef_ProfileHeightBBuiltInParameter),
                       c = name(&GetParamDef_ProfileHeightCBuiltInParameter), d = name(&GetParamDef_ProfileWidthDBuiltInParameter),
                       e = name(&GetParamDef_ProfileWidthEBuiltInParameter), f = name(&GetParamDef_ProfileWidthFBuiltInParameter),
                       p = name(&GetParamDef_ProfileFlipBuiltInParameter);
    // The sum is put in parentheses before *-1, otherwise only its last term would change sign.
    // Line1Dim becomes if(P,(F+E/2 )*-1,F+E/2 ), so 460 turns into -460 when the flip is set.
    auto flipped = [&p](const std::wstring& s) { return L"if(" + p + L"," + L"(" + s + L")*-1" + L"," + s + L")"; };
    return {
        {L"Line4Dim", a + L"+" + b + L"/2 "},
        {L"Line6And2Dim", b + L"/2 "},
        {L"Line0Dim", c + L"+" + b + L"/2 "},
        {L"Line5Dim", flipped(d + L"+" + e + L"/2 ")},
        {L"Line7And3Dim", flipped(e + L"/2 ")},
        {L"Line1Dim", flipped(f + L"+" + e + L"/2 ")},
    };
}

// The rectangle's and the L's sections: the outline sized by its dimensions, then R1 and R2 from
// the origin held on the plane's axes, square to the outline and centring it, the section turned
// by SectionRotateAngle.
struct CentredSection {
    Section::Draw outline;
    // The spans only view their tables and copy nothing, so a table has to outlive the drawing.
    // The rectangle's and the L's live at namespace scope.
    std::span<const Vector3d> corners;
    std::span<const Dimension> sizes;
    std::span<const Tie> square;
    std::span<const Centring> centred;
    Vector3d turn; // where the angle's dimension is shown
};

FamilySketch2D* DrawCentredSection(vexo::IDocument* document, const CentredSection& d)
{
    // The sizes need only the outline; the ties, held lengths, centrings and angle also need R1
    // and R2 in their slots, hence the location lines come before them. A null answer does not
    // leave the document as it was: the plane, the sketch and whatever was drawn up to the failing
    // step remain.
    Section s(document);
    if (!s.Open() || !s.CentrePlanes() || !s.Outline(d.outline, d.corners) || !s.Dimensions(d.sizes) ||
        !s.LocationLines(kTwoLocationLines))
        return nullptr;
    s.OnAxes();
    s.Hold(d.square);
    if (!s.Dimensions(kHeldLocations) || !s.Centred(d.centred) || !s.Turned(d.turn)) return nullptr;
    return s.Sketch();
}

// ---- bodies ----

using ColumnForm = IFamilySlopedExtrusion* (*)(vexo::IDocument*, const FamilySketch2D*);

// The column body pattern once the section is drawn: switched off, then made a column.
void ColumnOfSection(vexo::IDocument* document, FamilySketch2D* section, ColumnForm form)
{
    // Every failure of a profile method arrives here as null, after that method's own warning, and
    // no body is made.
    if (!section) {
        VEXO_DEBUG_WARN(L"pSectionSketch为空");
        return;
    }
    section->SetActive(false);
    if (!form(document, section)) VEXO_DEBUG_WARN(L"pSlopedExtrusion为空!");
}

// True means there is nothing to work on, so callers return at once on true.
bool NoDocument(vexo::IDocument* document)
{
    if (document) return false;
    VEXO_DEBUG_WARN(L"pDbDoc为空");
    return true;
}

} // namespace

// ---- length compensation ----

double GetCircleColumnLengthCompensation(double diameter, double angle) { return Compensation(diameter, angle); }
// Here the reach is the diagonal of the outline's box, as GetLoopCircumcircleDiameter measures it.
double GetCustomizedProfileColumnLengthCompensation(double diameter, double angle) { return Compensation(diameter, angle); }
// For 600 by 800 the reach is 1000. Upright, tan(0) leaves the addend alone and the answer is
// 1000; at 45 degrees it is 1000 + 1000 = 2000. The angle is in radians.
double GetRectColumnLengthCompensation(double p, double q, double angle) { return Compensation(Diagonal(p, q), angle); }
double GetModelLColumnLengthCompensation(double p, double q, double angle) { return Compensation(Diagonal(p, q), angle); }
// q is the full depth, so the caller adds the flange and stem heights first. The formula text does
// this addition itself.
double GetModelTColumnLengthCompensation(double p, double q, double angle) { return Compensation(Diagonal(p, q), angle); }
// Takes the two outer sides already summed: heights A + B + C and widths D + E + F.
double GetModelZColumnLengthCompensation(double p, double q, double angle) { return Compensation(Diagonal(p, q), angle); }

// A level plane through a tilted column meets its side, r away from the axis, r*tan(A) further
// along than at the axis. Adding the whole diameter times tan(A), and 1000 more, at each end keeps
// the column's end faces clear of the level cuts.
std::wstring GetCircleColumnLengthCompensationFormula(const std::wstring& diameter, const std::wstring& angle)
{
    return CompensationFormula(diameter, angle);
}
std::wstring GetCustomizedProfileColumnLengthCompensationFormula(double diameter, const std::wstring& angle)
{
    // The diameter goes into the text as a number, not as a parameter name. The formula follows
    // the angle from then on, but not a later change of the outline.
    return CompensationFormula(vexo::StringUtil::ToWString(diameter, 20), angle);
}
std::wstring GetRectColumnLengthCompensationFormula(const std::wstring& width, const std::wstring& height,
                                                    const std::wstring& angle)
{
    return CompensationFormula(DiagonalText(width, height), angle);
}
std::wstring GetModelLColumnLengthCompensationFormula(const std::wstring& breadth, const std::wstring& height,
                                                      const std::wstring& angle)
{
    return CompensationFormula(DiagonalText(breadth, height), angle);
}
std::wstring GetModelTColumnLengthCompensationFormula(const std::wstring& breadth, const std::wstring& height2,
                                                      const std::wstring& height3, const std::wstring& angle)
{
    // The depth is the right-hand flange thickness plus the stem below it, 200 + 400 = 600 at the
    // start. ProfileHeightPart1 stays out, being the flange's left side and not a further part of
    // the depth. The parentheses make the product below a square of the sum.
    const std::wstring depth = L"(" + height2 + L"+" + height3 + L")";
    return CompensationFormula(L"sqrt(" + breadth + L"*" + breadth + L"+" + depth + L"*" + depth + L")", angle);
}
std::wstring GetModelZColumnLengthCompensationFormula(const std::wstring& heightA, const std::wstring& heightB,
                                                      const std::wstring& heightC, const std::wstring& widthD,
                                                      const std::wstring& widthE, const std::wstring& widthF,
                                                      const std::wstring& angle)
{
    // Both sums are wrapped in parentheses, as DiagonalText squares its operands as they stand.
    // The start values make it the diagonal of 825 by 880, about 1206.
    return CompensationFormula(DiagonalText(L"(" + heightA + L"+" + heightB + L"+" + heightC + L")",
                                            L"(" + widthD + L"+" + widthE + L"+" + widthF + L")"),
                               angle);
}

double GetLoopCircumcircleDiameter(const vexo::IPolyCurve* loop)
{
    // A missing loop still gives a usable positive length, 1, after the warning.
    if (!loop) {
        VEXO_DEBUG_WARN(L"pLoop为空");
        return 1.0;
    }
    // The diagonal of the loop's box in x and y; the z size is ignored. A loop 300 by 400 gives
    // 500. For a round loop 600 across the box is 600 by 600 and the result about 848.5, longer
    // than the circle's own diameter, which makes the compensation longer and never too short.
    const Vector3d size = loop->GetBox().GetSize();
    return std::sqrt(size.X() * size.X() + size.Y() * size.Y());
}

// ---- rectangular ----

bool FamArchitectureTemplateUtility::InitRectColumnFamilyDocument(vexo::IDocument* document)
{
    // The rows are split in two so that the width and the height, added by their own method, come
    // between the section type and the angles.
    const Row first[] = {kLayingTypeAsInteger, SectionType(2, FPT_Integer)};
    const Row angles[] = {kRotateAngle, kColumnAngle};
    if (!Opened(document, kDirectOpening, first)) return false;
    // This call reports nothing back. If the family lacks the width or the height afterwards,
    // AddCompensation does not find its name and the Init method answers false there.
    AddRectangleColumnParamterDefination(document, 600, 800, kColumnLength);
    return Steps::AddRows(document, angles) &&
           AddCompensation(
               document,
               {&GetParamDef_RectSectionWidthBuiltInParameter, &GetParamDef_RectSectionHeightBuiltInParameter,
                &GetParamDef_ColumnAngleBuiltInParameter},
               [](const auto& n) { return GetRectColumnLengthCompensationFormula(n[0], n[1], n[2]); },
               GetRectColumnLengthCompensation(600, 800, 0));
}

void FamArchitectureTemplateUtility::AddRectangleColumnParamterDefination(vexo::IDocument* document, double width,
                                                                          double height, double)
{
    if (NoDocument(document)) return;
    // Not const, because the two rows replace the shared failure text with one of their own,
    // telling a refused width from a refused height.
    Row rows[] = {TypeLength(&GetParamDef_RectSectionWidthBuiltInParameter, width),
                  TypeLength(&GetParamDef_RectSectionHeightBuiltInParameter, height)};
    rows[0].failure = L"创建柱模板截面宽参数有问题";
    rows[1].failure = L"创建柱模板截面高参数有问题";
    Steps::AddRows(document, rows);
}

void FamArchitectureTemplateUtility::CreateRectColumnBody(vexo::IDocument* document)
{
    if (NoDocument(document)) return;
    // The profile is drawn while the arguments are made up, so ColumnOfSection gets a finished
    // sketch or null.
    ColumnOfSection(document, CreateRectColumnProfile(document), &CreateColumnBodyBySlopedExtrusion);
}

FamilySketch2D* FamArchitectureTemplateUtility::CreateRectColumnProfile(vexo::IDocument* document)
{
    return DrawCentredSection(document, {&CreateRectangle, kRectCorners, kRectSizes, kRectSquare, kRectCentred, {1000, 1000, 0}});
}

// ---- circular ----

bool FamArchitectureTemplateUtility::InitCircleColumnFamilyDocument(vexo::IDocument* document)
{
    // There are four rows before the compensation; the diameter of 600 matches the two arcs of
    // radius 300 in the profile. A circle needs no diagonal, so the diameter itself is the reach.
    const Row rows[] = {kLayingTypeAsInteger, SectionType(1, FPT_Integer),
                        TypeLength(&GetParamDef_CircSectionDiameterBuiltInParameter, 600), kColumnAngle};
    return Opened(document, kDirectOpening, rows) &&
           AddCompensation(
               document, {&GetParamDef_CircSectionDiameterBuiltInParameter, &GetParamDef_ColumnAngleBuiltInParameter},
               [](const auto& n) { return GetCircleColumnLengthCompensationFormula(n[0], n[1]); },
               GetCircleColumnLengthCompensation(600, 0));
}

void FamArchitectureTemplateUtility::CreateCircleColumnBody(vexo::IDocument* document)
{
    if (NoDocument(document)) return;
    ColumnOfSection(document, CreateCircleColumnProfile(document), &CreateColumnBodyBySlopedExtrusion);
}

FamilySketch2D* FamArchitectureTemplateUtility::CreateCircleColumnProfile(vexo::IDocument* document)
{
    // Only the plane, the sketch and the manager of Section are used. The section is made of arcs,
    // so the line slots stay empty, and the steps that read slots, such as Hold or Dimensions,
    // must not be called here.
    Section s(document);
    if (!s.Open()) return nullptr;
    // Two halves of radius 300 about the origin, the second going on from the end of the first.
    const struct {
        double from, to;
        const wchar_t* noArc;
        const wchar_t* noDiameter;
    } halves[] = {{-kPi / 2, kPi / 2, L"pArc为空", L"pDiameterConstraint1为空"},
                  {kPi / 2, 3 * kPi / 2, L"pArc2为空", L"pDiameterConstraint为空"}};
    IFamily2DSketchArc* arcs[2] = {};
    const IFamilyParameterDefinition* diameter = nullptr;
    for (int i = 0; i < 2; ++i) {
        // The second range begins at pi/2, where the first ends, and closes at 3*pi/2, which is
        // -pi/2 after a full turn. The ends thus meet in pairs as drawn, before any constraint
        // holds them.
        arcs[i] = IFamily2DSketchArc::Create(document, s.SketchId(), s.PlaneId(), Vector3d::Zero, kSectionPlane.X(),
                                             kSectionPlane.Y(), 300, halves[i].from, halves[i].to, true);
        if (!arcs[i]) {
            VEXO_DEBUG_WARN(halves[i].noArc);
            return nullptr;
        }
        // 600 is twice the radius given to the arc. Each half gets a diameter constraint of its
        // own, and both are driven by the same parameter.
        FamilyDiameterConstraint* held = FamilyDiameterConstraint::Create(document, Vector3d::Zero, 600, arcs[i]->GetElementId(),
                                                                          s.SketchId(), s.PlaneId(), kSectionPlane, 0);
        if (!held) {
            VEXO_DEBUG_WARN(halves[i].noDiameter);
            return nullptr;
        }
        vexo::IElementConstraintBehavior* behavior = arcs[i]->GetElement()->GetElementConstraintBehaviorFW();
        if (!behavior) {
            VEXO_DEBUG_WARN(L"pElementConstraintBehavior1为空");
            return nullptr;
        }
        // The arc's constraint behaviour is told of the new constraint by id, a step the distances
        // and angles in this code do not take.
        behavior->AddConstraintId(held->GetElementId());
        // Looked up in the first round and used again in the second. If the family lacks it,
        // DriveBy warns and ends the method in the first round already.
        if (i == 0) diameter = s.Manager()->GetFamilyParameterDefinition(GetParamDef_CircSectionDiameterBuiltInParameter()->GetUid());
        if (!Section::DriveBy(held, diameter, L"pDiameterParameter为空")) return nullptr;
    }
    // The indexes count the arcs, not slots, so the ties are made here and not by Section::Hold.
    // End to start on both sides closes the circle, and the shared centre keeps the halves from
    // drifting apart when the diameter changes.
    const Tie joints[] = {{FCT_CoincidentPoints, 0, vor::DRT_EndPoint, 1, vor::DRT_StartPoint},
                           {FCT_CoincidentPoints, 0, vor::DRT_StartPoint, 1, vor::DRT_EndPoint},
                           {FCT_CoincidentPoints, 0, vor::DRT_Center, 1, vor::DRT_Center}};
    for (const Tie& j : joints)
        ConstraintUtility::AddConstraint(document, j.kind, arcs[j.a]->GetElementId(), j.aPart, arcs[j.b]->GetElementId(), j.bPart,
                                         s.Sketch()->GetSketchPlane(), s.Sketch(), -1);
    return s.Sketch();
}

// ---- L ----

bool FamArchitectureTemplateUtility::InitModelLColumnFamilyDocument(vexo::IDocument* document)
{
    // Breadth, height and the two arm widths start at the values the corner table draws. The
    // compensation uses the two outer sizes only, 600 and 600, since the arm widths do not change
    // the box round the L.
    const Row rows[] = {kLayingType,
                        SectionType(4, FPT_Length),
                        TypeLength(&GetParamDef_ProfileBreadthBuiltInParameter, 600),
                        TypeLength(&GetParamDef_ProfileHeightBuiltInParameter, 600),
                        TypeLength(&GetParamDef_ProfileBreadthPart1BuiltInParameter, 200),
                        TypeLength(&GetParamDef_ProfileHeightPart1BuiltInParameter, 200),
                        kRotateAngle,
                        kColumnAngle};
    return Opened(document, kDirectOpening, rows) &&
           AddCompensation(
               document,
               {&GetParamDef_ProfileBreadthBuiltInParameter, &GetParamDef_ProfileHeightBuiltInParameter,
                &GetParamDef_ColumnAngleBuiltInParameter},
               [](const auto& n) { return GetModelLColumnLengthCompensationFormula(n[0], n[1], n[2]); },
               GetModelLColumnLengthCompensation(600, 600, 0));
}

void FamArchitectureTemplateUtility::CreateModelLColumnBody(vexo::IDocument* document)
{
    if (NoDocument(document)) return;
    ColumnOfSection(document, CreateModelLColumnProfile(document), &CreateColumnBodyBySlopedExtrusion);
}

FamilySketch2D* FamArchitectureTemplateUtility::CreateModelLColumnProfile(vexo::IDocument* document)
{
    return DrawCentredSection(document, {&CreateProfileL, kLCorners, kLSizes, kLSquare, kLCentred, {0, 1000, 0}});
}

// ---- Z ----

bool FamArchitectureTemplateUtility::InitModelZColumnFamilyDocument(vexo::IDocument* document)
{
    // The six lengths must be there before the profile is drawn, as the formulas of the Z's edge
    // parameters are written over them and the flip.
    const Row rows[] = {kLayingType,
                        SectionType(7, FPT_Length),
                        {&GetParamDef_ProfileFlipBuiltInParameter, kBool, 0, true, nullptr, kValue, FPT_Length, kRowFailed},
                        TypeLength(&GetParamDef_ProfileHeightABuiltInParameter, 150),
                        TypeLength(&GetParamDef_ProfileHeightBBuiltInParameter, 375),
                        TypeLength(&GetParamDef_ProfileHeightCBuiltInParameter, 300),
                        TypeLength(&GetParamDef_ProfileWidthDBuiltInParameter, 320),
                        TypeLength(&GetParamDef_ProfileWidthEBuiltInParameter, 200),
                        TypeLength(&GetParamDef_ProfileWidthFBuiltInParameter, 360),
                        kRotateAngle,
                        kColumnAngle};
    // 825 = 150 + 375 + 300, 880 = 320 + 200 + 360
    return Opened(document, kDirectOpening, rows) &&
           AddCompensation(
               document,
               {&GetParamDef_ProfileHeightABuiltInParameter, &GetParamDef_ProfileHeightBBuiltInParameter,
                &GetParamDef_ProfileHeightCBuiltInParameter, &GetParamDef_ProfileWidthDBuiltInParameter,
                &GetParamDef_ProfileWidthEBuiltInParameter, &GetParamDef_ProfileWidthFBuiltInParameter,
                &GetParamDef_ColumnAngleBuiltInParameter},
               [](const auto& n) { return GetModelZColumnLengthCompensationFormula(n[0], n[1], n[2], n[3], n[4], n[5], n[6]); },
               GetModelZColumnLengthCompensation(825, 880, 0));
}

void FamArchitectureTemplateUtility::CreateModelZColumnBody(vexo::IDocument* document)
{
    if (NoDocument(document)) return;
    ColumnOfSection(document, CreateModelZColumnProfile(document), &CreateColumnBodyBySlopedExtrusion);
}

FamilySketch2D* FamArchitectureTemplateUtility::CreateModelZColumnProfile(vexo::IDocument* document)
{
    Section s(document);
    // No Dimensions call follows the outline: the edges are placed further down by their own
    // distances from R1 and R2, which therefore have to be drawn and held first.
    if (!s.Open() || !s.Outline(&CreateProfileZ, kZCorners) || !s.LocationLines(kTwoLocationLines)) return nullptr;
    s.OnAxes();
    s.Hold(kZSquare);
    if (!s.Dimensions(kHeldLocations)) return nullptr;

    // The parameters have to be in the family before the edges are dimensioned, because the loop
    // after this one finds them by name.
    for (const auto& [name, formula] : ZEdgeFormulas()) {
        IFamilyParameterDefinition* definition = IFamilyParameterDefinition::Create(document, name, FPT_Length, true, formula);
        if (!definition) {
            VEXO_DEBUG_WARN(L"pParameter为空");
            return nullptr;
        }
        // The unit and the parameter type are set while the definition is still outside the
        // family; it is offered to the manager afterwards.
        definition->SetUnitUid(vexo::GetUnitUid_Length());
        definition->SetParameterTypeId(vexo::GetParameterTypeId_None());
        // A family that has the name already (a second section) keeps its own parameter.
        if (!s.Manager()->AddFamilyParameterDefinition(definition)) document->DeleteElement(definition->GetElementId());
    }
    for (const auto& edge : kZEdges) {
        // Made without a driver, as the edge parameters have no built-in accessor; DriveBy
        // attaches them by name below. The start of the edge serves as the dimension's position.
        // Edge 4 at y = -337.5 is measured from R2, which lies on y = 0.
        FamilyDistanceConstraint* distance = s.Distance(s.Line(edge.edge)->GetStartPoint(), edge.edge, vexo::GNRT_Whole,
                                                        edge.location, vexo::GNRT_Whole, nullptr, nullptr);
        if (!distance ||
            !Section::DriveBy(distance, s.Manager()->GetFamilyParameterDefinitionByName(edge.parameter), L"pParameter为空"))
            return nullptr;
    }
    // Comes last, when all eight edges hang on R1 and R2 and can follow the turn.
    if (!s.Turned({0, 1000, 0})) return nullptr;
    return s.Sketch();
}

// ---- T ----

bool FamArchitectureTemplateUtility::InitModelTColumnFamilyDocument(vexo::IDocument* document)
{
    // Breadth, the two flange thicknesses, the stem width and the stem height repeat the corner
    // table. The offset of 0 puts the stem under the middle of the flange, as drawn.
    const Row rows[] = {kLayingType,
                        SectionType(5, FPT_Length),
                        TypeLength(&GetParamDef_ProfileBreadthBuiltInParameter, 600),
                        TypeLength(&GetParamDef_ProfileHeightPart1BuiltInParameter, 200),
                        TypeLength(&GetParamDef_ProfileBreadthPart1BuiltInParameter, 200),
                        TypeLength(&GetParamDef_ProfileHeightPart2BuiltInParameter, 200),
                        TypeLength(&GetParamDef_ProfileHeightPart3BuiltInParameter, 400),
                        TypeLength(&GetParamDef_ProfileBreadthOffsetBuiltInParameter, 0),
                        kRotateAngle,
                        kColumnAngle};
    // the depth 600 = 200 + 400
    return Opened(document, kDirectOpening, rows) &&
           AddCompensation(
               document,
               {&GetParamDef_ProfileBreadthBuiltInParameter, &GetParamDef_ProfileHeightPart2BuiltInParameter,
                &GetParamDef_ProfileHeightPart3BuiltInParameter, &GetParamDef_ColumnAngleBuiltInParameter},
               [](const auto& n) { return GetModelTColumnLengthCompensationFormula(n[0], n[1], n[2], n[3]); },
               GetModelTColumnLengthCompensation(600, 600, 0));
}

void FamArchitectureTemplateUtility::CreateModelTColumnBody(vexo::IDocument* document)
{
    if (NoDocument(document)) return;
    ColumnOfSection(document, CreateModelTColumnProfile(document), &CreateColumnBodyBySlopedExtrusion);
}

FamilySketch2D* FamArchitectureTemplateUtility::CreateModelTColumnProfile(vexo::IDocument* document)
{
    Section s(document);
    // The T cannot go through DrawCentredSection: it has a third location line, two rounds of
    // centring and the stem offset, in an order of its own.
    if (!s.Open() || !s.CentrePlanes() || !s.Outline(&CreateProfileT, kTCorners) || !s.Dimensions(kTSizes) ||
        !s.LocationLines(kTLocationLines))
        return nullptr;
    s.OnAxes();
    s.Hold(kTLocations);
    // R1 and R3 centre the flange ends and the stem sides first; R2 is centred between the
    // flange's top and underside only after the parallels below.
    if (!s.Dimensions(kTHeld) || !s.Centred(kTCentred)) return nullptr;
    s.Hold(kTFlangeEdges);
    if (!s.Centred(kTFlangeCentred) || !s.Turned({0, 1000, 0})) return nullptr;
    // The stem's centre line R3 at the signed distance ProfileBreadthOffset from R1.
    FamilyDistanceConstraint* offset = s.Distance({-200, -500, 0}, kR1, vexo::GNRT_Whole, kR3, vexo::GNRT_Whole,
                                                  &GetParamDef_ProfileBreadthOffsetBuiltInParameter, L"pBreadth1Parameter为空");
    // Null also when the family lacks the offset parameter. The sketch is then given up, though
    // its outline is complete.
    if (!offset) return nullptr;
    // The sign lets the stem go to either side of R1. Without it -50 and 50 could not be told
    // apart.
    offset->EnableSignedDistance();
    return s.Sketch();
}

// ---- customized ----

bool FamArchitectureTemplateUtility::InitCustomizedProfileColumnFamilyDocument(vexo::IDocument* document,
                                                                               const vexo::IPolyCurve* profile)
{
    // Both are needed at once: the document takes the rows and the profile gives the diameter for
    // the compensation.
    if (!document || !profile) {
        VEXO_DEBUG_WARN(L"无效参数");
        return false;
    }
    // No length rows, as the outline comes as a curve and not from parameters. The reach is
    // measured once from the profile.
    const Row rows[] = {kLayingType, SectionType(6, FPT_Length), kRotateAngle, kColumnAngle};
    const double diameter = GetLoopCircumcircleDiameter(profile);
    // The angle is the only operand looked up in the family, so n[0] is the angle here; the lambda
    // holds its own copy of the diameter. With the angle at 0 the row starts at 1000 whatever the
    // outline's size.
    return Opened(document, {Steps::Setting::ThroughSetBuiltInParameter, Steps::CoordinateValue::Empty, 4}, rows) &&
           AddCompensation(
               document, {&GetParamDef_ColumnAngleBuiltInParameter},
               [diameter](const auto& n) { return GetCustomizedProfileColumnLengthCompensationFormula(diameter, n[0]); },
               GetCustomizedProfileColumnLengthCompensation(diameter, 0));
}

void FamArchitectureTemplateUtility::CreateCustomizedProfileColumnBody(vexo::IDocument* document,
                                                                       const vexo::IPolyCurve* profile)
{
    // Checked before anything is drawn, so a missing profile leaves the document untouched.
    if (!document || !profile) {
        VEXO_DEBUG_WARN(L"无效参数");
        return;
    }
    ColumnOfSection(document, CreateCustomizedProfileColumnProfile(document, profile), &CreateColumnBodyBySlopedExtrusion);
}

FamilySketch2D* FamArchitectureTemplateUtility::CreateCustomizedProfileColumnProfile(vexo::IDocument* document,
                                                                                     const vexo::IPolyCurve* profile)
{
    // The outline's own x and y are world x and y.
    return CreateCustomizedProfile(document, Coordinate3d(), kSectionPlane, profile);
}

// ---- the column form ----

IFamilySlopedExtrusion* FamArchitectureTemplateUtility::CreateColumnBodyBySlopedExtrusion(vexo::IDocument* document,
                                                                                          const FamilySketch2D* sketch)
{
    // The plane is taken from the sketch, so a null sketch ends in the same warning as a sketch
    // without a plane.
    const IFamilySketchPlane* plane = sketch ? sketch->GetSketchPlane() : nullptr;
    if (!document || !plane) {
        VEXO_DEBUG_WARN(L"无效参数");
        return nullptr;
    }
    // Built on the coordinate system of the sketch's own plane, which for the sections drawn here
    // is the level at z = 0.
    IFamilySlopedExtrusion* column =
        IFamilySlopedExtrusion::Create(document, plane->GetCoordinate(), sketch->GetElementId(), 0, 0, 0, kColumnLength);
    // No message of its own: ColumnOfSection warns when it gets null.
    if (!column) return nullptr;
    // The extrusion has a profile sketch of its own to be switched off, besides the section that
    // ColumnOfSection has switched off already. A missing one is passed over.
    if (IFamilySketch2D* profile = column->GetProfileSketch()) profile->SetActive(false);
    // Brings the document up to date with the new body before the column is handed back.
    document->GetRegenerator()->RegenerateDocument();
    return column;
}

// ---- path and cutter of an inclined column ----

FamilySketch2D* FamArchitectureTemplateUtility::CreateColumnPath(vexo::IDocument* document)
{
    IFamilyManager* manager = IFamilyManager::Get(document);
    if (!manager) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return nullptr;
    }
    IFamilySketchPlane* plane = nullptr;
    // `plane` is filled in by the call, so it may be used only once the sketch is known to exist.
    FamilySketch2D* sketch = CreatePlaneAndSketch(document, kPathPlane, L"pFrontSketchPlane为空", L"pFrontSketch为空", plane);
    if (!sketch) return nullptr;
    const vexo::ElementId sketchId = sketch->GetElementId(), planeId = plane->GetElementId();
    // Both planes are needed: the start of the body line is held where they cross, and the tilt
    // and the height are measured from them. Returning null from here on leaves the plane and the
    // sketch in the document.
    vexo::IReferencePlane* leftRight = Steps::FindVisiblePlane(document, kPathPlane, L"左右中心");
    vexo::IReferencePlane* level = Steps::FindVisiblePlane(document, kPathPlane, L"上下中心");
    if (!leftRight || !level) {
        VEXO_DEBUG_WARN(L"pLeftRightCenterPlane && pTopBottomCenterPlane为空");
        return nullptr;
    }
    // These small functions do for the path what Section does for a profile. The path keeps no
    // slots and ties its lines to reference planes as well, so it passes elements directly.
    auto line = [&](const Vector3d& from, const Vector3d& to) {
        return IFamily2DSketchLine::Create(document, sketchId, planeId, from, to);
    };
    auto liesOn = [&](const vexo::ElementId& a, vor::EnDimRefType aPart, const vexo::ElementId& b, vor::EnDimRefType bPart) {
        ConstraintUtility::AddConstraint(document, FCT_LiesOn, a, aPart, b, bPart, plane, sketch, -1);
    };
    // Null when the constraint could not be made. The angle has no driver yet, so it holds the
    // lines as they stand unless `driven` is applied to it.
    auto angle = [&](vexo::IElement* a, vexo::IElement* b, const Vector3d& position, bool flag, int mode) {
        FamilyAngleConstraint* c =
            CreateAngleConstraint(document, sketchId, planeId, kPathPlane, a, 1, vexo::GNRT_Whole, b, 1, vexo::GNRT_Whole);
        if (!c) return c;
        c->SetDimensionPosition(position);
        c->SetDimensionFlag(flag);
        c->SetDimensionMode(mode);
        c->SetDimensionRadius(100);
        c->SetDimensionOffset(0);
        return c;
    };
    // Takes a null constraint as a failure, so the result of `angle` or `distance` can be passed
    // straight in.
    auto driven = [&](IFamilyDimensionConstraint* c, Accessor parameter, const wchar_t* missing) {
        return c && Section::DriveBy(c, manager->GetFamilyParameterDefinition(parameter()->GetUid()), missing);
    };
    auto distance = [&](const Vector3d& position, vexo::IElement* a, vexo::GraphicsNodeReferenceType aType, vexo::IElement* b,
                        vexo::GraphicsNodeReferenceType bType) {
        FamilyDistanceConstraint* c = CreateDistanceConstraint(document, position, kDimensionOffset, sketchId, planeId,
                                                               kPathPlane, a, 1, aType, b, 1, bType);
        if (c) c->FinishCreation();
        return c;
    };

    // Drawn upright and 3000 long, which agrees with a column angle of 0. The later constraints
    // let it lean.
    IFamily2DSketchLine* body = line(Vector3d::Zero, {0, 0, kColumnLength});
    if (!body) {
        VEXO_DEBUG_WARN(L"pBodyLine为空");
        return nullptr;
    }
    // Lying on both planes leaves the start one point of the sketch, where they cross, so the
    // column tilts about its foot.
    for (const vexo::IReferencePlane* p : {leftRight, level})
        liesOn(body->GetElementId(), vor::DRT_StartPoint, p->GetElementId(), vor::DRT_Whole);
    // ColumnAngle is thus measured from the vertical left-right centre plane. With the height of
    // the top held below, the line grows as it leans, to 3000/cos(A): at 60 degrees it is 6000
    // long and still ends 3000 above the level.
    if (!driven(angle(body->GetElement(), leftRight->GetElement(), {1000, 0, 1000}, false, 1),
                &GetParamDef_ColumnAngleBuiltInParameter, L"pBodyAngleParameter为空"))
        return nullptr;
    // The body line's top stays 3000 above the level, whatever the tilt.
    if (!distance({3000, 0, 1500}, body->GetElement(), vexo::GNRT_EndPoint, level->GetElement(), vexo::GNRT_Whole))
        return nullptr;

    // Each end carried on in line by ColumnLengthCompensation.
    const struct {
        // The two entries mirror each other: the top one runs from z = 3000 to 4000, the bottom
        // one from 0 to -1000. The drawn length of 1000 is the compensation at angle 0, so the
        // upright path measures 1000 + 3000 + 1000 = 5000.
        Vector3d from, to;
        vor::EnDimRefType onBody;
        Vector3d at;
        int mode;
        const wchar_t* missing;
    } ends[] = {{{0, 0, kColumnLength}, {0, 0, kColumnLength + 1000}, vor::DRT_EndPoint, {0, 0, 3500}, 3, L"pTopCompensationLine为空"},
                {Vector3d::Zero, {0, 0, -1000}, vor::DRT_StartPoint, {0, 0, -500}, 4, L"pBottomCompensationLine为空"}};
    for (const auto& end : ends) {
        IFamily2DSketchLine* extension = line(end.from, end.to);
        if (!extension) {
            VEXO_DEBUG_WARN(end.missing);
            return nullptr;
        }
        // Both extensions start at the body line and point away from it, so the start point goes
        // on the body's end named in `onBody`.
        liesOn(extension->GetElementId(), vor::DRT_StartPoint, body->GetElementId(), end.onBody);
        // Not driven: the angle is taken while the two lines are still in line, and it keeps them
        // so when the body leans. Without it the extension could bend away from the axis.
        if (!angle(extension->GetElement(), body->GetElement(), end.at, true, end.mode)) return nullptr;
        // Measured from the extension's own start to its own end, so it is a length along the axis
        // and not a height. Both ends follow the same parameter, and the sweep reaches past both
        // levels by the same amount.
        if (!driven(distance({3000, 0, end.at.Z()}, extension->GetElement(), vexo::GNRT_StartPoint, extension->GetElement(),
                             vexo::GNRT_EndPoint),
                    &GetParamDef_ColumnLengthCompensationBuiltInParameter, L"pLengthCompensationParameter为空"))
            return nullptr;
    }
    return sketch;
}

void FamArchitectureTemplateUtility::CreateColumnCutter(vexo::IDocument* document, IFamilySweep* sweep)
{
    if (!document || !sweep) {
        VEXO_DEBUG_WARN(L"柱切割文档参数不正确！");
        return;
    }
    // Only its presence is checked, as nothing below reads a family parameter.
    if (!IFamilyManager::Get(document)) {
        VEXO_DEBUG_WARN(L"pFamilyManager为空");
        return;
    }
    // Unlike FindVisiblePlane, which is given the plain names, this lookup needs them translated
    // first and searches a list fetched once for both planes.
    const std::vector<vexo::IReferencePlane*> planes = GetAllReferencePlane(document);
    vexo::IReferencePlane* level = FamTemplateUtility::GetReferencePlane(planes, FamTemplateSteps::Translate(L"上下中心"));
    vexo::IReferencePlane* frontBack = FamTemplateUtility::GetReferencePlane(planes, FamTemplateSteps::Translate(L"前后中心"));
    if (!level || !frontBack) {
        VEXO_DEBUG_WARN(L"参照平面获取失败！");
        return;
    }
    // A cut by the plane through a reference line drawn on the front-back plane, perpendicular to
    // it. The lower cut keeps what lies above the level, the upper one what lies below it: the
    // column between the two levels stays.
    auto cut = [&](const IFamilyReferenceLine* line, bool keepAbove, const wchar_t* refused) {
        // The split refers to the plane through the line and not to fixed coordinates, so the cut
        // goes where the constraints put the line.
        const auto plane = vexo::IGraphicsNodeReference::Create(line->GetElementId(), IFamilyReferenceLine::PlaneThroughLineNodePath(),
                                                                vexo::GNRT_Whole);
        IFamilyPlaneSplitForm* split = IFamilyPlaneSplitForm::Create(document, plane.get(), keepAbove, sweep->GetElementId());
        if (!split) {
            VEXO_DEBUG_WARN(refused);
            return false;
        }
        // The cutting form is switched off once made, as the section sketches are after use.
        split->SetActive(false);
        return true;
    };
    auto referenceLine = [&](double z) {
        IFamilyReferenceLine* line =
            IFamilyReferenceLine::CreateAsStraightLine(document, frontBack->GetElementId(), {0, 0, z}, {1000, 0, z}, 0);
        if (!line) VEXO_DEBUG_WARN(L"pRefLine为空");
        return line;
    };

    // The lower level comes first and is completed before the upper one is begun. If it fails the
    // method ends and the sweep is left without the upper cut.
    IFamilyReferenceLine* lower = referenceLine(0);
    if (!lower) return;
    // Ties the lower line to the level plane itself, so the foot of the column moves with that
    // plane.
    FamTemplateUtility::createEqualConstraint(document, kCutterSystem, level->GetElement(), vexo::GNRT_Whole, 1,
                                              lower->GetElement(), vexo::GNRT_Whole, 1);
    if (!cut(lower, true, L"splitForm为空")) return;

    IFamilyReferenceLine* upper = referenceLine(kColumnLength);
    if (!upper) return;
    // Filled in by the call as a by-product and not used further; only the distance constraint
    // matters here.
    FamilyMultiDistanceDimension* dimension = nullptr;
    FamilyDistanceConstraint* height =
        FamTemplateUtility::createDistanceConstraint(document, {-500, 0, 1500}, kDimensionOffset, kCutterSystem, upper->GetElementId(),
                                                     vexo::GNRT_Whole, 1, level->GetElementId(), vexo::GNRT_Whole, 1, dimension);
    // Without the held height there is no upper cut, and the lower one made before stays.
    if (!height) return;
    // The 3000 is held as drawn and gets no driving parameter here, like the height of the path's
    // body line. The two must agree, or the cut would miss the end of the body line.
    height->FinishCreation();
    // The last step, so its answer is not needed; a refused split has already been reported.
    cut(upper, false, L"splitResult为空");
}

// ---- for tests and the command-line host ----

void FamArchitectureTemplateUtilityAccess::AddRectangleColumnParamterDefination(vexo::IDocument* document, double width,
                                                                                double height, double length)
{
    // Here and in the calls that follow the arguments and results pass through unchanged, so
    // warnings, null answers and leftovers in the document are those of the utility's own methods.
    FamArchitectureTemplateUtility::AddRectangleColumnParamterDefination(document, width, height, length);
}
FamilySketch2D* FamArchitectureTemplateUtilityAccess::CreateRectColumnProfile(vexo::IDocument* document)
{
    return FamArchitectureTemplateUtility::CreateRectColumnProfile(document);
}
FamilySketch2D* FamArchitectureTemplateUtilityAccess::CreateCircleColumnProfile(vexo::IDocument* document)
{
    return FamArchitectureTemplateUtility::CreateCircleColumnProfile(document);
}
FamilySketch2D* FamArchitectureTemplateUtilityAccess::CreateModelLColumnProfile(vexo::IDocument* document)
{
    return FamArchitectureTemplateUtility::CreateModelLColumnProfile(document);
}
FamilySketch2D* FamArchitectureTemplateUtilityAccess::CreateModelZColumnProfile(vexo::IDocument* document)
{
    return FamArchitectureTemplateUtility::CreateModelZColumnProfile(document);
}
FamilySketch2D* FamArchitectureTemplateUtilityAccess::CreateModelTColumnProfile(vexo::IDocument* document)
{
    return FamArchitectureTemplateUtility::CreateModelTColumnProfile(document);
}
FamilySketch2D* FamArchitectureTemplateUtilityAccess::CreateCustomizedProfileColumnProfile(vexo::IDocument* document,
                                                                                           const vexo::IPolyCurve* profile)
{
    return FamArchitectureTemplateUtility::CreateCustomizedProfileColumnProfile(document, profile);
}
IFamilySlopedExtrusion* FamArchitectureTemplateUtilityAccess::CreateColumnBodyBySlopedExtrusion(vexo::IDocument* document,
                                                                                                const FamilySketch2D* sketch)
{
    // Called directly, this leaves the given sketch active; switching it off is ColumnOfSection's
    // part of the work.
    return FamArchitectureTemplateUtility::CreateColumnBodyBySlopedExtrusion(document, sketch);
}
FamilySketch2D* FamArchitectureTemplateUtilityAccess::CreateColumnPath(vexo::IDocument* document)
{
    return FamArchitectureTemplateUtility::CreateColumnPath(document);
}
void FamArchitectureTemplateUtilityAccess::CreateColumnCutter(vexo::IDocument* document, IFamilySweep* sweep)
{
    // Gives no result, so a caller cannot tell from the call whether both cuts were made.
    FamArchitectureTemplateUtility::CreateColumnCutter(document, sweep);
}

} // namespace tesk
