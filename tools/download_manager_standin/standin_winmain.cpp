// The Windows entry point of download_manager_standin.exe.
#include "download_manager_standin/download_manager_standin.h"
#include "platform/win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return standin::downloadManagerMain();
}
