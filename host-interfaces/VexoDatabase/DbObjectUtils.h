// Built-in methods that persisted classes use for their interface view: the class GUID, and how
// the database serialises and clones the object (through its class schema).
#pragma once

#include "VexoFoundation/Guid.h"

namespace vexo {

class NdbObject;

enum class NdbSerializationBehavior { None = 0, BySchema = 1 };
enum class NdbCloneBehavior { None = 0, ByCopy = 1 };

struct DbObjectUtils {
    // The GUID of the object's class schema; the invalid GUID without schema.
    static Guid GetClassGuidThroughBuiltInMethod(const NdbObject* object);
    static NdbSerializationBehavior GetBuiltInSerializationBehavior(const NdbObject* object);
    static NdbCloneBehavior GetBuiltInCloneBehavior(const NdbObject* object);
};

} // namespace vexo
