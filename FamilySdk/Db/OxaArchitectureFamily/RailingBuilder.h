// The railing builder: turns a railing's traces (the curves of its profile sketch, in order) and a
// railing type into solids: one piece per handrail on each trace, then one body per baluster of
// the repeated style unit and per post. One builder serves one build: construct, CreateRailing,
// then use the bodies (MergeBodies joins them) or read GetBuilderError, then destroy.
//
// The trace frame: every piece of a trace is built in a frame whose origin is the trace's start
// point S, whose x axis runs horizontally towards the plan position of its end point E, y to the
// left and z up. It is placed by the rotation about the vertical axis through the world origin by
// the plan angle of E - S, then the translation by S. A curved trace is laid along its chord, and
// measured by the chord too, so that nothing stands past its end.
//
// Along a trace the railing line rises linearly from StartElevation to EndElevation above the
// trace; every piece is built relative to it. Positions along a trace are distances from its start
// (x); the layout's position tolerance is one millimetre.
#pragma once

#include "RailingData.h"

#include "VexoFoundation/OwnerPtr.h"
#include "VexoGraphicsNode/IGraphicsBRepBody.h"
#include "VexoGraphicsNode/IGraphicsCurve3d.h"
#include "VexoMathInterface/Vector3d.h"

#include <cstdint>
#include <vector>

namespace tesk {

// Heights of the railing line above a trace at its start and end point.
struct TraceElevation {
    double StartElevation = 0.0;
    double EndElevation = 0.0;
};

// Where a section (one trace laid by itself) lies in its run.
enum EnSectionType : std::int32_t {
    SectionMiddle = 0, // both ends are joints
    SectionFirst = 1,  // free start, joint at the end
    SectionLast = 2,   // joint at the start, free end
    SectionOnly = 3,   // both ends free
};

enum EnRailingBuilderErrorType : std::int32_t {
    RailingBuilderNoError = 0,
    TraceCountError = 1, // the place mode needs five traces
    TraceDataError = 2,  // the traces cannot carry the railing (see CreateRailing)
};

class RailingBuilder {
public:
    // The stair beam's top line under one trace (place mode 2): plan length and absolute heights.
    struct BeamSegment {
        double Length = 0.0;
        double StartElevation = 0.0;
        double EndElevation = 0.0;
    };

    RailingBuilder();
    RailingBuilder(const RailingBuilder&) = delete;
    RailingBuilder& operator=(const RailingBuilder&) = delete;
    ~RailingBuilder();

    // Builds the handrail pieces (trace by trace, each trace in handrail order), then the
    // balusters and posts. True with `bodies` replaced by them (no traces: no bodies); false with
    // `bodies` untouched. The caller's curves and type are only read. Refused:
    //  - a null trace or one that cannot be copied: warning "迹线为空";
    //  - place mode 1 or 2 without exactly five traces (error 1), a place mode outside 0 to 2;
    //  - place mode 2 with fewer than five traces left after degenerate lines were dropped, or a
    //    trace that is no straight line (error 2);
    //  - a trace whose chord is shorter in plan than DOUBLE_EPS: a closed curve, a vertical line
    //    (error 2);
    //  - with traces to lay, a type with fewer than three posts, non-finite geometry, or a section
    //    or run needing more than MaxStyleUnits style units (each with a warning);
    //  - a failed handrail stage ("扶手创建失败") or baluster stage ("栏杆创建失败").
    bool CreateRailing(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies,
                       std::vector<const vexo::IGraphicsCurve3d*>& traces, const RailingData& railingData);
    // Why the last build failed; 0 when it failed for another reason. Never reset.
    EnRailingBuilderErrorType GetBuilderError() const { return BuilderError; }

    // Merges the bodies into `result` with no union. False for a list without a body. When
    // `result` holds a body it merges the list as given; otherwise it takes the first body and
    // merges the rest, leaving every entry of the list empty.
    bool MergeBodies(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies,
                     vexo::OwnerPtr<vexo::IGraphicsBRepBody>& result);
    // Merges a copy of `body` into `result` (a copy becomes `result` when it is empty); false for
    // an empty `body`.
    bool MergeBody(const vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& result);

