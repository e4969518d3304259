// The six share-link patterns and the search that tries them in order over a text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "resolver/share_link.h"
#include "text/regex_object.h"

namespace lornette {

// The cloud-drive service's domain, which begins every link pattern; set by the build.
extern const std::string_view shareDomain;

inline constexpr int linkPatternCount = 6;

// Link pattern `number`, 1 to linkPatternCount in the order they are tried: the share domain
// followed by the pattern's tail.
std::string linkPattern(int number);

struct FoundShareLink {
    int pattern = 0;  // 1 to 6, the pattern that accepted the text
    ShareLink link;
};

// Tries the six link patterns in order over `regex`, reading the text afresh for each, and takes
// the first one whose first match has a non-empty group 1.
std::optional<FoundShareLink> findShareLink(RegexObject& regex,
                                            const std::function<std::string()>& readText);

}  // namespace lornette
