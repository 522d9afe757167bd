// Change bookkeeping around every persisted write: validation, then a pre-change notification,
// the write, then a post-change notification. Each call is recorded in the host journal.
// Validation answers true unless a test has switched it to refuse.
#pragma once

#include <cstdint>

namespace vexo {

class NdbObject;

// Listener of the element model: told of every announced change (to track modified objects).
class INdbChangeObserver {
public:
    virtual ~INdbChangeObserver() = default;
    virtual void OnPreChange(const NdbObject* object) = 0;
    virtual void OnPostChange(const NdbObject* object) = 0;
};

struct NdbDataChangeUtils {
    static bool ValidatePropertyChange(const NdbObject* object);
    static void NotifyElementPreChange(const NdbObject* object);
    static void NotifyElementPostChange(const NdbObject* object);

    // How many change notifications (pre and post) were sent so far, in any document: what a
    // cache of persisted state compares to know that nothing changed since it was made.
    static std::uint64_t GetChangeCount();

    // Test switch: what ValidatePropertyChange answers (true by default).
    static void SetValidationAnswer(bool answer);
    static void SetObserver(INdbChangeObserver* observer);
};

} // namespace vexo
