/*
 * Drives the player's objectives on the client: it ticks the objective manager outside battles,
 * draws objective entries, queues completed objectives for toasts and starts the claims of reward
 * crates. Events steer most of it, and a change of game state stops or restarts the ticking. An
 * entry's look follows from the objective's state together with whether its group is in the grace
 * period. HandleCrateClicked sets currentlyClaiming when a claim starts, and further crate taps
 * are ignored until OnEvent clears it on a failure or when the crate collection is over.
 */
#include "game/story/ObjectiveController.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/galaxy/details/ObjectiveViewData.h"
#include "game/galaxy/details/PlanetDetailsLargeObjectivesViewModule.h"
#include "game/galaxy/details/PlanetDetailsObjectivesViewModule.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/server/ServerAPI.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/ObjectiveRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/crates/CrateScreens.h"
#include "game/ui/framework/PlayerWindow.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorUtils.h"

namespace kelvos {

namespace {

// Watching a playback counts as a battle too, so the objective clock also stands still there.
bool IsBattleState() {
    const GameStateMachine* states = Service::GameStateMachine;
    return states->IsIn<BattleStartState>() || states->IsIn<BattlePlayState>() || states->IsIn<BattleEndState>() ||
           states->IsIn<BattlePlaybackState>();
}

// Tolerates null because an entry's view data need not fill in all of its elements.
void Show(UXElement* element, bool visible) {
    if (element) {
        element->SetVisible(visible);
    }
}

void SetAlpha(UXSprite* sprite, float alpha) {
    if (sprite) {
        sprite->SetAlpha(alpha);
    }
}

// Gives null when the model or the sprite is missing. The caller stores that result as it is, and
// DrawModels skips null projectors when it next clears them.
GeometryProjector* Project(IGeometryVO* model, UXSprite* sprite, AnimationPreference animation, AnimState state,
                           bool outline) {
    if (!model || !sprite) {
        return nullptr;
    }
    ProjectorConfig* config = ProjectorUtils::GenerateGeometryConfig(model, sprite);
    config->AnimPreference = animation;
    config->AnimState = state;
    if (outline) {
        config->Outline = true;
        config->OutlineInner = GameConstants::CRATE_OUTLINE_INNER;
        config->OutlineOuter = GameConstants::CRATE_OUTLINE_OUTER;
    }
    return ProjectorUtils::GenerateProjector(config);
}

}  // namespace

// The objective manager and the current player are taken from Service once, here, so both must be
// set before this object is built. Ticking begins at once, without waiting for a GameStateChanged
// event.
ObjectiveController::ObjectiveController() : objectiveManager(Service::ObjectiveManager.Get()) {
    Service::ObjectiveController = this;
    player = Service::CurrentPlayer.Get();
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, CLOCK_TICK_SECONDS);
    Service::EventManager->RegisterObserver(
        this, {EventId::UpdateObjectiveToastData, EventId::ObjectivesUpdated, EventId::ClaimObjectiveFailed,
               EventId::ScreenClosing, EventId::InventoryCrateCollectionClosed, EventId::GameStateChanged});
}

// This tick lets rounds end while nobody touches the screen; HandleCrateClicked calls the same
// update itself when a tap comes before the tick.
void ObjectiveController::OnViewClockTime(float) {
    objectiveManager->Update();
}

// Answers NotEaten on all paths, including for events that it acts on.
EatResponse ObjectiveController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::ObjectivesUpdated:
            // A cookie of another type, or none, skips the battle message, but an open planet
            // screen is refreshed either way.
            if (ObjectiveProgress* progress = cookie.TryAs<ObjectiveProgress>()) {
                DisplayCombatProgress(progress);
            }
            RefreshOpenPlanetScreen();
            break;
        case EventId::UpdateObjectiveToastData:
            // Queued before ShowObjectiveToast goes out, so that a handler calling
            // GetNextCompletedObjective during the send already finds the entry. The event is sent
            // even when nothing was queued, so that call can also give null.
            if (ObjectiveProgress* progress = cookie.TryAs<ObjectiveProgress>()) {
                completedObjectiveProgress.emplace_back(progress);
            }
            Service::EventManager->SendEvent(EventId::ShowObjectiveToast);
            break;
        case EventId::ClaimObjectiveFailed:
            // No crate screen follows a failed claim, so the flag has to be released here or later
            // crate taps would stay ignored.
            currentlyClaiming = false;
            break;
        case EventId::ScreenClosing:
            // Other screens may close while a claim is under way; the type test keeps them from
            // releasing the flag early.
            if (cookie.TryAs<InventoryCrateCollectionScreen>()) {
                currentlyClaiming = false;
            }
            break;
        // Also the end of an opening that could not be shown.
        case EventId::InventoryCrateCollectionClosed:
            currentlyClaiming = false;
            break;
        case EventId::GameStateChanged:
            // Objectives do not expire in the middle of a battle.
            if (IsBattleState()) {
                // Both the tick and the manager's own clock stop. Going from one battle state to
                // another, such as from play to end, comes through here again.
                Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
                objectiveManager->StopClock();
            } else {
                objectiveManager->StartClock();
                Service::ViewTimeEngine->RegisterClockTimeObserver(this, CLOCK_TICK_SECONDS);
            }
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

