// The document services a module's built-in documents rely on: the document manager that owns
// open documents, save-as with its result record, and named transactions that roll back.
#include "DocumentText.h"
#include "FormFixture.h"

#include "VexoDevService/FilePath.h"
#include "VexoModel/DocumentFile.h"
#include "VexoModel/DocumentManager.h"
#include "VexoModel/TransactionError.h"

#include <filesystem>
#include <fstream>

namespace {

using familydoc::DocumentText;
using familydoc::FamilyDocumentTest;
using familydoc::FormTest;
using familydoc::Narrow;
using vexo::DocumentSaveResult;
using vexo::Vector3d;

// An element of a class whose schema nobody registered: a document holding it cannot be archived.
class UnregisteredPlate final : public vexo::Element {
    VEXO_NDB_HOST_CLASS(UnregisteredPlate, "familydoc::UnregisteredPlate", vexo::Element,
                        L"F2000000-0000-4000-8000-0000000000A1")
public:
    UnregisteredPlate() = default;
};

// The document takes ownership of the new element. Callers here want only the effect, a document
// that can no longer be archived, and drop the returned id.
vexo::ElementId AddUnregistered(vexo::IDocument* doc) { return doc->AddElement(vexo::NewOwnerPtr<UnregisteredPlate>()); }

std::wstring Wide(const std::string& s) { return vexo::StringUtil::ToWString(s); }

using DocumentManagement = vexo::testing::HostTest;

TEST_F(DocumentManagement, TheManagerOwnsTheFamilyDocumentsItIsGivenUntilTheyAreClosed)
{
    vexo::IDocumentManager* manager = vexo::IDocumentManager::Get();
    ASSERT_EQ(manager, vexo::DocumentManager::Get());
    EXPECT_TRUE(manager->GetOpenDocuments().empty());

    // This form with a third argument returns a plain pointer because the manager holds the
    // document. The caller must not delete it, and the pointer ends with CloseDocument.
    vexo::IDocument* window =
        tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_WINDOW, L"窗", vexo::SST_None);
    vexo::IDocument* profile =
        tesk::FamDocUtility::CreateFamilyDocument(vexo::BuiltInCategoryUniIdentities::BICU_PROFILE, L"轮廓", vexo::SST_None);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(profile, nullptr);
    EXPECT_NE(window->GetRuntimeId(), profile->GetRuntimeId());
    // Documents are listed in the order they were opened, and the comparison depends on it.
    EXPECT_EQ(manager->GetOpenDocuments(), (std::vector<vexo::IDocument*>{window, profile}));
    EXPECT_EQ(manager->GetDocument(profile->GetRuntimeId()), profile);
    // Made as the owning variant makes them: the family, its category and the default content.
    EXPECT_EQ(tesk::IFamilyManager::Get(window)->GetCategoryInfo()->GetCategoryUid(), vexo::BuiltInCategoryUniIdentities::BICU_WINDOW);
    EXPECT_NE(vexo::OxaModelViewUtil::FindViewByBuiltinIndex(window, L"BMVI_Front"), nullptr);

    // The id is copied first because closing destroys the document and leaves window dangling. The
    // second close of the same id then has to answer false.
    const int closed = window->GetRuntimeId();
    EXPECT_TRUE(manager->CloseDocument(closed));
    EXPECT_FALSE(manager->CloseDocument(closed));
    EXPECT_EQ(manager->GetDocument(closed), nullptr);
    EXPECT_EQ(manager->GetOpenDocuments(), (std::vector<vexo::IDocument*>{profile}));
    // A closed document's id is not given again.
    auto later = vexo::Document::Create(vexo::Document::Kind::Project);
    EXPECT_GT(later->GetRuntimeId(), profile->GetRuntimeId());
    EXPECT_EQ(manager->AddDocument(nullptr), nullptr);

    EXPECT_EQ(manager->GetFamilyDocumentFileSuffix(), Wide(vexo::DocumentFile::FamilyDocumentSuffix()));
    // The manager is shared by everything in the process, so the profile still open is closed
    // here; the check for an empty list at the top of this test relies on such tidying.
    manager->CloseAllDocuments();
    EXPECT_TRUE(manager->GetOpenDocuments().empty());
}

