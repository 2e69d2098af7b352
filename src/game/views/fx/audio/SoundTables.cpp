/*
 * Looks up which sound uid belongs to an event, button, mission, currency, faction, star count or
 * animation state. Events with a fixed sound are rows of one table, which FindEventSound indexes
 * by event; the functions after it pick a uid where the choice depends on a value and not on the
 * event alone. Nothing here plays a sound or keeps game state: the tables are built once, on first
 * use, and only read afterwards.
 */
#include "game/views/fx/audio/SoundTables.h"

#include "game/views/fx/audio/AudioConstants.h"

namespace kelvos::SoundTables {

using namespace AudioConstants;

// Each call returns the same static table, so the row pointers that FindEventSound keeps stay
// valid.
const std::vector<EventSound>& EventSounds() {
    using enum EventId;
    using Stops = EventSound::Stops;
    // A row gives the events that share it, the uids they map to and, optionally, the categories
    // to stop. GalaxyGoToPlanetView, for example, has two uids and stops ambience and music.
    // BuildingSelected has a row with no uid, so FindEventSound returns that row for it and not
    // null.
    static const std::vector<EventSound> table = {
        // Battle
        {{TroopNotPlacedInvalidArea, TroopNotPlacedInvalidTroop, HeroNotActivated, TroopPlacedInsideShieldError,
          TroopPlacedInsideBuildingError},
         {PLACEMENT_ERROR}},
        {{ShieldStarted}, {SHIELD_POWER_UP}},
        {{ShieldBorderDestroyed}, {SHIELD_POWER_DOWN}},
        {{ChampionShieldActivated}, {CHAMPION_SHIELD_ACTIVATED}},
        {{ChampionShieldDeactivated}, {CHAMPION_SHIELD_DEACTIVATED}},
        {{ChampionShieldDestroyed}, {CHAMPION_SHIELD_DESTROYED}},

        // Crawls, the galaxy and relocation
        {{IntroStarted, TextCrawlStarted}, {MUSIC_CRAWL}, Stops::Ambience},
        {{GalaxyPlanetTapped, GalaxyTransitionToNextPlanet, GalaxyTransitionToPreviousPlanet}, {GALAXY_SWIPE_PLANET}},
        {{GalaxyGoToPlanetView}, {TRANSITION_BASE_TO_PLAYSCREEN, AUDIO_GALAXY_AMBIENCE}, Stops::AmbienceAndMusic},
        {{GalaxyGoToGalaxyView}, {TRANSITION_BASE_TO_GALAXY, AUDIO_GALAXY_AMBIENCE}, Stops::AmbienceAndMusic},
        {{GalaxyNotEnoughRelocateStarsClose}, {BUTTON_NO_RELOCATE}},
        {{PlanetConfirmRelocate}, {TRANSITION_PLANET_TO_HYPERSPACE}, Stops::AmbienceAndMusic},
        {{PlanetRelocateStarted}, {SFX_TRANS_HYPERSPACE}},

        // Buttons, screens and the story
        {{InfoButtonClicked, SquadMore, BattleLogScreenShareButtonClicked}, {BUTTON_MORE_INFO}},
        {{BackButtonClicked}, {BUTTON_BACK}},
        {{ScreenClosing, ScreenOverlayClosing}, {WINDOW_CLOSE}},
        {{StoreCategorySelected, UIFilterSelected}, {BUTTON_STORE_SELECT_CATEGORY}},
        {{BuildingSelectedFromStore, PerkSelected}, {BUTTON_STORE_SELECT_BUILDING}},
        {{BuildingSelectedSound}, {BUTTON_SELECT_BUILDING}},
        {{BuildingSelected}, {}},
        {{BattleLogScreenTabSelected, SquadSelect}, {BUTTON_SELECT}},
        {{BattleLogScreenRevengeButtonClicked, BattleLogScreenReplayButtonClicked}, {BUTTON_NEXT_BATTLE}},
        {{InitiatedBuyout}, {BUTTON_FINISHNOW}},
        {{SquadCredits}, {BUTTON_USE_CREDITS}},
        {{SquadEdited}, {BUTTON_EDIT}},
        {{SquadSend}, {SQUAD_SEND_CHAT_MSG}},
        {{SquadNext}, {BUTTON_NEXT}},
        {{SquadFB}, {CONNECT_FACEBOOK}},
        {{StoryNextButtonClicked, StoryAttackButtonClicked, StorySkipButtonClicked, TelvaneChangeTabs,
          TelvaneNextPrevTransmision, TelvaneDevNotes},
         {BUTTON_NEXT},
         Stops::Dialogue},

        // The base, contracts and units
        {{UserLiftedBuildingAudio}, {PLACEMENT_START}},
        {{UserGridMovedBuildingAudio}, {PLACEMENT_MOVE}},
        {{UserLoweredBuildingAudio}, {PLACEMENT_DROP}},
        {{BuildingPurchaseConfirmed}, {PLACEMENT_CONFIRM}},
        {{BuildingPurchaseCanceled}, {PLACEMENT_STOP}},
        {{LongPressStarted}, {LONG_PRESS}},
        {{TroopLoadingIntoStarport}, {UI_TROOP_LOADING_INTO_STARPORT}},
        {{TransportArrived}, {UI_VEHICLE_PICKUP}},
        {{TransportDeparted}, {UI_VEHICLE_TRANSPORT}},
        {{KobitPurchaseCancelled}, {KOBIT_PURCHASE_CANCEL}},
        {{HQCelebrationPlayed, DeployableUnlockCelebrationPlayed, EquipmentUnlockCelebrationPlayed,
          ObjectiveRewardDataCardRevealed},
         {HQ_CELEB}},
        {{TroopLevelUpgraded, StarshipLevelUpgraded, EquipmentUpgraded, ShardUnitUpgraded}, {RESEARCH_COMPLETE}},
        {{StarshipMobilized, StarshipMobilizedFromPrize, HeroMobilized, HeroMobilizedFromPrize,
          EquipmentDataFragmentEarned},
         {HERO_RECRUITED}},
        {{EquipmentActivated}, {BUTTON_TRAIN_TROOP}},
        {{PerkInvested}, {SFX_PERK_REP_INVEST}},
        {{PerkActivated}, {SFX_PERK_ACTIVATE}},
        {{PerkCelebStarted}, {SFX_PERK_UPGRADE}},
        {{SquadLeveledUpCelebration}, {SFX_PERK_SQUAD_LEVEL_UP}},
        {{TroopDonationTrackRewardReceived}, {SFX_PERK_DONATION_REP_REWARD}},
        {{ObjectiveDetailsClicked, ObjectiveCrateInfoScreenOpened}, {BUTTON_CONTEXT}},
        {{ObjectiveCompleted}, {COLLECT_CREDITS}},
        {{CrateRewardIdleHop}, {REWARD_CRATE_HOP}},
        {{SupplyCrateProgressBar}, {ENTER_EDIT_MODE}},
    };
    return table;
}

const EventSound* FindEventSound(EventId event) {
    // Every event of a battle asks, so the rows are indexed once by event; the first row that
    // names an event is its row.
    static const std::vector<const EventSound*> byEvent = [] {
        std::vector<const EventSound*> index(ToInt(EventId::Count), nullptr);
        for (const EventSound& row : EventSounds()) {
            for (const EventId named : row.events) {
                const EventSound*& slot = index[ToInt(named)];
                // A new row for an event that an earlier row names would have no effect and give
                // no notice.
                slot = slot ? slot : &row;
            }
        }
        return index;
    }();
    // The bounds check gives null for an id below 0 or from Count up, where the index has no slot.
    const int32_t at = ToInt(event);
    return at >= 0 && at < CountOf(byEvent) ? byEvent[at] : nullptr;
}

// These three have rows in the table all the same, so FindEventSound answers for them as for other
// events; a caller has to ask here to tell them apart.
bool IsObservedOnRequestOnly(EventId event) {
    return event == EventId::BuildingSelectedSound || event == EventId::TelvaneDevNotes ||
           event == EventId::ShardUnitUpgraded;
}

// Whole names are tried first, then prefixes: CheckboxTroop3 is in no group, but starts with
// CheckboxTroop and so gets BUTTON_SELECT_TROOP. Upper and lower case count in both steps.
const char* ButtonSound(std::string_view elementName) {
    struct ButtonGroup {
        std::vector<std::string_view> names;
        const char* sound;
    };
    static const std::vector<ButtonGroup> byName = {
        {{"ButtonNextBattle"}, BUTTON_NEXT_BATTLE},
        {{"ButtonBattle", "ButtonWar"}, BUTTON_MISSION},
        {{"BtnMusic", "BtnSoundEffects", "BtnOption1Top", "BtnOption2Top", "BtnOption1Bottom", "BtnOption2Bottom"},
         BUTTON_NEXT},
        {{"BtnAbout", "BtnLanguage", "BtnHelp", "BtnPrivacyPolicy", "BtnTOS", "BtnFacebook"}, CONNECT_FACEBOOK},
        {{"ButtonEndBattle"}, BUTTON_END_BATTLE},
        {{"ButtonHome", "ButtonExitEdit"}, BUTTON_HOME},
        {{"Crystals", "Shield", "ButtonStore"}, BUTTON_STORE},
        {{"ButtonSettings", "Medals", "BaseRating", "ButtonLog", "BtnSwap", "Newspaper"}, BUTTON_MORE_INFO},
        {{"BtnCancel"}, BUTTON_BACK},
        {{"ButtonClans", "ButtonLeaderboard"}, BUTTON_SQUAD},
        {{"ButtonPrimaryAction"}, BUTTON_RESTART_BATTLE},
        {{"TabActivatePerks", "TabUpgradePerks"}, BUTTON_SELECT},
    };
    // No name stands in two groups, so their order does not matter; if one did, the first group
    // would win.
    for (const ButtonGroup& group : byName) {
        if (std::ranges::find(group.names, elementName) != group.names.end()) {
            return group.sound;
        }
    }
    if (elementName.starts_with("CheckboxTroop")) {
        return BUTTON_SELECT_TROOP;
    }
    if (elementName.starts_with("ButtonCampaignCard") || elementName.starts_with("ButtonObjectiveCard")) {
        return BUTTON_CAMPAIGN;
    }
    return "";
}

// The three fighting types share the uid that ButtonSound gives ButtonNextBattle, and Collect has
// its own. A new mission type falls to the default until it gets a case.
const char* MissionActionSound(MissionType type) {
    switch (type) {
        case MissionType::Attack:
        case MissionType::Defend:
        case MissionType::RaidDefend:
            return BUTTON_NEXT_BATTLE;
        case MissionType::Collect:
            return BUTTON_COLLECT_REWARD;
        default:
            return "";
    }
}

// Credits share COLLECT_CREDITS with the ObjectiveCompleted row of the event table, so changing
// that constant changes both.
const char* CollectionSound(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::Credits:
            return COLLECT_CREDITS;
        case CurrencyType::Materials:
            return COLLECT_MATERIALS;
        case CurrencyType::Contraband:
            return COLLECT_CONTRABAND;
        case CurrencyType::Crystals:
            return COLLECT_CRYSTALS;
        default:
            return "";
    }
}

