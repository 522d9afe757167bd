// The class chain of a persisted object (host-internal): its class schema and those of its
// ancestors, each with the address of the object's part that the level's offsets count from.
#pragma once

#include "VexoDatabase/NdbClassSchema.h"

#include <string>
#include <vector>

namespace vexo {

class NdbObject;

struct NdbClassLevels {
    struct Level {
        const NdbClassSchema* schema;
        char* base;
    };
    // Most derived first. Each level's part is found by asking the object for the class that the
    // level below names as its parent. False with a reason for an object without schema.
    static bool Of(const NdbObject& object, std::vector<Level>& levels, std::wstring& error);
};

} // namespace vexo
