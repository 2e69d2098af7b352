/*
 * Shows perks to the player: names, images and stat lists, the question before a cancellation,
 * level-up screens, badges on perk cards and the highlight on boosted buildings. Perk state is
 * asked of PerkManager each time; what this class remembers is the timer id, and in the shared
 * preferences the badge list and the last perk news seen. Highlights are driven by events and by
 * one timer, armed for the building whose perks run out first, which refreshes the highlights and
 * arms itself again. Badges are filtered whenever they are read, so a stale entry in the
 * preferences does not show.
 */
#include "game/squads/perks/PerkViewController.h"

#include "game/board/BuildingController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadServerAdapters.h"
#include "game/squads/SquadServerManager.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/ActivePerksInfoScreen.h"
#include "game/squads/screens/SquadLevelUpCelebrationScreen.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/PlayerWindow.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/ScreenInfo.h"
#include "game/ui/framework/screens/YesNoScreen.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

PerkViewController::PerkViewController() {
    Service::PerkViewController = this;
    // Building events are taken after the default observers, so that those have dealt with the new
    // or upgraded building before its highlight is decided.
    Service::EventManager->RegisterObserver(this, {EventId::BuildingConstructed, EventId::BuildingLevelUpgraded},
                                            EventPriority::AfterDefault);
    Service::EventManager->RegisterObserver(
        this, {EventId::WorldLoadComplete, EventId::ActivePerksUpdated, EventId::GameStateChanged});
}

std::string PerkViewController::GetPerkNameForGroup(const std::string& perkGroup) const {
    return Service::Lang->Get(PERK_TITLE_PREFIX + perkGroup);
}

std::string PerkViewController::GetPerkDescForGroup(const std::string& perkGroup) const {
    return Service::Lang->Get(PERK_DESC_PREFIX + perkGroup);
}

// The Tag remembers which record the texture shows, so a repeated call does not load it again.
// With an empty id or an unknown record the texture keeps what it showed before, which matters for
// a widget that is reused for another perk.
void PerkViewController::SetPerkImage(UXTexture* texture, PerkVO* perk) const {
    const bool empire = Service::CurrentPlayer->Faction() == FactionType::Empire;
    const std::string textureId = empire ? perk->TextureIdEmpire() : perk->TextureIdRovuz();
    TextureVO* record = textureId.empty() ? nullptr : Service::StaticDataController->GetOptional<TextureVO>(textureId);
    if (!record || texture->Tag.TryAs<TextureVO>() == record) {
        return;
    }
    texture->LoadTexture(record->AssetName());
    texture->Tag = record;
}

void PerkViewController::SetupStatGridForPerk(PerkVO* targetPerk, UXGrid* statGrid, const std::string& templateElement,
                                              const std::string& descriptionElement, const std::string& valueElement,
                                              bool useUpgrade) const {
    statGrid->SetTemplateItem(templateElement);
    PerkVO* previous = nullptr;
    // Tier 1 has nothing to compare with. For a perk of tier 3 the values of tier 2 are shown
    // beside the new ones.
    if (useUpgrade && targetPerk->PerkTier() > 1) {
        previous = GameUtils::GetPerkByGroupAndTier(targetPerk->PerkGroup(), targetPerk->PerkTier() - 1);
        // A mismatch is logged and the grid is still filled. Effects are paired by position, so
        // both tiers have to list them in the same order, or a value is compared with that of a
        // different effect.
        if (previous && previous->PerkEffects().size() != targetPerk->PerkEffects().size()) {
            Service::Logger->Error("PerkEffects list not consistent between " + previous->Uid() + " and " +
                                   targetPerk->Uid());
        }
    }
    statGrid->Clear();
    const std::vector<std::string>& effects = targetPerk->PerkEffects();
    for (size_t i = 0; i < effects.size(); ++i) {
        auto* effect = Service::StaticDataController->Get<PerkEffectVO>(effects[i]);
        // An effect that the tier before did not have has no earlier value to show.
        PerkEffectVO* before =
            previous && i < previous->PerkEffects().size()
                ? Service::StaticDataController->GetOptional<PerkEffectVO>(previous->PerkEffects()[i])
                : nullptr;
        // The index keeps the item names apart when a perk lists the same effect twice.
        const std::string itemUid = effects[i] + Concat(i);
        UXElement* item = statGrid->CloneTemplateItem(itemUid);
        statGrid->GetSubElement<UXLabel>(itemUid, descriptionElement)
            ->SetText(Service::Lang->Get(effect->StatStringId()));
        statGrid->GetSubElement<UXLabel>(itemUid, valueElement)
            ->SetText(GetFormattedValueBasedOnEffectType(effect, before));
        statGrid->AddItem(item, static_cast<int>(i));
    }
    // Done once, after all items are in.
    statGrid->RepositionItems();
}

