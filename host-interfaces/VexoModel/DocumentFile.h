// Documents on disk: every element of a document, with everything it persists (its properties at
// every class level, the objects it owns), in one archive file. Components, model shapes and form
// bodies are not stored: constructors install components again and a regeneration rebuilds the
// geometry.
//
// A file is outside input: loading refuses, with a reason naming the object and what is wrong, a
// file whose records do not form whole objects, whose element ids are not valid ids of a document
// (0, negative, beyond ElementId::MaxValue) or are stored twice, whose objects name elements the
// file does not hold (any stored element id, at any depth), whose numbers are not finite, or that
// a check added by a higher library refuses. Nothing of a refused file is handed out.
#pragma once

#include "VexoModel/Document.h"

#include <string>
#include <vector>

namespace vexo {

struct DocumentFile {
    // False with a reason when an element cannot be archived or the file cannot be written; the
    // previous file at `path` is then left as it was.
    static bool Save(const IDocument& document, const std::string& path, std::wstring* error = nullptr);
    // The two halves of Save: every element as archive records (false with a reason for an
    // element that cannot be archived), and records written as a document file of that kind.
    static bool Archive(const IDocument& document, std::vector<NdbArchiveObject>& records, std::wstring* error = nullptr);
    static bool Write(const std::vector<NdbArchiveObject>& records, bool isFamilyDocument, const std::string& path,
                      std::wstring* error = nullptr);
    // The document of the file; null with a reason for a missing, damaged, truncated, foreign or
    // inconsistent file (see above), or one holding classes that no loaded library registers.
    static OwnerPtr<Document> Load(const std::string& path, std::wstring* error = nullptr);
    // The file name suffix of family documents.
    static const std::string& FamilyDocumentSuffix();

    // A check a higher library runs on every loaded document once its elements are in place and
    // their references resolve: false with a reason refuses the file. Checks run in the order in
    // which they were added; adding one twice adds it once.
    using LoadCheck = bool (*)(IDocument& document, std::wstring& error);
    static void AddLoadCheck(LoadCheck check);
};

} // namespace vexo
