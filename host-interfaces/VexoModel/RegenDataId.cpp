/*
 * Numbers each pair of class and property names and turns numbers back into names, using one
 * process-wide table guarded by its mutex.
 */
#include "VexoModel/RegenDataId.h"

#include <map>
#include <mutex>
#include <vector>

namespace vexo {

namespace {
struct DataIndexTable {
    std::mutex mutex;
    std::map<std::pair<std::wstring, std::wstring>, int> indices;
    std::vector<std::wstring> names;
};
DataIndexTable& Table()
{
    static DataIndexTable table;
    return table;
}
} // namespace

int IRegeneratorDataIdCreator::CreateRegenDataId(const std::wstring& propertyName, const std::wstring& className)
{
    DataIndexTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    // An index is the position in `names`, so entries are only appended: the first pair gets 0,
    // the next 1, and a repeated pair keeps its number.
    auto [it, inserted] = t.indices.try_emplace({className, propertyName}, static_cast<int>(t.names.size()));
    if (inserted) t.names.push_back(className + L"." + propertyName);
    return it->second;
}

std::wstring IRegeneratorDataIdCreator::GetRegenDataName(int index)
{
    DataIndexTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return index >= 0 && index < static_cast<int>(t.names.size()) ? t.names[index] : std::wstring();
}

} // namespace vexo
