// Resources and GDI objects the program asks for: icons known by their number and the stock
// objects, as handles the desktop hands out and never draws with.
#include <cstdint>

#include "platform/emu/api/windows_api.h"

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    constexpr std::uintptr_t kResourceIcons = 0x20000;
    constexpr std::uintptr_t kSystemIcons = 0x30000;
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    if (id > 0xFFFF) {
        return nullptr;  // icons are only known by number here
    }
    return reinterpret_cast<HICON>((instance == nullptr ? kSystemIcons : kResourceIcons) + id);
}

HGDIOBJ GetStockObject(int object) {
    constexpr std::uintptr_t kStockObjects = 0x40000;
    return reinterpret_cast<HGDIOBJ>(kStockObjects + static_cast<std::uintptr_t>(object));
}
