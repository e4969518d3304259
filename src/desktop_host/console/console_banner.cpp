#include "desktop_host/console/console_banner.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "desktop_host/console/desktop_setup_commands.h"
#include "desktop_host/console/terminal_text.h"
#include "standins/resolver/resolver_standin.h"

namespace desktop_console {

namespace {

constexpr const char* kGreeting =
    "Lornette, running on an emulated Windows desktop.\n"
    "You are the desktop's user: type one action per line (\"help\" lists them by name,\n"
    "\"help all\" in full, \"quit\" ends). Chinese texts come with their English meaning\n"
    "in [brackets].\n";
// The width the paragraph on the sample shares is wrapped to.
constexpr std::size_t kSharesWidth = 76;

// "no file", "one file", "three files".
std::string filesInWords(std::size_t count) {
    static constexpr std::array<const char*, 10> kNumbers{"no",   "one", "two",   "three", "four",
                                                          "five", "six", "seven", "eight", "nine"};
    const std::string number = count < kNumbers.size() ? kNumbers[count] : std::to_string(count);
    return number + (count > 1 ? " files" : " file");
}

// How a link carries a share's extraction code.
std::string codeInLink(const std::string& code) {
    return "提取码: " + code;
}

// "1LockedFiles (one file; a link carries its code as "提取码: ab12" [extraction code: ab12])".
std::string described(const resolver_standin::SampleShare& share) {
    std::string about = share.note.empty() ? filesInWords(share.files.size()) : share.note;
    if (!share.extractionCode.empty()) {
        about += "; a link carries its code as \"" + codeInLink(share.extractionCode) +
                 "\" [extraction code: " + share.extractionCode + "]";
    }
    return share.shareId + " (" + about + ")";
}

std::string sharesParagraph(const std::vector<resolver_standin::SampleShare>& shares) {
    std::string text = "The resolver stand-in knows the shares ";
    for (std::size_t i = 0; i < shares.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == shares.size() ? " and " : ", ") + described(shares[i]);
    }
    std::string paragraph;
    for (const std::string& line : wrapped(text + ".", kSharesWidth)) {
        paragraph += line + "\n";
    }
    return paragraph;
}

// The road's two copied links: a share without a code, and one with its code.
const resolver_standin::SampleShare* openShare(
    const std::vector<resolver_standin::SampleShare>& shares) {
    const auto share =
        std::find_if(shares.begin(), shares.end(), [](const resolver_standin::SampleShare& each) {
            return each.extractionCode.empty() && !each.files.empty();
        });
    return share == shares.end() ? nullptr : &*share;
}

const resolver_standin::SampleShare* lockedShare(
    const std::vector<resolver_standin::SampleShare>& shares) {
    const auto share = std::find_if(
        shares.begin(), shares.end(),
        [](const resolver_standin::SampleShare& each) { return !each.extractionCode.empty(); });
    return share == shares.end() ? nullptr : &*share;
}

// A file of the share whose name anyone can type: ASCII throughout.
std::string typeableName(const resolver_standin::SampleShare& share) {
    for (const resolver_standin::SampleFile& file : share.files) {
        if (std::all_of(file.name.begin(), file.name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            return file.name;
        }
    }
    return share.files.front().name;
}

std::string roadToSavedFiles(const resolver_standin::SampleShare* open) {
    const std::string example = open != nullptr ? typeableName(*open) : "<file>";
    return "  tick all              ticks every row (\"tick 0\" one row)\n"
           "  press Download        hands the ticked rows to the download manager\n"
           "  await-downloads       its dialogs come and go, clicked by the program\n"
           "  dir C:\\Users\\User\\Downloads\n"
           "                        lists the saved files (\"type " +
           example +
           "\" prints one:\n"
           "                        paths may be relative to the current folder, \"cd\")\n"
           "A script piped in instead starts on a bare desktop: no banner, no prompt, and no\n"
           "stand-in unless it says \"downloader " +
           std::string(kNewcomerDownloader) + "\".\n";
}

}  // namespace

std::string banner(const std::string& shareDomain, bool downloaderInstalled) {
    if (shareDomain.empty()) {
        return kGreeting;
    }
    const std::vector<resolver_standin::SampleShare>& shares = resolver_standin::sampleShares();
    std::string text = kGreeting + sharesParagraph(shares);
    if (downloaderInstalled) {
        text += std::string("The download manager stand-in is registered at ") +
                kNewcomerDownloader +
                "\n"
                "(\"registry missing\" before \"start\" takes it away). The road to saved "
                "files:\n";
    } else {
        text += "The road to a filled list:\n";
    }
    text +=
        "  start                 the program starts in the notification area\n"
        "  ok                    answers its first-run notice\n";
    const std::string link = "https://" + shareDomain + "/s/";
    const resolver_standin::SampleShare* open = openShare(shares);
    if (open != nullptr) {
        text += "  copy " + link + open->shareId +
                "\n"
                "                        the link's files fill the list\n";
    }
    if (const resolver_standin::SampleShare* locked = lockedShare(shares)) {
        text += "  copy " + link + locked->shareId + " " + codeInLink(locked->extractionCode) +
                "\n"
                "                        the same with an extraction code\n";
    }
    text += "  show                  prints the list\n";
    if (downloaderInstalled) {
        text += roadToSavedFiles(open);
    }
    return text;
}

}  // namespace desktop_console
