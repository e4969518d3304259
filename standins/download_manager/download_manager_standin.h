// A stand-in for the download manager, one program for the emulated desktop and for Windows
// (download_manager_standin.exe). Started with `/d "URL" /n /f "NAME"`, it saves the download in
// the user's Downloads known folder, DOWNLOADS below, and keeps its records apart from the user's
// files, in RECORDS, the folder download-manager-standin of the user's local application data
// (LOCALAPPDATA, C:\Users\<user>\AppData\Local on Windows):
//
// - DOWNLOADS\NAME: the bytes the download of URL received, when it succeeded (a 2xx status).
// - RECORDS\NAME.received: the arguments it received, one a line, "argument N: text" and CR LF,
//   control characters as \xNN.
// - RECORDS\starts\N.txt: the same record under the number of the start, 1, 2, ... in
//   the order the starts came. A start takes the lowest number whose file is not there yet by
//   creating the file with CREATE_NEW, which the file system grants to one creator only: starts
//   running at the same time never share a number, and the numbers go on from what earlier starts
//   left. The file is there once the number is taken; its record follows at once.
// - RECORDS\NAME.clicks: every mouse button message that reached its windows, one a line with
//   CR LF: the message's name, the hit-test code in decimal (1 in a client area, 2 on a caption)
//   and the screen point, e.g. "WM_NCLBUTTONDOWN 2 812,433". Made empty at the start.
//
// From the start of the download until a left click reaches its caption it shows its details
// dialog: class "#32770", a caption "正在下载 NAME", the direct child button "<< 隐藏细节", at
// least 440 pixels wide so that the client point 371,-14 lies in the caption; the dialogs of
// several starts cascade by start number. A quarter second after that click has come and the
// download has ended, a box titled "Internet Download Manager" says how the download went; its
// first child is its default button, which Enter presses, and the program then ends with exit code
// 0. It ends with 1 at once when the Downloads or the records folder cannot be had, the URL is
// missing, or its window or the download cannot be started.
#pragma once

namespace standin {

// The program's entry, run on the main thread of its process.
int downloadManagerMain();

}  // namespace standin
