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
    // Symbol as the function the caller knows it to be.
    template <typename F>
    F Function(const char* name) const
    {
        return reinterpret_cast<F>(Symbol(name));
    }
    // Unloads the module as a host does when it shuts down: the module's statics go, and with
    // them what it installed into the host's slots. What it registered stays registered and must
    // not be used afterwards. False when nothing was loaded or the library refuses to go.
    bool Unload();
    // The same among every module loaded so far (they are loaded globally); null when none has it.
    static void* LoadedSymbol(const char* name);
    // LoadedSymbol as the function the caller knows it to be; null when none has it.
    template <typename F>
    static F LoadedFunction(const char* name)
    {
        return reinterpret_cast<F>(LoadedSymbol(name));
    }

private:
    void* m_handle = nullptr;
};

} // namespace familyhost