    // More units than this in one section or run refuse the build: the layout stays bounded for
    // any type read from a text.
    static constexpr double MaxStyleUnits = 10000.0;

protected:
    // The four preparation stages in build order; false when the elevations or the beam fail.
    bool InitData();
    // One entry per trace: (0, 0) in place mode 0; the stair's flights and landing for modes 1
    // and 2, which need five traces (else error 1). False, error 0, for any other place mode.
    bool InitTraceElevations();
    // Drops straight traces shorter than DOUBLE_EPS with their elevations, then offsets the
    // traces: place mode 1 to the right by half the railing width, mode 2 to the left by half the
    // beam width (the other way round with OffsetRevert).
    void TracesAdjustion();
    // Moves the straight traces `distance` to the left of their direction and re-joins
    // neighbouring straight traces where their lines meet; curved and vertical traces stay.
    void OffsetTraces(double distance);
    // With OffsetRevert, negates every item offset of the working type.
    void AdjustOffsetWhenOffsetRevert();
    // Place mode 2: the beam's top line under each of the five traces (straight lines only,
    // else error 2); with OffsetRevert the railing keeps the first, third and fifth trace.
    bool InitBeamDataWhenPlaceOnStairBeam();
    EnSectionType GetSectionType(const std::vector<vexo::OwnerPtr<vexo::IGraphicsCurve3d>>& traces, int index);
    // Unsigned angle between the chords of traces `index` and `index` + 1; pi at a free end.
    double GetTraceCornerAngleInRad(const std::vector<vexo::OwnerPtr<vexo::IGraphicsCurve3d>>& traces, int index);

    // Handrails.
    bool CreateHandrails(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies);
    // Normals of the start and end cut planes of trace `index`: the chord at a free end, the unit
    // bisector of the two rising directions at a joint (the rising direction itself when the two
    // are parallel).
    void GetHandrailCutPlaneNorm(int index, vexo::Vector3d& startNormal, vexo::Vector3d& endNormal);
    // Every handrail of the type on one trace, cut by the two planes; a handrail that cannot be
    // made, or whose cut leaves nothing, is left out. False only for a missing trace.
    bool CreateSectionHandrails(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies,
                                const vexo::IGraphicsCurve3d* trace, const vexo::Vector3d& startNormal,
                                const vexo::Vector3d& endNormal, const TraceElevation& elevation);
    // The uncut piece of a handrail in the trace frame, before its lift and offset: a prism along
    // x from `startExtension` to `length` + `endExtension`, lengthened by twice the clearance
    // radius at both ends, tilted onto the railing line. False for a length below DOUBLE_EPS, a
    // profile outside 0 to 13 (warning "错误的扶手轮廓") or a body the host cannot make.
    bool CreateHandrail(const RailingData::HandRailItem& handrail, double startExtension, double endExtension,
                        double length, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body, const TraceElevation& elevation);
    double GetHandrailMaxRadius(const RailingData::HandRailItem& handrail);

