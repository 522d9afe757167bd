// The object archive: turns persisted objects into flat records through their class schemas
// (every level of the class chain, every registered property, owned objects as child records) and
// back. Records restore only into the classes that wrote them: an unknown class, or a property
// whose kind, type text or width differs from the registered one, is an error, never a guess.
#pragma once

#include "VexoDatabase/ClassId.h"
#include "VexoFoundation/OwnerPtr.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace vexo {

class NdbObject;

struct NdbArchiveProperty {
    std::wstring ownerClass; // short name of the class level that registered it
    std::wstring name;
    int kind = 0;
    std::wstring typeText;
    int width = 0;
    std::vector<std::uint8_t> bytes; // fixed-width values
    std::int64_t integer = 0;        // element ids, child counts
    std::wstring text;               // strings
};

struct NdbArchiveObject {
    std::int64_t id = 0;
    std::int64_t parent = 0; // 0 for a top-level object
    std::wstring slot;       // the property holding it, or the caller's slot name for top-level objects
    std::int64_t ordinal = 0;
    ClassId classId;
    std::vector<NdbArchiveProperty> properties;
};

class NdbArchive {
public:
    // Appends the records of `object` and of everything it owns; answers false with a reason when
    // the object has no registered schema.
    static bool Flatten(const NdbObject& object, std::int64_t parent, const std::wstring& slot, std::int64_t ordinal,
                        std::vector<NdbArchiveObject>& out, std::wstring& error);

    // Restores the object of record `id` (and what it owns) from `records`. Records are indexed by
    // parent once, so restoring every object costs time linear in the records.
    explicit NdbArchive(const std::vector<NdbArchiveObject>& records);
    OwnerPtr<NdbObject> Restore(std::int64_t id, std::wstring& error) const;
    // Top-level records (parent 0) in ordinal order.
    std::vector<std::int64_t> TopLevel() const;
    // The record `id`, or null.
    const NdbArchiveObject* GetRecord(std::int64_t id) const;

    // False with a reason unless every record is reached from a top-level record through a
    // property of its parent that holds objects, no deeper than kMaxNesting: a record whose
    // parent is missing, whose parents form a loop or that sits in no such property would
    // otherwise be left out of what is restored without a word.
    bool CheckStructure(std::wstring& error) const;
    static constexpr int kMaxNesting = 64;

    // "FamStairStep" for a record of a registered class, the class id otherwise.
    static std::wstring ClassNameOf(const NdbArchiveObject& record);

private:
    bool RestoreInto(NdbObject& object, const NdbArchiveObject& record, std::wstring& error) const;
    std::vector<const NdbArchiveObject*> ChildrenOf(std::int64_t id, const std::wstring& slot) const;

    const std::vector<NdbArchiveObject>& m_records;
    std::unordered_map<std::int64_t, const NdbArchiveObject*> m_byId;
    // Children of each record in ordinal order, then file order.
    std::unordered_map<std::int64_t, std::vector<const NdbArchiveObject*>> m_children;
};

} // namespace vexo
