/*
 * Checks how a document creates, finds, numbers and deletes elements, and what it records along
 * the way. Most tests make plates through AddPlate and then ask the document, which owns them,
 * what it holds. The deletion tests add two element classes of their own: ChildPlate, which
 * reports weak and strong parents, and Pointer, which stores ids without reporting them. Injected
 * faults make chosen creations fail or come out incomplete, and the host journal shows which
 * changes were announced and in what order.
 */
#include "TestElements.h"

#include "Testing/HostTesting.h"
#include "VexoDatabase/NdbClassSchemaLibraryOfCode.h"
#include "VexoDatabase/NdbValueItems.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/Document.h"
#include "VexoModel/ElementClassificationManager.h"
#include "VexoModel/GraphicsSettingsElement.h"
#include "VexoModel/IElementBasicInformation.h"
#include "VexoModel/IElementParentReporter.h"
#include "VexoModel/TransactionError.h"

namespace {

using modeltest::TestPlate;
using vexo::BuiltInCategoryUniIdentities;
using vexo::Document;
using vexo::DocUtil;

class ElementModel : public vexo::testing::HostTest {
protected:
    // The element schemas are registered before a test can create an element, and each test gets a
    // new project document, so ids and counts start afresh.
    void SetUp() override
    {
        HostTest::SetUp();
        modeltest::RegisterTestElementSchemas();
        doc = Document::Create(Document::Kind::Project);
    }
    // Without an argument the plate gets an empty category. The result is null when the creation
    // fails, and otherwise belongs to the document, so it must not be deleted by the test or used
    // after the document has deleted it.
    TestPlate* AddPlate(const vexo::UniIdentity& category = vexo::UniIdentity())
    {
        return DocUtil::CreateElement<TestPlate>(doc.get(), 0, nullptr, category);
    }
    vexo::OwnerPtr<Document> doc;
};

TEST_F(ElementModel, CreationRunsTheFactoryAndAddsTheElement)
{
    TestPlate* plate = AddPlate(BuiltInCategoryUniIdentities::BICU_STAIR);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->initializeCount, 1);
    EXPECT_TRUE(plate->GetElementId().GetIsValidId());
    EXPECT_EQ(plate->GetDocument(), doc.get());
    // The lookup returns the interface, so the plate is cast to it to compare the same kind of
    // pointer.
    EXPECT_EQ(doc->GetElement(plate->GetElementId()), static_cast<vexo::IElement*>(plate));
    EXPECT_EQ(plate->GetBasicInformation()->GetCategoryUid(), BuiltInCategoryUniIdentities::BICU_STAIR);
    ASSERT_NE(plate->GetElementRegenerationComponent(), nullptr);
    EXPECT_EQ(plate->GetElementRegenerationComponent()->GetOwnerElement(), static_cast<vexo::IElement*>(plate));

    TestPlate* second = AddPlate(BuiltInCategoryUniIdentities::BICU_STAIR);
    AddPlate(BuiltInCategoryUniIdentities::BICU_ROOF);
    // The list follows the order of creation and leaves the roof out.
    EXPECT_EQ(doc->GetElementsByCategory(BuiltInCategoryUniIdentities::BICU_STAIR),
              (std::vector<vexo::IElement*>{plate, second}));
}

TEST_F(ElementModel, AFailedCreationGivesNullAndAddsNothing)
{
    // Faults are counted per named point: with 2 the first creation passes and the second one
    // fails.
    vexo::FaultInjection::Get().FailNth("element-creation", 2);
    EXPECT_NE(AddPlate(), nullptr);
    EXPECT_EQ(AddPlate(), nullptr);
    EXPECT_EQ(doc->GetAllElements().size(), 1u);
    EXPECT_EQ(DocUtil::CreateElement<TestPlate>(nullptr, 0, nullptr, vexo::UniIdentity()), nullptr);
    // An external object needs a generic element.
    EXPECT_EQ(DocUtil::CreateElement<TestPlate>(doc.get(), 0, std::make_unique<vexo::IExternalObject>(), vexo::UniIdentity()),
              nullptr);
    // Still the one plate from the first call, so none of the refused creations left an element
    // behind.
    EXPECT_EQ(doc->GetAllElements().size(), 1u);
}

