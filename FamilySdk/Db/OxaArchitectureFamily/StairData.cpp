/*
 * Moves stair dimensions between a plain StairData record and the stored properties of a
 * StairDataObject. Construction and initialisation both write a default-constructed record through
 * SetStairDataObj, so the starting values come from StairData alone. SetStairDataObj and
 * AsStairData mirror each other: a field added to the record needs a line in both, or it is lost
 * on the round trip.
 */
#include "StairData.h"

namespace tesk {

StairDataObject::StairDataObject() : vexo::NdbObjectSchematic() { SetStairDataObj(StairData()); }

// Calling this on a filled object overwrites its dimensions with the defaults.
void StairDataObject::InitializeObject() { SetStairDataObj(StairData()); }

void StairDataObject::SetStairDataObj(const StairData& d)
{
    SetInsertPoint__(d.InsertPoint);
    SetStairHeight__(d.StairHeight);
    SetStairWidth__(d.StairWidth);
    SetFlightWidth__(d.FlightWidth);
    SetLandingWidth__(d.LandingWidth);
    SetStairRiserNum__(d.StairRiserNum);
    // Nothing here checks that the two partial counts add up to StairRiserNum, as 9 + 9 = 18 does
    // in the defaults.
    SetUpsideRiserNum__(d.UpsideRiserNum);
    SetUndersideRiserNum__(d.UndersideRiserNum);
    SetStairRiserHeight__(d.StairRiserHeight);
    SetStairTreadDepth__(d.StairTreadDepth);
    SetLandingTopOffset__(d.LandingTopOffset);
    SetLandingBottomOffset__(d.LandingBottomOffset);
    SetStairRiserThickness__(d.StairRiserThickness);
    SetStairTreadThickness__(d.StairTreadThickness);
    SetStairNosing__(d.StairNosing);
    SetLandingThickness__(d.LandingThickness);
    SetRiserType__(d.RiserType);
    SetStairBeamType__(d.StairBeamType);
    SetStairBeamHeight__(d.StairBeamHeight);
    SetStairBeamWidth__(d.StairBeamWidth);
    SetFlightStructureDepth__(d.FlightStructureDepth);
    SetLandingStructureDepth__(d.LandingStructureDepth);
    SetLeftStairBeamOffset__(d.LeftStairBeamOffset);
    SetRightStairBeamOffset__(d.RightStairBeamOffset);
    // Copied as it stands: a caller that changes StairTreadDepth must set this too if they are to
    // agree, as both do at 275 by default.
    SetStairTreadRealDepth__(d.StairTreadRealDepth);
}

StairData StairDataObject::AsStairData() const
{
    // Every field starts at its default, so a getter left out below would go unnoticed and return,
    // say, 275 for the tread depth.
    StairData d;
    d.InsertPoint = GetInsertPoint__();
    d.StairHeight = GetStairHeight__();
    d.StairWidth = GetStairWidth__();
    d.FlightWidth = GetFlightWidth__();
    d.LandingWidth = GetLandingWidth__();
    d.StairRiserNum = GetStairRiserNum__();
    d.UpsideRiserNum = GetUpsideRiserNum__();
    d.UndersideRiserNum = GetUndersideRiserNum__();
    d.StairRiserHeight = GetStairRiserHeight__();
    d.StairTreadDepth = GetStairTreadDepth__();
    d.LandingTopOffset = GetLandingTopOffset__();
    d.LandingBottomOffset = GetLandingBottomOffset__();
    d.StairTreadThickness = GetStairTreadThickness__();
    d.StairNosing = GetStairNosing__();
    d.StairRiserThickness = GetStairRiserThickness__();
    d.RiserType = GetRiserType__();
    d.LandingThickness = GetLandingThickness__();
    d.StairBeamType = GetStairBeamType__();
    d.StairBeamHeight = GetStairBeamHeight__();
    d.StairBeamWidth = GetStairBeamWidth__();
    d.FlightStructureDepth = GetFlightStructureDepth__();
    d.LandingStructureDepth = GetLandingStructureDepth__();
    d.LeftStairBeamOffset = GetLeftStairBeamOffset__();
    d.RightStairBeamOffset = GetRightStairBeamOffset__();
    d.StairTreadRealDepth = GetStairTreadRealDepth__();
    return d;
}

} // namespace tesk
