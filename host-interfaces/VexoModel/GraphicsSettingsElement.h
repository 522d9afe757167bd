// Graphics styles: every category has one style element per document, made on first request,
// so that the same category always gets the same style id.
#pragma once

#include "VexoModel/Element.h"

#include <string>

namespace vexo {

class IDocument;

class GraphicsStyleElement : public Element {
    VEXO_NDB_HOST_CLASS(GraphicsStyleElement, "vexo::GraphicsStyleElement", Element, L"4C9E7A25-B310-4D68-8E5F-A2D61B07C93E")
public:
    GraphicsStyleElement() = default;
    const Guid& GetStyledCategory() const { return m_styledCategory; }
    void SetStyledCategory(const Guid& category) { m_styledCategory = category; }

private:
    friend void RegisterModelClassSchemas();
    Guid m_styledCategory;
};

struct GraphicsSettingsElement {
    // The style element of `category` in `document` (made when missing); InvalidID for a null
    // document or an invalid category. Scope and name are reserved for collaboration settings.
    static ElementId CategoryIdToGStyleId(IDocument* document, const UniIdentity& category, int collaborationScope,
                                          const std::wstring& name);
};

} // namespace vexo
