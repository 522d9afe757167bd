/*
 * Finds the style element of a category by walking the document's graphics styles, and creates one
 * when none matches.
 */
#include "VexoModel/GraphicsSettingsElement.h"

#include "VexoModel/BuiltInCategoryUniIdentities.h"
#include "VexoModel/DocUtil.h"

namespace vexo {

ElementId GraphicsSettingsElement::CategoryIdToGStyleId(IDocument* document, const UniIdentity& category, int,
                                                        const std::wstring&)
{
    if (!document || !category.IsValid()) return ElementId::InvalidID;
    for (IElement* e : document->GetElementsByCategory(BuiltInCategoryUniIdentities::BICU_GRAPHICS_STYLE)) {
        auto* style = QueryAs<GraphicsStyleElement>(e->AsNdbObject());
        if (style && style->GetStyledCategory() == category.GetGuid()) return style->GetElementId();
    }
    // Created in the same category that the loop above searches, so that later calls come across
    // it.
    auto* style = DocUtil::CreateElement<GraphicsStyleElement>(document, ElementCreationOptions::Normal, nullptr,
                                                               BuiltInCategoryUniIdentities::BICU_GRAPHICS_STYLE);
    if (!style) return ElementId::InvalidID;
    // Without this step the next call would not match the new style to its category and would
    // create another.
    style->SetStyledCategory(category.GetGuid());
    return style->GetElementId();
}

} // namespace vexo
