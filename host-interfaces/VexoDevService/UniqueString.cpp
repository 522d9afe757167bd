/*
 * Keeps the process-wide intern table behind one mutex, so concurrent lookups of equal text get
 * the same pointer.
 */
#include "VexoDevService/UniqueString.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace vexo {

const UniqueString* UniqueString::Find(const std::string& text, bool createIfMissing)
{
    static std::mutex mutex;
    static std::unordered_map<std::string, std::unique_ptr<UniqueString>> table;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = table.find(text);
    if (it != table.end()) return it->second.get();
    if (!createIfMissing) return nullptr;
    auto* s = new UniqueString(text);
    // The map owns the object through unique_ptr, so a rehash leaves returned pointers valid.
    table.emplace(text, std::unique_ptr<UniqueString>(s));
    return s;
}

} // namespace vexo
