// The module as the command-line host loads it: loading runs its registrations (the validate
// helper into the family service's slot, the roof group in its place), unloading runs its unload
// steps. This program does not link the module; each case loads it in a child process, so that
// the module's registrations never outlive it in this one.
#include "ModuleLoader.h"

#include "OxaFamilyService/FamForm.h"
#include "OxaFamilyService/IFamCustomDataParameterValidateHelper.h"
#include "OxaModelFamily/FamDocUtility.h"
#include "Testing/HostTesting.h"
#include "VexoDevService/GuidUtils.h"
#include "VexoDevService/StringUtil.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/ElementClassificationManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using tesk::IFamCustomDataParameterValidateHelper;

// Checks run in the child; each failed one leaves its text.
struct Checks {
    // Collects failures instead of stopping, so one run of the child can report several. A gtest
    // expectation failing in the child would not be counted in the parent, which is why the cases
    // use this instead.
    std::vector<std::string> failed;
    void That(bool ok, const std::string& what)
    {
        if (!ok) failed.push_back(what);
    }
};

void InChild(const std::function<void(Checks&)>& body)
{
    // The parent sees just the exit code and stderr: two failed checks print two lines and exit
    // with 1, which fails the expectation. The empty pattern accepts whatever was printed. _Exit
    // skips static destructors and exit handlers and need not flush streams, so stderr is flushed
    // by hand first.
    EXPECT_EXIT(
        {
            Checks checks;
            body(checks);
            for (const std::string& f : checks.failed) std::fprintf(stderr, "failed: %s\n", f.c_str());
            std::fflush(stderr);
            std::_Exit(checks.failed.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The module's registrations as the journal recorded them: "kind name".
std::vector<std::string> Registrations()
{
    std::vector<std::string> out;
    // The kind is part of the text, so the schema and the classification of FamRoof stay two
    // different entries.
    for (const auto& e : vexo::HostJournal::Get().Filter({"class-schema", "implementation-uid", "classification"}))
        out.push_back(e.kind + " " + vexo::StringUtil::ToString(e.text));
    return out;
}

std::ptrdiff_t IndexOf(const std::vector<std::string>& list, const std::string& item)
{
    // Compares whole entries, so "class-schema FamRoof" does not match "class-schema
    // FamRoofCopyStrategyComponent". The result is signed to leave room for -1.
    const auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : it - list.begin();
}

class ModuleLoading : public vexo::testing::HostTest {};

TEST_F(ModuleLoading, LoadingFillsTheHelperSlotAndRegistersTheRoofGroupUnloadingClearsTheSlot)
{
    InChild([](Checks& check) {
        // A helper already in the slot would let the check after loading pass without the module
        // having done anything.
        check.That(IFamCustomDataParameterValidateHelper::m_pValidateHelper == nullptr, "the slot is empty before loading");
        familyhost::ModuleLoader loader;
        std::string error;
        check.That(loader.Load(OXA_MODULE_PATH, error), "the module loads: " + error);
        IFamCustomDataParameterValidateHelper* helper = IFamCustomDataParameterValidateHelper::m_pValidateHelper;
        check.That(helper != nullptr, "the slot holds a helper after loading");
        // A null helper has been noted as a failure above; skipping the block lets the remaining
        // checks still run.
        if (helper) {
            auto doc = tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_ROOF, L"Roof");
            check.That(!helper->CheckRoofSketchCurveDataIsValid(nullptr, vexo::ElementId(1), nullptr), "no document fails");
            check.That(!helper->CheckRoofSketchCurveDataIsValid(doc.get(), vexo::ElementId(987654), nullptr),
                       "no element fails");
            // The list must match exactly and in call order, so the call without a document may
            // warn only of that and not of a missing element as well.
            check.That(vexo::testing::WarningMessages() == std::vector<std::wstring>{L"pDoc为空", L"pGenericElement为空"},
                       "the module's helper answers");
        }

        const std::vector<std::string> r = Registrations();
        // The expected uid text is built from the class itself, so the test holds no copy of it.
        const std::string uid =
            "implementation-uid " +
            vexo::StringUtil::ToString(vexo::GuidUtils::ToString(tesk::FamGeneralForm::GetImplementationUid().GetGuid()));
        const std::vector<std::string> group{"class-schema FamRoofRegenerationBehavior",
                                             "class-schema FamRoofCopyStrategyComponent",
                                             "class-schema FamRoofTransformationComponent", uid,
                                             "class-schema FamRoof", "classification FamRoof"};
        const std::ptrdiff_t first = IndexOf(r, group[0]);
        // The bounds are tested first, since && stops there and the range is built only when six
        // entries exist. With first = 10 the journal needs at least 16 entries, and the group
        // fills 10 to 15.
        check.That(first >= 0 && first + 6 <= static_cast<std::ptrdiff_t>(r.size()) &&
                       std::vector<std::string>(r.begin() + first, r.begin() + first + 6) == group,
                   "the roof group in order");
        for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(r.size()); ++i) {
            const bool railing = r[i].find("Rail") != std::string::npos || r[i].find("Banister") != std::string::npos;
            const bool stair = r[i].find("Stair") != std::string::npos;
            // Each condition reads as "if it is such an entry, then". With first = 10, railing
            // entries must lie below 10 and stair entries at 16 or above; a journal without them
            // passes.
            check.That(!railing || i < first, "the railing group comes first: " + r[i]);
            check.That(!stair || i >= first + 6, "the stair groups come after: " + r[i]);
        }

        check.That(loader.Unload(), "the module unloads");
        // A pointer left behind would lead into code that is no longer loaded.
        check.That(IFamCustomDataParameterValidateHelper::m_pValidateHelper == nullptr, "the slot is empty after unloading");
    });
}

TEST_F(ModuleLoading, AHostWithoutClassificationOrUidTreeLoadsTheRoofAllTheSame)
{
    InChild([](Checks& check) {
        // Both managers are switched off before loading, because the registrations run during the
        // load. The change stays in the child process and does not reach other tests.
        vexo::IElementClassificationManager::SetAvailable(false);
        vexo::IImplementationUidTreeManager::SetAvailable(false);
        familyhost::ModuleLoader loader;
        std::string error;
        check.That(loader.Load(OXA_MODULE_PATH, error), "the module loads: " + error);
        const std::vector<std::string> r = Registrations();
        check.That(IndexOf(r, "class-schema FamRoof") >= 0, "the roof's schema is registered");
        check.That(std::none_of(r.begin(), r.end(),
                                [](const std::string& s) {
                                    // rfind with position 0 can match only at the start, which
                                    // makes it a prefix test.
                                    return s.rfind("classification", 0) == 0 || s.rfind("implementation-uid", 0) == 0;
                                }),
                   "nothing is classified or linked");
        const std::vector<std::wstring> warnings = vexo::testing::WarningMessages();
        // all_of holds for an empty list, so the separate test demands at least one warning.
        // Repeats of the same text are accepted.
        check.That(!warnings.empty() && std::all_of(warnings.begin(), warnings.end(),
                                                    [](const std::wstring& w) {
                                                        return w == L"Implementation uid tree manager is null.";
                                                    }),
                   "only the missing uid tree is warned");
        // The helper does not depend on either manager, so it must be there even now.
        check.That(IFamCustomDataParameterValidateHelper::m_pValidateHelper != nullptr, "the helper is installed");
    });
}

} // namespace