// Crystals have a case in CollectionSound but none here, so spending them takes the default
// branch. Credits share their uid with the SquadCredits row.
const char* SpendingSound(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::Credits:
            return BUTTON_USE_CREDITS;
        case CurrencyType::Materials:
            return BUTTON_USE_MATERIALS;
        case CurrencyType::Contraband:
            return BUTTON_USE_CONTRABAND;
        default:
            return "";
    }
}

// A faction other than Empire and Rovuz gets the smuggler pair, so there is a stinger whatever the
// faction; isHq then picks within the pair.
const char* UpgradeStinger(FactionType faction, bool isHq) {
    switch (faction) {
        case FactionType::Empire:
            return isHq ? STINGER_EMPIRE_UPGRADE_HQ_COMPLETE : STINGER_EMPIRE_UPGRADE_BUILDING_COMPLETE;
        case FactionType::Rovuz:
            return isHq ? STINGER_ROVUZ_UPGRADE_HQ_COMPLETE : STINGER_ROVUZ_UPGRADE_BUILDING_COMPLETE;
        default:
            return isHq ? STINGER_SMUGGLER_UPGRADE_HQ_COMPLETE : STINGER_SMUGGLER_UPGRADE_BUILDING_COMPLETE;
    }
}

// Unlike UpgradeStinger, this has no smuggler sound to fall back on: a faction other than the two
// named takes the default.
const char* BattleStinger(FactionType faction) {
    switch (faction) {
        case FactionType::Empire:
            return STINGER_IMPERIAL_BATTLE;
        case FactionType::Rovuz:
            return STINGER_ROVUZ_BATTLE;
        default:
            return "";
    }
}