class SaveAs : public FamilyDocumentTest {
protected:
    void SetUp() override
    {
        FamilyDocumentTest::SetUp();
        // Named after the running test, which gives each test its own folder name. SetUp runs
        // inside a test, so current_test_info() is not null.
        folder = vexo::testing::MakeTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::string folder;
};

TEST_F(SaveAs, TheResultRecordTellsWhetherAndWhyTheSaveFailed)
{
    // Puts a plain file where one row needs a folder. The temporary stream closes at the end of
    // the statement, so the file is there before any save is tried.
    std::ofstream(folder + "/a-file") << "not a folder";
    // A folder already bearing the target's name, so that no file can be written under it.
    std::filesystem::create_directories(folder + "/taken.oxafam");
    struct Row {
        const char* name;
        std::wstring path;
        int code;
    };
    const Row rows[] = {
        {"saved", Wide(folder + "/saved.oxafam"), DocumentSaveResult::Saved},
        {"no path", L"", DocumentSaveResult::NoPath},
        {"a folder in the way", Wide(folder + "/taken.oxafam"), DocumentSaveResult::CannotWrite},
        {"a file where the folder should be", Wide(folder + "/a-file/doc.oxafam"), DocumentSaveResult::CannotWrite},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Filled with a stale code and message on purpose: SaveAs has to overwrite both, and a
        // successful save must also clear the text.
        DocumentSaveResult result{99, L"left over"};
        doc->SaveAs(row.path, true, result);
        EXPECT_EQ(result.code, row.code) << Narrow(result.message);
        // Ties the two fields together: the message is empty exactly when the code is Saved, so
        // each failure comes with a reason.
        EXPECT_EQ(result.message.empty(), row.code == DocumentSaveResult::Saved) << Narrow(result.message);
    }
    std::wstring why;
    // Read only after the failing rows have run, which also shows that they left the first row's
    // file alone.
    auto loaded = vexo::DocumentFile::Load(folder + "/saved.oxafam", &why);
    ASSERT_NE(loaded, nullptr) << Narrow(why);
    EXPECT_EQ(DocumentText(loaded.get()), DocumentText(doc.get()));
}

TEST_F(SaveAs, ADocumentThatCannotBeArchivedLeavesThePreviousFile)
{
    const std::wstring path = Wide(folder + "/doc.oxafam");
    DocumentSaveResult result;
    doc->SaveAs(path, false, result);
    ASSERT_EQ(result.code, DocumentSaveResult::Saved);
    // Describes the document as it was written to the file. It must be taken before the next line
    // adds the element that the archive refuses.
    const std::wstring saved = DocumentText(doc.get());
    AddUnregistered(doc.get());
    doc->SaveAs(path, false, result);
    EXPECT_EQ(result.code, DocumentSaveResult::CannotArchive);
    EXPECT_NE(result.message.find(L"cannot save element"), std::wstring::npos) << Narrow(result.message);
    auto loaded = vexo::DocumentFile::Load(vexo::StringUtil::ToString(path));
    ASSERT_NE(loaded, nullptr);
    // The second save went to the same path and failed, yet the file still loads with the earlier
    // content, so the failure did not truncate or replace it.
    EXPECT_EQ(DocumentText(loaded.get()), saved);
}

TEST_F(SaveAs, OnlyASaveThatSucceedsAndKeepsNoOwnPathMovesTheDocumentsPath)
{
    EXPECT_EQ(doc->GetFilePath(), L"");
    const std::wstring first = Wide(folder + "/first.oxafam"), copy = Wide(folder + "/copy.oxafam");
    DocumentSaveResult result;
    doc->SaveAs(first, false, result);
    EXPECT_EQ(doc->GetFilePath(), first);
    // The second argument decides whether the document keeps its own path. With true the copy is
    // written, but the document goes on pointing at the first file.
    doc->SaveAs(copy, true, result);
    EXPECT_EQ(doc->GetFilePath(), first);
    // Passes false, so success would have moved the path. The folder does not exist and is not
    // created, the save fails, and the path must stay.
    doc->SaveAs(Wide(folder + "/missing-folder/x.oxafam"), false, result);
    EXPECT_EQ(result.code, DocumentSaveResult::CannotWrite);
    EXPECT_EQ(doc->GetFilePath(), first);
    // A loaded document knows where it came from.
    EXPECT_EQ(vexo::DocumentFile::Load(vexo::StringUtil::ToString(copy))->GetFilePath(), copy);
}

class Transactions : public FormTest {
protected:
    // A plane, a sketch of a 1000 x 500 rectangle and its extrusion 300 deep, regenerated.
    tesk::IFamilyExtrusion* Fill()
    {
        auto* plane = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {-500, -500, 0}, {-500, 500, 0}, Vector3d::UnitZ);
        plane->GetBasicInformation()->SetName(L"左");
        const Sketch s = SketchOn(L"BMVI_BaseLevel");
        Loop(s, Rect(0, 0, 1000, 500));
        auto* extrusion = tesk::IFamilyExtrusion::Create(doc.get(), s.Id(), 0, 300);
        // The extrusion needs its body before a test starts, because Volume passes over extrusions
        // without one.
        RegenerateAll();
        return extrusion;
    }
    // Changes of every kind: an element moved, one deleted, one added, a family value set.
    void Change()
    {
        ASSERT_TRUE(Plane(L"左")->MoveAlongNormal(250));
        ASSERT_TRUE(doc->DeleteElement(Plane(L"上下中心")->GetElementId()));
        vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {0, 0, 0}, {0, 100, 0}, Vector3d::UnitZ)->GetBasicInformation()->SetName(L"新");
        ASSERT_TRUE(fm->SetIntValue(fm->GetFamilyParameterDefinition(GetParamDef_InstancePlacementTypeBuiltInParamter()->GetUid()), 7));
    }
    // Adds up the bodies of the extrusions, skipping other elements and extrusions that have no
    // body, so a lost solid shows as a smaller sum.
    static double Volume(const vexo::IDocument* d)
    {
        double v = 0;
        for (vexo::IElement* e : d->GetAllElements())
            if (auto* x = vexo::QueryAs<tesk::IFamilyExtrusion>(e->AsNdbObject()); x && x->GetBody())
                v += vexo::GBodyMeasure::GetVolume(x->GetBody()->GetGeometry());
        return v;
    }
};

