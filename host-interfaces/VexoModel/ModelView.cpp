/*
 * Implements views with a work plane and a list of visibility filters, together with the helpers
 * that create and find them by built-in index. Creation first searches for the index, then makes
 * the element, names it and fills its data through ModelView::Set. Visibility questions go to the
 * view's filters, which it owns. Class lookup compares the addresses returned by ClassType and not
 * the texts, so callers must pass those pointers.
 */
#include "VexoModel/ModelView.h"

#include "VexoDatabase/NdbClassSchema.h"
#include "VexoDatabase/NdbDataChangeUtils.h"
#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"
#include "VexoModel/IElementVisibilityFilter.h"
#include "VexoModel/OxaModelViewUtil.h"

#include <algorithm>

namespace vexo {

const char* IElementVisibilityFilter::ClassType()
{
    static const char* const type = InternClassType("vexo::IElementVisibilityFilter");
    return type;
}

void* IElementVisibilityFilter::QueryObject(const char* classType) const
{
    return classType && classType == ClassType() ? const_cast<IElementVisibilityFilter*>(this) : nullptr;
}

const char* IModelView::ClassType()
{
    static const char* const type = InternClassType("vexo::IModelView");
    return type;
}

void* ModelView::QueryObject(const char* classType) const
{
    if (classType == nullptr) return nullptr;
    auto* self = const_cast<ModelView*>(this);
    if (classType == ClassType()) return self;
    if (classType == IModelView::ClassType()) return static_cast<IModelView*>(self);
    return Element::QueryObject(classType);
}

void ModelView::Set(const std::wstring& builtInIndex, const Coordinate3d& workPlaneCoordinate, const ElementId& workPlaneId)
{
    NdbDataChangeUtils::ValidatePropertyChange(this);
    NdbDataChangeUtils::NotifyElementPreChange(this);
    m_builtInIndex = builtInIndex;
    m_workPlaneCoordinate = workPlaneCoordinate;
    m_workPlaneId = workPlaneId;
    NdbDataChangeUtils::NotifyElementPostChange(this);
}

// The schema decides the class of the filter. The view owns the new object and the returned
// pointer is borrowed.
IElementVisibilityFilter* ModelView::AddVisibilityFilter(const NdbClassSchema* schema)
{
    OwnerPtr<NdbObject> object = schema ? schema->CreateObject() : nullptr;
    auto* filter = QueryAs<IElementVisibilityFilter>(object.get());
    auto* schematic = QueryAs<NdbObjectSchematic>(object.get());
    // The object must offer the filter interface and also be an NdbObjectSchematic, the item type
    // of the list. A refusal comes before the change is announced, so the view stays as it was.
    if (!filter || !schematic) return nullptr;
    NdbDataChangeUtils::ValidatePropertyChange(this);
    NdbDataChangeUtils::NotifyElementPreChange(this);
    m_visibilityFilters.AppendObject(std::move(object));
    NdbDataChangeUtils::NotifyElementPostChange(this);
    return filter;
}

std::vector<IElementVisibilityFilter*> ModelView::GetVisibilityFilters() const
{
    std::vector<IElementVisibilityFilter*> out;
    for (const auto& object : m_visibilityFilters.Items())
        if (auto* filter = QueryAs<IElementVisibilityFilter>(object.get())) out.push_back(filter);
    return out;
}

bool ModelView::IsElementVisible(const IElement* element) const
{
    const std::vector<IElementVisibilityFilter*> filters = GetVisibilityFilters();
    // Enabled filters must all agree; disabled ones are passed over. With one disabled filter and
    // two enabled ones answering true and false, the element is hidden. With no filters it is
    // visible.
    return std::all_of(filters.begin(), filters.end(), [&](const IElementVisibilityFilter* f) {
        return !f->IsFilterEnabled() || f->IsElementVisible(this, element);
    });
}

IModelView* OxaModelViewUtil::CreateModelView(IDocument* document, const std::wstring& builtInIndex,
                                              const Coordinate3d& workPlaneCoordinate, const ElementId& workPlaneId)
{
    // The search keeps an index from being created twice in a document, which
    // FindViewByBuiltinIndex needs since it returns the first match.
    if (!document || builtInIndex.empty() || FindViewByBuiltinIndex(document, builtInIndex)) return nullptr;
    auto* view = DocUtil::CreateElement<ModelView>(document, 0, nullptr, BuiltInCategoryUniIdentities::BICU_MODEL_VIEW);
    if (!view) return nullptr;
    // The name starts as the index, but searches compare the stored index, so renaming the view
    // does not hide it from them.
    view->GetBasicInformation()->SetName(builtInIndex);
    view->Set(builtInIndex, workPlaneCoordinate, workPlaneId);
    return view;
}

IModelView* OxaModelViewUtil::FindViewByBuiltinIndex(const IDocument* document, const std::wstring& builtInIndex)
{
    for (IElement* e : DocUtil::GetElementsByCategoryExceptFamilyAndType(document, BuiltInCategoryUniIdentities::BICU_MODEL_VIEW, true))
        if (auto* view = QueryAs<IModelView>(e->AsNdbObject()); view && view->GetBuiltInIndex() == builtInIndex) return view;
    return nullptr;
}

Coordinate3d OxaModelViewUtil::GetWorkPlaneCoordinate(const IModelView* view)
{
    return view ? view->GetWorkPlaneCoordinate() : Coordinate3d();
}

ElementId OxaModelViewUtil::GetReferencePlaneIdOfWorkPlane(const IModelView* view)
{
    return view ? view->GetWorkPlaneId() : ElementId::InvalidID;
}

} // namespace vexo
