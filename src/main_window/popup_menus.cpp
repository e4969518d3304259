#include "main_window/popup_menus.h"

#include "main_window/main_window.h"
#include "platform/handle_owners.h"

namespace lornette {

namespace {

constexpr LONG kMenuOffset = 3;

}  // namespace

const MenuDefinition& trayMenu() {
    static const MenuDefinition menu{"菜单", {{"显示", kShowCommand}, {"关闭", kCloseCommand}}};
    return menu;
}

const MenuDefinition& listMenu() {
    static const MenuDefinition menu{"菜单二",
                                     {{"全选", kTickAllCommand}, {"反选", kUntickAllCommand}}};
    return menu;
}

void showPopupMenuBesideCursor(HWND mainWindow, const MenuDefinition& definition) {
    POINT at{};
    GetCursorPos(&at);
    at.x += kMenuOffset;
    at.y += kMenuOffset;
    const MenuOwner menu(CreatePopupMenu());
    for (const MenuItemDefinition& item : definition.items) {
        AppendMenuA(menu.get(), MF_STRING, item.command, item.text);
    }
    TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON, at.x, at.y, 0, mainWindow, nullptr);
}

}  // namespace lornette
