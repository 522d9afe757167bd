// The host's built-in parameter definitions: one identity (a stable GUID made from the name), a
// display name and a value kind per built-in parameter. Display names are plain identifiers, so
// formulas can name them. Each has its accessor GetParamDef_<Name>BuiltInParameter().
#pragma once

#include "VexoFoundation/UniIdentity.h"
#include "VexoModel/ParameterValueStorage.h"

#include <string>
#include <vector>

namespace vexo {

// Only pointers to it are used here, so a declaration is enough and the document header stays out.
class IDocument;

// Read-only view of one parameter definition. The built-in ones are owned by a table in the source
// file and live as long as the process needs them, so callers hold plain const pointers and never
// delete them. Lookup by identity, lookup by name and the accessor all give the same object for a
// parameter, so pointers to built-in definitions can be compared directly.
class IParameterDefinition {
public:
    virtual ~IParameterDefinition() = default;
    // For built-in definitions the GUID is hashed from a fixed prefix plus the name, so it is the
    // same in every run. Renaming a parameter gives it a new GUID, and a lookup with the old one
    // then answers null.
    virtual const UniIdentity& GetUid() const = 0;
    // The same text as the first column of the list below, for example L"WallHeight"; it is also
    // the key of the lookup by name.
    virtual const std::wstring& GetName() const = 0;
    // The kind of value the parameter holds. It is a separate column from the family parameter
    // type, and neither follows from the other: RailingPlaceMode is Int with 5, while SectionType
    // is Int with 2.
    virtual ParameterStorageType GetStorageType() const = 0;
    // The family parameter type a family usually gives it (2 length, 3 angle, 5 integer, 6 bool, 7 text).
    virtual int GetDefaultFamilyParameterType() const = 0;
};

// The built-in definitions a document knows.
class ParameterDefinitionLibrary {
public:
    // Null for a null document.
    static ParameterDefinitionLibrary* GetParameterDefinitionLibrary(const IDocument* document, int* resultCode = nullptr);
    // Null when the identity names no built-in definition.
    const IParameterDefinition* GetParameterDefinitionByUid(const UniIdentity& uid) const;
    // Exact, case-sensitive match on the whole name; null when there is none.
    const IParameterDefinition* GetParameterDefinitionByName(const std::wstring& name) const;
    // Builds a new vector on each call, in the order of the list below. The vector is the
    // caller's, but the definitions it points to are not.
    std::vector<const IParameterDefinition*> GetAll() const;
};

// Units and parameter-type identities of family parameters.
const UniIdentity& GetUnitUid_Length();
// Like its neighbours, answers a reference to an object created on the first call and kept until
// exit, so the reference may be held and each call gives the same identity.
const UniIdentity& GetUnitUid_Angle();
const UniIdentity& GetUnitUid_None();
// Hashed from a name with its own prefix, "vexo.parameter-type.", where the units use
// "vexo.unit.", so the two sorts of "none" are different identities.
const UniIdentity& GetParameterTypeId_None();

} // namespace vexo

