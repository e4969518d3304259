// Popup menus, tracked modally until the desktop's user chooses an item or closes the menu.
#include <algorithm>

#include "platform/emu/windows/messaging.h"

using namespace emu::detail;

HMENU CreatePopupMenu() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const auto menu = reinterpret_cast<HMENU>(desktop.newKernelHandle());
    desktop.windows.menus[menu];
    return menu;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const auto found = desktop.windows.menus.find(menu);
    if (found == desktop.windows.menus.end()) {
        return FALSE;
    }
    const bool separator = (flags & MF_SEPARATOR) != 0;
    found->second.push_back({flags, id, separator || text == nullptr ? "" : text});
    return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
    Lock lock = lockDesktop();
    return Desktop::instance().windows.menus.erase(menu) > 0 ? TRUE : FALSE;
}

namespace {

// Forgets the tracked menu when tracking ends, whichever way it ends.
class MenuTracking {
  public:
    explicit MenuTracking(std::shared_ptr<TrackedMenu> menu) : menu_(std::move(menu)) {}
    ~MenuTracking() {
        Desktop& desktop = Desktop::instance();
        Lock lock = lockDesktopForCleanUp();
        if (desktop.windows.trackedMenu == menu_) {
            desktop.windows.trackedMenu.reset();
        }
        desktop.emit({emu::control::DesktopEvent::Kind::MenuClosed, menu_->owner, 0, 0, "", ""});
    }
    MenuTracking(const MenuTracking&) = delete;
    MenuTracking& operator=(const MenuTracking&) = delete;

  private:
    std::shared_ptr<TrackedMenu> menu_;
};

}  // namespace

// The chosen item's command is posted to the owner, which handles it after the call returns.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    Desktop& desktop = Desktop::instance();
    auto tracked = std::make_shared<TrackedMenu>();
    {
        Lock lock = lockDesktop();
        const auto found = desktop.windows.menus.find(menu);
        if (found == desktop.windows.menus.end() || desktop.windows.find(owner) == nullptr ||
            desktop.windows.trackedMenu) {
            return FALSE;
        }
        *tracked =
            TrackedMenu{menu,  found->second, POINT{x, y}, owner,
                        flags, std::nullopt,  false,       desktop.currentThreadShared(lock)};
        desktop.windows.trackedMenu = tracked;
        desktop.emit({emu::control::DesktopEvent::Kind::MenuOpened, owner, 0, 0, "", ""});
    }
    std::optional<UINT_PTR> chosen;
    {
        MenuTracking tracking(tracked);
        runModalLoop([&] { return tracked->closed; });
        chosen = tracked->chosen;
    }
    if (!chosen) {
        return FALSE;
    }
    if ((flags & TPM_RETURNCMD) != 0) {
        return static_cast<BOOL>(*chosen);
    }
    PostMessageA(owner, WM_COMMAND, static_cast<WPARAM>(LOWORD(*chosen)), 0);
    return TRUE;
}

namespace emu::control {

std::optional<MenuInfo> openMenu() {
    Lock lock = lockDesktop();
    const auto& tracked = Desktop::instance().windows.trackedMenu;
    if (!tracked || tracked->closed) {
        return std::nullopt;
    }
    MenuInfo info{{}, tracked->at, tracked->owner, tracked->flags};
    for (const MenuItem& item : tracked->items) {
        info.items.push_back(item.text);
    }
    return info;
}

}  // namespace emu::control
