#pragma once

#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos {

// Sound, language, notifications and linked accounts.
class SettingsScreen final : public UnbuiltScreen {
public:
};

// The briefing before a raid.
class RaidInfoScreen final : public UnbuiltScreen {
public:
};

// The reward of a finished mission.
class MissionCompleteScreen final : public UnbuiltScreen {
public:
};

// The reward of a finished campaign.
class CampaignCompleteScreen final : public UnbuiltScreen {
public:
};

}  // namespace kelvos
