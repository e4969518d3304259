#include "platform/script_regexp/pattern_translation.h"

#include <vector>

#include "platform/script_regexp/case_folding.h"
#include "platform/script_regexp/pattern_reader.h"
#include "platform/script_regexp/pattern_units.h"

namespace lornette::script_regexp {
namespace {

using Unit = char16_t;

// Both sides of a word boundary, written out so that they keep their ASCII meaning.
constexpr std::u16string_view wordBoundary =
    u"(?:(?<=[0-9A-Z_a-z])(?![0-9A-Z_a-z])|(?<![0-9A-Z_a-z])(?=[0-9A-Z_a-z]))";
constexpr std::u16string_view notWordBoundary =
    u"(?:(?<=[0-9A-Z_a-z])(?=[0-9A-Z_a-z])|(?<![0-9A-Z_a-z])(?![0-9A-Z_a-z]))";
constexpr std::u16string_view lineStart = u"(?<![^\\x{a}\\x{d}])";
constexpr std::u16string_view lineEnd = u"(?![^\\x{a}\\x{d}])";

// A callout where matching can come back to try another way: after a repetition and before a
// further alternative.
constexpr std::u16string_view workPoint = u"(?C)";
class Translator {
  public:
    Translator(std::u16string_view pattern, PatternOptions options, bool workPoints)
        : reader_(pattern),
          options_(options),
          captureGroups_(countCaptureGroups(pattern)),
          workPoints_(workPoints) {}

    bool repeatsInLookahead() const { return repeatsInLookahead_; }

    std::optional<std::u16string> run() {
        while (!reader_.atEnd()) {
            if (!translateNext()) {
                return std::nullopt;
            }
        }
        if (openGroups_ != 0) {
            return std::nullopt;
        }
        return std::move(output_);
    }

  private:
    bool translateNext() {
        const Unit unit = reader_.take();
        switch (unit) {
            case u'^':
                return assertion(options_.multiline ? lineStart : u"\\A");
            case u'$':
                return assertion(options_.multiline ? lineEnd : u"\\z");
            case u'|':
                output_ += u'|';
                return assertion(workPoints_ ? workPoint : u"");
            case u'.':
                return atom(u".");
            case u'(':
                return openGroup();
            case u')':
                return closeGroup();
            case u'*':
            case u'+':
            case u'?':
                return repetition(std::u16string(1, unit));
            case u'{':
                return countedRepetitionOrBrace();
            case u'[':
                return characterClass();
            case u'\\':
                return escape();
            default:
                return literal(unit);
        }
    }

    bool assertion(std::u16string_view text) {
        output_ += text;
        canRepeat_ = false;
        return true;
    }

    bool atom(std::u16string_view text) {
        output_ += text;
        canRepeat_ = true;
        return true;
    }

    bool literal(Unit unit) {
        if (options_.ignoreCase && unit >= 0x80 && hasCaseVariants(unit)) {
            CodeUnitSet units;
            units.add(unit);
            return atom(setText(closeOverCase(units)));
        }
        return atom(unitText(unit));
    }

    bool openGroup() {
        bool lookahead = false;
        if (reader_.skip(u'?')) {
            if (!(reader_.lookingAt(u':') || reader_.lookingAt(u'=') || reader_.lookingAt(u'!'))) {
                return false;
            }
            lookahead = !reader_.lookingAt(u':');
            output_ += u"(?";
            output_ += reader_.take();
        } else {
            output_ += u'(';
        }
        groupIsLookahead_.push_back(lookahead);
        lookaheads_ += lookahead ? 1 : 0;
        ++openGroups_;
        canRepeat_ = false;
        return true;
    }

    bool closeGroup() {
        if (openGroups_ == 0) {
            return false;
        }
        --openGroups_;
        lookaheads_ -= groupIsLookahead_.back() ? 1 : 0;
        groupIsLookahead_.pop_back();
        return atom(u")");
    }

    bool repetition(const std::u16string& quantifier) {
        if (!canRepeat_) {
            return false;
        }
        output_ += quantifier;
        if (reader_.skip(u'?')) {
            output_ += u'?';
        }
        repeatsInLookahead_ = repeatsInLookahead_ || lookaheads_ != 0;
        return assertion(workPoints_ ? workPoint : u"");
    }

    // "{n}", "{n,}" or "{n,m}"; any other "{" is a plain brace.
    bool countedRepetitionOrBrace() {
        const std::size_t start = reader_.position();
        const auto least = reader_.number();
        std::optional<std::size_t> most = least;
        bool unbounded = false;
        if (least && reader_.skip(u',')) {
            most = reader_.number();
            unbounded = !most;
        }
        if (!least || !reader_.skip(u'}')) {
            reader_.rewindTo(start);
            return literal(u'{');
        }
        if (most && *most < *least) {
            return false;
        }
        std::u16string text(1, u'{');
        text += decimal(*least);
        if (unbounded) {
            text += u',';
        } else if (*most != *least) {
            text += u',';
            text += decimal(*most);
        }
        text += u'}';
        return repetition(text);
    }

    bool escape() {
        if (reader_.atEnd()) {
            return false;
        }
        const Unit letter = reader_.take();
        if (letter == u'b') {
            return assertion(wordBoundary);
        }
        if (letter == u'B') {
            return assertion(notWordBoundary);
        }
        if (letter >= u'1' && letter <= u'9') {
            return backReferenceOrOctal(letter);
        }
        if (const auto units = classEscapeSet(letter)) {
            return atom(setText(*units));
        }
        return literal(reader_.escapedUnit(letter));
    }

    // "\n" names group n when the pattern has that many groups; otherwise it is an octal escape
    // (or, for 8 and 9, the digit itself).
    bool backReferenceOrOctal(Unit first) {
        const std::size_t afterFirst = reader_.position();
        reader_.rewindTo(afterFirst - 1);
        const std::size_t group = *reader_.number();
        if (group <= captureGroups_) {
            std::u16string text = u"\\g{";
            text += decimal(group);
            text += u'}';
            return atom(text);
        }
        reader_.rewindTo(afterFirst);
        return literal(first >= u'8' ? first : reader_.legacyOctal(first));
    }

    bool characterClass() {
        const auto members = reader_.characterClass(options_.ignoreCase);
        return members && atom(setText(*members));
    }

    PatternReader reader_;
    PatternOptions options_;
    std::size_t captureGroups_;
    std::size_t openGroups_ = 0;
    std::vector<bool> groupIsLookahead_;
    std::size_t lookaheads_ = 0;
    bool workPoints_;
    bool repeatsInLookahead_ = false;
    bool canRepeat_ = false;
    std::u16string output_;
};

}  // namespace

std::optional<std::u16string> translatePattern(std::u16string_view pattern,
                                               PatternOptions options) {
    Translator plain(pattern, options, false);
    auto translated = plain.run();
    if (!translated || !plain.repeatsInLookahead()) {
        return translated;
    }
    return Translator(pattern, options, true).run();
}

}  // namespace lornette::script_regexp