// Name, value kind and usual family parameter type of every built-in parameter.
#define VEXO_BUILTIN_PARAMETERS(X) \
    X(BeamStructureType, Int, 2) \
    X(CircSectionDiameter, Double, 2) \
    X(ColumnAngle, Double, 3) \
    X(ColumnHasToothingIndenting, Bool, 2) \
    X(ColumnHeight, Double, 2) \
    X(ColumnLayingType, Int, 2) \
    X(ColumnLengthCompensation, Double, 2) \
    X(ColumnStructureType, Int, 2) \
    X(ColumnToothingIndentingWidth, Double, 2) \
    X(CoordinateSystem, CurveByPoints, 0) \
    X(DoorOrWindowFrameThickness, Double, 2) \
    X(DoorOrWindowHeight, Double, 2) \
    X(DoorOrWindowWidth, Double, 2) \
    X(EndOffset, Double, 2) \
    X(ExteriorFaceNodeTag, Int, 2) \
    X(FloorAlignPlane, Int, 2) \
    X(FloorBottomFaceNodeTag, Int, 2) \
    X(FloorOrRoofThickness, Double, 2) \
    X(FloorTopFaceNodeTag, Int, 2) \
    X(InstancePlacementType, Int, 5) \
    X(InteriorFaceNodeTag, Int, 2) \
    X(IsHighFormwork, Int, 2) \
    X(IsStairStepEndAtRiser, Bool, 6) \
    X(IsStairStepStartAtRiser, Bool, 6) \
    X(LineFamilyLength, Double, 2) \
    X(ProfileBreadth, Double, 2) \
    X(ProfileBreadthOffset, Double, 2) \
    X(ProfileBreadthPart1, Double, 2) \
    X(ProfileFlip, Bool, 2) \
    X(ProfileHeight, Double, 2) \
    X(ProfileHeightA, Double, 2) \
    X(ProfileHeightB, Double, 2) \
    X(ProfileHeightC, Double, 2) \
    X(ProfileHeightPart1, Double, 2) \
    X(ProfileHeightPart2, Double, 2) \
    X(ProfileHeightPart3, Double, 2) \
    X(ProfileWidthD, Double, 2) \
    X(ProfileWidthE, Double, 2) \
    X(ProfileWidthF, Double, 2) \
    X(RailingAlignmentType, Int, 5) \
    X(RailingAllStructureData, String, 7) \
    X(RailingBeamHeight, Double, 2) \
    X(RailingBeamWidth, Double, 2) \
    X(RailingFlightStructureDepth, Double, 2) \
    X(RailingLandingStructureDepth, Double, 2) \
    X(RailingLandingThickness, Double, 2) \
    X(RailingLandingWidth, Double, 2) \
    X(RailingOffsetRevert, Bool, 6) \
    X(RailingPlaceMode, Int, 5) \
    X(RailingRiserHeight, Double, 2) \
    X(RailingRiserThickness, Double, 2) \
    X(RailingTopHandrailHeight, Double, 2) \
    X(RailingTreadDepth, Double, 2) \
    X(RailingTreadThickness, Double, 2) \
    X(RailingTrimAngle, Double, 2) \
    X(RailingTrimLocation, Int, 5) \
    X(RailingUnderSideRiserNum, Int, 5) \
    X(RailingUpSideRiserNum, Int, 5) \
    X(RectSectionHeight, Double, 2) \
    X(RectSectionWidth, Double, 2) \
    X(RoofBoundaryCurveDefineSlope, Bool, 6) \
    X(RoofBoundaryCurveOffset, Double, 2) \
    X(RoofBoundaryCurveSlopeAngle, Double, 2) \
    X(SectionRotateAngle, Double, 2) \
    X(SectionType, Int, 2) \
    X(StairBeamHeight, Double, 2) \
    X(StairBeamType, Int, 2) \
    X(StairBeamWidth, Double, 2) \
    X(StairFlightStructureDepth, Double, 2) \
    X(StairFlightsWidth, Double, 2) \
    X(StairHeight, Double, 2) \
    X(StairInsertPoint, Int, 2) \
    X(StairLandingLowerOffset, Double, 2) \
    X(StairLandingStructureDepth, Double, 2) \
    X(StairLandingThickness, Double, 2) \
    X(StairLandingUpOffset, Double, 2) \
    X(StairLandingWidth, Double, 2) \
    X(StairLeftStairBeamOffset, Double, 2) \
    X(StairLowerSteps, Int, 5) \
    X(StairRightStairBeamOffset, Double, 2) \
    X(StairRiserHeight, Double, 2) \
    X(StairRiserThickness, Double, 2) \
    X(StairRiserType, Int, 2) \
    X(StairStepBottomSurfaceType, Int, 5) \
    X(StairStepEndPointConnentType, Int, 5) \
    X(StairStepHeight, Double, 2) \
    X(StairStepInsertPoint, Int, 5) \
    X(StairStepStairRiserHeight, Double, 2) \
    X(StairStepStairRiserNum, Int, 5) \
    X(StairStepStairTreadDepth, Double, 2) \
    X(StairStepStairTreadNosing, Double, 2) \
    X(StairStepStairTreadRealDepth, Double, 2) \
    X(StairStepStartPointConnentType, Int, 5) \
    X(StairStepStructureDepth, Double, 2) \
    X(StairStepWidthType, Double, 2) \
    X(StairTotalSteps, Int, 5) \
    X(StairTreadNosing, Double, 2) \
    X(StairTreadRealWidth, Double, 2) \
    X(StairTreadThickness, Double, 2) \
    X(StairTreadWidth, Double, 2) \
    X(StairUpSteps, Int, 5) \
    X(StairWidth, Double, 2) \
    X(StartOffset, Double, 2) \
    X(WallHeight, Double, 2) \
    X(WallStructureType, Int, 2) \
    X(WallThickness, Double, 2) \
    X(WindowSillHeight, Double, 2)

// Uses only the name and ignores the kind and type. The row X(WallHeight, Double, 2) becomes the
// declaration of GetParamDef_WallHeightBuiltInParameter(), in the global namespace because vexo is
// closed above.
#define VEXO_DECLARE_BUILTIN_PARAMETER(Name, Kind, Type) const vexo::IParameterDefinition* GetParamDef_##Name##BuiltInParameter();
// The same list is expanded three times: here for declarations, and in the source file for the
// table and for the accessor bodies. One new row therefore adds the definition, its identity and
// its accessor together. Removing a row removes the accessor too, so remaining callers stop
// compiling; the InstancePlacementType row must stay, because the separately spelled accessor
// below forwards to the one generated from it.
VEXO_BUILTIN_PARAMETERS(VEXO_DECLARE_BUILTIN_PARAMETER)
#undef VEXO_DECLARE_BUILTIN_PARAMETER

// This one accessor is spelled so.
const vexo::IParameterDefinition* GetParamDef_InstancePlacementTypeBuiltInParamter();
