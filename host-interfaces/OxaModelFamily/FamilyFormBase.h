// What the host's family forms (extrusion, sloped extrusion, sweep, plane split form) share: the
// element they are, the regeneration behaviour and calculator that build their body, the record of
// a failed build, and the reading of profile and path sketches into sections and chains. The
// interfaces in OxaFamilyService (IFamilyForm and the form kinds) say what a form does.
#pragma once

#include "OxaFamilyService/FamForm.h"
#include "OxaFamilyService/IFamilyForm.h"
#include "VexoFoundation/Bool.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoGeometryInterface/IPolyCurve.h"
#include "VexoGeometryInterface/IPolygon.h"
#include "VexoDevService/GuidUtils.h"
#include "VexoMathInterface/Coordinate3d.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/ElementComponents.h"
#include "VexoModel/ICalculator.h"

#include <string>
#include <vector>

namespace vexo {
class IDocument;
}

namespace tesk {

class IFamilySketch2D;

void RegisterFamilyFormSchemas();

class FamilyFormBase : public FamGeneralForm {
public:
    // Answered by QueryObject of every host form.
    static const char* ClassType();

    // Appends the data ids the body is built from.
    virtual void ReportBodyInputs(std::vector<RegenDataId>& ids) const = 0;
    // Builds the body anew: on success it replaces the previous one, otherwise the form is left
    // without a body and the reason is kept.
    void RegenerateBody();
    const std::wstring& GetFailureReason() const { return m_failure; }
    RegenDataId GetBodyDataId() const;
    // Makes the next partial regeneration build the body again.
    void MarkBodyDataId() const;
    bool IsVoidForm() const;
    // A plane split form cuts the body of the form before it and is no root of a chain.
    virtual bool IsSplitForm() const { return false; }

protected:
    FamilyFormBase();
    // The body, or null with `why` saying what is missing.
    virtual vexo::OwnerPtr<vexo::IGraphicsBRepBody> MakeBody(std::wstring& why) const = 0;
    void SetIsVoidForm(bool isVoid);
    // The form becomes the owner of the sketch.
    void Own(const vexo::ElementId& sketchId);
    template <typename F>
    void Write(F&& change)
    {
        Announce(false);
        change();
        Announce(true);
    }

    friend void RegisterFamilyFormSchemas();
    vexo::Bool m_isVoid = 0;

private:
    void Announce(bool post) const;
    std::wstring m_failure; // of the last build; not stored
};

// The IFamilyForm side of a form kind, answered from FamilyFormBase.
template <typename Interface>
class FamilyFormImpl : public FamilyFormBase, public Interface {
public:
    vexo::ElementId GetElementId() const override { return FamilyFormBase::GetElementId(); }
    // Fault injection "form-owner-element" makes it answer null, as a form not yet in a document would.
    vexo::IElement* GetOwnerElement() const override
    {
        return vexo::FaultInjection::Get().ShouldFail("form-owner-element") ? nullptr : const_cast<FamilyFormImpl*>(this);
    }
    const vexo::IGraphicsBRepBody* GetBody() const override { return GetGraphicsBRepBody(); }
    const std::wstring& GetBodyFailureReason() const override { return GetFailureReason(); }
    RegenDataId GetBodyRdId() const override { return GetBodyDataId(); }
    bool IsVoid() const override { return IsVoidForm(); }

protected:
    // The form's own class, its interfaces, then the element chain.
    void* QueryForm(const char* classType, const char* ownType) const
    {
        auto* self = const_cast<FamilyFormImpl*>(this);
        if (classType == nullptr) return nullptr;
        if (classType == ownType) return self;
        if (classType == Interface::ClassType()) return static_cast<Interface*>(self);
        if (classType == IFamilyForm::ClassType()) return static_cast<IFamilyForm*>(self);
        if (classType == FamilyFormBase::ClassType()) return static_cast<FamilyFormBase*>(self);
        return FamGeneralForm::QueryObject(classType);
    }
};

// Hands the form's calculator to the regenerator.
class FamilyFormRegenerationBehavior final : public vexo::ElementRegenerationBehavior {
    VEXO_NDB_HOST_CLASS(FamilyFormRegenerationBehavior, "tesk::FamilyFormRegenerationBehavior",
                        vexo::ElementRegenerationBehavior, L"5C0E7B21-94D6-4A3F-8E17-B2D6F03A9C41")
public:
    void GetCalculators(vexo::ICalculatorCollection* calculators) const override;
};

// Computes a form's body from the inputs the form reports.
class FamilyFormBodyCalculator final : public vexo::VexoCalculatorBase {
public:
    using VexoCalculatorBase::VexoCalculatorBase;
    void ReportInputDataIds(std::vector<RegenDataId>& ids) const override;
    void Execute() override;
    std::wstring GetCalculatorName() const override { return L"FamilyFormBodyCalculator"; }
    vexo::IElement* GetTargetElement() const override;

private:
    FamilyFormBase* Form() const;
};

namespace formsketch {

// The closed loops of a profile sketch as a section in its plane. False, with `why`, when the
// sketch or its plane is gone or its curves give no valid section.
struct Section {
    vexo::Coordinate3d frame;
    vexo::OwnerPtr<vexo::IPolygon> polygon;
};
bool ReadSection(vexo::IDocument* document, const vexo::ElementId& sketchId, Section& section, std::wstring& why);
// The same from the profile of the instance `instanceId`'s family, placed by the instance and seen
// in the plane of the sketch `sketchId`. False, with `why`, also when the instance or its family is
// gone, the family has no profile, or the instance does not lie parallel to the sketch plane.
bool ReadInstanceSection(vexo::IDocument* document, const vexo::ElementId& sketchId, const vexo::ElementId& instanceId,
                         Section& section, std::wstring& why);

// The one chain of a path sketch, in its plane.
struct Path {
    vexo::Coordinate3d frame;
    vexo::OwnerPtr<vexo::IPolyCurve> chain;
};
bool ReadPath(vexo::IDocument* document, const vexo::ElementId& sketchId, Path& path, std::wstring& why);

// The sketch `sketchId` of the document, or null.
IFamilySketch2D* Sketch(vexo::IDocument* document, const vexo::ElementId& sketchId);

// The drawn curves of the sketch (no reference lines, no slope arrows) in its plane's coordinates.
std::vector<vexo::OwnerPtr<vexo::ICurve2d>> DrawnCurves(const IFamilySketch2D& sketch);

} // namespace formsketch

// Checks shared by the forms' Create: a document, a 2-D family sketch, and no refusal.
bool CanCreateForm(vexo::IDocument* document, const std::vector<vexo::ElementId>& sketchIds);

// A new form element of the document, after those checks; null when they fail or the element
// cannot be made.
template <typename Form>
Form* CreateFormElement(vexo::IDocument* document, const std::vector<vexo::ElementId>& sketchIds)
{
    if (!CanCreateForm(document, sketchIds)) return nullptr;
    return vexo::DocUtil::CreateElement<Form>(document, vexo::ElementCreationOptions::Normal, nullptr,
                                              vexo::UniIdentity(vexo::GuidUtils::GetInvalid()));
}

} // namespace tesk
