// The program's own texts: what it shows (captions, menu items, notices) and the Chinese texts it
// looks for in what it reads (the download manager's dialogs, the resolver's rows, its own
// markers). Each is code page 936 bytes, the system ANSI code page of the program's target
// systems. They are written in UTF-8 in program_texts.cpp, the one source of the program compiled
// with code page 936 as its execution character set (src/common/CMakeLists.txt); every other
// source keeps its literals in UTF-8, so no other file depends on how it is compiled.
#pragma once

namespace lornette::programTexts {

// The start-up notices (message boxes): their title and texts. The found notice is followed by
// the path.
extern const char kNoticeTitle[];
extern const char kPathUnreadableNotice[];
extern const char kPathFoundNotice[];
extern const char kNotInstalledNotice[];

// The main window: its button and the result list's column titles.
extern const char kDownloadButton[];
extern const char kFileNameColumn[];
extern const char kSizeColumn[];

// The tray icon's menu and its items, then the result list's.
extern const char kTrayMenu[];
extern const char kShowItem[];
extern const char kCloseItem[];
extern const char kListMenu[];
extern const char kTickAllItem[];
extern const char kUntickAllItem[];

// What the program looks for: the title of the button of the download manager's details dialog,
// the resolver page's row pattern (a row's name, size and link, in that order), and the stand-in
// for a double quote in the header helpers' markers.
extern const char kDetailsButtonTitle[];
extern const char kResolverRowPattern[];
extern const char kDoubleQuoteMarker[];

}  // namespace lornette::programTexts
