// A text of everything the family-document model keeps of a document, one line per element, to
// tell whether a saved and loaded document equals the one saved.
#pragma once

#include "VexoModel/IDocument.h"

#include <string>

namespace familydoc {

std::wstring DocumentText(vexo::IDocument* document);

} // namespace familydoc