std::string PerkViewController::GetFormattedValueBasedOnEffectType(PerkEffectVO* current,
                                                                   PerkEffectVO* previous) const {
    // The comparison is made on the displayed text. A change too small to show, such as 0.121 to
    // 0.125, which both read 12, gets the plain format and not the upgrade format.
    const std::string value = GetDisplayValueForPerk(current);
    if (previous) {
        const std::string before = GetDisplayValueForPerk(previous);
        if (before != value) {
            return Service::Lang->Get(current->StatUpgradeValueFormatStringId(), before, value);
        }
    }
    return Service::Lang->Get(current->StatValueFormatStringId(), value);
}

// Gives the bare value, without a percent sign or unit for the rates and amounts. Rates are
// rounded down to whole percents, so 0.125 reads 12. A type not listed here gives an empty text,
// so a new kind of effect needs a branch of its own.
std::string PerkViewController::GetDisplayValueForPerk(PerkEffectVO* effect) const {
    const std::string& type = effect->Type();
    const auto percent = [](float rate) { return Concat(FloorToInt(rate * 100.0f)); };
    if (type == EFFECT_TROOP_REQUEST_TIME) {
        return LangUtils::FormatTime(effect->TroopRequestTimeDiscount());
    }
    if (type == EFFECT_GENERATOR) {
        return percent(effect->GenerationRate());
    }
    if (type == EFFECT_CONTRACT_COST) {
        return percent(effect->ContractDiscount());
    }
    if (type == EFFECT_CONTRACT_TIME) {
        return percent(effect->ContractTimeReduction());
    }
    if (type == EFFECT_RELOCATION) {
        return Concat(effect->RelocationDiscount());
    }
    if (type == EFFECT_TROOP_REQUEST_AMOUNT) {
        return Concat(effect->TroopRequestAmount());
    }
    return {};
}

void PerkViewController::ShowActivePerksScreen(BuildingTypeVO* building) {
    Service::ScreenController->AddScreen(New<ActivePerksInfoScreen>(building));
}

void PerkViewController::OnPerksButtonClicked(UXButton* button) {
    // A button whose Tag holds no building type opens the screen with a null building.
    ShowActivePerksScreen(button->Tag.TryAs<BuildingTypeVO>());
}

// The perk id travels as the cookie of the dialog and is read back as a std::string in
// OnCancelPerkModalResult, so both ends have to agree on that type.
void PerkViewController::ShowCancelPerkAlert(const std::string& perkId, const std::string& perkGroup) {
    YesNoScreen::ShowModal(Service::Lang->Get(PERK_CANCEL_POPUP_TITLE),
                           Service::Lang->Get(PERK_CANCEL_POPUP_DESC, GetPerkNameForGroup(perkGroup)), false, false,
                           false, true, Bind(this, &PerkViewController::OnCancelPerkModalResult), perkId);
}

