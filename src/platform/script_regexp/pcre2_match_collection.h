// The match collection of the PCRE2 backend: the offsets of the matches and the part of the
// subject they cover.
#pragma once

#include "platform/script_regexp/pcre2_search.h"
#include "platform/script_regexp/script_regexp.h"

namespace lornette::script_regexp::pcre2 {

class Pcre2MatchCollection final : public MatchCollection {
  public:
    Pcre2MatchCollection(Text subject, MatchOffsets matches);

    int count() const override;
    std::optional<Text> subMatch(int match, int group) const override;

  private:
    MatchOffsets matches_;
    Text covered_;
    uint32_t coveredFrom_ = 0;
};

}  // namespace lornette::script_regexp::pcre2