// Only Empire is tested, so every other faction gets the Rovuz result. A new faction needs a look
// at UpgradeStinger, BattleStinger and this, since each handles the remaining factions in its own
// way.
const char* ResultStinger(FactionType faction, bool won) {
    if (faction == FactionType::Empire) {
        return won ? STINGER_IMPERIAL_VICTORY : STINGER_IMPERIAL_DEFEAT;
    }
    return won ? STINGER_ROVUZ_VICTORY : STINGER_ROVUZ_DEFEAT;
}

const char* StarStinger(int32_t stars) {
    constexpr std::array STINGERS = {STAR_1, STAR_2, STAR_3};
    // Stars count from 1 and the array from 0: 3 stars read index 2, the last. The range check
    // comes before the subtraction, so 0, a negative number or 4 never reaches the array.
    return stars >= 1 && stars <= CountOf(STINGERS) ? STINGERS[static_cast<size_t>(stars - 1)] : "";
}

// Hop gives the same uid as the CrateRewardIdleHop row of the event table, so a hop sounds alike
// by either way.
const char* CrateSound(InventoryCrateAnimationState state) {
    switch (state) {
        case InventoryCrateAnimationState::Landed:
            return REWARD_CRATE_LAND;
        case InventoryCrateAnimationState::Open:
            return REWARD_CRATE_OPEN;
        case InventoryCrateAnimationState::ShowPBar:
            return REWARD_CRATE_PBAR;
        case InventoryCrateAnimationState::Hop:
            return REWARD_CRATE_HOP;
        default:
            return "";
    }
}

// Landing and LiftOff have a sound; any other state takes the default.
const char* ShuttleSound(ShuttleState state) {
    switch (state) {
        case ShuttleState::Landing:
            return UI_SHUTTLE_ARRIVE;
        case ShuttleState::LiftOff:
            return UI_SHUTTLE_LIFTOFF;
        default:
            return "";
    }
}

}  // namespace kelvos::SoundTables
