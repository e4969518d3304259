// Runs a pattern through a fresh engine instance for the engine's tests.
#pragma once

#include "platform/handle_owners.h"
#include "platform/script_regexp/script_regexp.h"

#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct EngineOptions {
    bool ignoreCase = true;
    bool multiline = true;
    bool global = true;
};

inline const std::u16string unsetGroup = u"<unset>";

// The engine's units are WCHAR: char16_t on the emulated desktop, wchar_t on Windows.
inline lornette::script_regexp::Text engineText(const std::u16string& text) {
    return {text.begin(), text.end()};
}

inline std::u16string testText(const lornette::script_regexp::Text& text) {
    return {text.begin(), text.end()};
}

// Group 1 of every match, unsetGroup where it took no part; no value when "Execute" fails.
inline std::optional<std::vector<std::u16string>> firstGroups(const std::u16string& pattern,
                                                              const std::u16string& subject,
                                                              EngineOptions options = {}) {
    using namespace lornette::script_regexp;
    const lornette::ComInitialisation com;
    const auto engine = createEngine();
    if (!engine || !engine->setIgnoreCase(options.ignoreCase) ||
        !engine->setMultiline(options.multiline) || !engine->setGlobal(options.global) ||
        !engine->setPattern(engineText(pattern))) {
        return std::nullopt;
    }
    const auto matches = engine->execute(engineText(subject));
    if (!matches) {
        return std::nullopt;
    }
    std::vector<std::u16string> groups;
    for (int match = 0; match < matches->count(); ++match) {
        const auto group = matches->subMatch(match, 0);
        groups.push_back(group ? testText(*group) : unsetGroup);
    }
    return groups;
}

}  // namespace test_support