TEST_F(Transactions, ADroppedTransactionPutsTheDocumentBackWithItsSolids)
{
    Fill();
    const std::wstring before = DocumentText(doc.get());
    const std::size_t elements = doc->GetAllElements().size();
    {
        // Lives in a block of its own and is never committed; leaving the block destroys it, and
        // that is what rolls the document back.
        auto transaction = vexo::IUserTransaction::Create(doc.get(), L"移动", true);
        ASSERT_NE(transaction, nullptr);
        EXPECT_EQ(transaction->GetName(), L"移动");
        Change();
        EXPECT_NE(DocumentText(doc.get()), before);
    }
    EXPECT_EQ(DocumentText(doc.get()), before);
    EXPECT_EQ(doc->GetAllElements().size(), elements);
    EXPECT_EQ(fm, tesk::IFamilyManager::Get(doc.get())); // the family manager stays, on the restored family
    EXPECT_NEAR(Volume(doc.get()), 1000.0 * 500 * 300, 1e-3); // 1000 * 500 * 300
    // Filtering by all three kinds checks the absence too: one start, one roll-back and no commit.
    EXPECT_EQ(vexo::testing::JournalKinds({"transaction-start", "transaction-rollback", "transaction-commit"}),
              (std::vector<std::string>{"transaction-start", "transaction-rollback"}));
    // Ids go on from where they were: the element made after the roll-back gets the id the
    // element made in the transaction had.
    auto* next = vexo::ReferencePlaneUtils::CreateByPoints(doc.get(), {0, 0, 0}, {0, 100, 0}, Vector3d::UnitZ);
    // Counts on ids running from 1 to the element count without gaps after the fixture's setup, so
    // the next id is the count plus one. An id used up by the rolled-back change would make it
    // larger.
    EXPECT_EQ(next->GetElementId().AsInt64(), static_cast<std::int64_t>(elements) + 1);
}

TEST_F(Transactions, ACommittedTransactionKeepsItsChangesAndEndsOnce)
{
    Fill();
    const std::wstring before = DocumentText(doc.get());
    auto transaction = vexo::IUserTransaction::Create(doc.get(), L"移动", true);
    Change();
    const std::wstring changed = DocumentText(doc.get());
    // The first Commit ends the transaction. After that another Commit and a RollBack both answer
    // false, and neither touches the document.
    EXPECT_TRUE(transaction->Commit());
    EXPECT_FALSE(transaction->Commit());
    EXPECT_FALSE(transaction->RollBack());
    EXPECT_FALSE(transaction->IsStarted());
    // Destroying a transaction that is still open rolls back, so this step shows that a committed
    // one goes away without undoing anything.
    transaction.reset();
    EXPECT_EQ(DocumentText(doc.get()), changed);
    EXPECT_NE(changed, before);
}

TEST_F(Transactions, WhatCannotRollBackLeavesTheChangesAndSaysSo)
{
    Fill();
    struct Row {
        const char* name;
        bool canRollBack;
        bool unregisteredElement;
        const char* journal;
    };
    // The order of the rows matters: the element added for the second one stays in the document,
    // so the row that needs none has to come first.
    const Row rows[] = {
        {"asked not to roll back", false, false, "transaction-dropped"},
        {"a document that cannot be kept", true, true, "transaction-rollback-failed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Added before the transaction is created, so the document is already one that cannot be
        // archived when its starting state would have to be kept.
        if (row.unregisteredElement) AddUnregistered(doc.get());
        vexo::HostJournal::Get().Clear();
        auto transaction = vexo::IUserTransaction::Create(doc.get(), L"t", row.canRollBack);
        ASSERT_TRUE(Plane(L"左")->MoveAlongNormal(100));
        // Taken afresh in each round, since the move of 100 from the round before is still in
        // place.
        const std::wstring changed = DocumentText(doc.get());
        EXPECT_FALSE(transaction->RollBack());
        EXPECT_EQ(DocumentText(doc.get()), changed);
        // Counted while the transaction object still exists, so the single entry comes from the
        // RollBack call and not from its destruction.
        EXPECT_EQ(vexo::testing::JournalKinds({row.journal}).size(), 1u);
    }
    EXPECT_EQ(vexo::IUserTransaction::Create(nullptr, L"t"), nullptr);
}

} // namespace
