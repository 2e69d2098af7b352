/*
 * Covers a battle from its first moment to its end screen, and the replay of a recorded one. The
 * play state starts the battle and its recording together, and the end state closes the recording
 * but keeps the battle until it is left. A replay gets its record either from the caller or
 * through an event while its world loads. It then puts the recorded seed back at the points where
 * the battle drew it, because the simulation can repeat the battle only from the same random
 * numbers.
 */
#include "game/startup/states/BattleStates.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/DeployerController.h"
#include "game/battle/record/BattlePlaybackController.h"
#include "game/battle/record/BattleRecord.h"
#include "game/battle/record/BattleRecordController.h"
#include "game/board/ChampionController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/core/math/Rand.h"
#include "game/platform/BILoggingController.h"
#include "game/player/BattleEntry.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/commands/WorldCommands.h"
#include "game/squadwar/screens/SquadWarBattleEndScreen.h"
#include "game/startup/states/StateHud.h"
#include "game/startup/world/IMapDataLoader.h"
#include "game/startup/world/MapDataLoaders.h"
#include "game/startup/world/Transitions.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/battle/BattleEndScreen.h"

namespace kelvos {

void BattlePlayState::OnEnter() {
    Service::CombatController->StartBattle();
    Service::BattleRecordController->StartRecord();

    const BattleType type = Service::CombatController->GetCurrentBattle()->Type;
    // Six elements are common to all types, the last of them chosen by who is being attacked. War
    // battles add two and the others three, so a PvpAttackSquadWar, with its opponent's buffs,
    // ends with 6 + 2 + 1 = 9.
    std::vector<std::string> elements = {
        "ButtonEndBattle",       "LabelTimeLeft", "DamageStars",
        "LabelBaseNameOpponent", "TroopsGrid",    type == BattleType::PveDefend ? "PlayerInfo" : "OpponentInfo"};
    if (type == BattleType::PveBuffBase || type == BattleType::PvpAttackSquadWar) {
        elements.insert(elements.end(), {"BuffsYoursSquadWars", "WarAttackStarted"});
    } else {
        elements.insert(elements.end(), {"Currency", "LabelDeployInstructions", "LabelCurrencyValueOpponent"});
    }
    if (type == BattleType::PvpAttackSquadWar) {
        elements.emplace_back("BuffsOpponentsSquadWars");
    }
    ConfigureHud(std::move(elements));
    // Paired with the unscheduling in OnExit, so that the logging lasts as long as this state.
    Service::BILoggingController->SchedulePerformanceLogging(false);
}

void BattlePlayState::OnExit(IState*) {
    Service::BILoggingController->UnschedulePerformanceLogging();
    Service::DeployerController->ExitAllDeployModes();
}

// Shared by the end of a real battle and that of a replay. The screen depends on whether it was a
// war battle, and the HUD is hidden in both cases.
void BattleEndState::ShowBattleEndScreen(bool isReplay) {
    ScreenBase* screen = nullptr;
    if (isSquadWarBattle) {
        screen = New<SquadWarBattleEndScreen>(isReplay);
    } else {
        screen = New<BattleEndScreen>(isReplay);
    }
    Service::ScreenController->AddScreen(screen, true, false);
    Service::UXController->HUD->SetVisible(false);
    // A replay must not announce a battle's end, or observers would treat it as one just fought.
    if (!isReplay) {
        Service::EventManager->SendEvent(EventId::BattleEnded);
    }
}

void BattleEndState::OnEnter() {
    Service::BattleRecordController->EndRecord();
    AlertScreen* alert = Service::ScreenController->GetHighestLevelScreen<AlertScreen>();
    // An ordinary alert is closed before the end screen goes up; fatal ones and those that stay on
    // top are left open.
    if (alert && !alert->IsFatal && !alert->IsAlwaysOnTop) {
        alert->Close(nullptr);
    }
    ShowBattleEndScreen(false);
    ConfigureHud({});
    if (Service::CurrentPlayer->CampaignProgress->FueInProgress) {
        Service::UXController->MiscElementsManager->HideFingerAnimation();
    }
}

// The battle is cleared on leaving rather than on entering, so its data is still there while the
// end screen is up.
void BattleEndState::OnExit(IState*) {
    Service::CombatController->Clear();
}

void BattleEndPlaybackState::OnEnter() {
    ShowBattleEndScreen(true);
    ConfigureHud({});
}

// For a record already at hand: playback is initialised before Setup starts the transition.
void BattlePlaybackState::GoToBattlePlaybackState(BattleRecord* record, BattleEntry* entry, IMapDataLoader* loader) {
    Service::BattlePlaybackController->InitPlayback(record, entry);
    New<BattlePlaybackState>()->Setup(record, entry, loader);
}

// For a record that has yet to arrive: Setup runs with null, and the BattleRecordRetrieved event
// later supplies the record and its entry.
void BattlePlaybackState::GoToBattlePlaybackState(ReplayMapDataLoader* loader) {
    auto* state = New<BattlePlaybackState>();
    state->Setup(nullptr, nullptr, loader);
    Service::EventManager->RegisterObserver(state, EventId::BattleRecordRetrieved);
}

void BattlePlaybackState::Setup(BattleRecord* record, BattleEntry* entry, IMapDataLoader* loader) {
    battleRecord = record;
    battleEntry = entry;
    // Without a record there is nothing to announce yet; OnEvent sends this event once the record
    // has come.
    if (record) {
        Service::EventManager->SendEvent(EventId::BattleReplaySetup, record);
    }
    Service::EventManager->RegisterObserver(this, EventId::MapDataProcessingStart);
    Service::WorldTransitioner->StartTransition(New<WorldToWorldTransition>(
        this, loader, Bind(this, &BattlePlaybackState::OnWorldTransitionComplete), false, true));
}

EatResponse BattlePlaybackState::OnEvent(EventId id, const Cookie& cookie) {
    Service::EventManager->UnregisterObserver(this, id);
    // When the record is fetched, this event has to precede the map processing, because the other
    // branch reads the seed from battleRecord.
    if (id == EventId::BattleRecordRetrieved) {
        const GetReplayResponse* response = cookie.As<GetReplayResponse>();
        battleRecord = response->ReplayData;
        battleEntry = response->EntryData;
        Service::BattlePlaybackController->InitPlayback(battleRecord, battleEntry);
        // A fetched record is set up as a given one is, so that its war buffs and equipment come with it.
        if (battleRecord) {
            Service::EventManager->SendEvent(EventId::BattleReplaySetup, battleRecord);
        }
    } else {
        // At the very point at which the battle drew its seed.
        Service::Rand->SetSimSeed(battleRecord->SimSeed);
    }
    return EatResponse::NotEaten;
}

void BattlePlaybackState::OnWorldTransitionComplete() {
    // A defence drew its seed in a base that stood already, whose turrets had drawn as they were built; here they
    // have just been built again, so the seed is set anew. A defence recorded before defences drew seeds carries
    // 0 and 0, which no drawn seed is, and replays as it always has.
    if (battleRecord && battleRecord->BattleType == BattleType::PveDefend && battleRecord->SimSeed != RandSimSeed{}) {
        Service::Rand->SetSimSeed(battleRecord->SimSeed);
    }
    // Starts after the seed is in place, so that the first draw of the replay already comes from
    // it.
    Service::BattlePlaybackController->StartPlayback();
    Service::ChampionController->DestroyAllChampionEntities();
}

void BattlePlaybackState::OnEnter() {
    Service::UXController->HUD->SetVisible(true);
    ConfigureHud({"Currency", "OpponentInfo", "ButtonHome", "DamageStars", "LabelBaseNameOpponent",
                  "LabelCurrencyValueOpponent", "ReplayControls"});
}

void BattlePlaybackState::OnExit(IState*) {
    // Either event may still be awaited if the replay is left early; one that has already come was
    // removed in OnEvent.
    Service::EventManager->UnregisterObserver(this, {EventId::MapDataProcessingStart, EventId::BattleRecordRetrieved});
    // The simulated battle is ended first, and then the playback that feeds it.
    Service::CombatController->EndBattleRightAway();
    Service::BattlePlaybackController->EndPlayback();
}

}  // namespace kelvos
