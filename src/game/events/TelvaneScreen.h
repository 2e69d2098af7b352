#pragma once

#include "game/events/TelvaneController.h"
#include "game/events/newsfeed/CommandCenterTelvaneTab.h"
#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos {

class TransmissionVO;

// The news feed: a tab for each source, and the popup of the transmissions that came in.
class TelvaneScreen final : public UnbuiltScreen {
public:
    TelvaneScreen() = default;
    TelvaneScreen(int32_t commandCenterCount, int32_t devNotesCount, int32_t transmissionsCount);

    void OpenTab(TelvaneControllerType tab);
    void EnableAllTabButtons();
    void DisableAllTabButtons();
};

class DevNotesTelvaneTab final : public AbstractTelvaneTab {
public:
    explicit DevNotesTelvaneTab(TelvaneScreen* screen) : AbstractTelvaneTab(screen, TelvaneControllerType::DevNotes) {}
};

class TransmissionsTelvaneTab final : public AbstractTelvaneTab {
public:
    explicit TransmissionsTelvaneTab(TelvaneScreen* screen)
        : AbstractTelvaneTab(screen, TelvaneControllerType::Transmissions) {}
};

// The popup that plays the transmissions that came in since the feed was last opened.
class TransmissionsTelvanePopupView final : public Object {
public:
    void SetMaxIndex(int32_t count);
    // Nothing shows nothing.
    void RefreshView(TransmissionVO* transmission);
};

}  // namespace kelvos
