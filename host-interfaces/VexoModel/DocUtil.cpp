/*
 * Creates, deletes and lists the elements of a document. Creation runs in a fixed order: make the
 * object from its schema, attach the external object, add it to the document, set the category,
 * then call the initialiser. A failure before the add answers null and leaves the document without
 * the new element.
 */
#include "VexoModel/DocUtil.h"

#include "VexoDatabase/NdbClassSchema.h"
#include "VexoFoundation/FaultInjection.h"
#include "VexoModel/IElementBasicInformation.h"

namespace vexo {

IElement* DocUtil::CreateElementBySchema(IDocument* document, const NdbClassSchema* schema, int options,
                                         OwnerPtr<IExternalObject> external, const UniIdentity& category,
                                         ElementInitializer init, void* initData)
{
    if (!document || !schema || FaultInjection::Get().ShouldFail("element-creation")) return nullptr;
    OwnerPtr<NdbObject> object = schema->CreateObject();
    IElement* element = object ? QueryAs<IElement>(object.get()) : nullptr;
    if (!element) return nullptr;
    // Only a generic element can carry an external object; for any other, the new object is
    // dropped with its OwnerPtr.
    if (external) {
        IGenericElement* generic = QueryAs<IGenericElement>(object.get());
        if (!generic) return nullptr;
        generic->SetExternalObject(std::move(external));
    }
    // Ownership passes to the document here, so `element`, taken earlier, is from now on a
    // borrowed pointer.
    if (!document->AddElement(std::move(object)).GetIsValidId()) return nullptr;
    if (category.IsValid()) element->GetBasicInformation()->SetCategoryUid(category);
    // Runs last, so the initialiser sees an element that is already in the document and has its
    // category.
    if (init) init(element, initData);
    return element;
}

bool DocUtil::DeleteElement(IDocument* document, const ElementId& id, std::wstring* error)
{
    if (document && document->DeleteElement(id)) return true;
    // `error` is written only on failure; a missing id 42 gives "no element 42".
    if (error) *error = document ? L"no element " + std::to_wstring(id.AsInt64()) : L"no document";
    return false;
}

std::vector<IElement*> DocUtil::GetElementsByCategoryExceptFamilyAndType(const IDocument* document,
                                                                         const UniIdentity& category,
                                                                         bool excludeFamilyAndType)
{
    std::vector<IElement*> out;
    if (!document) return out;
    for (IElement* e : document->GetElementsByCategory(category)) {
        // Tests the interface the element offers, not its category; with the flag off, everything
        // in the category is returned.
        if (excludeFamilyAndType && QueryAs<IFamilyOrTypeElement>(e->AsNdbObject())) continue;
        out.push_back(e);
    }
    return out;
}

} // namespace vexo
