/*
 * Builds the solids of a railing, handrails and balusters, from trace curves and a RailingData
 * record. CreateRailing copies both into members, derives elevations, side offsets and beam data
 * from them, checks the outcome and only then makes bodies. Pieces are modelled in a trace frame,
 * with x along the trace, y to its left and z up, and are then moved into place. Traces,
 * TraceElevations and, on a stair beam, BeamSegments must stay aligned by index. LaidLength and
 * the two corner angles are running state of the baluster layout, so its steps depend on their
 * order.
 */
#include "RailingBuilder.h"

#include "OxaArchitectureFamilyModule.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/TranslatorManager.h"
#include "VexoFoundation/Constants.h"
#include "VexoGeometryInterface/IEllipse2d.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoGeometryInterface/IPolygon.h"
#include "VexoGraphicsNode/GBodyCreator.h"
#include "VexoGraphicsNode/GBodyTopologyOperator.h"
#include "VexoGraphicsNode/IGraphicsLine.h"
#include "VexoGraphicsNode/IGraphicsPlane.h"
#include "VexoGeometryInterface/GIntersector.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoMathInterface/Intervald.h"
#include "VexoMathInterface/Matrix4d.h"
#include "VexoMathInterface/Vector2d.h"
#include "VexoMathInterface/Vector3dUtils.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tesk {

namespace {

using vexo::Constants;
using vexo::IGraphicsBRepBody;
using vexo::IGraphicsCurve3d;
using vexo::OwnerPtr;
using vexo::Vector2d;
using vexo::Vector3d;

using BodyList = std::vector<OwnerPtr<IGraphicsBRepBody>>;

// Reference names in the railing data are compared with these translated texts, so a key used here
// has to match the one under which the name was put into the data.
std::wstring Translated(const wchar_t* key)
{
    return vexo::TranslatorManager::Get()->Translate(ArchitectureFamilyModule::TranslationDomain, key);
}

const wchar_t* const kTraceMissing = L"迹线为空";

// The placement of a piece built in the trace frame of `trace`.
vexo::Matrix4d TraceFrame(const IGraphicsCurve3d& trace)
{
    // Rotation comes first, then the shift to the start point. For a trace from (1000, 2000) to
    // (1000, 5000) the angle is 90 degrees, so the local point (500, 0) turns to (0, 500) and
    // lands on (1000, 2500). Only the plan direction counts: a rise is not part of the frame,
    // because the pieces bring their own elevation.
    const Vector3d s = trace.GetStartPoint();
    const Vector3d e = trace.GetEndPoint();
    const double angle = vexo::Vector2dUtils::GetAngle(Vector2d(1, 0), Vector2d(e.X() - s.X(), e.Y() - s.Y()));
    vexo::Matrix4d rotate;
    rotate.MakeRotate(Vector3d::Zero, Vector3d::UnitZ, angle);
    vexo::Matrix4d translate;
    translate.MakeTranslate(s);
    return translate * rotate;
}

vexo::Matrix4d Translation(const Vector3d& by)
{
    vexo::Matrix4d m;
    m.MakeTranslate(by);
    return m;
}

// Places a section's bodies by the trace frame and appends them.
void AppendPlaced(BodyList& section, const IGraphicsCurve3d& trace, BodyList& bodies)
{
    const vexo::Matrix4d frame = TraceFrame(trace);
    for (OwnerPtr<IGraphicsBRepBody>& body : section) {
        body->Transform(frame);
        // The pointers are moved out, so the section list holds only nulls afterwards and must not
        // be used again.
        bodies.push_back(std::move(body));
    }
}

// Height is ignored, so a vertical trace measures zero here even though its own length is not;
// CheckBuildData uses that to refuse it.
double PlanLength(const Vector3d& v) { return std::hypot(v.X(), v.Y()); }

// The slope of the railing line; a trace of no length has none.
double Slope(const TraceElevation& elevation, double length)
{
    return std::fabs(length) < Constants::DOUBLE_EPS ? 0.0 : (elevation.EndElevation - elevation.StartElevation) / length;
}

Vector3d Chord(const IGraphicsCurve3d& trace) { return trace.GetEndPoint() - trace.GetStartPoint(); }

// The whole style units a length holds, counted in floating point: no integer overflow for a
// tiny unit.
double WholeUnits(double length, double unit) { return unit == 0.0 ? 0.0 : std::trunc(length / unit); }

bool Finite(double v) { return std::isfinite(v); }

} // namespace

RailingBuilder::RailingBuilder() = default;

RailingBuilder::~RailingBuilder() = default;

// A line gives its own length; any other curve counts as the straight chord between its ends.
// Handrails and balusters are laid along that chord too, so both use the same measure.
double RailingBuilder::TraceLength(const IGraphicsCurve3d& trace)
{
    if (dynamic_cast<const vexo::IGraphicsLine*>(&trace)) return trace.GetLength();
    return Chord(trace).Length();
}

// ---------------------------------------------------------------------------------------------
// Build sequence

bool RailingBuilder::CreateRailing(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies,
                                   std::vector<const IGraphicsCurve3d*>& traces, const RailingData& railingData)
{
    // The traces are cloned because later steps shift, trim and erase them; the caller's curves
    // stay as they were. One trace that cannot be cloned ends the build.
    Traces.clear();
    for (const IGraphicsCurve3d* trace : traces) {
        OwnerPtr<IGraphicsCurve3d> copy = vexo::CloneAs<IGraphicsCurve3d>(trace);
        if (!copy) {
            VEXO_DEBUG_WARN(kTraceMissing);
            return false;
        }
        Traces.push_back(std::move(copy));
    }
    // A working copy, for the same reason: the offsets may change sign and the corner post style
    // may be switched off during the build. Copying it afresh here keeps one build from affecting
    // the next.
    WorkingData = railingData;
    // The check has to follow InitData, since it looks at the derived elevations and beam segments
    // and at the traces that are left after the degenerate ones were dropped.
    if (!InitData()) return false;
    if (!CheckBuildData()) return false;

    BodyList handrails;
    if (!CreateHandrails(handrails)) {
        VEXO_DEBUG_WARN(L"扶手创建失败");
        return false;
    }
    BodyList balusters;
    if (!CreateBalusters(balusters)) {
        VEXO_DEBUG_WARN(L"栏杆创建失败");
        return false;
    }
    BodyList result = std::move(handrails);
    for (OwnerPtr<IGraphicsBRepBody>& b : balusters) result.push_back(std::move(b));
    // The caller's list is replaced only once both parts have succeeded; on every failure above it
    // keeps its former content.
    bodies = std::move(result);
    return true;
}

// The order is fixed. Elevations come first, so that dropping a degenerate trace can drop its
// elevation too. The beam data come last, because they are taken from the traces after these were
// shifted sideways and joined again.
bool RailingBuilder::InitData()
{
    if (!InitTraceElevations()) return false;
    TracesAdjustion();
    AdjustOffsetWhenOffsetRevert();
    return InitBeamDataWhenPlaceOnStairBeam();
}