TEST_F(ElementModel, FaultsCanTakeAnElementsImplementationOrParameters)
{
    // Unlike a failed creation, this fault still gives an element, but one that lacks a part. Code
    // that asks for the implementation, the regeneration component or the parameters has to expect
    // null.
    vexo::FaultInjection::Get().FailNth("element-impl", 1);
    TestPlate* withoutImpl = AddPlate();
    ASSERT_NE(withoutImpl, nullptr);
    EXPECT_EQ(withoutImpl->GetElementImpl(), nullptr);
    EXPECT_EQ(withoutImpl->GetElementRegenerationComponent(), nullptr);
    vexo::FaultInjection::Get().FailNth("element-parameters", 1);
    EXPECT_EQ(AddPlate()->GetElementParameters(), nullptr);
    // The fault was used up by the plate before, so this one has its parameters again.
    EXPECT_NE(AddPlate()->GetElementParameters(), nullptr);
}

TEST_F(ElementModel, LookupByClassAndModelShapeIds)
{
    TestPlate* plate = AddPlate();
    auto* loop = DocUtil::CreateElement<modeltest::TestLoop>(doc.get(), 0, nullptr, vexo::UniIdentity());
    EXPECT_EQ(DocUtil::GetElement<TestPlate>(doc.get(), plate->GetElementId()), plate);
    // An existing element of another class gives null, just like the unknown id 999 below, so null
    // does not tell the two cases apart.
    EXPECT_EQ(DocUtil::GetElement<TestPlate>(doc.get(), loop->GetElementId()), nullptr);
    EXPECT_EQ(DocUtil::GetElement<TestPlate>(doc.get(), vexo::ElementId(999)), nullptr);

    const RegenDataId shapeId = plate->GetElementModelShape()->GetRegenDataId();
    EXPECT_EQ(shapeId.ObjectId, plate->GetElementId().AsInt64());
    EXPECT_EQ(shapeId.ExtendedId, -1);
    // Plate and loop share the DataId, which names the kind of data. What tells their shapes apart
    // is the ObjectId, taken from the element.
    EXPECT_EQ(loop->GetElementModelShape()->GetRegenDataId().DataId, shapeId.DataId);

    auto shape = vexo::IGraphicsElementShape::Create(0);
    // The id is set before the move, because the local pointer is empty afterwards.
    shape->SetElementId(plate->GetElementId());
    plate->GetElementModelShape()->SetGraphicsElementShape(std::move(shape));
    // The two shapes differ in their render layer, 0 and 1, so reading 1 below proves that the
    // second took the place of the first.
    plate->GetElementModelShape()->SetGraphicsElementShape(vexo::IGraphicsElementShape::Create(1));
    EXPECT_EQ(plate->GetElementModelShape()->GetGraphicsElementShape()->GetRenderLayer(), 1); // replaced
}

TEST_F(ElementModel, DataIndicesAreStablePerNamePair)
{
    // Only sameness is checked, not the number itself: the same two names give the same index, and
    // changing either one gives another.
    const int a = vexo::IRegeneratorDataIdCreator::CreateRegenDataId(L"BaseCoord", L"FamStair");
    EXPECT_EQ(vexo::IRegeneratorDataIdCreator::CreateRegenDataId(L"BaseCoord", L"FamStair"), a);
    EXPECT_NE(vexo::IRegeneratorDataIdCreator::CreateRegenDataId(L"BaseCoord", L"FamStairStep"), a);
    EXPECT_NE(vexo::IRegeneratorDataIdCreator::CreateRegenDataId(L"Thickness", L"FamStair"), a);
}

