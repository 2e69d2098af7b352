/*
 * Compares a window's end with the server time and, on request, raises a modal alert once it has
 * closed.
 */
#include "game/ui/framework/PlayerWindow.h"

#include "game/core/Service.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/AlertScreen.h"

namespace kelvos {

bool PlayerWindow::IsOpen(int64_t end) {
    // With an end of 100 the window is open at 99 and closed at 100.
    return int64_t{ServerTime::Time()} < end;
}

bool PlayerWindow::IsOpenOrTell(int64_t end, const std::string& closedTextId) {
    if (IsOpen(end)) {
        return true;
    }
    TellClosed(closedTextId);
    return false;
}

void PlayerWindow::TellClosed(const std::string& closedTextId) {
    AlertScreen::ShowModal(false, Service::Lang->Get("WINDOW_CLOSED_TITLE"), Service::Lang->Get(closedTextId));
}

}  // namespace kelvos
