#include "Testing/HostTesting.h"

#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoDevService/Assert.h"
#include "VexoDevService/BehaviorConfig.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/TranslatorManager.h"
#include "VexoGeometryInterface/GeometryFactoryManager.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/ElementClassificationManager.h"

#include <cstdlib>
#include <filesystem>

namespace vexo::testing {

void ResetHost()
{
    HostJournal::Get().Clear();
    HostJournal::Get().SetRecording(true);
    FaultInjection::Get().Reset();
    DebugMessageMgr::GetDebugMessageMgr()->Clear();
    ClearAssertRecords();
    SetAssertEnabled(true);
    NdbDataChangeUtils::SetValidationAnswer(true);
    TranslatorManager::Get()->Clear();
    IBehaviorConfig::Get()->Clear();
    IImplementationUidTreeManager::SetAvailable(true);
    IElementClassificationManager::SetAvailable(true);
    GeometryFactoryManager::Get()->Reset();
}

std::vector<std::string> JournalKinds(const std::vector<std::string>& kinds)
{
    std::vector<std::string> out;
    for (const auto& e : kinds.empty() ? HostJournal::Get().Entries() : HostJournal::Get().Filter(kinds))
        out.push_back(e.kind);
    return out;
}

std::vector<std::wstring> WarningMessages() { return DebugMessageMgr::GetDebugMessageMgr()->GetMessages(); }

ElementId AddNonPlaneToReferencePlaneCategory(IDocument* document)
{
    auto* e = DocUtil::CreateElement<GenericElement>(document, ElementCreationOptions::Normal, nullptr,
                                                     BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE);
    return e ? e->GetElementId() : ElementId::InvalidID;
}

std::string MakeTempFolder(const std::string& name)
{
    const char* base = std::getenv("OXA_TEST_TMP");
    std::filesystem::path p = std::filesystem::path(base && *base ? base : std::filesystem::temp_directory_path().string()) / name;
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
    std::filesystem::create_directories(p, ec);
    return p.string();
}

} // namespace vexo::testing
