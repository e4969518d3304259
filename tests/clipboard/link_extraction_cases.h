// The clipboard texts of the link-extraction tests and the link each gives, shared by the run
// through the clipboard of the emulated desktop and the run through a text source, which the
// tests built for Windows hold against the platform's own RegExp object.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "clipboard/link_patterns.h"

namespace test_support {

struct ExtractionCase {
    const char* name;
    const char* clipboard;  // UTF-8 here, code page 936 on the clipboard
    int pattern;            // 0: no link found
    const char* shareId;
    const char* code;
    // Where Wine's engine departs from the documented rule: why the case is skipped there.
    const char* wineDeviation = nullptr;

    friend void PrintTo(const ExtractionCase& extraction, std::ostream* out) {
        *out << extraction.name;
    }
};

std::span<const ExtractionCase> extractionCases();

// The text with "{d}" replaced by the share domain, "{D}" by it in capitals and "{x}" by it with
// its first dot replaced (the dot in the patterns matches any character).
std::string withDomain(std::string text);

// The case's clipboard text as the program reads it: the share domain in place, code page 936.
std::string clipboardBytes(const ExtractionCase& extraction);

// Expects what the case says of the link found: none, or the pattern, share id and code.
void expectFoundAsTheCaseSays(const std::optional<lornette::FoundShareLink>& found,
                              const ExtractionCase& extraction);

}  // namespace test_support
