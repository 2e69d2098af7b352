#pragma once

#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos::engine {
class Camera;
}  // namespace kelvos::engine

namespace kelvos {

// Sound, language, notifications and linked accounts.
class SettingsScreen final : public UnbuiltScreen {
public:
};

// Switches to the account's base of the other faction.
class FactionFlipScreen final : public UnbuiltScreen {
public:
};

// Lets a new player pick a side.
class ChooseFactionScreen final : public UnbuiltScreen {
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

// Asks for the player's name.
class SetCallsignScreen final : public UnbuiltScreen {
public:
    explicit SetCallsignScreen(bool doBackendAuthentication);
};

// A story character's hologram with its dialogue.
class ParleyxScreen final : public UnbuiltScreen {
public:
    ParleyxScreen();

    void ShowHoloCharacter(const std::string& characterId);
    void CloseAndDestroyHoloCharacter();
    void PlayHoloAnimation(const std::string& animName);
    bool HasCharacterShowing() const;
    bool CharacterAlreadyShowing(const std::string& characterId) const;
    engine::Camera* GetHoloCamera() const;
    void AddDialogue(const std::string& text, const std::string& title);
    void RemoveDialogue();
    void ShowButton(const std::string& name);
    void HideAllElements();
    void ShowInfoPanel(const std::string& imageName, const std::string& text, const std::string& title,
                       bool planetPanel);
    void HideInfoPanel();
};

}  // namespace kelvos
