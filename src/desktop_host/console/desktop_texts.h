// The desktop's texts as the console handles them: code page 936 inside the desktop, UTF-8 in
// what the console reads and prints.
#pragma once

#include <string>

#include "desktop_host/console/console_glossary.h"
#include "platform/emu/control.h"
#include "platform/win32.h"

namespace desktop_console {

inline std::string utf8(const std::string& ansiText) {
    return emu::control::utf8FromAnsi(ansiText);
}

inline std::string ansi(const std::string& utf8Text) {
    return emu::control::ansiFromUtf8(utf8Text);
}

// A window's title or text, as the desktop holds it (code page 936).
inline std::string windowText(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

// The desktop's text in UTF-8, with its meaning when it is one of the program's
// (console_glossary.h).
inline std::string shownText(const std::string& ansiText) {
    return withMeaning(utf8(ansiText));
}

// The same in double quotes: "信息：" [Information:].
inline std::string quotedText(const std::string& ansiText) {
    return quotedWithMeaning(utf8(ansiText));
}

}  // namespace desktop_console