// Does nothing unless a planet screen is open. The two views are tested separately, as either may
// be absent.
void ObjectiveController::RefreshOpenPlanetScreen() const {
    PlanetDetailsScreen* screen = Service::ScreenController->GetHighestLevelScreen<PlanetDetailsScreen>();
    if (!screen) {
        return;
    }
    if (screen->objectivesView) {
        screen->objectivesView->RefreshScreenForPlanetChange();
    }
    if (screen->largeObjectivesView) {
        screen->largeObjectivesView->RefreshScreenForPlanetChange();
    }
}

// Both bounds are exclusive. With GraceTimestamp 100 and EndTimestamp 160, the seconds 101 to 159
// are grace, while 100 and 160 are not.
bool ObjectiveController::IsGracePeriod(int32_t now, const ObjectiveGroup* group) {
    return group->GraceTimestamp < now && now < group->EndTimestamp;
}

// Counts down to the start of grace first and, once inside it, to the end of the round. With grace
// at 100 and the end at 160, second 70 gives 30 and second 130 also gives 30. From second 160 on
// the result is negative, as 100 - 160 = -60, so GetTimeData clamps it to zero.
int32_t ObjectiveController::GetRemainingTime(int32_t now, const ObjectiveGroup* group) {
    return IsGracePeriod(now, group) ? group->EndTimestamp - now : group->GraceTimestamp - now;
}

void ObjectiveController::GetTimeData(Lang* lang, ObjectiveGroup* group, bool& isGrace,
                                      std::string& timeRemainingString) const {
    // The server's time is narrowed to 32 bits to match the group's timestamps. One reading serves
    // both the seconds and the grace test, so the label and the number cannot disagree across a
    // second's change.
    const auto now = static_cast<int32_t>(Service::ServerAPI->ServerTime());
    const int32_t seconds = std::max(0, GetRemainingTime(now, group));
    isGrace = IsGracePeriod(now, group);
    timeRemainingString = lang->Get(isGrace ? GRACE_PERIOD : EXPIRES_IN, GameUtils::GetTimeLabelFromSeconds(seconds));
}

// The bound is inclusive: reaching the unlocking level exactly is enough.
bool ObjectiveController::ShouldShowObjectives() const {
    return player->Map->FindHighestHqLevel() >= GameConstants::OBJECTIVES_UNLOCKED;
}

// Shows progress as an instruction text, except for Loot objectives and for uids without a record,
// which are passed over silently.
void ObjectiveController::DisplayCombatProgress(ObjectiveProgress* progress) {
    const ObjectiveVO* objective = Service::StaticDataController->GetOptional<ObjectiveVO>(progress->ObjectiveUid);
    if (!objective || objective->ObjectiveType() == GoalType::Loot) {
        return;
    }
    const Lang* lang = Service::Lang;
    // The inner call makes the fraction, which then fills the objective's own string: a count of 3
    // and a target of 10 go in as one argument. UpdateObjectiveEntry fills the same string with
    // the target alone.
    const std::string text = lang->Get(objective->ObjString(), lang->Get(FRACTION, progress->Count, progress->Target));
    Service::UXController->MiscElementsManager->ShowPlayerInstructions(
        progress->ObjectiveUid, text, FLY_BATTLE_PROGRESS_DELAY, FLY_BATTLE_PROGRESS_DURATION);
}