void PerkViewController::OnCancelPerkModalResult(const Cookie& result, const Cookie& cookie) {
    // An empty result means that the player did not confirm.
    if (!result) {
        return;
    }
    const std::string perkId = cookie.As<std::string>();
    // The question may be answered after the perk has ended by the game's clock, which the server judges a
    // cancellation by: the player is told so.
    const ActivatedPerkData* activated = Service::PerkManager->GetPlayerPerk(perkId);
    // Without a record there is no end time to test, and the decision is left to CancelPlayerPerk.
    if (activated && !PlayerWindow::IsOpenOrTell(activated->EndTime, PERK_ENDED_BEFORE_CANCEL)) {
        return;
    }
    if (!Service::PerkManager->CancelPlayerPerk(perkId)) {
        return;
    }
    // Looked up after the cancellation, so a perk that the static data does not know can still be
    // cancelled; it just has no buildings to refresh.
    PerkVO* perk = Service::StaticDataController->GetOptional<PerkVO>(perkId);
    if (!perk) {
        return;
    }
    // Runs once the perk is cancelled, so that the highlight is judged without it. The list goes
    // by building type and may hold the same building more than once, which merely repeats the
    // refresh.
    for (SmartEntity* building : Service::PerkManager->GetBuildingsForPerk(perk)) {
        Service::BuildingController->UpdateBuildingHighlightForPerks(building);
    }
}

void PerkViewController::ShowSquadLevelUpIfPending() {
    const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
    if (!squad) {
        return;
    }
    const int32_t level = squad->Level;
    const int32_t viewed = Service::SquadController->GetLastViewedSquadLevelUp();
    // Until the perk tutorial has been seen nothing is recorded, so the celebration stays pending
    // and a later call can still show it.
    if (!(viewed < level && level >= 2 && Service::PerkManager->HasPlayerSeenPerkTutorial())) {
        return;
    }
    // Stored before the screens are added, so another call at the same level finds nothing pending
    // and does not queue them twice.
    Service::SquadController->SetLastViewedSquadLevelUp(level);
    // With no level viewed yet, just the current one is celebrated, not all those before it.
    const int32_t gained = viewed < 1 ? 1 : level - viewed;
    const bool alreadyShowing =
        Service::ScreenController->GetHighestLevelScreen<SquadLevelUpCelebrationScreen>() != nullptr;
    // Going from level 3 to 6 gains 3 levels; if at most 2 may be shown, the first is 6 + 1 - 2 =
    // 5, and 5 and 6 follow in order. When a celebration is already open, the newest level alone
    // is added.
    const int32_t first =
        alreadyShowing ? level
                       : level + 1 - std::min(GameConstants::SQUADPERK_MAX_SQUAD_LEVEL_CELEBRATIONS_SHOWN, gained);
    for (int32_t shown = first; shown <= level; ++shown) {
        auto* screen =
            New<SquadLevelUpCelebrationScreen>(shown, Service::PerkManager->GetPerksUnlockedAtSquadLevel(shown));
        // The first screen opens at once and the others wait for it to close. If one is already
        // open, the new one waits as well.
        const bool defer = alreadyShowing || shown != first;
        Service::ScreenController->AddScreen(
            screen, true, true, defer ? QueueScreenBehavior::QueueAndDeferTillClosed : QueueScreenBehavior::Default);
    }
}

void PerkViewController::AddToPerkBadgeList(const std::string& perkId) {
    PerkVO* perk = Service::StaticDataController->Get<PerkVO>(perkId);
    // Starts from the filtered list, so saving it below also removes entries that no longer
    // qualify. No squad or no stored text means starting with an empty list.
    std::vector<std::string> list = GetListOfBadgedPerkGroups().value_or(std::vector<std::string>());
    const int32_t free = GameConstants::SQUADPERK_MAX_PERK_CARD_BADGES - static_cast<int32_t>(list.size());
    // Makes room for one more. With a limit of 3 and 3 entries, free is 0 and one goes; with 5
    // entries, free is -2 and three go, which leaves 2 and the new one.
    if (free < 1) {
        TrimPerkBadgeList(list, std::abs(free) + 1);
    }
    list.push_back(perk->PerkGroup());
    SetPerkBadgeList(list);
}

