// Dimensions of a U-shaped stair (two flights joined by a landing) and their persisted mirror.
// Lengths in millimetres; counts are 32-bit. Nothing here derives one field from another: the
// riser height stays 0 until someone sets it.
#pragma once

#include "NdbClassPattern.h"

#include <cstdint>

namespace tesk {

class StairData {
public:
    enum EnStairType : std::int32_t {
        UTypeAssembly = 0, // assembled of boards and beams; uses every field
        UTypeCasting = 1,  // cast in one piece
    };

    StairData() = default;
    StairData(const StairData&) = default;
    StairData& operator=(const StairData&) = default;
    ~StairData() = default;

    std::int32_t InsertPoint = 0;
    double StairHeight = 3000.0;
    double StairWidth = 2250.0;
    double FlightWidth = 1000.0;
    double LandingWidth = 1000.0;
    std::int32_t StairRiserNum = 18;
    std::int32_t UpsideRiserNum = 9;
    std::int32_t UndersideRiserNum = 9;
    double StairRiserHeight = 0.0;
    double StairTreadDepth = 275.0;
    double LandingTopOffset = 0.0;
    double LandingBottomOffset = 0.0;
    double StairTreadThickness = 30.0;
    double StairNosing = 0.0;
    double StairRiserThickness = 20.0;
    std::int32_t RiserType = 0;
    double LandingThickness = 60.0;
    std::int32_t StairBeamType = 0;
    double StairBeamHeight = 300.0;
    double StairBeamWidth = 50.0;
    double FlightStructureDepth = 150.0;
    double LandingStructureDepth = 150.0;
    double LeftStairBeamOffset = 0.0;
    double RightStairBeamOffset = 0.0;
    double StairTreadRealDepth = 275.0;
};

// Persisted mirror of StairData, one property per field. Its property order differs from the
// field order for the board and landing sizes; each property still takes the field of its name.
class StairDataObject : public vexo::NdbObjectSchematic {
    OXA_NDB_CLASS(StairDataObject, "tesk::StairDataObject", vexo::NdbObjectSchematic, "vexo::NdbObjectSchematic",
                  L"DE7D3FD9 - 9847 - 4E79 - 9802 - 7C1DDDA0F3E6")
    OXA_NDB_PROPERTY(std::int32_t, InsertPoint)
    OXA_NDB_PROPERTY(double, StairHeight)
    OXA_NDB_PROPERTY(double, StairWidth)
    OXA_NDB_PROPERTY(double, FlightWidth)
    OXA_NDB_PROPERTY(double, LandingWidth)
    OXA_NDB_PROPERTY(std::int32_t, StairRiserNum)
    OXA_NDB_PROPERTY(std::int32_t, UpsideRiserNum)
    OXA_NDB_PROPERTY(std::int32_t, UndersideRiserNum)
    OXA_NDB_PROPERTY(double, StairRiserHeight)
    OXA_NDB_PROPERTY(double, StairTreadDepth)
    OXA_NDB_PROPERTY(double, LandingTopOffset)
    OXA_NDB_PROPERTY(double, LandingBottomOffset)
    OXA_NDB_PROPERTY(double, StairRiserThickness)
    OXA_NDB_PROPERTY(double, StairTreadThickness)
    OXA_NDB_PROPERTY(double, StairNosing)
    OXA_NDB_PROPERTY(double, LandingThickness)
    OXA_NDB_PROPERTY(std::int32_t, RiserType)
    OXA_NDB_PROPERTY(std::int32_t, StairBeamType)
    OXA_NDB_PROPERTY(double, StairBeamHeight)
    OXA_NDB_PROPERTY(double, StairBeamWidth)
    OXA_NDB_PROPERTY(double, FlightStructureDepth)
    OXA_NDB_PROPERTY(double, LandingStructureDepth)
    OXA_NDB_PROPERTY(double, LeftStairBeamOffset)
    OXA_NDB_PROPERTY(double, RightStairBeamOffset)
    OXA_NDB_PROPERTY(double, StairTreadRealDepth)

public:
    StairDataObject();
    StairDataObject(const StairDataObject&) = default;
    StairDataObject(StairDataObject&&) = default;
    StairDataObject& operator=(const StairDataObject&) = default;
    StairDataObject& operator=(StairDataObject&&) = default;
    ~StairDataObject() override = default;

    void InitializeObject();
    // Writes every property from the field of the same name, in property order, each write
    // with validation and notifications.
    void SetStairDataObj(const StairData& data);
    // The record the properties describe.
    StairData AsStairData() const;
};

} // namespace tesk