// Redraws one entry from its current state, and can be called again on the same view data. If the
// crate record is missing, it logs and returns before touching any element, so the entry keeps its
// previous look.
void ObjectiveController::UpdateObjectiveEntry(ObjectiveViewData* data, bool isGrace) {
    ObjectiveProgress* progress = data->Objective;
    ObjectiveVO* objective = progress->VO();
    CrateVO* crate = Service::StaticDataController->GetOptional<CrateVO>(objective->CrateRewardUid());
    if (!crate) {
        Service::Logger->Error(Format("The objective {0} specifies an invalid crateRewardUid {1}", objective->Uid(),
                                      objective->CrateRewardUid()));
        return;
    }
    const ObjectiveState state = progress->State;
    // Grace matters only to an Active objective. A Complete one stays lit during grace and can
    // still be claimed, so it must not be drawn as expired.
    const bool expired = state == ObjectiveState::Active && isGrace;
    const bool lit = state == ObjectiveState::Complete || (state == ObjectiveState::Active && !isGrace);

    // These five are needed together, so one missing element skips the whole block of backgrounds,
    // yet the rest of the entry is still drawn. ObjectiveBgActive is not in the test, which is why
    // it goes through Show.
    if (!data->ObjectiveBgCollected || !data->ObjectiveBgComplete || !data->ObjectiveBgExpired ||
        !data->ObjectiveContainer || !data->ObjectiveContainerLEI) {
        Service::Logger->Error("ObjectiveViewData is initialized incompletely");
    } else {
        // Any faction other than Empire takes the Rovuz uid. An empty uid selects the plain
        // container below, so an active entry shows exactly one of the two containers.
        const std::string& lei =
            player->Faction() == FactionType::Empire ? crate->EmpireLEIUid() : crate->RovuzLEIUid();
        const bool active = state == ObjectiveState::Active && !isGrace;
        data->ObjectiveBgCollected->SetVisible(state == ObjectiveState::Rewarded);
        data->ObjectiveBgComplete->SetVisible(state == ObjectiveState::Complete);
        Show(data->ObjectiveBgActive, active);
        data->ObjectiveBgExpired->SetVisible(expired);
        data->ObjectiveContainerLEI->SetVisible(active && !lei.empty());
        data->ObjectiveContainer->SetVisible(active && lei.empty());
    }

    const bool showsProgress = state == ObjectiveState::Complete || (state == ObjectiveState::Active && !isGrace);
    // The cast comes before the division, so 3 of 4 gives 0.75 and not 0. A target of zero gives
    // an empty bar instead of a division by zero.
    const float fill = progress->Target > 0 ? static_cast<float>(progress->Count) / progress->Target : 0.0f;
    Show(data->ProgressSlider, showsProgress);
    Show(data->RadialProgress, showsProgress);
    if (showsProgress) {
        if (data->ProgressSlider) {
            data->ProgressSlider->SetValue(fill);
        }
        if (data->RadialProgress) {
            data->RadialProgress->SetFillAmount(fill);
        }
    }
    Show(data->ExpiredLabel, expired);
    Show(data->SpriteObjectiveExpired, expired);

    const Lang* lang = Service::Lang;
    const std::string count = lang->ThousandsSeparated(progress->Count);
    const std::string target = lang->ThousandsSeparated(progress->Target);
    if (data->StatusLabel) {
        // Tested first because an expired objective still has the state Active, and would
        // otherwise get the ordinary progress text.
        if (expired) {
            data->StatusLabel->SetText(lang->Get(OBJECTIVE_PROGRESS_EXPIRED));
            data->StatusLabel->SetTextColor(TEXT_RED_DIM_COLOR);
        } else {
            const char* id = state == ObjectiveState::Rewarded   ? OBJECTIVE_COLLECTED
                             : state == ObjectiveState::Complete ? OBJECTIVE_ACTIVE_UNLOCKED
                                                                 : OBJECTIVE_PROGRESS;
            data->StatusLabel->SetText(lang->Get(id, count, target));
            data->StatusLabel->SetTextColor(lit ? TEXT_GREEN_COLOR : TEXT_GREEN_DIM_COLOR);
        }
    }
    if (data->TitleLabel) {
        data->TitleLabel->SetText(lang->Get(objective->ObjString(), target));
        data->TitleLabel->SetTextColor(lit ? TEXT_WHITE_COLOR : TEXT_GREY_COLOR);
    }
    if (data->SpriteCheckmark) {
        // The check needs Rewarded and the cross needs Active, so they cannot both hold. Without a
        // preview sprite an expired entry gets no cross, and the checkmark sprite is hidden.
        const bool check = state == ObjectiveState::Rewarded;
        const bool cross = expired && data->SpritePreview;
        data->SpriteCheckmark->SetVisible(check || cross);
        if (check || cross) {
            data->SpriteCheckmark->SetSpriteName(check ? GREEN_CHECK_SPRITE_NAME : RED_X_SPRITE_NAME);
        }
    }
    // Finished with or out of time, the models are dimmed; DrawModels applies this alpha to
    // whichever sprites it picks.
    const float alpha = state == ObjectiveState::Rewarded || expired ? ICON_ALPHA_DIM : ICON_ALPHA_FULL;
    DrawModels(data, objective, isGrace, alpha);
}

