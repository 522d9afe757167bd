// Loads a family module the way a host does: dlopen runs its start-up registrations, then the
// exported entry is called.
#pragma once

#include <string>

namespace familyhost {

class ModuleLoader {
public:
    ModuleLoader() = default;
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;
    ~ModuleLoader();

    // False with a reason in `error` when the library cannot be loaded or lacks its entry.
    bool Load(const std::string& path, std::string& error);
    // Looks up an exported symbol of the loaded module.
    void* Symbol(const char* name) const;
    // The same among every module loaded so far (they are loaded globally); null when none has it.
    static void* LoadedSymbol(const char* name);

private:
    void* m_handle = nullptr;
};

} // namespace familyhost