void PerkViewController::RemovePerkGroupFromBadgeList(const std::string& perkGroup) {
    std::optional<std::vector<std::string>> list = GetListOfBadgedPerkGroups();
    if (!list || list->empty()) {
        return;
    }
    if (const auto found = std::ranges::find(*list, perkGroup); found != list->end()) {
        list->erase(found);
    }
    // Saved even when the group was not found, since the list may have lost stale entries while it
    // was read.
    SetPerkBadgeList(list);
}

// No value means no squad or nothing stored, while an empty list means that no stored group
// qualifies now. Reading leaves the preference untouched, so a group hidden here can return later
// as long as nobody saves the shorter list.
std::optional<std::vector<std::string>> PerkViewController::GetListOfBadgedPerkGroups() const {
    const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
    const std::string stored = Service::SharedPlayerPrefs->GetPref<std::string>(PERK_BADGES_PREF);
    if (!squad || stored.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> groups;
    for (const std::string& group : Text::Split(stored, ' ')) {
        // The squad must have unlocked a perk of this group, the static data must know that perk,
        // and the squad's level must still reach its unlock level.
        const std::string* unlocked = squad->Perks ? Find(squad->Perks->Available, group) : nullptr;
        const PerkVO* perk = unlocked ? Service::StaticDataController->GetOptional<PerkVO>(*unlocked) : nullptr;
        if (!perk || squad->Level < perk->SquadLevelUnlock()) {
            continue;
        }
        // A badge points to a perk that could be used, so a group that is running or cooling down
        // is passed over. An expired one stays.
        if (Service::PerkManager->IsPerkGroupActive(group) || Service::PerkManager->IsPerkGroupInCooldown(group)) {
            continue;
        }
        groups.push_back(group);
    }
    return groups;
}

int32_t PerkViewController::GetBadgedPerkCount() const {
    const std::optional<std::vector<std::string>> list = GetListOfBadgedPerkGroups();
    return list ? static_cast<int32_t>(list->size()) : 0;
}

bool PerkViewController::IsPerkGroupBadged(const std::string& perkGroup) const {
    const std::optional<std::vector<std::string>> list = GetListOfBadgedPerkGroups();
    return list && Contains(*list, perkGroup);
}

void PerkViewController::TrimPerkBadgeList(std::vector<std::string>& list, int32_t count) {
    // New groups are appended, so the front holds the oldest. The clamp keeps the erased range
    // inside the list: a count of 9 on 4 entries empties it, and a negative one removes nothing.
    list.erase(list.begin(), list.begin() + std::clamp<int32_t>(count, 0, static_cast<int32_t>(list.size())));
}

void PerkViewController::SetPerkBadgeList(const std::optional<std::vector<std::string>>& list) {
    // Groups are joined with spaces and split at spaces when read, so a group name must not
    // contain one. No list is stored as empty text, which reads back as no value.
    Service::SharedPlayerPrefs->SetPrefUnlimitedLength(PERK_BADGES_PREF, list ? Text::Join(*list, " ") : std::string());
}

// Kept as text. A missing, unreadable or negative value counts as 0, so all news is then unseen.
int64_t PerkViewController::GetPerkNewsSeenUpTo() const {
    return std::max<int64_t>(
        ParseInt64(Service::SharedPlayerPrefs->GetPref<std::string>(PERKS_LAST_VIEW_PREF)).value_or(0), 0);
}

void PerkViewController::UpdatePerkNewsSeen() {
    // Not the newest message shown, which may have been pushed ahead of news that a poll has still to bring.
    const SquadController* squads = Service::SquadController;
    // The old mark is among the candidates, so it cannot move backwards when the other two are
    // lower, for example before the first poll.
    const int64_t seen = std::max({GetPerkNewsSeenUpTo(), squads->ServerManager->NotifAdapter()->PolledUpTo(),
                                   squads->StateManager->LoginNotificationId});
    Service::SharedPlayerPrefs->SetPref(PERKS_LAST_VIEW_PREF, Concat(seen));
}

void PerkViewController::HighlightActivePerkBuildings() {
    // A perk may have ended while the base was not shown.
    Service::BuildingController->UpdatePerkHighlightedBuildings();
    // The call above deals with buildings that are highlighted already, this loop with those that
    // an active perk should highlight now.
    for (SmartEntity* building : Service::PerkManager->GetBuildingsForActivePerks()) {
        Service::BuildingController->UpdateBuildingHighlightForPerks(building);
    }
}

// Keeps a single timer: the old one is stopped before a new one is chosen. For each building the
// time until its last perk ends is taken, and the shortest of these wins. With 300 seconds left on
// one building and 120 on another, it fires after 120 and is then armed for the remaining 180.
void PerkViewController::RefreshPerkBuildingHighlightTimer() {
    if (perkBuildingHighlightTimerID != 0) {
        Service::ViewTimerManager->KillViewTimer(perkBuildingHighlightTimerID);
    }
    SmartEntity* chosen = nullptr;
    uint32_t soonest = 0;
    for (SmartEntity* building : Service::PerkManager->GetBuildingsForActivePerks()) {
        const uint32_t left = Service::PerkManager->GetMaxActivationTimeRemaining(building);
        // A building with no time left would arm a timer without delay, so it is passed over.
        if (left > 0 && (!chosen || left < soonest)) {
            chosen = building;
            soonest = left;
        }
    }
    if (!chosen) {
        return;
    }
    // The clock takes at most five days; the timer re-arms itself for what is left.
    const auto delay = static_cast<float>(std::min<uint32_t>(soonest, TimerManager::MAX_DELAY_SECONDS));
    perkBuildingHighlightTimerID = Service::ViewTimerManager->CreateViewTimer(
        delay, false, Bind(this, &PerkViewController::BuildingActivePerkEndTimer), chosen);
}

// The perk that ended may have boosted other buildings than the one the timer was armed for.
void PerkViewController::BuildingActivePerkEndTimer(uint32_t, const Cookie&) {
    // This timer has fired, so its id is cleared first; otherwise the refresh below would try to
    // stop it.
    perkBuildingHighlightTimerID = 0;
    Service::BuildingController->UpdatePerkHighlightedBuildings();
    RefreshPerkBuildingHighlightTimer();
}

EatResponse PerkViewController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::BuildingConstructed:
        case EventId::BuildingLevelUpgraded: {
            // The cookie may hold another type, the entity may be gone and the building component
            // may be missing, so all are tested before PerkManager is asked.
            const auto* data = cookie.TryAs<ContractEventData>();
            SmartEntity* building = data ? data->Entity.Get() : nullptr;
            if (building && building->BuildingComp && data->BuildingVO &&
                Service::PerkManager->IsPerkAppliedToBuilding(data->BuildingVO)) {
                Service::BuildingController->UpdateBuildingHighlightForPerks(building);
            }
            break;
        }
        case EventId::WorldLoadComplete:
            HighlightActivePerkBuildings();
            RefreshPerkBuildingHighlightTimer();
            break;
        // Re-arms the timer, as the soonest end may have changed. The highlights themselves are
        // not touched here.
        case EventId::ActivePerksUpdated:
            RefreshPerkBuildingHighlightTimer();
            break;
        case EventId::GameStateChanged:
            // Changes to other states are ignored. On the return home both steps run, because
            // perks may have started or ended in the meantime.
            if (Service::GameStateMachine->IsIn<HomeState>()) {
                HighlightActivePerkBuildings();
                RefreshPerkBuildingHighlightTimer();
            }
            break;
        default:
            break;
    }
    // The event is left for the other observers, whatever was done with it here.
    return EatResponse::NotEaten;
}

}  // namespace kelvos
