// Finds where the share domain may stand in a code-page-936 text without converting it.
//
// The link patterns begin with the domain, read as a pattern that ignores case: its letters,
// digits, "-" and "_" match themselves in either ASCII case, and each dot matches any one
// character but a line feed. In code page 936 every ASCII character is its own byte, and no
// byte of 0x80 or above, alone or with the byte after it, reads as an ASCII letter, digit, "-" or
// "_", nor as a character the engine takes for one of them in another case. So wherever the
// converted text holds the domain, its bytes hold the domain's letters, digits, "-" and "_"
// as ASCII bytes, each dot standing for one byte or two, none of them a line feed.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace lornette {

class DomainInBytes {
  public:
    explicit DomainInBytes(std::string_view domain);

    // False when the domain holds a character other than ASCII letters, digits, "-", "_" and
    // ".", more than eight dots, or nothing but dots: its byte form is then not told apart here.
    bool usable() const { return !anchor_.empty(); }

    // The offset of the first place at or after `from` whose bytes may hold the domain (an
    // offset inside that place, on its line); npos when there is none.
    std::size_t find(std::string_view text, std::size_t from) const;

  private:
    struct Element {
        char lower = 0;  // the letter, digit, "-" or "_"; 0 for a dot
        char upper = 0;
    };

    void chooseProbes();
    bool standsAround(std::string_view text, std::size_t anchorAt) const;
    bool standsAt(std::string_view text, std::size_t at, std::size_t element) const;
    std::size_t findAnchor(std::string_view text, std::size_t from) const;

    std::vector<Element> elements_;
    // The longest run of elements without a dot, which every place that may hold the domain
    // holds byte for byte (ignoring ASCII case).
    std::vector<Element> anchor_;
    std::size_t anchorElement_ = 0;
    // The two places in the anchor whose bytes are least common, looked at first.
    std::array<std::size_t, 2> probes_{};
};

}  // namespace lornette
