/*
 * Puts the process-wide host singletons into a known state and gives tests ways to plant data and
 * read back what happened. The HostTest fixture resets before and after each case, so nothing
 * armed or opened in one case reaches the next. A data reader is installed as a regeneration
 * behaviour, which hands out calculators that all refer to the test's own DataReader, where the
 * runs are counted. Because the state is shared by the process, cases must not run in parallel
 * threads.
 */
#include "Testing/HostTesting.h"

#include "OxaFamilyService/FamilyManager.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoDevService/Assert.h"
#include "VexoDevService/BehaviorConfig.h"
#include "VexoDevService/DebugMessageMgr.h"
#include "VexoDevService/TranslatorManager.h"
#include "VexoGeometryInterface/GeometryFactoryManager.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/DocumentManager.h"
#include "VexoModel/Element.h"
#include "VexoModel/ElementClassificationManager.h"
#include "VexoModel/ElementComponents.h"
#include "VexoModel/ElementImpl.h"
#include "VexoModel/ICalculator.h"
#include "VexoModel/IDocument.h"

#include <cstdlib>
#include <filesystem>

namespace vexo::testing {

void ResetHost()
{
    HostJournal::Get().Clear();
    HostJournal::Get().SetRecording(true);
    // Failures are disarmed before the documents are closed further down, so closing does not run
    // into a fault armed by the last case.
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
    DocumentManager::Get()->CloseAllDocuments();
    // Empty braces give an empty extension, so the callable of an earlier case is not run on later
    // documents.
    tesk::FamDocUtility::SetNewDocumentExtension({});
}

void ExtendNewFamilyDocuments(std::function<void(IDocument*)> extend)
{
    tesk::FamDocUtility::SetNewDocumentExtension(std::move(extend));
}

std::vector<std::string> JournalKinds(const std::vector<std::string>& kinds)
{
    std::vector<std::string> out;
    // Repeated kinds are kept: entries a, b, a restricted to {a} give a, a.
    for (const auto& e : kinds.empty() ? HostJournal::Get().Entries() : HostJournal::Get().Filter(kinds))
        out.push_back(e.kind);
    return out;
}

std::vector<std::wstring> WarningMessages() { return DebugMessageMgr::GetDebugMessageMgr()->GetMessages(); }

ElementId AddNonPlaneToReferencePlaneCategory(IDocument* document)
{
    // The category alone makes the element turn up among reference planes. If creation is refused,
    // the answer is InvalidID.
    auto* e = DocUtil::CreateElement<GenericElement>(document, ElementCreationOptions::Normal, nullptr,
                                                     BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE);
    return e ? e->GetElementId() : ElementId::InvalidID;
}

namespace {

// Computes no data; it only declares its inputs and counts how often the regenerator runs it.
class ReaderCalculator final : public VexoCalculatorBase {
public:
    // The output id is handed to the base here, so the test must fill `reader.output` before
    // regeneration asks for calculators.
    ReaderCalculator(IDocument* document, DataReader& reader) : VexoCalculatorBase(document, reader.output), m_reader(reader) {}
    void ReportInputDataIds(std::vector<RegenDataId>& ids) const override
    {
        // Inputs are optional, and they are asked for anew at each report, so a test can change
        // them between regenerations.
        if (!m_reader.inputs) return;
        for (const RegenDataId& id : m_reader.inputs()) ids.push_back(id);
    }
    void Execute() override { ++m_reader.runs; }
    std::wstring GetCalculatorName() const override { return m_reader.name; }
    IElement* GetTargetElement() const override { return GetDocument()->GetElement(ElementId(GetRegenDataId().ObjectId)); }

private:
    DataReader& m_reader;
};

class ReaderBehaviour final : public ElementRegenerationBehavior {
public:
    explicit ReaderBehaviour(DataReader& reader) : m_reader(reader) {}
    void GetCalculators(ICalculatorCollection* calculators) const override
    {
        // A fresh calculator is made on each request. The count survives because it lives in the
        // reader, not in the calculator.
        calculators->AddCalculator(std::make_unique<ReaderCalculator>(GetDocument(), m_reader));
    }

private:
    DataReader& m_reader;
};

} // namespace

RegenDataId ReaderDataId(const IElement& element, const std::wstring& name)
{
    // Meant for `DataReader::output`: its first part is the element's id, which GetTargetElement
    // reads back to find the element.
    return {element.GetElementId().AsInt64(), IRegeneratorDataIdCreator::CreateRegenDataId(name, L"DataReader"), -1};
}

bool InstallDataReader(IElement* element, DataReader& reader)
{
    auto* e = dynamic_cast<Element*>(element);
    ElementImpl* impl = e ? e->GetElementImpl() : nullptr;
    return impl && impl->SetElementRegenerationComponent(element, std::make_unique<ReaderBehaviour>(reader));
}

bool AnswerLookupsWith(IDocument* document, const UniIdentity& uid, const std::vector<ElementId>& definitionIds)
{
    tesk::FamilyManager* manager = tesk::FamilyManager::Get(document);
    if (!manager) return false;
    manager->AnswerLookupsWith(uid, definitionIds);
    return true;
}

std::string MakeTempFolder(const std::string& name)
{
    const char* base = std::getenv("OXA_TEST_TMP");
    // An unset or empty variable falls back to the system's temporary folder. `name` must be
    // relative, since an absolute path would replace the base and then be emptied.
    std::filesystem::path p = std::filesystem::path(base && *base ? base : std::filesystem::temp_directory_path().string()) / name;
    std::error_code ec;
    // The error_code overloads do not throw, and the path is returned even if a step failed. Two
    // callers with the same name share one folder, and the later call empties it.
    std::filesystem::remove_all(p, ec);
    std::filesystem::create_directories(p, ec);
    return p.string();
}

} // namespace vexo::testing
