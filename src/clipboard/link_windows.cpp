#include "clipboard/link_windows.h"

namespace lornette {
namespace {

// Lines a match may reach after the line it begins on.
constexpr int linesReachedAfter = 2;

// A later place of the domain this close after a window joins it: one run of the engine over a
// longer part costs less than many runs over short ones.
constexpr std::size_t joiningDistance = 16 * 1024;

std::size_t lineStart(std::string_view text, std::size_t at) {
    if (at == 0) {
        return 0;
    }
    const std::size_t feedAt = text.rfind('\n', at - 1);
    return feedAt == std::string_view::npos ? 0 : feedAt + 1;
}

// The offset after the line feed that ends the line holding `at`, or the end of the text.
std::size_t afterLine(std::string_view text, std::size_t at) {
    const std::size_t feedAt = text.find('\n', at);
    return feedAt == std::string_view::npos ? text.size() : feedAt + 1;
}

std::size_t afterReach(std::string_view text, std::size_t at) {
    std::size_t end = afterLine(text, at);
    for (int line = 0; line < linesReachedAfter; ++line) {
        end = afterLine(text, end);
    }
    return end;
}

}  // namespace

std::optional<TextWindow> nextLinkWindow(std::string_view text, std::size_t from,
                                         const DomainInBytes& domain) {
    if (!domain.usable()) {
        // Every link pattern needs at least a "/", which an empty text lacks.
        const bool whole = from == 0 && !text.empty();
        return whole ? std::optional<TextWindow>(TextWindow{0, text.size()}) : std::nullopt;
    }
    std::size_t found = domain.find(text, from);
    if (found == std::string_view::npos) {
        return std::nullopt;
    }
    TextWindow window{lineStart(text, found), afterReach(text, found)};
    for (found = domain.find(text, afterLine(text, found));
         found != std::string_view::npos && found < window.end + joiningDistance;
         found = domain.find(text, afterLine(text, found))) {
        window.end = afterReach(text, found);
    }
    return window;
}

}  // namespace lornette
