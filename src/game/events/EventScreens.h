#pragma once

#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos {

// The tabs of the news feed.
class TelvaneScreen final : public UnbuiltScreen {
public:
};

}  // namespace kelvos
