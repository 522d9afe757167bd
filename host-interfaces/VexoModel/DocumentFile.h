// Documents on disk: every element of a document, with everything it persists (its properties at
// every class level, the objects it owns), in one archive file. Components, model shapes and form
// bodies are not stored: constructors install components again and a regeneration rebuilds the
// geometry.
#pragma once

#include "VexoModel/Document.h"

#include <string>

namespace vexo {

struct DocumentFile {
    // False with a reason when an element cannot be archived or the file cannot be written; the
    // previous file at `path` is then left as it was.
    static bool Save(const IDocument& document, const std::string& path, std::wstring* error = nullptr);
    // The document of the file; null with a reason for a missing, damaged, truncated or foreign
    // file, or one holding classes that no loaded library registers.
    static OwnerPtr<Document> Load(const std::string& path, std::wstring* error = nullptr);
    // The file name suffix of family documents.
    static const std::string& FamilyDocumentSuffix();
};

} // namespace vexo
