// Every start-up registration of the module, in the module's fixed order. Keeping them in one
// place makes the order independent of how the linker orders the source files:
//   1. the edit-mode type names
//   2. the roof-sketch validate helper installed into the family service
//   3. the railing group, 4. the roof group, 5. the stair group, 6. the stair-step group
//   7. last: the profile-edit-mode filter, StairDataObject, the traces edit mode
#include "FamArchitectureEditModeTypes.h"
#include "FamCustomDataParameterValidateHelper.h"
#include "FamRailing.h"
#include "FamRoof.h"
#include "FamRoofCalculators.h"
#include "FamStair.h"
#include "FamStairStep.h"
#include "ProfileEditModeNewViewGRepFilter.h"
#include "RailingData.h"
#include "StairData.h"
#include "TracesEditModeBehavior.h"

// 1. the edit-mode type names: defined ahead of the registrar in this file, so that they are
// constructed before it runs and destroyed after.
const std::wstring vexo::FamArchitectureEditModeTypes::TracesModeType = L"TracesModeType";
const std::wstring vexo::FamArchitectureEditModeTypes::BrickWallModeType = L"BrickWallModeType";
const std::wstring vexo::FamArchitectureEditModeTypes::ProfileModeType = L"ProfileModeType";
const std::wstring vexo::FamArchitectureEditModeTypes::HoleProfileModeType = L"HoleProfileModeType";
const std::wstring vexo::FamArchitectureEditModeTypes::ProfileConstructionRangeModeType = L"ProfileConstructionRangeModeType";

namespace tesk {
namespace {

struct ModuleRegistrar {
    ModuleRegistrar()
    {
        // the roof-sketch validate helper
        InstallFamCustomDataParameterValidateHelper();

        // railing group
        FamRailingRegenerationBehavior::AddNdbSchema();
        FamRailingTransformationComponent::AddNdbSchema();
        HandRailDataObj::AddNdbSchema();
        BanisterDataObj::AddNdbSchema();
        RailingDataObject::AddNdbSchema();
        FamRailingCopyStrategyComponent::AddNdbSchema();
        // The railing declares no implementation uid of its own.
        ndb::LinkImplementationUid(FamGeneralForm::GetImplementationUid(), FamGeneralForm::GetImplementationUid());
        FamRailing::AddNdbSchema();
        ndb::RegisterClassification<FamRailing, FamGeneralForm>(L"FamRailing");

        // roof group: the roof has no implementation uid of its own, so the general form's is
        // linked under itself
        FamRoofRegenerationBehavior::AddNdbSchema();
        FamRoofCopyStrategyComponent::AddNdbSchema();
        FamRoofTransformationComponent::AddNdbSchema();
        ndb::LinkImplementationUid(FamGeneralForm::GetImplementationUid(), FamGeneralForm::GetImplementationUid());
        FamRoof::AddNdbSchema();
        ndb::RegisterClassification<FamRoof, FamGeneralForm>(L"FamRoof");

        // stair group
        FamStairRegenerationBehavior::AddNdbSchema();
        FamStairTransformationComponent::AddNdbSchema();
        FamStair::AddNdbSchema();
        ndb::RegisterClassification<FamStair, FamForm>(L"FamStair");

        // stair-step group: no classification
        FamStairStepRegenerationBehavior::AddNdbSchema();
        FamStairStepTransformationComponent::AddNdbSchema();
        FamStairStep::AddNdbSchema();

        vexo::ProfileEditModeNewViewGRepFilter::AddNdbSchema();
        StairDataObject::AddNdbSchema();
        TracesEditModeBehavior::AddNdbSchema();
    }
    // Registrations stay for the life of the process.
    ~ModuleRegistrar() = default;
};

const ModuleRegistrar g_moduleRegistrar;

} // namespace
} // namespace tesk
