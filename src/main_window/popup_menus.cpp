#include "main_window/popup_menus.h"

#include "common/program_texts.h"
#include "main_window/main_window.h"
#include "platform/handle_owners.h"

namespace lornette {

namespace {

constexpr LONG kMenuOffset = 3;

}  // namespace

const MenuDefinition& trayMenu() {
    static const MenuDefinition menu{
        programTexts::kTrayMenu,
        {{programTexts::kShowItem, kShowCommand}, {programTexts::kCloseItem, kCloseCommand}}};
    return menu;
}

const MenuDefinition& listMenu() {
    static const MenuDefinition menu{programTexts::kListMenu,
                                     {{programTexts::kTickAllItem, kTickAllCommand},
                                      {programTexts::kUntickAllItem, kUntickAllCommand}}};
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