// Gives the lengths over which style units are laid without a break, split in the same way as the
// baluster layout splits them, so that CheckBuildData can limit the unit count beforehand. Take
// traces of 1000, 2000 and 1500 whose joints turn by 90 and 10 degrees, with a threshold of 45:
// the first joint closes a run of 1000, the second does not, and the result is 1000 and 3500. A
// cut at every joint gives three lengths, no cut gives 4500.
std::vector<double> RailingBuilder::LayLengths() const
{
    std::vector<double> lengths;
    double run = 0.0;
    const double threshold = WorkingData.CutPosStyleAngle / 180.0 * Constants::MATH_PI;
    for (std::size_t i = 0; i < Traces.size(); ++i) {
        const double length = TraceLength(*Traces[i]);
        switch (WorkingData.CutPosStyle) {
        case RailingData::CutEveryJoint: lengths.push_back(length); break;
        case RailingData::CutAboveAngle:
            if (i > 0 && vexo::Vector3dUtils::GetAngle(Chord(*Traces[i - 1]), Chord(*Traces[i])) > threshold) {
                lengths.push_back(run);
                run = 0.0;
            }
            run += length;
            break;
        default: run += length; break;
        }
    }
    if (!Traces.empty() && WorkingData.CutPosStyle != RailingData::CutEveryJoint) lengths.push_back(run);
    return lengths;
}