    // Balusters and posts.
    bool CreateBalusters(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies);
    // One run: one continuous pattern over the traces, posts only at its two ends.
    bool CreateBalustersWithoutEndCut(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies,
                                      const std::vector<vexo::OwnerPtr<vexo::IGraphicsCurve3d>>& traces,
                                      std::vector<TraceElevation> elevations);
    // Every trace a section of its own.
    bool CreateBalustersWithEndCutAlways(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies,
                                         const std::vector<vexo::OwnerPtr<vexo::IGraphicsCurve3d>>& traces,
                                         std::vector<TraceElevation> elevations);
    // Runs cut where the chords turn by more than CutPosStyleAngle.
    bool CreateBalustersWithEndCutWhenAngleBigThan(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies,
                                                   const std::vector<vexo::OwnerPtr<vexo::IGraphicsCurve3d>>& traces,
                                                   std::vector<TraceElevation> elevations);
    bool CreateSectionBalusters(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies,
                                const vexo::IGraphicsCurve3d* trace, EnSectionType type, const TraceElevation& elevation);
    bool CreateSectionBalustersAlignStart(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies,
                                          const vexo::IGraphicsCurve3d* trace, EnSectionType type,
                                          const TraceElevation& elevation);
    bool CreateSectionBalustersAlignCenter(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies,
                                           const vexo::IGraphicsCurve3d* trace, EnSectionType type,
                                           const TraceElevation& elevation);
    bool CreateSectionBalustersAlignEnd(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies,
                                        const vexo::IGraphicsCurve3d* trace, EnSectionType type,
                                        const TraceElevation& elevation);
    // Whole units stretched to fill the section; no whole unit: the posts only.
    bool CreateSectionBalustersAlignExpand(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies,
                                           const vexo::IGraphicsCurve3d* trace, EnSectionType type,
                                           const TraceElevation& elevation);
    // One style unit from `start`, its distances stretched by `stretch`, on a section of `length`:
    // taken and negative positions are skipped, a position past the end ends the unit.
    bool CreateSectionBalustersOfStyleUnits(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies, double start,
                                            double length, EnSectionType type, double stretch,
                                            const TraceElevation& elevation);
    // The start, corner and end posts the section makes; false when one of them has no body.
    bool CreateSectionBalustersAtEnd(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies, double length,
                                     EnSectionType type, const TraceElevation& elevation);
    // Whether position `x` is taken: within 1 of a free end or of a joint with a corner post.
    bool HasEndBaluster(double x, double length, EnSectionType type);
    bool HasCornerBaluster(double x, double length, EnSectionType type);

    // Baluster bodies: a vertical solid on the section frame's z axis between the reference
    // levels. False without a body: an item named or referenced "N/A", a bottom above the top, a
    // profile outside 0 to 7 (warning "错误的栏杆轮廓") or a body the host cannot make. The slope is
    // not read.
    bool CreateBaluster(const RailingData::BalusterItem& item, vexo::OwnerPtr<vexo::IGraphicsBRepBody>& body,
                        double bottomExtension, double slope);
    double GetBalusterBottomLevel(const std::wstring& referenceName, double bottomExtension);
    double GetBalusterTopLevel(const std::wstring& referenceName, double mainBodyLevel);
    // How far below the railing line the bottom reaches at `x`: to the tread (place mode 1) or
    // the beam's top (place mode 2); 0 otherwise.
    double GetBalusterBottomExtend(double x, double length, const TraceElevation& elevation);

    // The length a trace is laid with: a line's own, a curve's chord.
    static double TraceLength(const vexo::IGraphicsCurve3d& trace);

    RailingData WorkingData;
    double StartCornerAngle = 0.0;
    double EndCornerAngle = 0.0;
    std::vector<TraceElevation> TraceElevations;
    std::vector<vexo::OwnerPtr<vexo::IGraphicsCurve3d>> Traces;
    double LaidLength = 0.0;
    std::vector<BeamSegment> BeamSegments;
    EnRailingBuilderErrorType BuilderError = RailingBuilderNoError;

private:
    // Refusals that leave nothing half-built: checked after the preparation, before any body.
    bool CheckBuildData();
    // `count` whole units one after the other from `start`, unstretched.
    void LayWholeUnits(std::vector<vexo::OwnerPtr<vexo::IGraphicsBRepBody>>& bodies, double start, double count,
                       double length, EnSectionType type, const TraceElevation& elevation);
    // Lengths of the sections or runs the baluster stage will lay.
    std::vector<double> LayLengths() const;
    bool IsTopHandrailName(const std::wstring& name) const;
    bool IsMainBodyName(const std::wstring& name) const;
};

} // namespace tesk
