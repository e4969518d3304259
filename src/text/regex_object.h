// One regular expression over one subject text, run by the platform's script engine
// ("VBScript.RegExp"), with its match count and 1-based group access. Texts are in the system
// ANSI code page; matching works on their characters.
#pragma once

#include "platform/handle_owners.h"
#include "platform/script_regexp/script_regexp.h"
#include "text/code_page.h"

#include <memory>
#include <string>

namespace lornette {

class RegexObject {
  public:
    RegexObject() = default;
    RegexObject(const RegexObject&) = delete;
    RegexObject& operator=(const RegexObject&) = delete;

    // Runs the pattern over the subject with a new engine, dropping the previous one and its
    // matches. False when the engine cannot be made, refuses an option or the pattern, or the
    // run fails; true otherwise, whether or not anything matched. The subject is taken over:
    // a caller done with it moves it in.
    bool create(const std::string& pattern, std::string subject, bool caseSensitive = false,
                bool multiline = true, bool global = true);

    // Drops the engine and its matches, which may hold the whole subject; the object then has
    // no match, as before its first run.
    void release();

    int matchCount() const;

    // Group `group` of match `match`, both from 1; empty when either does not exist or the group
    // took no part in the match.
    std::string subMatchText(int match, int group) const;

  private:
    // The engine's form of the subject. The link extraction runs its patterns over the same
    // text one after another, so a short subject is converted once and kept for the next run;
    // a long one, such as a resolver page, runs once and is not kept.
    script_regexp::Text engineSubject(std::string subject);

    // Declared in reverse order of release: engine, matches, kept subject, then COM.
    ComInitialisation com_;
    std::string keptAnsiSubject_;
    WideText keptSubject_;
    std::unique_ptr<script_regexp::MatchCollection> matches_;
    std::unique_ptr<script_regexp::Engine> engine_;
};

}  // namespace lornette
