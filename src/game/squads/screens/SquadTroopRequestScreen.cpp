/*
 * Fills in the troop request dialog and sends the request, for the squad building or for a war
 * base. Two flags decide which button shows: InitTroopGrid sets canRequestTroops from the room
 * left for troops, and UpdateRequestState sets canSendFreeRequest from the cooldown. Both then
 * call UpdateScreenElementVisibility, which combines them. While a cooldown runs, a clock observer
 * repeats UpdateRequestState, and in a war request new member data rebuilds the grid.
 * OnDestroyElement takes back both registrations.
 */
#include "game/squads/screens/SquadTroopRequestScreen.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/Prices.h"
#include "game/player/GameConstants.h"
#include "game/player/GamePlayer.h"
#include "game/player/Map.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/controls/TroopTooltipHelper.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXInput.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/widgets/controls/TextInput.h"

namespace kelvos {

SquadTroopRequestScreen::SquadTroopRequestScreen(std::string requestText, bool isWarRequest)
    : defaultRequestText(std::move(requestText)), isWarRequest(isWarRequest) {}

// The order matters here: the base class prepares the shared elements, the war branch may replace
// the input, and requestNowCostLabel has to be found before UpdateRequestState, which writes the
// price into it.
void SquadTroopRequestScreen::OnScreenLoaded() {
    AbstractSquadRequestScreen::OnScreenLoaded();
    ui.Show("InputFieldRequestMessage", !isWarRequest);
    ui.Show("InputFieldRequestMessageWar", isWarRequest);

    const std::string title = lang->Get("REQUEST_TROOPS");
    requestLabel->SetText(title);
    requestPerksLabel->SetText(title);
    requestLabel->SetVisible(true);
    troopsPanel->SetVisible(true);
    troopsLabel->SetVisible(true);
    troopsLabel->SetText(lang->Get("SQUAD_DONATED_TO_USER"));

    // A war request has its own text field, so input is pointed at that one before the default
    // text goes in and before OnClicked reads from it.
    if (isWarRequest) {
        input = GetElement<UXInput>("LabelInputNameSquadWar");
        input->SetText("");
        input->GetUIInputComponent()->Validator = LangUtils::OnValidateWNewLines;
        ui.Texture("TextureWarRequest")->LoadTexture(WAR_REQUEST_TEXTURE);
        Service::EventManager->RegisterObserver(this, EventId::CurrentPlayerMemberDataUpdated);
        // Remembers the registration, which is made for war requests only, so that
        // OnDestroyElement undoes just what was done.
        observingEvents = true;
    }
    input->InitText(defaultRequestText);
    requestNowCostLabel = ui.Label("FinishCostLabel");
    InitTroopGrid();
    UpdateRequestState();
}

// The perks button is set up from the type of the player's squad building; when there is no such
// building, or it has no type, that setup is left out.
void SquadTroopRequestScreen::InitButtons() {
    AbstractSquadRequestScreen::InitButtons();
    SmartEntity* squadBuilding = Service::BuildingLookupController->GetCurrentSquadBuilding();
    if (squadBuilding && squadBuilding->BuildingComp && squadBuilding->BuildingComp->BuildingType) {
        SetupPerksButton(squadBuilding->BuildingComp->BuildingType.Get());
    }
}

// Builds one card for each kind of troop received and works out whether there is room for more. It
// runs again on every member data update in a war request, so it empties the grid and troopList
// first; otherwise the cards would pile up.
void SquadTroopRequestScreen::InitTroopGrid() {
    storageItemGrid = ui.Grid("GridCurrentTroops", "CardCurrentTroops");
    storageItemGrid->Clear();
    troopList.clear();

    const std::vector<Ref<SquadDonatedTroop>>* troops = &SquadUtils::GetWorldOwnerSquadBuildingTroops();
    const Map* map = nullptr;
    // An empty list to point at when there is no war data, so that the loop below needs no null
    // check.
    static const std::vector<Ref<SquadDonatedTroop>> none;
    if (isWarRequest) {
        const SquadMemberWarData* warData = Service::SquadController->WarManager->GetCurrentMemberWarData();
        troops = warData ? &warData->WarTroops : &none;
        map = warData ? warData->BaseMap.Get() : nullptr;
    } else if (const GamePlayer* owner = GameUtils::GetWorldOwner()) {
        map = owner->Map.Get();
    }
    // Without a map the capacity is 0, which makes canRequestTroops false below, since not even an
    // empty store has less than 0 in use.
    const int32_t capacity = map ? map->GetSquadStorageCapacity() : 0;

    int32_t storageUsed = 0;
    for (const Ref<SquadDonatedTroop>& troop : *troops) {
        const int32_t amount = troop->GetTotalAmount();
        // The troops of this content only: another version's uid gives no card and takes no room.
        auto* troopType = Service::StaticDataController->GetOptional<TroopTypeVO>(troop->TroopUid);
        if (amount <= 0 || !troopType) {
            continue;
        }
        troopList.push_back(New<TroopUpgradeTag>(troopType, true));
        UXElement* card = storageItemGrid->CloneTemplateItem(troop->TroopUid);
        // The card was cloned under the troop's uid, and the same uid finds the elements inside
        // it.
        const ElementScope cardUi = ui.Item(troop->TroopUid);
        if (auto* cardButton = dynamic_cast<UXButton*>(card)) {
            troopTooltipHelper->RegisterButtonTooltip(cardButton, UXUtils::GetTooltipTextForUpgradeableVO(troopType));
        }
        cardUi.SetText("LabelDonateTroops", LangUtils::GetMultiplierText(amount));
        cardUi.Show("WidgetCurrentTroopsPrestige", troopType->Prestige());
        ScreenHelpers::Project(
            ProjectorUtils::GenerateGeometryConfig(troopType, cardUi.Sprite("SpriteDonateTroopsItem")),
            AnimationPreference::AnimationPreferred);
        // A prestige troop shows its prestige widget in place of a level, so both the level text
        // and its plate are dropped.
        cardUi.SetText("LabelTroopLevel", troopType->Prestige() ? "" : LangUtils::GetLevelText(troopType));
        cardUi.Show("SpriteTroopLevelPlate", !troopType->Prestige());
        cardUi.Hide("SpriteCardEmpty");
        storageItemGrid->AddItem(card, troopType->Order());
        // Room is counted in unit sizes, not heads: 5 troops of size 2 and 10 of size 1 take 20.
        // With a capacity of 30 more can be requested; with exactly 20 the store counts as full.
        storageUsed += amount * troopType->Size();
    }
    canRequestTroops = storageUsed < capacity;
    UpdateScreenElementVisibility();
    storageItemGrid->RepositionItems();
}

// Works out from the server's time whether the cooldown is over, then sets the texts, the price
// and the clock to match. Calling it again at any moment is harmless, as everything is derived
// afresh from the last request's date.
void SquadTroopRequestScreen::UpdateRequestState() {
    const SquadStateManager* state = Service::SquadController->StateManager;
    const uint32_t lastRequest = isWarRequest ? state->WarTroopRequestDate : state->TroopRequestDate;
    const uint32_t now = Service::ServerAPI->ServerTime();
    const int32_t timeLeft = SquadUtils::GetTroopRequestTimeLeft(now, lastRequest);
    canSendFreeRequest = timeLeft < 1;
    UpdateScreenElementVisibility();

    if (canSendFreeRequest) {
        // The perk's reduction is in seconds, so the minutes are converted before it is taken off,
        // in 64 bits to keep the product from overflowing. With a throttle of 240 minutes and a
        // reduction of 3600 seconds, 10800 seconds remain and the message says 180 minutes.
        const int64_t cooldownSeconds = static_cast<int64_t>(GameConstants::SQUAD_TROOP_REQUEST_THROTTLE_MINUTES) * 60 -
                                        Service::PerkManager->GetTroopRequestCooldownTime();
        instructionsLabel->SetText(lang->Get("REQUEST_TIME_LIMIT_MESSAGE", cooldownSeconds / 60));
        ObserveClock(false);
    } else {
        // Rounded up, so 61 seconds read as 2 minutes and the last second still reads as 1, not 0.
        const int32_t minutesLeft = CeilToInt(static_cast<float>(timeLeft) / 60.0f);
        instructionsLabel->SetText(lang->Get("REQUEST_TIME_LEFT_MESSAGE", minutesLeft));
        const int32_t crystals = SquadUtils::GetTroopRequestCrystalCost(now, lastRequest);
        costButton->SetEnabled(GameUtils::CanAffordCrystals(crystals));
        requestNowCostLabel->SetText(std::to_string(crystals));
        ObserveClock(true);
    }
    if (isWarRequest) {
        instructionsLabel->SetVisible(!SquadUtils::IsPlayerSquadWarTroopsAtMaxCapacity());
    }
    instructionsPerksLabel->SetText(instructionsLabel->Text());
}

// Shows at most one of the two send buttons: the free one, or the priced one during the cooldown.
// A full store hides both in a war request only; an ordinary request can be sent even when the
// squad building is full.
void SquadTroopRequestScreen::UpdateScreenElementVisibility() {
    const bool canReceive = !isWarRequest || canRequestTroops;
    costButton->SetVisible(canReceive && !canSendFreeRequest);
    button->SetVisible(canReceive && canSendFreeRequest);
    if (isWarRequest && !canRequestTroops) {
        const std::string full = lang->Get("REQUEST_WAR_TROOPS_FULL_MESSAGE");
        instructionsLabel->SetText(full);
        ui.Hide("InputFieldRequestMessageWar");
        instructionsPerksLabel->SetText(full);
    }
}

// Registers or unregisters the clock only when the wish differs from observingClockTime.
// UpdateRequestState asks on every tick, and without this check it would register the screen again
// each time.
void SquadTroopRequestScreen::ObserveClock(bool observe) {
    if (observe == observingClockTime) {
        return;
    }
    observingClockTime = observe;
    if (observe) {
        Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
    } else {
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    }
}

// The tick that finds the cooldown over switches to the free button and also ends the ticking,
// through ObserveClock(false).
void SquadTroopRequestScreen::OnViewClockTime(float) {
    UpdateRequestState();
}

// Rebuilding the grid also refreshes canRequestTroops and the buttons, while the cooldown flag
// keeps its last value. The event goes on to the base class in either case.
EatResponse SquadTroopRequestScreen::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::CurrentPlayerMemberDataUpdated && isWarRequest) {
        InitTroopGrid();
    }
    return AbstractSquadRequestScreen::OnEvent(id, cookie);
}

void SquadTroopRequestScreen::OnClicked(UXButton*) {
    // A click that comes while the screen is closing is dropped, so that the request is not sent
    // twice.
    if (IsClosing() || !CheckForValidInput()) {
        return;
    }
    // A field left empty sends the default text that the screen was opened with.
    const std::string text = input->Text().empty() ? defaultRequestText : input->Text();
    Service::SquadController->SendTroopRequest(text, isWarRequest);
    Close({});
}

// Both observers are removed before the base class tears the screen down, so that neither service
// calls into a destroyed screen.
void SquadTroopRequestScreen::OnDestroyElement() {
    ObserveClock(false);
    if (observingEvents) {
        Service::EventManager->UnregisterObserver(this, EventId::CurrentPlayerMemberDataUpdated);
        observingEvents = false;
    }
    troopList.clear();
    AbstractSquadRequestScreen::OnDestroyElement();
}

}  // namespace kelvos
