#include "text/regex_object.h"

namespace lornette {

bool RegexObject::create(const std::string& pattern, const std::string& subject, bool caseSensitive,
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
    storeSubject(subject);
    matches_ = engine_->execute(subject_);
    return matches_ != nullptr;
}

void RegexObject::storeSubject(const std::string& subject) {
    // The link extraction runs its patterns over the same text one after another; that text is
    // converted once.
    if (!subjectStored_ || subject != ansiSubject_) {
        subject_ = toWideText(subject, CP_ACP);
        ansiSubject_ = subject;
        subjectStored_ = true;
    }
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
