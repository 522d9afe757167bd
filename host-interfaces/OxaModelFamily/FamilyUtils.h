// Loading a saved family into a document: the document gets one vexo::Family standing for the
// family file (its family's name and category) and one vexo::InstanceType per family type of
// the file (the type's name and the values of every family parameter in that type, by name); the
// family keeps the drawn curves of the file's first sketch that no form owns as its profile. The
// file is read and checked as any document file; nothing of it but the family's data is kept.
#pragma once

#include "VexoFoundation/ElementId.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vexo {

class IDocument;
class IElement;

// What to load.
struct LoadFamilyInfos {
    LoadFamilyInfos(std::wstring filePath, int typeIndex, std::int64_t familyId, std::function<void(IElement*)> onLoaded)
        : filePath(std::move(filePath)), typeIndex(typeIndex), familyId(familyId), onLoaded(std::move(onLoaded))
    {
    }
    std::wstring filePath;
    // -1: every family type of the file; otherwise only that one (0 the first, in creation order).
    int typeIndex;
    // -1: a new family, or the document's family of the same name reloaded; otherwise the id of
    // the family to reload.
    std::int64_t familyId;
    // Told of the family after a load that succeeded; may be empty.
    std::function<void(IElement* family)> onLoaded;
};

struct LoadFamilyOptions {
    // False: a family whose name the document holds already is refused instead of reloaded.
    bool reloadExisting = true;
};

struct LoadFamilyResult {
    ElementId familyId;
    std::vector<ElementId> instanceTypeIds;
    bool reloaded = false; // an existing family was reloaded in place
};

struct FamilyUtils {
    // The loaded family (a vexo::Family), or null with the reason in `error` and nothing added to
    // the document: no document, an empty path, a missing, damaged or foreign file, a project
    // document's file, a type index the file does not have, a family id that names no family, a
    // name taken while options refuse reloading, or an element the document could not make.
    // Reloading keeps the family's element id and renews its instance types (an element that
    // kept the id of an old one has it cleared). Options and result may be null (defaults).
    static IElement* LoadFamily(IDocument* document, const LoadFamilyInfos& infos, std::wstring& error,
                                const LoadFamilyOptions* options, LoadFamilyResult* result);
};

} // namespace vexo
