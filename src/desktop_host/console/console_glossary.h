// The English meaning of the program's own texts, which are Chinese, for a reader of the console
// who does not read them.
#pragma once

#include <optional>
#include <string>

namespace desktop_console {

// The program's text whose meaning is the English words, in any case ("download" gives "下载"),
// so that the user may type either; none for words that are no known meaning.
std::optional<std::string> textMeaning(const std::string& english);

// The UTF-8 text followed by its meaning in brackets, "显示 [Show]", when it is one of the
// program's known texts or starts with a known lead-in; otherwise the text unchanged.
std::string withMeaning(const std::string& text);
// The same for a text printed in double quotes: "信息：" [Information:].
std::string quotedWithMeaning(const std::string& text);

}  // namespace desktop_console
