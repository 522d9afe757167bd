#include "OxaModelFamily/FamilyFormBase.h"

#include "OxaFamilyService/IFamily2DSketchCurve.h"
#include "OxaFamilyService/IFamilySketch2D.h"
#include "OxaFamilyService/IFamilySketchPlane.h"
#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoFoundation/HostJournal.h"
#include "VexoGeometryInterface/CurveChains.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/IRegenerator.h"

namespace tesk {

const char* FamilyFormBase::ClassType()
{
    static const char* const type = vexo::InternClassType("tesk::FamilyFormBase");
    return type;
}

FamilyFormBase::FamilyFormBase()
{
    if (vexo::ElementImpl* impl = GetElementImpl())
        impl->SetElementRegenerationComponent(this, std::make_unique<FamilyFormRegenerationBehavior>());
}

void FamilyFormBase::Announce(bool post) const
{
    if (post) {
        vexo::NdbDataChangeUtils::NotifyElementPostChange(this);
    } else {
        vexo::NdbDataChangeUtils::ValidatePropertyChange(this);
        vexo::NdbDataChangeUtils::NotifyElementPreChange(this);
    }
}

RegenDataId FamilyFormBase::GetBodyDataId() const
{
    static const int index = vexo::IRegeneratorDataIdCreator::CreateRegenDataId(L"Body", L"FamilyForm");
    return RegenDataId{GetElementId().AsInt64(), index, -1};
}

void FamilyFormBase::MarkBodyDataId() const
{
    if (vexo::IDocument* doc = GetDocument()) doc->GetRegenerator()->MarkRegenDataId(GetBodyDataId());
}

bool FamilyFormBase::IsVoidForm() const { return m_isVoid != 0; }

void FamilyFormBase::SetIsVoidForm(bool isVoid)
{
    Write([&] { m_isVoid = isVoid ? 1 : 0; });
}

void FamilyFormBase::Own(const vexo::ElementId& sketchId)
{
    if (IFamilySketch2D* sketch = formsketch::Sketch(GetDocument(), sketchId)) sketch->SetOwnerElementId(GetElementId());
}

void FamilyFormBase::RegenerateBody()
{
    std::wstring why;
    vexo::OwnerPtr<vexo::IGraphicsBRepBody> body;
    if (vexo::FaultInjection::Get().ShouldFail("form-body")) why = L"the build was refused";
    else body = MakeBody(why);
    if (body) {
        m_failure.clear();
    } else {
        m_failure = why.empty() ? std::wstring(L"the body could not be built") : why;
        vexo::HostJournal::Get().Record("form-body-failure", this, m_failure, GetElementId().AsInt64());
    }
    SetGraphicsBRepBody(std::move(body));
}

void FamilyFormRegenerationBehavior::GetCalculators(vexo::ICalculatorCollection* calculators) const
{
    const vexo::IElement* owner = GetOwnerElement();
    const auto* form = owner ? vexo::QueryAs<FamilyFormBase>(owner->AsNdbObject()) : nullptr;
    if (!form || !calculators) return;
    calculators->AddCalculator(std::make_unique<FamilyFormBodyCalculator>(form->GetDocument(), form->GetBodyDataId()));
}

FamilyFormBase* FamilyFormBodyCalculator::Form() const
{
    return vexo::DocUtil::GetElement<FamilyFormBase>(GetDocument(), vexo::ElementId(GetRegenDataId().ObjectId));
}

void FamilyFormBodyCalculator::ReportInputDataIds(std::vector<RegenDataId>& ids) const
{
    if (const FamilyFormBase* form = Form()) form->ReportBodyInputs(ids);
}

void FamilyFormBodyCalculator::Execute()
{
    if (FamilyFormBase* form = Form()) form->RegenerateBody();
}

vexo::IElement* FamilyFormBodyCalculator::GetTargetElement() const { return Form(); }

namespace formsketch {

IFamilySketch2D* Sketch(vexo::IDocument* document, const vexo::ElementId& sketchId)
{
    return vexo::DocUtil::GetExternalObject<IFamilySketch2D>(document, sketchId);
}

namespace {

// The drawn curves of the sketch (no reference lines, no slope arrows) in its plane's coordinates.
bool DrawnCurves(vexo::IDocument* document, const vexo::ElementId& sketchId, vexo::Coordinate3d& frame,
                 std::vector<vexo::OwnerPtr<vexo::ICurve2d>>& curves, const wchar_t* what, std::wstring& why)
{
    IFamilySketch2D* sketch = Sketch(document, sketchId);
    IFamilySketchPlane* plane = sketch ? sketch->GetSketchPlane() : nullptr;
    if (!plane) {
        why = std::wstring(L"the ") + what + (sketch ? L" sketch has no sketch plane" : L" sketch is gone");
        return false;
    }
    frame = plane->GetCoordinate();
    for (const IFamily2DSketchCurve* c : sketch->GetAllCurves())
        if (!c->IsReferenceLine() && c->GetCurveType() != FamilySketchCurveType::SlopeLine)
            if (vexo::OwnerPtr<vexo::ICurve2d> curve = c->GetCurve2d()) curves.push_back(std::move(curve));
    if (curves.empty()) {
        why = std::wstring(L"the ") + what + L" sketch has no curves";
        return false;
    }
    return true;
}

std::vector<const vexo::ICurve2d*> Views(const std::vector<vexo::OwnerPtr<vexo::ICurve2d>>& curves)
{
    std::vector<const vexo::ICurve2d*> out;
    for (const auto& c : curves) out.push_back(c.get());
    return out;
}

} // namespace

bool ReadSection(vexo::IDocument* document, const vexo::ElementId& sketchId, Section& section, std::wstring& why)
{
    std::vector<vexo::OwnerPtr<vexo::ICurve2d>> curves;
    if (!DrawnCurves(document, sketchId, section.frame, curves, L"profile", why)) return false;
    std::vector<vexo::OwnerPtr<vexo::IPolyCurve>> loops;
    std::wstring reason;
    if (!vexo::CurveChains::ChainLoops(Views(curves), loops, nullptr, &reason)) {
        why = L"the profile has no closed loop: " + reason;
        return false;
    }
    section.polygon = vexo::IPolygon::Create();
    for (auto& loop : loops) section.polygon->AddLoop(std::move(loop));
    if (!section.polygon->IsValid()) {
        why = L"the profile's loops cross, touch or enclose nothing";
        return false;
    }
    return true;
}

bool ReadPath(vexo::IDocument* document, const vexo::ElementId& sketchId, Path& path, std::wstring& why)
{
    std::vector<vexo::OwnerPtr<vexo::ICurve2d>> curves;
    if (!DrawnCurves(document, sketchId, path.frame, curves, L"path", why)) return false;
    std::wstring reason;
    if (!vexo::CurveChains::ChainPath(Views(curves), path.chain, nullptr, &reason)) {
        why = L"the path does not chain: " + reason;
        return false;
    }
    return true;
}

} // namespace formsketch

bool CanCreateForm(vexo::IDocument* document, const std::vector<vexo::ElementId>& sketchIds)
{
    if (!document) return false;
    for (const vexo::ElementId& id : sketchIds)
        if (!formsketch::Sketch(document, id)) return false;
    return !vexo::FaultInjection::Get().ShouldFail("form-creation");
}

} // namespace tesk
