#pragma once

#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos {

// Sound, language, notifications and linked accounts.
class SettingsScreen final : public UnbuiltScreen {
public:
};

}  // namespace kelvos
