#include "game/events/TelvaneScreen.h"

#include "game/staticdata/records/events/NewsFeedRecords.h"

namespace kelvos {

TelvaneScreen::TelvaneScreen(int32_t, int32_t, int32_t) {}

void TelvaneScreen::OpenTab(TelvaneControllerType) {
    NotBuilt();
}

void TelvaneScreen::EnableAllTabButtons() {
    NotBuilt();
}

void TelvaneScreen::DisableAllTabButtons() {
    NotBuilt();
}

void TransmissionsTelvanePopupView::SetMaxIndex(int32_t) {
    NotBuilt();
}

void TransmissionsTelvanePopupView::RefreshView(TransmissionVO*) {
    NotBuilt();
}

}  // namespace kelvos
