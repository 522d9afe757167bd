// Registrations of element classes: the classification tree (class, name, parent class) and the
// implementation-uid tree (child uid under parent uid). Both record what they are given.
#pragma once

#include "VexoFoundation/Guid.h"
#include "VexoFoundation/UniIdentity.h"

#include <string>
#include <vector>

namespace vexo {

struct ClassificationRecord {
    Guid classGuid;
    std::wstring name;
    Guid parentGuid;
};

class IElementClassificationManager {
public:
    // Null while switched off (SetAvailable(false)), as a host without classifications answers.
    static IElementClassificationManager* Get();
    static void SetAvailable(bool available);
    // False when the class is registered already (the first registration stays).
    bool RegisterClassification(const Guid& classGuid, const std::wstring& name, const Guid& parentGuid);
    const std::vector<ClassificationRecord>& GetRecords() const { return m_records; }
    const ClassificationRecord* Find(const Guid& classGuid) const;

private:
    std::vector<ClassificationRecord> m_records;
};

struct ImplementationUidLink {
    UniIdentity child;
    UniIdentity parent;
};

class IImplementationUidTreeManager {
public:
    // Null while switched off (SetAvailable(false)), as a host without the tree answers.
    static IImplementationUidTreeManager* Get();
    static void SetAvailable(bool available);

    bool RegisterImplementationUid(const UniIdentity& child, const UniIdentity& parent);
    const std::vector<ImplementationUidLink>& GetLinks() const { return m_links; }

private:
    std::vector<ImplementationUidLink> m_links;
};

} // namespace vexo
