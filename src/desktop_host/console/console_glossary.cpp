#include "desktop_host/console/console_glossary.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace desktop_console {

namespace {

struct Meaning {
    std::string_view text;
    std::string_view english;
    bool leadIn;  // the text starts a longer one, whose rest is repeated in the meaning
};

constexpr std::array kGlossary{
    Meaning{"信息：", "Information:", false},
    Meaning{"尚未安装IDM或读取IDM目录失败", "IDM is not installed, or reading IDM's folder failed",
            false},
    Meaning{"尚未安装IDM", "IDM is not installed", false},
    Meaning{"检测到IDM目录为：", "IDM's folder was found:", true},
    Meaning{"菜单", "Menu", false},
    Meaning{"显示", "Show", false},
    Meaning{"关闭", "Close", false},
    Meaning{"菜单二", "Menu two", false},
    Meaning{"全选", "Tick all", false},
    Meaning{"反选", "Untick all", false},
    Meaning{"下载", "Download", false},
    Meaning{"文件名", "File name", false},
    Meaning{"大小", "Size", false},
    Meaning{"点我下载", "Click me to download", false},
    Meaning{"<< 隐藏细节", "<< Hide details", false},
    Meaning{"下载文件信息", "Download file information", false},
    Meaning{"确定", "OK", false},
    Meaning{"正在下载 ", "Downloading", true},
    Meaning{"下载完成：", "Download complete:", true},
    Meaning{"下载失败：", "Download failed:", true},
    Meaning{"分享不存在或已失效", "the share does not exist or has expired", false},
    Meaning{"提取码错误", "wrong extraction code", false},
    Meaning{"此分享没有文件", "this share has no files", false},
};

}  // namespace

namespace {

// " [meaning]" for a known text, nothing for any other.
std::string meaningOf(const std::string& text) {
    for (const Meaning& entry : kGlossary) {
        if (text == entry.text) {
            return " [" + std::string(entry.english) + "]";
        }
        if (entry.leadIn && text.starts_with(entry.text)) {
            return " [" + std::string(entry.english) + " " + text.substr(entry.text.size()) + "]";
        }
    }
    return {};
}

}  // namespace

std::optional<std::string> textMeaning(const std::string& english) {
    const auto sameLetters = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) ==
                   std::tolower(static_cast<unsigned char>(y));
        });
    };
    for (const Meaning& entry : kGlossary) {
        if (!entry.leadIn && sameLetters(english, entry.english)) {
            return std::string(entry.text);
        }
    }
    return std::nullopt;
}

std::string withMeaning(const std::string& text) {
    return text + meaningOf(text);
}

std::string quotedWithMeaning(const std::string& text) {
    return "\"" + text + "\"" + meaningOf(text);
}

}  // namespace desktop_console
