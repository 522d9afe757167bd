/*
 * Answers an object's class GUID and its serialisation and clone behaviour from its class schema,
 * treating a null object like one without schema.
 */
#include "VexoDatabase/DbObjectUtils.h"

#include "VexoDatabase/NdbClassSchema.h"
#include "VexoDatabase/NdbObject.h"

namespace vexo {

Guid DbObjectUtils::GetClassGuidThroughBuiltInMethod(const NdbObject* object)
{
    const NdbClassSchema* schema = object ? object->GetClassSchema() : nullptr;
    return schema ? schema->GetClassId().GetGuid() : Guid{};
}

NdbSerializationBehavior DbObjectUtils::GetBuiltInSerializationBehavior(const NdbObject* object)
{
    // Having a schema is enough; its properties are not looked at.
    return object && object->GetClassSchema() ? NdbSerializationBehavior::BySchema : NdbSerializationBehavior::None;
}

NdbCloneBehavior DbObjectUtils::GetBuiltInCloneBehavior(const NdbObject* object)
{
    return object && object->GetClassSchema() ? NdbCloneBehavior::ByCopy : NdbCloneBehavior::None;
}

} // namespace vexo
