#include "clipboard/domain_in_bytes.h"

#include <algorithm>

#include "common/cp936_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lornette {
namespace {

constexpr char lineFeed = '\n';
// Each dot may stand for one byte or two; more dots than this and the ways multiply too far.
constexpr std::size_t mostDots = 8;

bool isLiteral(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// How common a character is in the texts people copy, Latin letters by their frequency in
// English; digits, "-" and "_" are taken for rare.
int commonness(char lower) {
    constexpr std::string_view byFrequency = "zqjxkvbpygfwmucldrhsnioate";
    const std::size_t rank = byFrequency.find(lower);
    return rank == std::string_view::npos ? 0 : static_cast<int>(rank) + 1;
}

}  // namespace

DomainInBytes::DomainInBytes(std::string_view domain) {
    const auto dots = static_cast<std::size_t>(std::count(domain.begin(), domain.end(), '.'));
    if (dots > mostDots) {
        return;
    }
    for (const char c : domain) {
        if (c == '.') {
            elements_.push_back({});
        } else if (isLiteral(c)) {
            elements_.push_back({lowerAscii(c), upperAscii(c)});
        } else {
            return;
        }
    }
    std::size_t runStart = 0;
    for (std::size_t index = 0; index <= elements_.size(); ++index) {
        if (index == elements_.size() || elements_[index].lower == 0) {
            if (index - runStart > anchor_.size()) {
                anchor_.assign(elements_.begin() + static_cast<std::ptrdiff_t>(runStart),
                               elements_.begin() + static_cast<std::ptrdiff_t>(index));
                anchorElement_ = runStart;
            }
            runStart = index + 1;
        }
    }
    chooseProbes();
}

void DomainInBytes::chooseProbes() {
    std::vector<std::size_t> order(anchor_.size());
    for (std::size_t index = 0; index < order.size(); ++index) {
        order[index] = index;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
        return commonness(anchor_[left].lower) < commonness(anchor_[right].lower);
    });
    if (!order.empty()) {
        probes_ = {order.front(), order.size() > 1 ? order[1] : order.front()};
    }
}

std::size_t DomainInBytes::find(std::string_view text, std::size_t from) const {
    for (std::size_t at = findAnchor(text, from); at != std::string_view::npos;
         at = findAnchor(text, at + 1)) {
        if (standsAround(text, at)) {
            return at;
        }
    }
    return std::string_view::npos;
}

// Whether the domain may begin at some place that puts its anchor at `anchorAt`: the elements
// before the anchor take one byte each, and one more for each dot read as two bytes.
bool DomainInBytes::standsAround(std::string_view text, std::size_t anchorAt) const {
    std::size_t dotsBefore = 0;
    for (std::size_t element = 0; element < anchorElement_; ++element) {
        dotsBefore += elements_[element].lower == 0 ? 1 : 0;
    }
    for (std::size_t wide = 0; wide <= dotsBefore; ++wide) {
        const std::size_t before = anchorElement_ + wide;
        if (before <= anchorAt && standsAt(text, anchorAt - before, 0)) {
            return true;
        }
    }
    return false;
}

bool DomainInBytes::standsAt(std::string_view text, std::size_t at, std::size_t element) const {
    if (element == elements_.size()) {
        return true;
    }
    if (at >= text.size() || text[at] == lineFeed) {
        return false;
    }
    const Element& expected = elements_[element];
    if (expected.lower != 0) {
        return (text[at] == expected.lower || text[at] == expected.upper) &&
               standsAt(text, at + 1, element + 1);
    }
    if (standsAt(text, at + 1, element + 1)) {
        return true;
    }
    const bool pair = cp936::leadsCharacterInProgramText(text[at]) && at + 1 < text.size() &&
                      text[at + 1] != lineFeed;
    return pair && standsAt(text, at + 2, element + 1);
}

// The first offset at or after `from` that holds the anchor, ignoring ASCII case.
std::size_t DomainInBytes::findAnchor(std::string_view text, std::size_t from) const {
    const std::size_t length = anchor_.size();
    if (length == 0 || text.size() < length) {
        return std::string_view::npos;
    }
    const std::size_t lastStart = text.size() - length;
    auto holdsAnchor = [&](std::size_t at) {
        for (std::size_t index = 0; index < length; ++index) {
            if (text[at + index] != anchor_[index].lower &&
                text[at + index] != anchor_[index].upper) {
                return false;
            }
        }
        return true;
    };
    std::size_t at = from;
#if defined(__SSE2__)
    // Sixteen starts at a time, by the anchor's two rarest bytes with the bit of ASCII case set:
    // that keeps every case of a letter and lets a few other bytes through, and the starts that
    // pass are checked in full.
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i firstProbe = _mm_set1_epi8(static_cast<char>(anchor_[probes_[0]].lower | 0x20));
    const __m128i secondProbe = _mm_set1_epi8(static_cast<char>(anchor_[probes_[1]].lower | 0x20));
    for (; at + 16 <= lastStart + 1; at += 16) {
        const auto* bytes = text.data() + at;
        const __m128i first = _mm_or_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + probes_[0])), caseBit);
        const __m128i second = _mm_or_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + probes_[1])), caseBit);
        auto fits = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(first, firstProbe), _mm_cmpeq_epi8(second, secondProbe))));
        while (fits != 0) {
            const auto offset = static_cast<std::size_t>(__builtin_ctz(fits));
            if (holdsAnchor(at + offset)) {
                return at + offset;
            }
            fits &= fits - 1;
        }
    }
#endif
    for (; at <= lastStart; ++at) {
        if (holdsAnchor(at)) {
            return at;
        }
    }
    return std::string_view::npos;
}

}  // namespace lornette
