/*
 * Keeps the stored fields of family forms in step with the document and makes the form classes
 * known to the schema system. Each setter of a stored field validates the change, announces it,
 * writes, then announces again; the sketch-editing flag also marks its regeneration data id. The
 * classes are registered during static initialization, through the object at the end.
 */
#include "OxaFamilyService/FamForm.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoDevService/GuidUtils.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/IRegenerator.h"

namespace tesk {

FamForm::~FamForm() = default;

// Replacing the body destroys the previous one, so pointers got earlier from GetGraphicsBRepBody
// dangle. No change is announced, as the body is not a registered property.
void FamForm::SetGraphicsBRepBody(vexo::OwnerPtr<vexo::IGraphicsBRepBody> body) { m_body = std::move(body); }

void FamForm::SetSubCategoryId__(const vexo::UniIdentity& id)
{
    vexo::NdbDataChangeUtils::ValidatePropertyChange(this);
    // Must precede the write, while the element still holds its old value.
    vexo::NdbDataChangeUtils::NotifyElementPreChange(this);
    m_subCategory = id.GetGuid();
    vexo::NdbDataChangeUtils::NotifyElementPostChange(this);
}

const vexo::UniIdentity& FamGeneralForm::GetImplementationUid()
{
    static const vexo::UniIdentity uid = [] {
        vexo::Guid g;
        vexo::GuidUtils::FromString(L"0F4E8B2A-6C13-4D95-A7E0-3B9D5F1C2A86", g);
        return vexo::UniIdentity(g, L"FamGeneralForm");
    }();
    return uid;
}

RegenDataId FamGeneralForm::GetIsEditingSketchRdId() const
{
    // The index is created once and shared by all general forms; the owner's element id tells
    // their data ids apart.
    static const int index = vexo::IRegeneratorDataIdCreator::CreateRegenDataId(L"IsEditingSketch", L"FamGeneralForm");
    return RegenDataId{GetOwnerElementId().AsInt64(), index, -1};
}

bool FamGeneralForm::GetIsEditingSketch() const
{
    // A form without a document has no regenerator to ask, so the flag is then returned unchecked.
    if (vexo::IDocument* doc = GetDocument()) doc->GetRegenerator()->ValidateRegenDataUse(GetIsEditingSketchRdId(), false);
    return m_isEditingSketch != 0;
}

void FamGeneralForm::SetIsEditingSketch(bool editing)
{
    vexo::NdbDataChangeUtils::ValidatePropertyChange(this);
    vexo::NdbDataChangeUtils::NotifyElementPreChange(this);
    m_isEditingSketch = editing ? 1 : 0;
    vexo::NdbDataChangeUtils::NotifyElementPostChange(this);
    // Marked after the write, so that whatever reruns because of the mark reads the new flag.
    if (vexo::IDocument* doc = GetDocument()) doc->GetRegenerator()->MarkRegenDataId(GetIsEditingSketchRdId());
}

void RegisterFamilyServiceClassSchemas()
{
    using vexo::AddHostPropertySchema;
    using vexo::RegisterHostClassSchema;
    RegisterHostClassSchema<FamEntity, vexo::Element>(L"vexo::Element", L"FamEntity");
    // A null schema skips only the property, and registration goes on with the next class.
    if (auto* s = RegisterHostClassSchema<FamForm, FamEntity>(L"tesk::FamEntity", L"FamForm"))
        AddHostPropertySchema<vexo::Guid>(s, L"SubCategoryId", VEXO_MEMBER_OFFSET(FamForm, m_subCategory));
    if (auto* s = RegisterHostClassSchema<FamGeneralForm, FamForm>(L"tesk::FamForm", L"FamGeneralForm"))
        AddHostPropertySchema<vexo::Bool>(s, L"IsEditingSketch", VEXO_MEMBER_OFFSET(FamGeneralForm, m_isEditingSketch));
    RegisterHostClassSchema<FamFormCopyStrategyComponent, vexo::ElementCopyWithConstraintsStrategyComponent>(
        L"vexo::ElementCopyWithConstraintsStrategyComponent", L"FamFormCopyStrategyComponent");
}

void RegisterFamilyParameterSchemas();
void RegisterFamilySketchSchemas();

namespace {
const struct FamilyServiceSchemaRegistrar {
    FamilyServiceSchemaRegistrar()
    {
        RegisterFamilyServiceClassSchemas();
        RegisterFamilyParameterSchemas();
        RegisterFamilySketchSchemas();
    }
} g_familyServiceSchemaRegistrar;
} // namespace

} // namespace tesk