bool RailingBuilder::CheckBuildData()
{
    // No traces is valid input: the build then succeeds with an empty body list.
    if (Traces.empty()) return true;
    const RailingData& d = WorkingData;
    // Non-finite values have to be refused before the limits below are tested. A NaN compares
    // false with everything, so a NaN unit count would pass the "too many" test.
    bool finite = Finite(d.GetStyleUnitLength()) && Finite(d.GetRailingWidth());
    for (const RailingData::HandRailItem& h : d.HandRailItems) finite = finite && Finite(h.Offset) && Finite(h.Height);
    auto finiteItem = [](const RailingData::BalusterItem& b) {
        return Finite(b.Offset) && Finite(b.Distance) && Finite(b.BottomRefOffset) && Finite(b.TopRefOffset);
    };
    for (const auto* items : {&d.BraceStyleItems, &d.StyleUnitItems})
        for (const RailingData::BalusterItem& b : *items) finite = finite && finiteItem(b);
    for (const TraceElevation& e : TraceElevations) finite = finite && Finite(e.StartElevation) && Finite(e.EndElevation);
    for (const BeamSegment& s : BeamSegments)
        finite = finite && Finite(s.Length) && Finite(s.StartElevation) && Finite(s.EndElevation);
    if (d.PlaceMode == RailingData::PlaceOnStair) finite = finite && Finite(d.TreadDepth);
    for (const OwnerPtr<IGraphicsCurve3d>& t : Traces)
        finite = finite && t->GetStartPoint().IsFinite() && t->GetEndPoint().IsFinite() && Finite(t->GetLength());
    if (!finite) {
        VEXO_DEBUG_WARN(L"栏杆数据不是有限值");
        return false;
    }
    // A trace without plan length has no direction for its frame, and the slope and cut angles
    // would have nothing to refer to. The negated comparison refuses a NaN length as well.
    for (const OwnerPtr<IGraphicsCurve3d>& t : Traces)
        if (!(PlanLength(Chord(*t)) >= Constants::DOUBLE_EPS)) {
            BuilderError = TraceDataError;
            return false;
        }
    // The posts are addressed by position: item 0 is the start post, item 1 the corner post and
    // item 2 the end post.
    if (d.BraceStyleItems.size() < 3) {
        VEXO_DEBUG_WARN(L"栏杆立柱少于三个");
        return false;
    }
    // Limits the work of the layout loops. A tiny unit gives a huge or even infinite quotient,
    // which still compares correctly because it is kept in floating point; the absolute value
    // covers a negative unit too.
    const double unit = d.GetStyleUnitLength();
    for (const double length : LayLengths())
        if (std::fabs(WholeUnits(length, unit)) > MaxStyleUnits) {
            VEXO_DEBUG_WARN(L"栏杆样式单元过多");
            return false;
        }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Traces

bool RailingBuilder::InitTraceElevations()
{
    TraceElevations.clear();
    const RailingData& d = WorkingData;
    switch (d.PlaceMode) {
    // Traces placed freely carry their own height, so their elevations are all zero.
    case RailingData::PlaceOnTraces: TraceElevations.assign(Traces.size(), TraceElevation{}); return true;
    case RailingData::PlaceOnStair:
    case RailingData::PlaceOnStairBeam: {
        // Both stair modes expect exactly this sequence: the lower flight, three level pieces
        // around the landing, the upper flight.
        if (Traces.size() != 5) {
            BuilderError = TraceCountError;
            return false;
        }
        const double rh = d.RiserHeight;
        // With a riser height of 150, 10 risers below and 8 above, e is 1500 and top is 2700. The
        // lower flight then runs from 150 to 1500, the landing pieces stay at 1500 and the upper
        // flight runs from 1650 to 2700. Each flight starts one riser up, at the height of its
        // first step.
        const double e = (static_cast<double>(d.UndersideRiserNum) - 1.0) * rh + rh;
        const double top = (static_cast<double>(d.UpsideRiserNum) - 1.0) * rh + rh + e;
        TraceElevations = {{rh, e}, {e, e}, {e, e}, {e, e}, {rh + e, top}};
        return true;
    }
    default:
        // No elevations to build on: refused rather than laid on nothing.
        return false;
    }
}

void RailingBuilder::TracesAdjustion()
{
    // Walks backwards, so that erasing an entry does not shift those still to be visited. The
    // elevation with the same index goes too; otherwise every later trace would be built at its
    // neighbour's height.
    for (std::size_t i = Traces.size(); i-- > 0;) {
        const bool isLine = dynamic_cast<const vexo::IGraphicsLine*>(Traces[i].get()) != nullptr;
        if (isLine && Traces[i]->GetLength() < Constants::DOUBLE_EPS) {
            Traces.erase(Traces.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < TraceElevations.size()) TraceElevations.erase(TraceElevations.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    const RailingData& d = WorkingData;
    // Positive distances go to the left of the trace and negative ones to the right. On a stair
    // the shift is half the railing width, to the right unless reverted; on a stair beam it is
    // half the beam width, to the left unless reverted. Freely placed traces are not shifted.
    double distance = 0.0;
    if (d.PlaceMode == RailingData::PlaceOnStair)
        distance = (d.OffsetRevert ? 0.5 : -0.5) * d.GetRailingWidth();
    else if (d.PlaceMode == RailingData::PlaceOnStairBeam)
        distance = (d.OffsetRevert ? -0.5 : 0.5) * d.BeamWidth;
    else
        return;
    OffsetTraces(distance);
}

// Shifts every line sideways on its own, then trims or extends neighbours to where they meet. Take
// (0,0) to (1000,0) followed by (1000,0) to (1000,500), with distance 50: the first moves to y =
// 50, the second to x = 950, and both end up joined at (950,50). Curves that are not lines stay
// where they are.
void RailingBuilder::OffsetTraces(double distance)
{
    if (Traces.empty()) return;
    for (OwnerPtr<IGraphicsCurve3d>& trace : Traces) {
        auto* line = dynamic_cast<vexo::IGraphicsLine*>(trace.get());
        if (!line) continue;
        Vector3d left = Vector3d::UnitZ.Cross(line->GetDirection());
        // A vertical line has no side; the build refuses it later.
        if (!(left.Length() > Constants::DOUBLE_EPS)) continue;
        left.Normalize();
        line->SetStartAndEndPoint(line->GetStartPoint() + left * distance, line->GetEndPoint() + left * distance);
    }
    for (std::size_t i = 1; i < Traces.size(); ++i) {
        auto* previous = dynamic_cast<vexo::IGraphicsLine*>(Traces[i - 1].get());
        auto* current = dynamic_cast<vexo::IGraphicsLine*>(Traces[i].get());
        if (!previous || !current) continue;
        double t1 = 0.0, t2 = 0.0;
        // Where no intersection is found, as with parallel lines, the two neighbours keep their
        // shifted ends.
        if (!vexo::GIntersector::IntersectWithExtendable(previous->GetGeometry(), current->GetGeometry(), t1, t2)) continue;
        const Vector3d end = previous->GetBasePoint() + previous->GetDirection() * t1;
        const Vector3d start = current->GetBasePoint() + current->GetDirection() * t2;
        previous->SetEndPoint(end);
        current->SetStartPoint(start);
    }
}

void RailingBuilder::AdjustOffsetWhenOffsetRevert()
{
    // Offsets are positions across the trace, so changing their sign mirrors posts, style units
    // and handrails to the other side. This runs once per build; a second call would undo it.
    if (!WorkingData.OffsetRevert) return;
    for (RailingData::BalusterItem& b : WorkingData.BraceStyleItems) b.Offset = -b.Offset;
    for (RailingData::BalusterItem& b : WorkingData.StyleUnitItems) b.Offset = -b.Offset;
    for (RailingData::HandRailItem& h : WorkingData.HandRailItems) h.Offset = -h.Offset;
}

bool RailingBuilder::InitBeamDataWhenPlaceOnStairBeam()
{
    // Cleared before the mode is tested, so that segments from an earlier build on a beam cannot
    // linger.
    BeamSegments.clear();
    const RailingData& d = WorkingData;
    if (d.PlaceMode != RailingData::PlaceOnStairBeam) return true;
    // A degenerate trace dropped before leaves fewer than the five the beam is made of.
    if (Traces.size() != 5 || TraceElevations.size() != 5) {
        BuilderError = TraceDataError;
        return false;
    }
    // Works on clones, because these lines are raised to the top of the beam while the traces
    // themselves must keep their height.
    std::vector<OwnerPtr<vexo::IGraphicsLine>> lines;
    for (const OwnerPtr<IGraphicsCurve3d>& trace : Traces) {
        OwnerPtr<vexo::IGraphicsLine> line = vexo::CloneAs<vexo::IGraphicsLine>(trace.get());
        if (!line) {
            BuilderError = TraceDataError;
            return false;
        }
        lines.push_back(std::move(line));
    }
    // The offset may have re-joined the first flight to nothing.
    if (lines[0]->GetLength() < Constants::DOUBLE_EPS) {
        BuilderError = TraceDataError;
        return false;
    }
    // Taken from the first flight and used for both flights: d1 below serves the upper one as
    // well. The length test above keeps this division from being one by zero.
    const double slope =
        (TraceElevations[0].EndElevation - TraceElevations[0].StartElevation) / lines[0]->GetLength();
    // Height above the flight line at which the beam's top runs. The difference in depth is
    // measured square to the slope, and dividing by the cosine makes it vertical: a difference of
    // 100 at a slope of 0.5 becomes about 111.8. For the level pieces d2 needs no such correction.
    const double d1 = (d.BeamHeight - d.FlightStructureDepth) / std::cos(std::atan(slope)) - d.RiserHeight -
                      d.TreadThickness - slope * d.RiserThickness;
    const double d2 = d.BeamHeight - d.LandingStructureDepth - d.LandingThickness;
    auto raise = [](vexo::IGraphicsLine& line, double atStart, double atEnd) {
        line.SetStartAndEndPoint(line.GetStartPoint() + Vector3d::UnitZ * atStart,
                                 line.GetEndPoint() + Vector3d::UnitZ * atEnd);
    };
    raise(*lines[0], d1 + TraceElevations[0].StartElevation, d1 + TraceElevations[0].EndElevation);
    // The three level pieces all take the elevations of trace 1, which equal those of traces 2 and
    // 3.
    for (int i = 1; i <= 3; ++i)
        raise(*lines[i], d2 + TraceElevations[1].StartElevation, d2 + TraceElevations[1].EndElevation);
    raise(*lines[4], d1 + TraceElevations[4].StartElevation, d1 + TraceElevations[4].EndElevation);
    // Flights and landing were raised by different amounts, so their ends no longer meet.
    // Intersecting the extended lines puts each bend of the beam's top where the two lines cross,
    // which may lie before or behind the bend of the traces.
    for (int i = 1; i <= 4; ++i) {
        double t1 = 0.0, t2 = 0.0;
        if (!vexo::GIntersector::IntersectWithExtendable(lines[i - 1]->GetGeometry(), lines[i]->GetGeometry(), t1, t2))
            continue;
        const Vector3d end = lines[i - 1]->GetBasePoint() + lines[i - 1]->GetDirection() * t1;
        const Vector3d start = lines[i]->GetBasePoint() + lines[i]->GetDirection() * t2;
        lines[i - 1]->SetEndPoint(end);
        lines[i]->SetStartPoint(start);
    }
    // Only the plan length and the two end heights are kept; GetBalusterBottomExtend walks these
    // segments by distance along the railing.
    for (const OwnerPtr<vexo::IGraphicsLine>& line : lines) {
        const Vector3d s = line->GetStartPoint(), e = line->GetEndPoint();
        BeamSegments.push_back(BeamSegment{PlanLength(e - s), s.Z(), e.Z()});
    }
    // The reverted side goes without the second and fourth pieces. Index 3 is erased before index
    // 1, because erasing 1 first would move the other piece to index 2. All three lists shrink
    // together to keep their indices aligned.
    if (d.OffsetRevert) {
        for (const std::ptrdiff_t i : {3, 1}) {
            Traces.erase(Traces.begin() + i);
            BeamSegments.erase(BeamSegments.begin() + i);
            TraceElevations.erase(TraceElevations.begin() + i);
        }
    }
    return true;
}

// A single trace is both first and last, so it has to be recognised before the other tests.
EnSectionType RailingBuilder::GetSectionType(const std::vector<OwnerPtr<IGraphicsCurve3d>>& traces, int index)
{
    if (traces.size() == 1) return SectionOnly;
    if (index == static_cast<int>(traces.size()) - 1) return SectionLast;
    if (index == 0) return SectionFirst;
    return SectionMiddle;
}

// Measures the turn at the joint between this trace and the next: 0 when they run straight on, pi
// / 2 at a right angle. Where there is no such joint, as with index -1 before the first trace, it
// returns pi, the largest possible turn.
double RailingBuilder::GetTraceCornerAngleInRad(const std::vector<OwnerPtr<IGraphicsCurve3d>>& traces, int index)
{
    if (index < 0 || index >= static_cast<int>(traces.size()) - 1) return Constants::MATH_PI;
    const IGraphicsCurve3d* a = traces[static_cast<std::size_t>(index)].get();
    const IGraphicsCurve3d* b = traces[static_cast<std::size_t>(index) + 1].get();
    if (!a || !b) return Constants::MATH_PI;
    return vexo::Vector3dUtils::GetAngle(Chord(*a), Chord(*b));
}

bool RailingBuilder::MergeBodies(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies, OwnerPtr<IGraphicsBRepBody>& result)
{
    if (bodies.empty()) return false;
    if (result) {
        result->Merge(bodies);
        return true;
    }
    // The first body that is there takes the place of the result; a null one cannot.
    auto first = std::find_if(bodies.begin(), bodies.end(), [](const auto& b) { return b != nullptr; });
    if (first == bodies.end()) return false;
    result = std::move(*first);
    BodyList rest;
    for (auto it = std::next(first); it != bodies.end(); ++it)
        if (*it) rest.push_back(std::move(*it));
    result->Merge(rest);
    return true;
}

bool RailingBuilder::MergeBody(const OwnerPtr<IGraphicsBRepBody>& body, OwnerPtr<IGraphicsBRepBody>& result)
{
    if (!body) return false;
    if (!result) result = vexo::CloneAs<IGraphicsBRepBody>(body.get());
    else result->Merge(body.get());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Handrails

bool RailingBuilder::CreateHandrails(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies)
{
    // Only a missing trace fails the whole step. A single handrail that cannot be made or cut on a
    // trace is left out and the others go on.
    for (std::size_t i = 0; i < Traces.size(); ++i) {
        if (!Traces[i]) {
            VEXO_DEBUG_WARN(kTraceMissing);
            return false;
        }
        Vector3d s, e;
        GetHandrailCutPlaneNorm(static_cast<int>(i), s, e);
        const TraceElevation elevation = i < TraceElevations.size() ? TraceElevations[i] : TraceElevation{};
        if (!CreateSectionHandrails(bodies, Traces[i].get(), s, e, elevation)) return false;
    }
    return true;
}

// Gives the normals of the two planes that trim a handrail on this trace. Both traces at a joint
// derive the same normal from it, so their cut faces coincide and the pieces meet in a mitre.
void RailingBuilder::GetHandrailCutPlaneNorm(int index, Vector3d& startNormal, Vector3d& endNormal)
{
    const int count = static_cast<int>(Traces.size());
    if (index < 0 || index >= count) return;
    auto chord = [&](int k) { return Chord(*Traces[static_cast<std::size_t>(k)]); };
    // Direction of the trace including its rise, since a trace itself does not carry the
    // elevations. Without the rise, the mitre between a flight and a landing would stand as if
    // both were level.
    auto rising = [&](int k) {
        const std::size_t i = static_cast<std::size_t>(k);
        const double rise = i < TraceElevations.size() ? TraceElevations[i].EndElevation - TraceElevations[i].StartElevation : 0.0;
        return (chord(k) + Vector3d(0, 0, rise)).GetNormalized();
    };
    // The mitre normal at the joint of traces k and k + 1; where their rising directions are
    // parallel (straight on, or folding back), trace `own`'s own direction: a square cut.
    auto joint = [&](int k, int own) {
        // For level traces along x and then y the sum of (1,0,0) and (0,1,0) gives the normal
        // (0.71, 0.71, 0), a plane at 45 degrees to both.
        const Vector3d a = rising(k), b = rising(k + 1);
        if (vexo::Vector3dUtils::IsParallel(a, b, Constants::DOUBLE_EPS)) return rising(own);
        return (a + b).GetNormalized();
    };
    if (count == 1) {
        startNormal = endNormal = chord(0);
        return;
    }
    // The free ends use the plain chord without the rise, so on level traces with elevations the
    // railing ends in a vertical face even on a slope.
    startNormal = index == 0 ? chord(0) : joint(index - 1, index);
    endNormal = index == count - 1 ? chord(index) : joint(index, index);
}

bool RailingBuilder::CreateSectionHandrails(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies,
                                            const IGraphicsCurve3d* trace, const Vector3d& startNormal,
                                            const Vector3d& endNormal, const TraceElevation& elevation)
{
    if (!trace) {
        VEXO_DEBUG_WARN(kTraceMissing);
        return false;
    }
    const Vector3d chord = Chord(*trace);
    // The tangent tells how far an oblique cut reaches along the trace for each unit of distance
    // from its axis.
    const double startTan = std::tan(vexo::Vector3dUtils::GetAngle(startNormal, chord));
    const double endTan = std::tan(vexo::Vector3dUtils::GetAngle(endNormal, chord));
    const double length = TraceLength(*trace);
    const vexo::Matrix4d frame = TraceFrame(*trace);
    const Vector3d s = trace->GetStartPoint(), e = trace->GetEndPoint();
    const vexo::Intervald unbounded(Constants::MATH_NEGINFINITY, Constants::MATH_INFINITY);
    for (const RailingData::HandRailItem& h : WorkingData.HandRailItems) {
        // The farthest the handrail's outline can lie from the trace, its sideways offset
        // included. With a radius of 20, an offset of 30 and a mitre at 45 degrees, r is 50 and
        // the piece is made 50 longer at that end, so that the outer edge of the mitre still has
        // material to cut.
        const double r = GetHandrailMaxRadius(h) + std::fabs(h.Offset);
        OwnerPtr<IGraphicsBRepBody> piece;
        if (!CreateHandrail(h, -r * startTan, r * endTan, length, piece, elevation) || !piece) continue;
        // Read from right to left: first the offset and height within the trace frame, then the
        // placement in the model. The other way round, the offset would be applied along the
        // model's y axis.
        piece->Transform(frame * Translation(Vector3d(0, h.Offset, h.Height)));

        // A cut that fails or leaves nothing leaves the handrail out on this trace.
        auto startPlane = vexo::IGraphicsPlane::Create();
        if (!startPlane->Set(s + Vector3d(0, 0, h.Height + elevation.StartElevation), startNormal, unbounded, unbounded))
            continue;
        // Both normals point along the trace, so the wanted part lies in front of the start plane
        // but behind the end plane. That is why the first output is kept here and the second one
        // after the end cut.
        OwnerPtr<IGraphicsBRepBody> kept, cutOff;
        if (!vexo::GBodyTopologyOperator::SplitBody(startPlane.get(), piece.get(), kept, cutOff) || !kept) continue;

        auto endPlane = vexo::IGraphicsPlane::Create();
        if (!endPlane->Set(e + Vector3d(0, 0, h.Height + elevation.EndElevation), endNormal, unbounded, unbounded))
            continue;
        OwnerPtr<IGraphicsBRepBody> beyond, inside;
        if (!vexo::GBodyTopologyOperator::SplitBody(endPlane.get(), kept.get(), beyond, inside) || !inside) continue;
        bodies.push_back(std::move(inside));
    }
    return true;
}

bool RailingBuilder::CreateHandrail(const RailingData::HandRailItem& handrail, double startExtension,
                                    double endExtension, double length, OwnerPtr<IGraphicsBRepBody>& body,
                                    const TraceElevation& elevation)
{
    // Guards the division by length below; the caller skips a handrail that is refused here.
    if (std::fabs(length) < Constants::DOUBLE_EPS) return false;
    const double z0 = elevation.StartElevation, z1 = elevation.EndElevation;
    const double slope = (z1 - z0) / length;
    const double radius = GetHandrailMaxRadius(handrail);
    // Twice the radius is added beyond the extension at both ends, so that the later cuts pass
    // through the piece and not beside its end face. The start extension counts backwards and is
    // therefore subtracted from zero by its sign.
    const double xs = startExtension - 2 * radius;
    const double xe = length + endExtension + 2 * radius;
    const double zs = z0 + (startExtension - 2 * radius) * slope;
    const double ze = z1 + (endExtension + 2 * radius) * slope;
    // The piece is first made level and then tilted, so it needs the sloping length, not the plan
    // length. For a length of 3000, a rise of 1500, a radius of 20 and no extensions, the run is
    // 3080 and the rise 1540, which gives about 3443.5.
    const double slant = Vector3d(xe - xs, 0, ze - zs).Length();
    const double h = WorkingData.GetHandrailHorzExtend(handrail);
    const double v = WorkingData.GetHandrailVertExtend(handrail);

    OwnerPtr<IGraphicsBRepBody> piece;
    // Every outline hangs below the line at z0, so z0 is the handrail's top. Round profiles use
    // the vertical extent as their diameter and ignore the horizontal one, boxes use both as full
    // sides, and the ellipse uses both as full axes. An unknown profile is warned about and
    // refused.
    switch (handrail.Profile) {
    case 0:
    case 4:
    case 5:
    case 10:
    case 11:
        piece = vexo::GBodyCreator::CreateSolidCylinder(Vector3d(xs, 0, z0 - v / 2), Vector3d(xs + slant, 0, z0 - v / 2),
                                                        v / 2);
        break;
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
    case 9:
    case 12:
    case 13:
        piece = vexo::GBodyCreator::CreateExtrudeBodyByPoints(
            {Vector3d(xs, -h / 2, z0 - v), Vector3d(xs, h / 2, z0 - v), Vector3d(xs, h / 2, z0), Vector3d(xs, -h / 2, z0)},
            Vector3d::UnitX, slant);
        break;
    case 3: {
        auto loop = vexo::IPolyCurve::Create();
        auto polygon = vexo::IPolygon::Create();
        if (!loop || !polygon) return false;
        loop->AddCurve(vexo::IEllipse2d::Create(Vector2d(0, 0), Vector2d(1, 0), h / 2, v / 2, 0, Constants::MATH_2PI, true));
        polygon->AddLoop(std::move(loop));
        piece = vexo::GBodyCreator::CreateExtrudeBody(
            vexo::Coordinate3d(Vector3d(xs, 0, z0 - v / 2), Vector3d::UnitY, Vector3d::UnitZ), polygon.get(),
            Vector3d::UnitX, slant);
        break;
    }
    default: VEXO_DEBUG_WARN(L"错误的扶手轮廓"); return false;
    }
    if (!piece) return false;
    // The signed angle, so that a falling line too gets the piece's top on it.
    if (slope != 0.0) {
        // Turning about the negative y axis lifts the positive x direction for a positive slope.
        // The pivot at (0, 0, z0) keeps the handrail's top on the elevation line at the start of
        // the trace.
        vexo::Matrix4d tilt;
        tilt.MakeRotate(Vector3d(0, 0, z0), Vector3d::NegaUnitY, std::atan(slope));
        piece->Transform(tilt);
    }
    piece->SetGraphicsMaterialId(handrail.MaterialId);
    body = std::move(piece);
    return true;
}

// Indexed by the same profile codes, 0 to 13, that CreateHandrail switches on, so a new profile
// needs an entry here as well. An unknown code gives 0, which adds no extension.
double RailingBuilder::GetHandrailMaxRadius(const RailingData::HandRailItem& handrail)
{
    static constexpr double kRadius[] = {12.5, 37.5, 15, 20, 30, 10, 60, 37.5, 37.5, 22.5, 40, 24, 135, 30};
    const std::int32_t code = handrail.Profile;
    return code >= 0 && code < static_cast<std::int32_t>(std::size(kRadius)) ? kRadius[code] : 0.0;
}

// ---------------------------------------------------------------------------------------------
// Baluster layout

bool RailingBuilder::CreateBalusters(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies)
{
    // Reset once for the whole railing and not for each run, because the beam segments are
    // measured from the very first trace.
    LaidLength = 0.0;
    switch (WorkingData.CutPosStyle) {
    case RailingData::CutNone: return CreateBalustersWithoutEndCut(bodies, Traces, TraceElevations);
    case RailingData::CutEveryJoint: return CreateBalustersWithEndCutAlways(bodies, Traces, TraceElevations);
    case RailingData::CutAboveAngle: return CreateBalustersWithEndCutWhenAngleBigThan(bodies, Traces, TraceElevations);
    default: return false;
    }
}

bool RailingBuilder::CreateBalustersWithEndCutAlways(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies,
                                                     const std::vector<OwnerPtr<IGraphicsCurve3d>>& traces,
                                                     std::vector<TraceElevation> elevations)
{
    for (std::size_t i = 0; i < traces.size(); ++i) {
        if (!traces[i] || i >= elevations.size()) {
            VEXO_DEBUG_WARN(kTraceMissing);
            return false;
        }
        const int index = static_cast<int>(i);
        // Both angles must be set before the section is laid, since HasCornerBaluster reads them
        // from the members. The start angle belongs to the joint with the previous trace.
        StartCornerAngle = GetTraceCornerAngleInRad(traces, index - 1);
        EndCornerAngle = GetTraceCornerAngleInRad(traces, index);
        BodyList section;
        if (!CreateSectionBalusters(section, traces[i].get(), GetSectionType(traces, index), elevations[i])) return false;
        AppendPlaced(section, *traces[i], bodies);
    }
    return true;
}

bool RailingBuilder::CreateBalustersWithEndCutWhenAngleBigThan(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies,
                                                               const std::vector<OwnerPtr<IGraphicsCurve3d>>& traces,
                                                               std::vector<TraceElevation> elevations)
{
    const double threshold = WorkingData.CutPosStyleAngle / 180.0 * Constants::MATH_PI;
    if (traces.empty()) return true;
    if (elevations.size() < traces.size()) {
        VEXO_DEBUG_WARN(kTraceMissing);
        return false;
    }
    std::vector<OwnerPtr<IGraphicsCurve3d>> run;
    std::vector<TraceElevation> runElevations;
    // The run owns clones, because the traces arrive as a const list whose pointers cannot be
    // moved out.
    run.push_back(vexo::CloneAs<IGraphicsCurve3d>(traces[0].get()));
    runElevations.push_back(elevations[0]);
    for (std::size_t i = 1; i < traces.size(); ++i) {
        if (!traces[i - 1] || !traces[i]) {
            VEXO_DEBUG_WARN(kTraceMissing);
            return false;
        }
        // The same test as in LayLengths; the two have to agree, or the unit limit would be
        // checked on other lengths than those laid. A turn of exactly the threshold does not cut.
        if (vexo::Vector3dUtils::GetAngle(Chord(*traces[i - 1]), Chord(*traces[i])) > threshold) {
            if (!CreateBalustersWithoutEndCut(bodies, run, runElevations)) return false;
            run.clear();
            runElevations.clear();
        }
        run.push_back(vexo::CloneAs<IGraphicsCurve3d>(traces[i].get()));
        runElevations.push_back(elevations[i]);
    }
    return CreateBalustersWithoutEndCut(bodies, run, runElevations);
}

// Lays one sequence of style units over all the given traces, so a unit may begin on one trace and
// end on the next. The position `start` is carried over from trace to trace, always measured from
// the beginning of the current one.
bool RailingBuilder::CreateBalustersWithoutEndCut(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies,
                                                  const std::vector<OwnerPtr<IGraphicsCurve3d>>& traces,
                                                  std::vector<TraceElevation> elevations)
{
    const RailingData& d = WorkingData;
    const double unit = d.GetStyleUnitLength();
    double total = 0.0;
    for (std::size_t i = 0; i < traces.size(); ++i) {
        if (!traces[i] || i >= elevations.size()) {
            VEXO_DEBUG_WARN(kTraceMissing);
            return false;
        }
        total += TraceLength(*traces[i]);
    }
    const double whole = WholeUnits(total, unit);
    double start = 0.0, stretch = 1.0;
    // A run that holds no whole unit cannot be stretched: it gets its posts only.
    bool noUnits = unit == 0.0;
    // For a total of 10000 and a unit of 1500, six units fit and 1000 is left over. Centred, the
    // first unit starts at 500; aligned to the end, at 1000. Unless the rest is to stay empty, one
    // more unit is put in front, starting at -1000 or -500, and only its posts from 0 on are laid.
    // Stretching makes each unit 10000 / 1500 / 6, about 1.11 times, as long.
    switch (d.AlignStyleItem) {
    case RailingData::AlignCenter:
    case RailingData::AlignEnd:
        start = d.AlignStyleItem == RailingData::AlignCenter ? (total - whole * unit) / 2 : total - whole * unit;
        if (d.ExceedFillStyle != RailingData::ExceedLeaveEmpty) start -= unit;
        break;
    case RailingData::AlignStretch:
        if (whole == 0.0) noUnits = true;
        else stretch = (total / unit) / whole;
        break;
    default: break;
    }
    StartCornerAngle = EndCornerAngle = Constants::MATH_PI;
    // Switches the corner posts off, as the joints inside a run are not treated as corners. The
    // change is made in the working copy and lasts for the rest of the build.
    WorkingData.CutBraceStyle = RailingData::CutNone;

    for (std::size_t i = 0; i < traces.size(); ++i) {
        const double length = TraceLength(*traces[i]);
        const EnSectionType type = GetSectionType(traces, static_cast<int>(i));
        double units = 0.0;
        if (!noUnits) {
            // Counts the units that begin on this trace, the one reaching over its end included.
            // Unstretched, with a unit of 1500 and a trace of 4000, units start at 0, 1500 and
            // 3000; the last one is then taken over to the next trace as a start of -1000, where
            // its remaining posts are laid.
            units = std::trunc((length - start) / unit) + 1;
            const bool last = i + 1 == traces.size();
            // With the rest left empty, the unit begun last would not fit before the end, so it is
            // dropped. Only the last trace does this; at earlier joints that unit simply goes on.
            if (last && d.ExceedFillStyle == RailingData::ExceedLeaveEmpty &&
                (d.AlignStyleItem == RailingData::AlignStart || d.AlignStyleItem == RailingData::AlignCenter))
                units -= 1;
        }
        BodyList section;
        for (double u = 0; u < units; ++u) {
            CreateSectionBalustersOfStyleUnits(section, start, length, type, stretch, elevations[i]);
            start += stretch * unit;
        }
        // The last unit begun here goes on across the joint.
        start = start - unit - length;
        if (!CreateSectionBalustersAtEnd(section, length, type, elevations[i])) return false;
        AppendPlaced(section, *traces[i], bodies);
        LaidLength += length;
    }
    return true;
}

bool RailingBuilder::CreateSectionBalusters(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies,
                                            const IGraphicsCurve3d* trace, EnSectionType type,
                                            const TraceElevation& elevation)
{
    if (!trace) {
        VEXO_DEBUG_WARN(kTraceMissing);
        return false;
    }
    bool laid = false;
    switch (WorkingData.AlignStyleItem) {
    case RailingData::AlignStart: laid = CreateSectionBalustersAlignStart(bodies, trace, type, elevation); break;
    case RailingData::AlignCenter: laid = CreateSectionBalustersAlignCenter(bodies, trace, type, elevation); break;
    case RailingData::AlignEnd: laid = CreateSectionBalustersAlignEnd(bodies, trace, type, elevation); break;
    case RailingData::AlignStretch: laid = CreateSectionBalustersAlignExpand(bodies, trace, type, elevation); break;
    default: break;
    }
    // Added after the layout, because GetBalusterBottomExtend needs the length of the traces
    // before this one.
    LaidLength += TraceLength(*trace);
    return laid;
}

// Each start is calculated from the index and not summed up, so rounding errors do not grow with
// the number of units.
void RailingBuilder::LayWholeUnits(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies, double start, double count,
                                   double length, EnSectionType type, const TraceElevation& elevation)
{
    const double unit = WorkingData.GetStyleUnitLength();
    for (double i = 0; i < count; ++i)
        CreateSectionBalustersOfStyleUnits(bodies, start + i * unit, length, type, 1, elevation);
}

bool RailingBuilder::CreateSectionBalustersAlignStart(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies,
                                                      const IGraphicsCurve3d* trace, EnSectionType type,
                                                      const TraceElevation& elevation)
{
    const double length = TraceLength(*trace), unit = WorkingData.GetStyleUnitLength();
    const double whole = WholeUnits(length, unit);
    // For a length of 4000 and a unit of 1500, whole units start at 0 and 1500. The optional
    // filling unit starts at 3000 and loses the posts that lie beyond 4000.
    LayWholeUnits(bodies, 0, whole, length, type, elevation);
    if (WorkingData.ExceedFillStyle == RailingData::ExceedFillWithUnits)
        CreateSectionBalustersOfStyleUnits(bodies, whole * unit, length, type, 1, elevation);
    return CreateSectionBalustersAtEnd(bodies, length, type, elevation);
}

bool RailingBuilder::CreateSectionBalustersAlignCenter(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies,
                                                       const IGraphicsCurve3d* trace, EnSectionType type,
                                                       const TraceElevation& elevation)
{
    const double length = TraceLength(*trace), unit = WorkingData.GetStyleUnitLength();
    const double whole = WholeUnits(length, unit);
    // The remainder is split evenly: a length of 4000 with a unit of 1500 leaves 500 at each side.
    // Whole units start at 500 and 2000, and the filling ones at -1000 and 3500, so each shows
    // only the part that falls on the trace.
    const double rest = (length - whole * unit) / 2;
    LayWholeUnits(bodies, rest, whole, length, type, elevation);
    if (WorkingData.ExceedFillStyle == RailingData::ExceedFillWithUnits) {
        CreateSectionBalustersOfStyleUnits(bodies, rest - unit, length, type, 1, elevation);
        CreateSectionBalustersOfStyleUnits(bodies, rest + whole * unit, length, type, 1, elevation);
    }
    return CreateSectionBalustersAtEnd(bodies, length, type, elevation);
}

bool RailingBuilder::CreateSectionBalustersAlignEnd(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies,
                                                    const IGraphicsCurve3d* trace, EnSectionType type,
                                                    const TraceElevation& elevation)
{
    const double length = TraceLength(*trace), unit = WorkingData.GetStyleUnitLength();
    const double whole = WholeUnits(length, unit);
    // Puts the whole remainder in front: with 4000 and 1500, whole units start at 1000 and 2500
    // and end exactly at the trace's end. The filling unit starts at -500.
    const double rest = length - whole * unit;
    LayWholeUnits(bodies, rest, whole, length, type, elevation);
    if (WorkingData.ExceedFillStyle == RailingData::ExceedFillWithUnits)
        CreateSectionBalustersOfStyleUnits(bodies, length - (whole + 1) * unit, length, type, 1, elevation);
    return CreateSectionBalustersAtEnd(bodies, length, type, elevation);
}

bool RailingBuilder::CreateSectionBalustersAlignExpand(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies,
                                                       const IGraphicsCurve3d* trace, EnSectionType type,
                                                       const TraceElevation& elevation)
{
    const double length = TraceLength(*trace), unit = WorkingData.GetStyleUnitLength();
    const double whole = WholeUnits(length, unit);
    // A trace shorter than one unit gets only its posts; the test also prevents a division by
    // zero. Otherwise the units are lengthened to fill the trace: with 4000 and 1500 two units
    // fit, each stretched by 1.33 to 2000.
    if (whole > 0) {
        const double stretch = (length / whole) / unit;
        // One position runs on over all units; a unit whose last position rounds past the end
        // ends there, the next one starts where it would have.
        double start = 0.0;
        for (double i = 0; i < whole; ++i) {
            CreateSectionBalustersOfStyleUnits(bodies, start, length, type, stretch, elevation);
            start += stretch * unit;
        }
    }
    return CreateSectionBalustersAtEnd(bodies, length, type, elevation);
}

// Lays the balusters of one unit, leaving out those that fall off the trace or on a post. A
// baluster that cannot be made is skipped too, so the result is always true.
bool RailingBuilder::CreateSectionBalustersOfStyleUnits(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies,
                                                        double start, double length, EnSectionType type,
                                                        double stretch, const TraceElevation& elevation)
{
    const double slope = Slope(elevation, length);
    double x = start;
    for (const RailingData::BalusterItem& item : WorkingData.StyleUnitItems) {
        // Each item's distance counts from the item before it, so it must be added even for an
        // item that is then skipped. With start -150 and distances of 100 and 200, the first falls
        // on -50 and is left out, and the second stands at 150.
        x += stretch * item.Distance;
        if (HasEndBaluster(x, length, type)) continue;
        // Stopping here assumes that distances are not negative: everything that follows lies
        // farther out. A position before the trace is only skipped, since later items may still
        // reach it.
        if (x > length) break;
        if (x < 0) continue;
        OwnerPtr<IGraphicsBRepBody> body;
        if (!CreateBaluster(item, body, GetBalusterBottomExtend(x, length, elevation), slope) || !body) continue;
        // The body was made around the origin; this puts it at its position along the trace, at
        // its sideways offset and at the height of the sloping line there.
        body->Transform(Translation(Vector3d(x, item.Offset, elevation.StartElevation + slope * x)));
        bodies.push_back(std::move(body));
    }
    return true;
}

// Adds the posts that the section type calls for. Unlike a baluster of a style unit, a post that
// cannot be made fails the section and with it the whole railing.
bool RailingBuilder::CreateSectionBalustersAtEnd(std::vector<OwnerPtr<IGraphicsBRepBody>>& bodies, double length,
                                                 EnSectionType type, const TraceElevation& elevation)
{
    const std::vector<RailingData::BalusterItem>& posts = WorkingData.BraceStyleItems;
    if (posts.size() < 3) return false;
    const RailingData::BalusterItem& startPost = posts[0];
    const RailingData::BalusterItem& cornerPost = posts[1];
    const RailingData::BalusterItem& endPost = posts[2];
    const double slope = Slope(elevation, length);
    const double endExtension = GetBalusterBottomExtend(length + endPost.Distance, length, elevation);

    OwnerPtr<IGraphicsBRepBody> corner;
    // Asks only about the end of the section. The section before a joint lays the corner post for
    // both sides, so the one after it adds none at its start.
    if (HasCornerBaluster(length, length, type)) {
        if (!CreateBaluster(cornerPost, corner, 0, slope) || !corner) return false;
        corner->Transform(Translation(Vector3d(length + cornerPost.Distance, cornerPost.Offset, elevation.EndElevation)));
    }
    auto addStart = [&] {
        OwnerPtr<IGraphicsBRepBody> body;
        if (!CreateBaluster(startPost, body, 0, slope) || !body) return false;
        body->Transform(Translation(Vector3d(startPost.Distance, startPost.Offset, elevation.StartElevation)));
        bodies.push_back(std::move(body));
        return true;
    };
    auto addEnd = [&] {
        OwnerPtr<IGraphicsBRepBody> body;
        if (!CreateBaluster(endPost, body, endExtension, slope) || !body) return false;
        body->Transform(Translation(Vector3d(length + endPost.Distance, endPost.Offset, elevation.EndElevation)));
        bodies.push_back(std::move(body));
        return true;
    };
    // The start post goes to the first section and the end post to the last, while a single
    // section gets both. A middle section has at most the corner post at its end.
    switch (type) {
    case SectionFirst:
        if (!addStart()) return false;
        if (corner) bodies.push_back(std::move(corner));
        break;
    case SectionLast:
        // A corner post at the start joint of a last section shorter than 1 is made, not laid.
        if (!addEnd()) return false;
        break;
    case SectionOnly:
        if (!addStart() || !addEnd()) return false;
        break;
    case SectionMiddle:
        if (corner) bodies.push_back(std::move(corner));
        break;
    default: break;
    }
    return true;
}

// Tells whether a post already claims this position, so that no style-unit baluster is put into
// it. A distance of less than 1 from the end of the section counts as the same place.
bool RailingBuilder::HasEndBaluster(double x, double length, EnSectionType type)
{
    switch (type) {
    case SectionMiddle: return HasCornerBaluster(x, length, type);
    case SectionFirst: return std::fabs(x) < 1 || HasCornerBaluster(x, length, type);
    case SectionLast: return std::fabs(x - length) < 1 || HasCornerBaluster(x, length, type);
    case SectionOnly: return std::fabs(x) < 1 || std::fabs(x - length) < 1;
    default: return false;
    }
}

bool RailingBuilder::HasCornerBaluster(double x, double length, EnSectionType type)
{
    const RailingData& d = WorkingData;
    // Without cuts at joints there are no corners to put a post on, whatever the post style says.
    if (d.CutPosStyle == RailingData::CutNone || d.CutBraceStyle == RailingData::CutNone) return false;
    const double threshold = d.CutBraceStyleAngle / 180.0 * Constants::MATH_PI;
    auto postAt = [&](double cornerAngle) {
        return d.CutBraceStyle == RailingData::CutEveryJoint ||
               (d.CutBraceStyle == RailingData::CutAboveAngle && cornerAngle > threshold);
    };
    // A middle section has a joint at both ends, the last one only at its start and the first one
    // only at its end. Each joint is judged by its own angle, and a turn of exactly the threshold
    // gets no post.
    if ((type == SectionMiddle || type == SectionLast) && std::fabs(x) < 1 && postAt(StartCornerAngle)) return true;
    if ((type == SectionMiddle || type == SectionFirst) && std::fabs(x - length) < 1 && postAt(EndCornerAngle))
        return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Baluster bodies

bool RailingBuilder::IsMainBodyName(const std::wstring& name) const { return name == Translated(L"主体"); }

bool RailingBuilder::IsTopHandrailName(const std::wstring& name) const { return name == Translated(L"顶部扶栏图元"); }

// Makes the body around the z axis at the origin, between a bottom and a top level that are
// relative to the elevation line; the callers move it to its place.
bool RailingBuilder::CreateBaluster(const RailingData::BalusterItem& item, OwnerPtr<IGraphicsBRepBody>& body,
                                    double bottomExtension, double slope)
{
    // The translated "N/A" stands for "none": used as the baluster's name or as either reference,
    // it means that no body is made.
    const std::wstring none = Translated(L"N/A");
    if (item.Name == none || item.TopRefName == none || item.BottomRefName == none) return false;
    const double bottom = GetBalusterBottomLevel(item.BottomRefName, bottomExtension) + item.BottomRefOffset;
    const double top = GetBalusterTopLevel(item.TopRefName, 0) + item.TopRefOffset;
    // Offsets can push the bottom above the top; such a baluster is refused, not built upside
    // down.
    if (bottom > top) return false;
    const double h = WorkingData.GetBalusterHorzExtend(item);
    // The horizontal extent lies across the trace and the vertical one along it: h spans y and v
    // spans x. Round profiles use h as their diameter.
    const double v = WorkingData.GetBalusterVertExtend(item);
    OwnerPtr<IGraphicsBRepBody> made;
    switch (item.Profile) {
    case 0:
    case 7: made = vexo::GBodyCreator::CreateSolidCylinder(Vector3d(0, 0, bottom), Vector3d(0, 0, top), h / 2); break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        made = vexo::GBodyCreator::CreateExtrudeBodyByPoints({Vector3d(-v / 2, -h / 2, bottom), Vector3d(v / 2, -h / 2, bottom),
                                                              Vector3d(v / 2, h / 2, bottom), Vector3d(-v / 2, h / 2, bottom)},
                                                             Vector3d::UnitZ, top - bottom);
        break;
    default: VEXO_DEBUG_WARN(L"错误的栏杆轮廓"); return false;
    }
    if (!made) return false;
    made->SetGraphicsMaterialId(item.MaterialId);
    body = std::move(made);
    return true;
}

// Level at which a baluster starts, relative to the elevation line. Standing on the main body it
// takes the given extension, which may lead down to a tread or a beam. A name that matches no
// handrail gives 0.
double RailingBuilder::GetBalusterBottomLevel(const std::wstring& referenceName, double bottomExtension)
{
    const std::vector<RailingData::HandRailItem>& handrails = WorkingData.HandRailItems;
    if (IsMainBodyName(referenceName)) return bottomExtension;
    if (IsTopHandrailName(referenceName)) {
        // Without handrails there is no top handrail to stand on.
        if (handrails.empty()) return 0.0;
        // A handrail's Height is that of its top, so a baluster on the top handrail starts on its
        // upper face: with heights of 400 and 900 the level is 900. A handrail referred to by name
        // gives its middle instead.
        double level = handrails.front().Height - WorkingData.GetHandrailVertExtend(handrails.front()) / 2;
        for (const RailingData::HandRailItem& h : handrails) level = std::max(level, h.Height);
        return level;
    }
    for (const RailingData::HandRailItem& h : handrails)
        if (h.Name == referenceName) return h.Height - WorkingData.GetHandrailVertExtend(h) / 2;
    return 0.0;
}

double RailingBuilder::GetBalusterTopLevel(const std::wstring& referenceName, double mainBodyLevel)
{
    const std::vector<RailingData::HandRailItem>& handrails = WorkingData.HandRailItems;
    if (IsMainBodyName(referenceName)) return mainBodyLevel;
    if (IsTopHandrailName(referenceName)) {
        if (handrails.empty()) return 0.0;
        // A baluster that reaches up to a handrail ends at its middle, hidden inside it. For a
        // handrail at 900 with a vertical extent of 40 that is 880; another at 400 does not exceed
        // this level and changes nothing.
        double level = handrails.front().Height - WorkingData.GetHandrailVertExtend(handrails.front()) / 2;
        for (const RailingData::HandRailItem& h : handrails)
            if (h.Height > level) level = h.Height - WorkingData.GetHandrailVertExtend(h) / 2;
        return level;
    }
    // The first handrail with the name wins, so duplicates further down the list have no effect.
    for (const RailingData::HandRailItem& h : handrails)
        if (h.Name == referenceName) return h.Height - WorkingData.GetHandrailVertExtend(h) / 2;
    return 0.0;
}

// Tells how far the foot of a baluster at x must move from the sloping elevation line to reach
// what it stands on; a negative value makes the baluster longer. On freely placed traces it is 0.
double RailingBuilder::GetBalusterBottomExtend(double x, double length, const TraceElevation& elevation)
{
    const RailingData& d = WorkingData;
    const double slope = Slope(elevation, length);
    switch (d.PlaceMode) {
    case RailingData::PlaceOnStair: {
        if (std::fabs(slope) <= Constants::DOUBLE_EPS || d.TreadDepth < Constants::DOUBLE_EPS) return 0.0;
        // The line slopes while the treads are level, so the gap grows along each tread and starts
        // again at the next. With a tread depth of 250, a slope of 0.6 and x = 600, the position
        // is 2.4 treads; 0.4 * 250 * 0.6 gives an extension of -60.
        const double q = x / d.TreadDepth;
        const double f = q - std::trunc(q);
        return -std::fabs(f * d.TreadDepth * slope);
    }
    case RailingData::PlaceOnStairBeam: {
        // Position along the whole railing. The loop takes off the length of each segment that
        // lies before it: with 2700 already laid and x = 300, a first segment of 2700 leaves 300
        // to interpolate on the second.
        double along = x + LaidLength;
        const double line = elevation.StartElevation + slope * x;
        for (const BeamSegment& segment : BeamSegments) {
            if (along - segment.Length > Constants::DOUBLE_EPS) {
                along -= segment.Length;
                continue;
            }
            // A segment without length has nothing to interpolate over, so its start height is
            // used and the division below is avoided.
            if (segment.Length < Constants::DOUBLE_EPS) return segment.StartElevation - line;
            return (segment.EndElevation - segment.StartElevation) * along / segment.Length + segment.StartElevation - line;
        }
        // Past the last segment there is no beam, so the extension leads from the line down to
        // elevation 0.
        return -line;
    }
    default: return 0.0;
    }
}

} // namespace tesk
