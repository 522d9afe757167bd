/*
 * Opens a module library, calls its entry and looks up its exports, either through the handle or,
 * with RTLD_DEFAULT, among everything loaded globally.
 */
#include "ModuleLoader.h"

#include <dlfcn.h>

namespace familyhost {

namespace {
// oxaarchitecturefamily::InitStaticVariable() as the compiler exports it.
constexpr const char* kEntrySymbol = "_ZN21oxaarchitecturefamily18InitStaticVariableEv";
} // namespace

ModuleLoader::~ModuleLoader()
{
    // The module's registrations stay for the life of the process, so the library stays loaded.
}

bool ModuleLoader::Load(const std::string& path, std::string& error)
{
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_GLOBAL is
    // what lets LoadedSymbol find the module's exports.
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!m_handle) {
        const char* why = dlerror();
        error = "cannot load module " + path + ": " + (why ? why : "unknown error");
        return false;
    }
    using Entry = bool (*)();
    auto entry = reinterpret_cast<Entry>(Symbol(kEntrySymbol));
    if (!entry) {
        error = "module " + path + " has no entry oxaarchitecturefamily::InitStaticVariable";
        return false;
    }
    if (!entry()) {
        error = "module entry of " + path + " answered false";
        return false;
    }
    return true;
}

void* ModuleLoader::Symbol(const char* name) const { return m_handle ? dlsym(m_handle, name) : nullptr; }

bool ModuleLoader::Unload()
{
    if (!m_handle) return false;
    const bool closed = dlclose(m_handle) == 0;
    // Cleared even when dlclose fails, so afterwards Symbol answers null and a second Unload
    // answers false.
    m_handle = nullptr;
    return closed;
}

void* ModuleLoader::LoadedSymbol(const char* name) { return dlsym(RTLD_DEFAULT, name); }

} // namespace familyhost
