// Small elements of the tests: a plate whose width is a regeneration-tracked datum, with two
// calculators (area from width, shape from area), and a loop element whose two calculators
// read each other.
#pragma once

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoFoundation/HostJournal.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/Element.h"
#include "VexoModel/ElementComponents.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/ICalculator.h"
#include "VexoModel/IRegenerator.h"

#include <string>
#include <vector>

namespace modeltest {

// What the calculators did, in order.
inline std::vector<std::wstring>& CalculatorLog()
{
    static std::vector<std::wstring> log;
    return log;
}

inline int DataIndex(const wchar_t* name) { return vexo::IRegeneratorDataIdCreator::CreateRegenDataId(name, L"TestPlate"); }

class TestPlate : public vexo::Element {
    VEXO_NDB_HOST_CLASS(TestPlate, "modeltest::TestPlate", vexo::Element, L"F1000000-0000-4000-8000-000000000001")
public:
    TestPlate();
    static bool s_calculatorsInReverse; // hand the shape calculator over before the area calculator

    RegenDataId WidthId() const { return {GetElementId().AsInt64(), DataIndex(L"Width"), -1}; }
    RegenDataId AreaId() const { return {GetElementId().AsInt64(), DataIndex(L"Area"), -1}; }
    double GetWidth() const
    {
        if (GetDocument()) GetDocument()->GetRegenerator()->ValidateRegenDataUse(WidthId(), false);
        return m_width;
    }
    void SetWidth(double w)
    {
        vexo::NdbDataChangeUtils::ValidatePropertyChange(this);
        vexo::NdbDataChangeUtils::NotifyElementPreChange(this);
        m_width = w;
        vexo::HostJournal::Get().Record("write", this);
        vexo::NdbDataChangeUtils::NotifyElementPostChange(this);
        if (GetDocument()) GetDocument()->GetRegenerator()->MarkRegenDataId(WidthId());
    }
    double area = 0.0;
    double shapeArea = 0.0;
    int initializeCount = 0;

private:
    double m_width = 2.0;
};

class TestLoop : public vexo::Element {
    VEXO_NDB_HOST_CLASS(TestLoop, "modeltest::TestLoop", vexo::Element, L"F1000000-0000-4000-8000-000000000002")
public:
    TestLoop();
};

// Registers the schemas of the test elements once.
void RegisterTestElementSchemas();

} // namespace modeltest
