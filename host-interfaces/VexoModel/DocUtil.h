// Element creation and lookup. CreateElement builds the element through its class schema's
// factory (so its constructor and InitializeObject run) and adds it to the document.
#pragma once

#include "VexoDatabase/NdbObject.h"
#include "VexoFoundation/UniIdentity.h"
#include "VexoModel/GenericElement.h"
#include "VexoModel/IDocument.h"
#include "VexoModel/IElement.h"

#include <string>
#include <vector>

namespace vexo {

class NdbClassSchema;

// Marks the elements that stand for a family or one of its types: they carry the family's
// category but are not its content.
class IFamilyOrTypeElement {
public:
    static const char* ClassType();
    virtual ~IFamilyOrTypeElement() = default;
};

struct ElementCreationOptions {
    static constexpr int Normal = 0;
};

using ElementInitializer = void (*)(IElement* element, void* data);

struct DocUtil {
    // The element made by `schema`'s factory, added to `document`: an external object goes to a
    // generic element, a valid `category` into its basic information, then `init` runs. Null (and
    // nothing added) for a null document or schema, a factory that fails or makes no element, an
    // external object for an element that cannot carry one, or a refused creation.
    static IElement* CreateElementBySchema(IDocument* document, const NdbClassSchema* schema, int options,
                                           OwnerPtr<IExternalObject> external, const UniIdentity& category,
                                           ElementInitializer init = nullptr, void* initData = nullptr);

    template <typename T>
    static T* CreateElement(IDocument* document, int options, OwnerPtr<IExternalObject> external,
                            const UniIdentity& category, ElementInitializer init = nullptr, void* initData = nullptr)
    {
        IElement* e = CreateElementBySchema(document, T::GetStaticClassSchema(), options, std::move(external), category,
                                            init, initData);
        return e ? QueryAs<T>(e->AsNdbObject()) : nullptr;
    }

    // The element `id` of `document` as a T; null when there is none or it is no T.
    template <typename T>
    static T* GetElement(const IDocument* document, const ElementId& id)
    {
        IElement* e = document ? document->GetElement(id) : nullptr;
        return e ? QueryAs<T>(e->AsNdbObject()) : nullptr;
    }

    // False for a null document or an id that names no element; `error` (when given) then tells why.
    // The external object of the generic element `id` of `document` as a T; null when there is no
    // such element, it is no generic element, it carries nothing or what it carries is no T.
    template <typename T>
    static T* GetExternalObject(const IDocument* document, const ElementId& id)
    {
        IElement* e = document ? document->GetElement(id) : nullptr;
        auto* generic = e ? QueryAs<IGenericElement>(e->AsNdbObject()) : nullptr;
        IExternalObject* external = generic ? generic->GetExternalObject() : nullptr;
        return external ? QueryAs<T>(external) : nullptr;
    }

    static bool DeleteElement(IDocument* document, const ElementId& id, std::wstring* error = nullptr);
    // Elements of the category in creation order; with `excludeFamilyAndType`, without the family
    // element and family types.
    static std::vector<IElement*> GetElementsByCategoryExceptFamilyAndType(const IDocument* document,
                                                                           const UniIdentity& category,
                                                                           bool excludeFamilyAndType);
};

} // namespace vexo
