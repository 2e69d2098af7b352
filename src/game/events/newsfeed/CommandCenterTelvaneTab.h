#pragma once

#include "game/events/newsfeed/AbstractTelvaneTab.h"

namespace kelvos {

// The feed's first tab: the carousel of featured entries, the daily crate and the shard shop or squad war panel.
class CommandCenterTelvaneTab final : public AbstractTelvaneTab {
public:
    explicit CommandCenterTelvaneTab(TelvaneScreen* screen);
};

}  // namespace kelvos