// Rebuilds the crate and icon models of an entry. Which sprite gets which model depends on the
// state and on whether the view has a preview sprite.
void ObjectiveController::DrawModels(ObjectiveViewData* data, ObjectiveVO* objective, bool isGrace, float alpha) const {
    // Both old projectors go first, because the code below may replace just one of them: an
    // expired entry makes no crate, and a completed one with a preview makes no icon. Without this
    // the earlier model would remain.
    for (Ref<GeometryProjector>* projector : {&data->GeoControlCrate, &data->GeoControlIcon}) {
        if (*projector) {
            (*projector)->Destroy();
            *projector = nullptr;
        }
    }
    ObjectiveProgress* progress = data->Objective;
    const ObjectiveState state = progress->State;
    const bool expired = state == ObjectiveState::Active && isGrace;
    // UpdateObjectiveEntry has already returned if this crate has no record; another caller would
    // have to make the same check before coming here.
    auto* crate = Service::StaticDataController->Get<CrateVO>(objective->CrateRewardUid());

    UXSprite* crateSprite = data->SpriteSupplyCrate;
    UXSprite* iconSprite = data->SpriteObjectiveIcon;
    // The preview sprite shows what matters in the current state: the objective's icon while
    // Active, the crate once it is Complete or Rewarded. The other model keeps its own sprite, and
    // without a preview both do.
    if (data->SpritePreview) {
        if (state == ObjectiveState::Active) {
            iconSprite = data->SpritePreview;
        } else {
            crateSprite = data->SpritePreview;
        }
    }
    if (expired) {
        Show(data->SpriteSupplyCrate, false);
    } else {
        const auto animState = static_cast<AnimState>(GetAnimStateFromObjectiveState(state));
        data->GeoControlCrate = Project(crate, crateSprite, AnimationPreference::AnimationAlways, animState,
                                        state == ObjectiveState::Complete);
        SetAlpha(crateSprite, alpha);
        // The crate was drawn in the preview, so the entry's own crate sprite did not get the
        // alpha above and is dimmed separately.
        if (state == ObjectiveState::Rewarded && crateSprite != data->SpriteSupplyCrate) {
            SetAlpha(data->SpriteSupplyCrate, OBJECTIVE_COLLECTED_DIM);
        }
    }
    // Once the objective is no longer Active, the preview sprite belongs to the crate, so the icon
    // is drawn only if there is no preview.
    if (state == ObjectiveState::Active || !data->SpritePreview) {
        IGeometryVO* icon = GameUtils::GetIconVOFromObjective(objective, progress->HQ);
        data->GeoControlIcon =
            Project(icon, iconSprite, AnimationPreference::AnimationPreferred, AnimState::Idle, false);
        SetAlpha(iconSprite, alpha);
    }
    // The tag leads from a sprite back to the data of its entry; sprites that the view lacks are
    // skipped.
    for (UXSprite* sprite :
         {data->SpriteSupplyCrate.Get(), data->SpriteObjectiveIcon.Get(), data->SpritePreview.Get()}) {
        if (sprite) {
            sprite->Tag = data;
        }
    }
}

// The numbers are cast straight to AnimState in DrawModels, so they must stay in step with that
// enum. Rewarded falls to the default, 0.
int32_t ObjectiveController::GetAnimStateFromObjectiveState(ObjectiveState state) {
    switch (state) {
        case ObjectiveState::Active:
            return 96;
        case ObjectiveState::Complete:
            return 98;
        default:
            return 0;
    }
}