TEST_F(ElementModel, TransactionErrorsAreRecordedPerDocumentAndEntryPoint)
{
    auto other = Document::Create(Document::Kind::Family);
    EXPECT_TRUE(vexo::UserTransactionUtils::PostTransactionError(
        doc.get(), vexo::ITransactionError::CreateGeneralError(3, L"输入数据非法，造型可能会有问题")));
    EXPECT_TRUE(vexo::TransactionUtil::PostTransactionError(other.get(), vexo::ITransactionError::CreateGeneralError(3, L"x")));
    EXPECT_FALSE(vexo::TransactionUtil::PostTransactionError(nullptr, vexo::ITransactionError::CreateGeneralError(3, L"y")));
    EXPECT_FALSE(vexo::TransactionUtil::PostTransactionError(doc.get(), nullptr));

    // A count of one shows that the refused posts were not recorded and that the error of the
    // other document did not end up here.
    ASSERT_EQ(doc->GetTransactionErrors().size(), 1u);
    EXPECT_EQ(doc->GetTransactionErrors()[0].entryPoint, "UserTransactionUtils");
    EXPECT_EQ(doc->GetTransactionErrors()[0].type, 3);
    EXPECT_EQ(doc->GetTransactionErrors()[0].text, L"输入数据非法，造型可能会有问题");
    ASSERT_EQ(other->GetTransactionErrors().size(), 1u);
    // The text of the entry point is what separates errors posted through TransactionUtil from
    // those posted through UserTransactionUtils.
    EXPECT_EQ(other->GetTransactionErrors()[0].entryPoint, "TransactionUtil");

    auto transaction = vexo::IUserTransaction::Create(doc.get(), L"build");
    ASSERT_NE(transaction, nullptr);
    EXPECT_TRUE(transaction->Commit());
    // A transaction can be committed once; a second commit is refused.
    EXPECT_FALSE(transaction->Commit());
}

// Parents: an element reports the elements it depends on.
class ChildPlate : public TestPlate {
public:
    // Either can stay unset, because ReportParents passes on valid ids only. Tests write these
    // directly while the element is not yet in a document.
    vexo::ElementId weakParent, strongParent;
    std::set<vexo::ElementId> deletedSeen;
    // A weak parent's deletion is only told to this element, while a strong parent takes it along
    // when deleted.
    void ReportParents(vexo::IElementParentReporter& r) const override
    {
        if (weakParent.GetIsValidId()) r.ReportParent(weakParent);
        if (strongParent.GetIsValidId()) r.ReportStrongParent(strongParent);
    }
    // Replaces the earlier set, so deletedSeen holds what the last call brought.
    void UpdateForWeakParentDeletion(const std::set<vexo::ElementId>& ids) override { deletedSeen = ids; }
    // Changes the parent of an element that is already in a document. The write has to stand
    // between the pre-change and post-change notices, since this is how the document learns that
    // its knowledge of parents is out of date.
    void SetStrongParent(const vexo::ElementId& id)
    {
        vexo::NdbDataChangeUtils::ValidatePropertyChange(this);
        vexo::NdbDataChangeUtils::NotifyElementPreChange(this);
        strongParent = id;
        vexo::NdbDataChangeUtils::NotifyElementPostChange(this);
    }
};

// An element that stores element ids without reporting them as parents.
class Pointer : public vexo::Element {
    VEXO_NDB_HOST_CLASS(Pointer, "modeltest::Pointer", vexo::Element, L"F1000000-0000-4000-8000-000000000003")
public:
    Pointer() = default;
    vexo::ElementId target;
    // Holds several ids, so a test can store the same one twice.
    vexo::NdbVector<vexo::NdbElementIdItem> list;
    // Registers the class once per process and describes both members by name and offset. A member
    // that holds ids needs its own entry here to be known to the schema.
    static void Register()
    {
        static const bool once = [] {
            if (auto* s = vexo::RegisterHostClassSchema<Pointer, vexo::Element>(L"vexo::Element", L"Pointer")) {
                vexo::AddHostPropertySchema<vexo::ElementId>(s, L"Target", VEXO_MEMBER_OFFSET(Pointer, target));
                vexo::AddHostPropertySchema<vexo::NdbVector<vexo::NdbElementIdItem>>(s, L"List", VEXO_MEMBER_OFFSET(Pointer, list),
                                                                                     L"vexo::NdbVector<NdbElementIdItem>");
            }
            return true;
        }();
        (void)once;
    }
};

