#pragma once

#include "game/core/EventId.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/views/fx/scenes/InventoryCrateAnimation.h"
#include "game/views/world/life/ShuttleAnim.h"

// Which sound belongs to what. Every lookup gives the empty text for "none".
namespace kelvos::SoundTables {

// An event that always sounds the same. Some first stop what is playing.
struct EventSound {
    enum class Stops { Nothing, Dialogue, Ambience, AmbienceAndMusic };

    std::vector<EventId> events;
    std::vector<const char*> sounds;
    Stops stops = Stops::Nothing;
};

const std::vector<EventSound>& EventSounds();
// Null when the event has no fixed sound.
const EventSound* FindEventSound(EventId event);
// These sound only when they are simulated or unmuted.
bool IsObservedOnRequestOnly(EventId event);

// By the name of the element that was clicked.
const char* ButtonSound(std::string_view elementName);
const char* MissionActionSound(MissionType type);
const char* CollectionSound(CurrencyType currency);
const char* SpendingSound(CurrencyType currency);
const char* UpgradeStinger(FactionType faction, bool isHq);
const char* BattleStinger(FactionType faction);
const char* ResultStinger(FactionType faction, bool won);
const char* StarStinger(int32_t stars);
const char* CrateSound(InventoryCrateAnimationState state);
const char* ShuttleSound(ShuttleState state);

}  // namespace kelvos::SoundTables
