// Making family documents: a new family document has its family element, its family manager and
// one current family type.
#pragma once

#include "VexoModel/Document.h"

#include <string>

namespace tesk {

struct FamilyDocumentUtils {
    // A new, empty family document (no default content beyond the family and its first type).
    static vexo::OwnerPtr<vexo::Document> CreateFamilyDocument(const std::wstring& firstTypeName = L"Type 1");
    // Gives a family document without family data its family element and first type; false for
    // a null or non-family document, or one that has them already.
    static bool InitializeFamilyData(vexo::IDocument* document, const std::wstring& firstTypeName = L"Type 1");
};

} // namespace tesk