TEST_F(ElementModel, DeletionTakesStrongChildrenAndTellsWeakOnes)
{
    const vexo::ElementId parentId = AddPlate()->GetElementId();
    auto strongChild = std::make_unique<ChildPlate>();
    // The parent is set before AddElement takes ownership, so the document sees it from the start.
    strongChild->strongParent = parentId;
    const vexo::ElementId strongId = doc->AddElement(std::move(strongChild));
    auto weakChild = std::make_unique<ChildPlate>();
    weakChild->weakParent = strongId;
    // The plain pointer is taken before the move and stays usable because the weak child survives
    // the deletion.
    ChildPlate* weak = weakChild.get();
    const vexo::ElementId weakId = doc->AddElement(std::move(weakChild));

    EXPECT_TRUE(doc->DeleteElement(parentId));
    EXPECT_EQ(doc->GetElement(strongId), nullptr);
    ASSERT_NE(doc->GetElement(weakId), nullptr);
    // The weak child named only strongId as its parent, yet it is told of parentId too: the set
    // holds everything that went in this deletion.
    EXPECT_EQ(weak->deletedSeen, (std::set<vexo::ElementId>{parentId, strongId}));
    EXPECT_FALSE(doc->DeleteElement(vexo::ElementId(12345)));
}

TEST_F(ElementModel, DeletionClearsTheIdsThatOthersStore)
{
    // The fixture does not register this class, so it has to happen here before the first Pointer
    // is created.
    Pointer::Register();
    const vexo::ElementId plateId = AddPlate()->GetElementId();
    const vexo::ElementId otherId = AddPlate()->GetElementId();
    Pointer* pointer = DocUtil::CreateElement<Pointer>(doc.get(), 0, nullptr, vexo::UniIdentity());
    ASSERT_NE(pointer, nullptr);
    pointer->target = plateId;
    // The deleted id stands in the list twice, so removing only the first match would leave one
    // behind.
    vexo::AssignIds(pointer->list, {plateId, otherId, plateId});

    // Drops the entries of the creations above, so that the journal check sees the deletion alone.
    vexo::HostJournal::Get().Clear();
    ASSERT_TRUE(doc->DeleteElement(plateId));
    ASSERT_EQ(doc->GetElement(pointer->GetElementId()), static_cast<vexo::IElement*>(pointer));
    EXPECT_EQ(pointer->target, vexo::ElementId::InvalidID);
    // A list loses its entries for the deleted id, from three down to one, while the single field
    // above is kept and set to the invalid id.
    EXPECT_EQ(vexo::ToIds(pointer->list), std::vector<vexo::ElementId>{otherId});
    // One announced change of the pointer, then the deletion.
    EXPECT_EQ(vexo::testing::JournalKinds({"validate", "pre-change", "post-change", "delete-element"}),
              (std::vector<std::string>{"validate", "pre-change", "post-change", "delete-element"}));
}

TEST_F(ElementModel, DeletionFollowsParentsChangedOrAddedSinceTheLastDeletion)
{
    const vexo::ElementId a = AddPlate()->GetElementId();
    const vexo::ElementId b = AddPlate()->GetElementId();
    auto first = std::make_unique<ChildPlate>();
    first->strongParent = a;
    ChildPlate* child = first.get();
    const vexo::ElementId childId = doc->AddElement(std::move(first));
    // A deletion of an unrelated element: the index of parents is made.
    ASSERT_TRUE(doc->DeleteElement(AddPlate()->GetElementId()));

    // The parent moves from a to b after the index was made. With an outdated index, deleting b
    // would leave the child standing.
    child->SetStrongParent(b);
    ASSERT_TRUE(doc->DeleteElement(b));
    EXPECT_EQ(doc->GetElement(childId), nullptr);
    ASSERT_NE(doc->GetElement(a), nullptr);

    // An element that joins after the index was made has to be found as well.
    auto second = std::make_unique<ChildPlate>();
    second->strongParent = a;
    const vexo::ElementId secondId = doc->AddElement(std::move(second));
    ASSERT_TRUE(doc->DeleteElement(a));
    EXPECT_EQ(doc->GetElement(secondId), nullptr);
    // Empty because each element went either by its own deletion or along with its strong parent.
    EXPECT_TRUE(doc->GetAllElements().empty());
}

