// The registry of class schemas made by code (the host's and every loaded module's), by class id,
// in registration order.
#pragma once

#include "VexoDatabase/NdbClassSchema.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace vexo {

class NdbClassSchemaLibraryOfCode {
public:
    static NdbClassSchemaLibraryOfCode* GetInstance();

    // Creates and keeps the schema of a class. Null when the class id is invalid or already
    // registered (a class has one schema) or when the host refuses the creation.
    NdbClassSchema* CreateClassSchema(const ClassId& parentId, const ClassId& id, const std::wstring& parentName,
                                      const std::wstring& name, NdbClassSchema::Factory factory,
                                      const Guid& moduleGuid, const std::wstring& moduleName,
                                      std::size_t objectSize);

    const NdbClassSchema* GetSchema(const ClassId& id) const;
    // By short class name; with several classes of one name, the first registered.
    const NdbClassSchema* GetSchemaByName(const std::wstring& name) const;
    std::vector<const NdbClassSchema*> GetSchemas() const;
    std::vector<const NdbClassSchema*> GetSchemasOfModule(const Guid& moduleGuid) const;
    // True when `id` is `baseId` or derives from it through registered parents.
    bool IsDerivedFrom(const ClassId& id, const ClassId& baseId) const;
    OwnerPtr<NdbObject> CreateObject(const ClassId& id) const;

    // A module being unloaded takes its schemas away. A removed schema stays allocated (a class
    // may still hold its pointer) but is no longer found.
    bool RemoveClassSchema(const ClassId& id);
    void RemoveModule(const Guid& moduleGuid);

private:
    std::vector<std::unique_ptr<NdbClassSchema>> m_schemas;
    std::unordered_map<ClassId, NdbClassSchema*> m_byId;
    std::vector<std::unique_ptr<NdbClassSchema>> m_retired;
};

} // namespace vexo
