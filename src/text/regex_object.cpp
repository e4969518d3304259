#include "text/regex_object.h"

namespace lornette {

namespace {

constexpr std::size_t longestKeptSubjectBytes = std::size_t{1} << 20;

}  // namespace

bool RegexObject::create(const std::string& pattern, std::string subject, bool caseSensitive,
                         bool multiline, bool global) {
    engine_.reset();
    matches_.reset();

    engine_ = script_regexp::createEngine();
    if (!engine_) {
        return false;
    }
    const bool configured = engine_->setIgnoreCase(!caseSensitive) &&
                            engine_->setMultiline(multiline) && engine_->setGlobal(global) &&
                            engine_->setPattern(toWideText(pattern, CP_ACP));
    if (!configured) {
        return false;
    }
    matches_ = engine_->execute(engineSubject(std::move(subject)));
    return matches_ != nullptr;
}

script_regexp::Text RegexObject::engineSubject(std::string subject) {
    if (!keptSubject_.empty() && subject == keptAnsiSubject_) {
        return keptSubject_;
    }
    WideText wide = toWideText(subject, CP_ACP);
    if (subject.size() <= longestKeptSubjectBytes) {
        keptSubject_ = wide;
        keptAnsiSubject_ = std::move(subject);
    } else {
        keptSubject_ = WideText();
        keptAnsiSubject_ = std::string();
        // The caller's argument lives until the engine has run: let the page go now.
        std::string().swap(subject);
    }
    return wide;
}

void RegexObject::release() {
    matches_.reset();
    engine_.reset();
}

int RegexObject::matchCount() const {
    return matches_ ? matches_->count() : 0;
}

std::string RegexObject::subMatchText(int match, int group) const {
    if (!matches_ || match < 1 || group < 1) {
        return {};
    }
    const auto value = matches_->subMatch(match - 1, group - 1);
    return value ? fromWideText(*value, CP_ACP) : std::string();
}

}  // namespace lornette