TEST_F(ElementModel, IdsStayInTheDocumentsRangeAndNewOnesAreFree)
{
    // Makes a plate from its class id without putting it into a document, so a test can choose the
    // id in AddElement.
    auto make = [] { return vexo::NdbClassSchemaLibraryOfCode::GetInstance()->CreateObject(TestPlate::GetClassId()); };
    const vexo::ElementId first = AddPlate()->GetElementId();
    // One past the largest id is refused, as is an id already in use. Both calls answer with an
    // invalid id, and the largest id itself is still allowed below.
    EXPECT_FALSE(doc->AddElement(make(), vexo::ElementId(vexo::ElementId::MaxValue + 1)).GetIsValidId());
    EXPECT_FALSE(doc->AddElement(make(), first).GetIsValidId());
    ASSERT_EQ(doc->AddElement(make(), vexo::ElementId(vexo::ElementId::MaxValue)).AsInt64(), vexo::ElementId::MaxValue);
    // Past the end of the range new elements take free ids, never a taken one.
    std::set<vexo::ElementId> ids{first, vexo::ElementId(vexo::ElementId::MaxValue)};
    for (int i = 0; i < 3; ++i) {
        TestPlate* plate = AddPlate();
        ASSERT_NE(plate, nullptr);
        EXPECT_TRUE(plate->GetElementId().IsInDocumentRange());
        // The insertion reports false for an id that is already in the set, which catches both the
        // two ids placed there and repeats among the new ones.
        EXPECT_TRUE(ids.insert(plate->GetElementId()).second) << plate->GetElementId().AsInt64();
        EXPECT_EQ(doc->GetElement(plate->GetElementId()), static_cast<vexo::IElement*>(plate));
    }
    // Two ids at the start and three from the loop make five. An equal count shows that the two
    // refused additions left nothing in the document.
    EXPECT_EQ(doc->GetAllElements().size(), ids.size());
}

TEST_F(ElementModel, AStyleIdIsOnePerCategoryAndDocument)
{
    const auto stair = vexo::GraphicsSettingsElement::CategoryIdToGStyleId(doc.get(), BuiltInCategoryUniIdentities::BICU_STAIR, 0, L"");
    const auto roof = vexo::GraphicsSettingsElement::CategoryIdToGStyleId(doc.get(), BuiltInCategoryUniIdentities::BICU_ROOF, 0, L"");
    EXPECT_TRUE(stair.GetIsValidId());
    EXPECT_NE(stair, roof);
    // Asking again gives the id from the first call and not a second style for the same category.
    EXPECT_EQ(vexo::GraphicsSettingsElement::CategoryIdToGStyleId(doc.get(), BuiltInCategoryUniIdentities::BICU_STAIR, 0, L""), stair);
    EXPECT_EQ(vexo::GraphicsSettingsElement::CategoryIdToGStyleId(nullptr, BuiltInCategoryUniIdentities::BICU_STAIR, 0, L""),
              vexo::ElementId::InvalidID);
    EXPECT_EQ(vexo::GraphicsSettingsElement::CategoryIdToGStyleId(doc.get(), vexo::UniIdentity(), 0, L""), vexo::ElementId::InvalidID);
}

TEST_F(ElementModel, ClassificationKeepsTheFirstRegistrationAndTheUidTreeCanBeMissing)
{
    const vexo::Guid cls = vexo::ClassId(L"F2000000-0000-4000-8000-000000000001").GetGuid();
    auto* manager = vexo::IElementClassificationManager::Get();
    // The manager is shared and may already know this class, in which case registering fails and
    // Find has to return the entry instead.
    EXPECT_TRUE(manager->RegisterClassification(cls, L"TestPlate", vexo::Element::GetClassId().GetGuid()) ||
                manager->Find(cls) != nullptr);
    // A repeated registration is refused and must not change the stored name.
    EXPECT_FALSE(manager->RegisterClassification(cls, L"Again", vexo::Guid{}));
    EXPECT_EQ(manager->Find(cls)->name, L"TestPlate");

    vexo::IImplementationUidTreeManager::SetAvailable(false);
    // With the manager switched off Get returns null, so callers have to be ready for that.
    EXPECT_EQ(vexo::IImplementationUidTreeManager::Get(), nullptr);
}

} // namespace