// Active opens a preview of the reward crate, Complete starts the claim, and other states do
// nothing. While a claim is under way even the preview is held back.
void ObjectiveController::HandleCrateClicked(ObjectiveProgress* progress, UXButton*) {
    if (currentlyClaiming) {
        return;
    }
    switch (progress->State) {
        case ObjectiveState::Active: {
            const ObjectiveVO* objective =
                Service::StaticDataController->GetOptional<ObjectiveVO>(progress->ObjectiveUid);
            if (!objective) {
                Service::Logger->Error(Concat("ObjectiveVO does not exist, objectivData:", progress->ObjectiveUid));
                return;
            }
            CrateInfoModalScreen* preview =
                CrateInfoModalScreen::CreateForObjectiveProgressInfo(objective->CrateRewardUid(), progress);
            preview->IsAlwaysOnTop = true;
            Service::ScreenController->AddScreen(preview, true, false);
            break;
        }
        case ObjectiveState::Complete: {
            // The crates go with their round on the once-a-second tick, so a tap may come after the round's end
            // second, the last that the server pays, while they still show: the round ends here, in words.
            const auto group = Service::CurrentPlayer->Objectives.find(progress->PlanetId);
            // With EndTimestamp 160 the limit passed is 161, which keeps second 160 itself open.
            // Widening to 64 bits before adding 1 avoids overflow at the largest 32-bit value. A
            // planet without a group fails the first test, so IsOpenOrTell is not reached and its
            // iterator is not read.
            if (group == Service::CurrentPlayer->Objectives.end() ||
                !PlayerWindow::IsOpenOrTell(int64_t{group->second->EndTimestamp} + 1,
                                            "OBJECTIVES_ENDED_BEFORE_CLAIM")) {
                // Updates the manager at once instead of waiting for the next tick. The flag has
                // not been set yet, so later taps still work.
                objectiveManager->Update();
                break;
            }
            // Set before Claim, so that a ClaimObjectiveFailed sent during the call clears it
            // afterwards; in the other order the flag would stay set.
            currentlyClaiming = true;
            objectiveManager->Claim(progress);
            break;
        }
        default:
            break;
    }
}

// Expects the button's Tag to hold the entry's ObjectiveViewData; a button without it, or an
// objective already rewarded, is ignored.
void ObjectiveController::OnCrateClickedFromDetail(UXButton* button) {
    const ObjectiveViewData* data = button->Tag.TryAs<ObjectiveViewData>();
    ObjectiveProgress* progress = data ? data->Objective.Get() : nullptr;
    if (!progress || progress->State == ObjectiveState::Rewarded) {
        return;
    }
    HandleCrateClicked(progress, button);
    // The state is read after the tap was handled. Taps on crates that are still locked are
    // reported, and claims are not.
    if (progress->State == ObjectiveState::Active) {
        Service::EventManager->SendEvent(EventId::ObjectiveLockedCrateClicked,
                                         GetBILoggingMessageForCrates(progress, BI_LOG_DETAILS));
    }
}

// Hands out completed objectives oldest first, removing one on each call, and gives null when the
// queue is empty.
ObjectiveProgress* ObjectiveController::GetNextCompletedObjective() {
    if (completedObjectiveProgress.empty()) {
        return nullptr;
    }
    const Ref<ObjectiveProgress> next = completedObjectiveProgress.front();
    completedObjectiveProgress.erase(completedObjectiveProgress.begin());
    return next.Get();
}

// Joins five fields with "|" in a fixed order: group, objective, crate, location, planet. Group
// and planet come from the planet being viewed, not from the progress itself, and stay empty
// strings when no planet screen is open. The crate is empty when the objective has no record.
std::string ObjectiveController::GetBILoggingMessageForCrates(ObjectiveProgress* progress,
                                                              const std::string& location) const {
    std::string groupId;
    std::string planetName;
    if (const PlanetDetailsScreen* screen = Service::ScreenController->GetHighestLevelScreen<PlanetDetailsScreen>();
        screen && screen->viewingPlanetVO) {
        planetName = screen->viewingPlanetVO->PlanetBIName();
        if (const auto* group = Find(player->Objectives, screen->viewingPlanetVO->Uid())) {
            groupId = (*group)->GroupId;
        }
    }
    const ObjectiveVO* objective = Service::StaticDataController->GetOptional<ObjectiveVO>(progress->ObjectiveUid);
    return Text::Join({groupId, progress->ObjectiveUid, objective ? objective->CrateRewardUid() : std::string(),
                       location, planetName},
                      "|");
}

// Sends one event however many entries it queues: a count of 3 leaves three entries behind a
// single ShowObjectiveToast. A count of zero still sends the event.
void ObjectiveController::addTestDataForToast(int32_t count) {
    for (int32_t index = 0; index < count; ++index) {
        completedObjectiveProgress.emplace_back(New<ObjectiveProgress>("planet1"));
    }
    Service::EventManager->SendEvent(EventId::ShowObjectiveToast);
}

}  // namespace kelvos
