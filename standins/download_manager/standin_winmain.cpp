// The Windows entry point of download_manager_standin.exe.
#include "platform/win32.h"
#include "standins/download_manager/download_manager_standin.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return standin::downloadManagerMain();
}
