// The host's string table: equal texts are interned once, so their pointers can be compared
// instead of their contents. Interned strings live until the process ends.
#pragma once

#include <string>

namespace vexo {

class UniqueString {
public:
    // The interned string equal to `text`; with `createIfMissing` false, null when there is none yet.
    static const UniqueString* Find(const std::string& text, bool createIfMissing);

    const std::string& GetContent() const { return m_text; }
    const char* GetCStr() const { return m_text.c_str(); }

    explicit UniqueString(std::string text) : m_text(std::move(text)) {}

private:
    std::string m_text;
};

} // namespace vexo
