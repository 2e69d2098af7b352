/*
 * Keeps the training queue, draws it and counts its time down. The queue is a list of entries, one
 * per upgrade group, each holding the contracts of that unit; the first contract of the first
 * entry is the one in training. Adding, delivering and cancelling change the entries and the used
 * space together, then OnQueueChanged works out the blocked state and the total time, and the
 * caller redraws. A frame observer runs while time is left. Heroes have fixed slots, while other
 * units have an active card and a strip of waiting items.
 */
#include "game/ui/screens/training/TroopTrainingScreen.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/HoldRepeater.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/views/camera/projectors/AnimState.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

namespace {

// A queue entry as one block of time, given what is left of the unit that is in training.
int SecondsOfQueueEntry(const QueuedUnitTrainingTag& entry, int firstUnitSeconds) {
    // With 10 seconds left on the first of 3 units that take 30 each, the entry needs 10 + 30 * 2
    // = 70 seconds. The entry must hold at least one contract, otherwise the count of further
    // units would be -1.
    return firstUnitSeconds + entry.TimeTotal() * (CountOf(entry.Contracts) - 1);
}

// Keeps the model that is on show if it is the same one, so that its animation runs on.
void ShowQueuedModel(Ref<GeometryProjector>& projector, IDeployableVO* unit, UXSprite* sprite, bool inTraining) {
    ProjectorConfig* config = ScreenHelpers::SkinnedUnitConfig(unit, sprite);
    config->AnimPreference =
        inTraining ? AnimationPreference::AnimationAlways : AnimationPreference::AnimationPreferred;
    // Walking is for troops in training; a starship stays idle even when it is at the head.
    config->AnimState = inTraining && Cast<TroopTypeVO>(unit) ? AnimState::Walk : AnimState::Idle;
    if (!projector || !projector->Config->IsEquivalentTo(config)) {
        ScreenHelpers::DestroyProjector(projector);
        projector = ProjectorUtils::GenerateProjector(config);
    }
}

}  // namespace

// Binds the elements first, then rebuilds the queue from the contracts the building already has,
// so a queue started earlier shows up when the screen opens.
void TroopTrainingScreen::InitQueueItemGrid() {
    if (IsHeroScreen()) {
        for (int slot = 1; slot <= NUM_HERO_SLOTS; ++slot) {
            BindRemoveButton(ui.Button(Concat("BtnCancel", slot)), ui.Element(Concat("HeroSlot", slot)));
        }
        // Heroes train in slot 1, so its bar and label serve as the active ones. These are the
        // same elements RedrawHeroSlot addresses by number.
        activeTimeLabel = ui.Label("LabelpBarTrainTime1");
        activeTimeSlider = ui.Slider("pBarTrainTime1");
    } else {
        queueItemGrid = ui.Grid("QueueGrid", "QueueItemTemplate");
        queueItemGrid->OnDrag = Bind(this, &TroopTrainingScreen::KillRepeatTimers);
        BindRemoveButton(ui.Button("BtnRemoveActive"), ui.Element("ButtonActiveItemCard"));
        activeTimeLabel = ui.Label("LabelpBarTrainTimeActive");
        activeTimeSlider = ui.Slider("pBarTrainTimeActive");
    }
    // Goes through the same path as a newly bought unit, which also adds up trainingSpace from the
    // existing contracts.
    for (Contract* contract :
         Service::ISupportController->FindAllTroopContractsForBuilding(ScreenHelpers::BuildingKey(selectedBuilding))) {
        HandleContract(contract);
    }
}

// The tag starts without a unit; the redraw methods fill in and clear Troop as units move through
// the queue. That lets the button stay bound to its place rather than to a unit. A click cancels
// one unit and a hold keeps cancelling.
void TroopTrainingScreen::BindRemoveButton(UXButton* button, UXElement* item) {
    auto* tag = New<TroopTrainingTag>(nullptr, false);
    tag->QueueButton = button;
    item->Tag = tag;
    button->Tag = item;
    button->OnClicked = Bind(this, &TroopTrainingScreen::OnQueueItemButtonClicked);
    button->OnPressed = Bind(this, &TroopTrainingScreen::OnQueueItemButtonPressed);
    button->OnReleased = Bind(this, &TroopTrainingScreen::KillRepeatTimers);
}

// HandleContract creates an entry just when this finds none, so a group has at most one entry and
// the first match is the right one.
QueuedUnitTrainingTag* TroopTrainingScreen::FindQueueEntry(const std::string& upgradeGroup) const {
    for (QueuedUnitTrainingTag* entry : queuedUnits) {
        if (entry->UnitVO->UpgradeGroup() == upgradeGroup) {
            return entry;
        }
    }
    return nullptr;
}

void TroopTrainingScreen::HandleContract(Contract* contract) {
    IDeployableVO* unit =
        ScreenHelpers::FindUnit(contract->ProductUid, contract->DeliveryType == DeliveryType::Starship);
    // Contracts of one group are gathered wherever they arrive: A, B, A becomes two of A followed
    // by one of B, not three entries.
    QueuedUnitTrainingTag* entry = FindQueueEntry(unit->UpgradeGroup());
    if (!entry) {
        entry = New<QueuedUnitTrainingTag>();
        entry->UnitVO = unit;
        queuedUnits.emplace_back(entry);
    }
    QueueTroop(entry, contract);
}

// The contract must be in its entry, and the entry in the queue, before OnQueueChanged runs,
// because that reads the head's first contract.
void TroopTrainingScreen::QueueTroop(QueuedUnitTrainingTag* entry, Contract* contract) {
    trainingSpace += entry->UnitVO->Size();
    entry->Contracts.emplace_back(contract);
    OnQueueChanged();
    CountForTutorial(contract);
}

// Delivery takes the first contract, the one in training; cancelling takes the last, so the unit
// in training keeps its progress until it is the only one left in its group.
void TroopTrainingScreen::DequeueTroop(QueuedUnitTrainingTag* entry, bool fromLast) {
    trainingSpace -= entry->UnitVO->Size();
    entry->Contracts.erase(fromLast ? entry->Contracts.end() - 1 : entry->Contracts.begin());
    // An empty entry must go before OnQueueChanged, which would otherwise read the first contract
    // of an empty list. The hold is stopped since the held item now has nothing to cancel. Removal
    // may release the entry, so it must not be used afterwards.
    if (entry->Contracts.empty()) {
        KillRepeatTimers();
        RemoveFirst(queuedUnits, entry);
    }
    OnQueueChanged();
}

// The caller redraws.
void TroopTrainingScreen::OnQueueChanged() {
    blockedContract = IsHeadContractBlocked();
    if (!queuedUnits.empty()) {
        // The slider runs on a float copy of the remaining time, which is set again here because
        // the head may be a different unit now.
        QueuedUnitTrainingTag* head = queuedUnits.front();
        head->TimeLeftFloat = static_cast<float>(head->TimeLeft());
    }
    // Passing the difference makes the total equal the fresh sum: going from 70 to 100 seconds
    // adds 30. It also starts or stops the frame observer to suit.
    AdjustTotalSecondsLeft(CalculateTotalSecondsLeftForView() - totalSecondsLeft);
}

void TroopTrainingScreen::SetSpecialInstructions(const std::string& unitUid, int maxCount) {
    // The search is limited to the main grid. If the unit has no card there, the call changes
    // nothing.
    TroopTrainingTag* tag = troopItemGrid ? FindTagOfUnit(troopItemGrid, unitUid) : nullptr;
    if (!tag) {
        return;
    }
    specialInstructionsTroopUid = unitUid;
    specialInstructionsCounterMax = maxCount;
    specialInstructionsCounter = 0;
    const QueuedUnitTrainingTag* entry = FindQueueEntry(tag->Troop->UpgradeGroup());
    Service::UXController->MiscElementsManager->ShowTroopCounter(tag->TroopButton,
                                                                 entry ? CountOf(entry->Contracts) : 0, maxCount);
}

// Called for each queued contract, but counts just those of the unit named by the tutorial. With a
// maximum of 3, the first two update the counter and the third hides it and clears the uid, which
// ends the counting. If the active grid has no card for the unit, the count still rises but the
// overlay is left as it was.
void TroopTrainingScreen::CountForTutorial(Contract* contract) {
    if (contract->ProductUid != specialInstructionsTroopUid) {
        return;
    }
    MiscElementsManager* overlays = Service::UXController->MiscElementsManager;
    ++specialInstructionsCounter;
    if (specialInstructionsCounter >= specialInstructionsCounterMax) {
        overlays->HideTroopCounter();
        specialInstructionsCounter = 0;
        specialInstructionsCounterMax = 0;
        specialInstructionsTroopUid.clear();
    } else if (TroopTrainingTag* tag = FindTagOfUnit(GetActiveTrainingGrid(), specialInstructionsTroopUid)) {
        overlays->ShowTroopCounter(tag->TroopButton, specialInstructionsCounter, specialInstructionsCounterMax);
    }
}

void TroopTrainingScreen::AdjustTotalSecondsLeft(int seconds) {
    // Kept from going below zero, so a late update cannot show negative time.
    totalSecondsLeft = std::max(totalSecondsLeft + seconds, 0);
    ObserveFrames(totalSecondsLeft > 0);
}

void TroopTrainingScreen::ObserveFrames(bool observe) {
    // The flag keeps registration balanced: repeated calls with the same value neither register
    // the observer twice nor remove it twice.
    if (observe == timersRunning) {
        return;
    }
    timersRunning = observe;
    if (observe) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    } else {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

// An empty queue is not blocked. Otherwise just the first contract of the first entry counts, as
// the ones behind it have not started.
bool TroopTrainingScreen::IsHeadContractBlocked() const {
    return !queuedUnits.empty() &&
           !Service::ISupportController->IsContractValidForStorage(queuedUnits.front()->Contracts.front());
}

// Redraws only if the answer has changed, so it can be called after anything that might have
// altered the room in the army.
void TroopTrainingScreen::RefreshBlockedContract() {
    if (blockedContract != IsHeadContractBlocked()) {
        OnQueueChanged();
        RefreshView();
    }
}

// `finished`: the unit in training was delivered. Otherwise it is done but found no room.
void TroopTrainingScreen::CheckTroopContract(bool finished) {
    if (queuedUnits.empty()) {
        return;
    }
    // A head that was blocked is dequeued too once it is delivered: the room that let it out may have
    // come from elsewhere, and keeping it would show a unit that is already in the army.
    if (finished) {
        DequeueTroop(queuedUnits.front(), false);
    } else {
        // The unit stays in the queue with its space still taken. Its time has run out, so there
        // is nothing left to count down and the frame observer can stop.
        blockedContract = true;
        ObserveFrames(false);
    }
    RefreshView();
}

void TroopTrainingScreen::RedrawQueueItems() {
    if (IsHeroScreen()) {
        RedrawHeroQueueItems();
    } else {
        RedrawActiveItem();
        RedrawWaitingItems();
        // Comes after the items are redrawn, since the strip may have grown or shrunk and the
        // remove buttons may have changed visibility.
        RepositionAndScroll();
    }
    // Time labels and slider need a head entry. They are updated after the drawing above, which on
    // the hero screen has put a plain status text into the active label.
    if (!queuedUnits.empty()) {
        UpdateTimeLeftLabels(queuedUnits.front());
        UpdateTimeLeftSlider(queuedUnits.front());
    }
}

void TroopTrainingScreen::RedrawActiveItem() {
    TroopTrainingTag* tag = TagOf(ui.Element("ButtonActiveItemCard"));
    const bool training = !queuedUnits.empty();
    tag->QueueButton->SetVisible(training);
    activeTimeSlider->SetVisible(training);
    if (!training) {
        // With no unit in the tag, a remove button still being held finds nothing to cancel.
        tag->Troop = nullptr;
        ScreenHelpers::DestroyProjector(activeProjector);
        ui.SetText("LabelActiveCount", "");
        activeTimeLabel->SetText("");
        return;
    }
    // The active card keeps a tag of its own rather than the unit grid's card, so that its remove
    // button still works while the filter hides that unit.
    const QueuedUnitTrainingTag& head = *queuedUnits.front();
    tag->Troop = head.UnitVO;
    ui.SetText("LabelActiveCount", LangUtils::GetMultiplierText(CountOf(head.Contracts)));
    ShowQueuedModel(activeProjector, head.UnitVO, ui.Sprite("SpriteActiveItemImage"), true);
}

void TroopTrainingScreen::RedrawWaitingItems() {
    // The strip grows with the queue, but shrinks only once the waiting groups fit its first size again.
    const int waiting = CountOf(queuedUnits) - 1;
    while (queueItemGrid->Count() < std::max(NUM_QUEUE_SLOTS, waiting)) {
        AddNewQueueListItem(queueItemGrid->Count());
    }
    // If NUM_QUEUE_SLOTS were 5, 7 waiting groups would stretch the strip to 7 items. At 6 it
    // would stay at 7, and at 5 it would drop back to 5.
    while (waiting <= NUM_QUEUE_SLOTS && queueItemGrid->Count() > NUM_QUEUE_SLOTS) {
        UXElement* last = queueItemGrid->GetItem(queueItemGrid->Count() - 1);
        // The projector is destroyed first because it can be reached only through the tag of the
        // item that is about to go.
        ScreenHelpers::DestroyProjector(TagOf(last)->Projector);
        queueItemGrid->RemoveItem(last);
        DestroyElement(last);
    }

    // The queue moves towards the active card, so the last item is the next in line.
    const int slots = queueItemGrid->Count();
    for (int index = 0; index < slots; ++index) {
        // With 6 items and 2 groups waiting, index 5 is place 1 and shows queuedUnits[1], index 4
        // shows queuedUnits[2], and indexes 0 to 3 stay empty. Place never falls below 1, so the
        // head is not drawn twice.
        const int place = slots - index;
        const QueuedUnitTrainingTag* entry = place <= waiting ? queuedUnits[place].Get() : nullptr;
        TroopTrainingTag* tag = TagOf(queueItemGrid->GetItem(index));
        IDeployableVO* unit = entry ? entry->UnitVO.Get() : nullptr;
        tag->QueueCountLabel->SetVisible(entry != nullptr);
        tag->QueueButton->SetVisible(entry != nullptr);
        if (!entry) {
            ScreenHelpers::DestroyProjector(tag->Projector);
        } else if (tag->Troop != unit) {
            // Reached only when the item's unit has changed, so a model already on show is left
            // alone while its count goes up or down.
            ShowQueuedModel(tag->Projector, unit, ui.Item(Concat(index)).Sprite("SpriteQueueItemImage"), false);
        }
        if (entry) {
            tag->QueueCountLabel->SetText(LangUtils::GetMultiplierText(CountOf(entry->Contracts)));
        }
        // Set last, since the test above compares the new unit with the one drawn before.
        tag->Troop = unit;
    }
}

// The index serves as both uid and sort order. Items are added and removed at the end only, so the
// numbers have no gaps and RedrawWaitingItems can find an item's elements by its index.
void TroopTrainingScreen::AddNewQueueListItem(int index) {
    const ElementScope card = ui.Item(Concat(index));
    UXElement* item = queueItemGrid->CloneTemplateItem(card.Uid());
    BindRemoveButton(card.Button("BtnRemove"), item);
    TagOf(item)->QueueCountLabel = card.Label("LabelQueueCount");
    queueItemGrid->AddItem(item, index);
}

void TroopTrainingScreen::RepositionAndScroll() {
    if (!queueItemGrid || queueItemGrid->Count() == 0) {
        return;
    }
    // Hiding the button of the item that is being held would end the hold.
    UXButton* overhang = TagOf(queueItemGrid->GetItem(queueItemGrid->Count() - 1))->QueueButton;
    const bool hideOverhang = overhang->Visible() && !holdRepeater->IsRunning();
    // That button sticks out of its item and would shift the end of the strip.
    if (hideOverhang) {
        overhang->SetVisible(false);
    }
    // Scrolling is switched on while the strip is laid out and moved to its end, where the next
    // unit in line sits. Afterwards it stays on only for a queue longer than the slots.
    queueItemGrid->SetIsScrollable(true);
    queueItemGrid->RepositionItems(false);
    queueItemGrid->Scroll(1.0f);
    queueItemGrid->SetIsScrollable(CountOf(queuedUnits) > NUM_QUEUE_SLOTS);
    if (hideOverhang) {
        overhang->SetVisible(true);
    }
}

// Fills the slots with queued heroes first, then those in the army, then empty places. With one
// hero queued, one in the army and a third slot, the slots show queued, in camp and empty. The
// order matters, as a slot counts as queued when its number is within the queue's length.
void TroopTrainingScreen::RedrawHeroQueueItems() {
    std::vector<IDeployableVO*> heroes;
    for (QueuedUnitTrainingTag* entry : queuedUnits) {
        heroes.push_back(entry->UnitVO);
    }
    for (const auto& [uid, held] : Service::CurrentPlayer->GetAllHeroes()) {
        if (held->Amount > 0) {
            heroes.push_back(Service::StaticDataController->Get<TroopTypeVO>(uid));
        }
    }
    // Pads with null up to the number of slots, and would also cut off anything beyond it, so the
    // loop can index each slot.
    heroes.resize(NUM_HERO_SLOTS, nullptr);
    for (int slot = 1; slot <= NUM_HERO_SLOTS; ++slot) {
        RedrawHeroSlot(slot, heroes[slot - 1], slot <= CountOf(queuedUnits));
    }
}

void TroopTrainingScreen::RedrawHeroSlot(int slot, IDeployableVO* hero, bool queued) {
    constexpr Color EMPTY_SLOT_TINT{1.0f, 1.0f, 1.0f, 0.5f};
    const auto name = [slot](const char* element) { return Concat(element, slot); };
    const bool inTraining = queued && slot == 1;
    // Compares housing with the slot number, so each slot stands for one place. With a housing
    // total of 1, an empty slot 2 is locked while slot 1 is open. A slot with a hero in it is
    // never drawn as locked.
    const bool locked = !hero && housingSpaceTotal < slot;

    // An empty slot gets a null unit, which makes its cancel button do nothing.
    TagOf(ui.Element(name("HeroSlot")))->Troop = hero;
    UXSprite* decal = ui.Sprite(name("SpriteHeroDecal"));
    decal->SetSpriteName(Service::CurrentPlayer->Faction() == FactionType::Rovuz ? "HeroDecalRovuz"
                                                                                 : "HeroDecalEmpire");
    decal->SetColor(hero ? Color::White() : EMPTY_SLOT_TINT);
    ui.Show(name("BtnCancel"), queued);
    ui.Show(name("pBarTrainTime"), inTraining);
    // Slot 1 also gets the waiting text while its hero trains, but UpdateTimeLeftLabels then
    // replaces it with the remaining time, as it writes to the same label.
    ui.ShowText(name("LabelpBarTrainTime"), lang->Get(queued ? "WAITING" : "IN_YOUR_CAMP"), hero != nullptr);
    ui.Show(name("SpriteLockedHeroSlot"), locked);

    std::string lockedText;
    if (locked) {
        // No building level may be found for the slot, in which case a general locked text is
        // shown.
        BuildingTypeVO* level = Service::BuildingLookupController->GetHeroSlotUnlockRequirement(buildingInfo, slot);
        lockedText = level ? LangUtils::GetBuildingRequirementString(level) : lang->Get("s_HeroLocked");
    }
    ui.SetText(name("LabelLocked"), lockedText);

    // A reference into the stored array, so a model made or destroyed below is kept or cleared
    // there. Slots count from 1, the array from 0.
    Ref<GeometryProjector>& projector = heroSlotProjectors[slot - 1];
    if (hero) {
        ShowQueuedModel(projector, hero, ui.Sprite(name("HeroSlotFrame")), inTraining);
    } else {
        ScreenHelpers::DestroyProjector(projector);
    }
}

// A blocked head replaces both times with a status text, since neither of them is running.
void TroopTrainingScreen::UpdateTimeLeftLabels(QueuedUnitTrainingTag* entry) {
    ui.SetText(ForKind("LabelTimeCount"),
               blockedContract ? lang->Get("STARPORT_FULL") : GameUtils::GetTimeLabelFromSeconds(totalSecondsLeft));
    activeTimeLabel->SetText(blockedContract ? lang->Get("STOPPED")
                                             : GameUtils::GetTimeLabelFromSeconds(entry->TimeLeft()));
}

void TroopTrainingScreen::UpdateTimeLeftSlider(QueuedUnitTrainingTag* entry) {
    // A full bar stands for a blocked unit and for one without training time, which also avoids
    // dividing by zero. Otherwise 10 seconds left of 40 gives 1 - 10 / 40 = 0.75.
    const bool done = blockedContract || entry->TimeTotal() < 1;
    activeTimeSlider->SetValue(done ? 1.0f : 1.0f - entry->TimeLeftFloat / static_cast<float>(entry->TimeTotal()));
}

void TroopTrainingScreen::UpdateTrainingLabels() {
    const bool training = !queuedUnits.empty();
    // With every hero place taken, the instructions stay hidden even though nothing is in
    // training.
    const bool heroSlotsFull = IsHeroScreen() && housingSpace == housingSpaceTotal;
    ui.ShowText(ForKind("LabelInstructions"), regularInstructions, !training && !heroSlotsFull);
    // A blocked queue offers no finishing, but its time label stays visible because it then says
    // why training has stopped.
    finishButton->SetVisible(training && !blockedContract);
    ui.Show(ForKind("LabelTimeIntro"), training && !blockedContract);
    ui.Show(ForKind("LabelTimeCount"), training);
    ui.Show(ForKind("LabelFinishIntro"), training);
    UXUtils::SetupCostElements(this, ForKind("FinishCost"), "", 0, 0, 0, CalculateBuyoutCost(), false);
}

void TroopTrainingScreen::OnViewFrameTime(float dt) {
    // Done before the test for an empty queue, so a pending layout is not lost when that test
    // stops the observer.
    if (repositionNextFrame) {
        repositionNextFrame = false;
        RepositionAndScroll();
        troopItemGrid->RepositionItems();
    }
    if (queuedUnits.empty()) {
        ObserveFrames(false);
        return;
    }
    QueuedUnitTrainingTag* head = queuedUnits.front();
    // The slider moves on each frame with the elapsed time, while the labels below wait for
    // QUEUE_LABEL_INTERVAL to pass.
    head->TimeLeftFloat -= dt;
    UpdateTimeLeftSlider(head);

    accumulatedUpdateDt += dt;
    if (accumulatedUpdateDt < QUEUE_LABEL_INTERVAL) {
        return;
    }
    accumulatedUpdateDt = 0.0f;
    const int total = CalculateTotalSecondsLeftForView();
    // Nothing is redrawn until the total has actually dropped. The buyout price depends on the
    // remaining time, so the training labels are refreshed along with it.
    if (total < totalSecondsLeft) {
        AdjustTotalSecondsLeft(total - totalSecondsLeft);
        UpdateTrainingLabels();
        // At zero the labels keep their last text until CheckTroopContract reports whether the
        // unit was delivered or blocked.
        if (head->TimeLeft() > 0) {
            UpdateTimeLeftLabels(head);
        }
    }
}

// Only the head has a unit partly done; later entries count in full. A head with 10 seconds left
// and two more units of 30 gives 70, and two waiting units of 20 add 40, for a total of 110.
int TroopTrainingScreen::CalculateTotalSecondsLeftForView() const {
    int total = 0;
    for (QueuedUnitTrainingTag* entry : queuedUnits) {
        const bool isHead = entry == queuedUnits.front();
        total += SecondsOfQueueEntry(*entry,
                                     isHead ? entry->Contracts.front()->GetRemainingTimeForView() : entry->TimeTotal());
    }
    return total;
}

// Each group is priced on its own, as the server does it.
int TroopTrainingScreen::CalculateBuyoutCost() const {
    int crystals = 0;
    for (QueuedUnitTrainingTag* entry : queuedUnits) {
        const bool isHead = entry == queuedUnits.front();
        // Uses the simulation's remaining time where the labels use the view's, so the price need
        // not match the time on screen exactly. Prestige is passed per group because it is part of
        // the conversion.
        const int seconds = SecondsOfQueueEntry(
            *entry, isHead ? entry->Contracts.front()->GetRemainingTimeForSim() : entry->TimeTotal());
        crystals += GameUtils::SecondsToCrystals(seconds, entry->UnitVO->Prestige());
    }
    return crystals;
}

void TroopTrainingScreen::OnQueueItemButtonPressed(UXButton* button) {
    const Ref<TroopTrainingTag> tag = TagOfButton(button);
    // The lambda holds a Ref to the tag, not the unit, so each repeat cancels whatever unit the
    // place shows at that moment.
    OnItemButtonPressed(Bind(this, [this, tag] { CancelLastUnit(tag); }));
}

void TroopTrainingScreen::OnQueueItemButtonClicked(UXButton* button) {
    KillRepeatTimers();
    CancelLastUnit(TagOfButton(button));
}

// Cancels the newest contract of the group shown on the item. The contract is cancelled with the
// support controller first and then removed from the local queue, after which the screen is
// redrawn.
void TroopTrainingScreen::CancelLastUnit(TroopTrainingTag* tag) {
    // The item may have emptied while it was held.
    if (!tag->Troop) {
        return;
    }
    QueuedUnitTrainingTag* entry = FindQueueEntry(tag->Troop->UpgradeGroup());
    if (!entry) {
        Service::Logger->Error("QueuedUnitTrainingTag:tag is empty");
        return;
    }
    if (entry->Contracts.empty()) {
        Service::Logger->Error("Contract is empty");
        return;
    }
    // Taken as a copy, because DequeueTroop removes the contract it came from.
    const std::string productUid = entry->Contracts.back()->ProductUid;
    if (productUid.empty()) {
        Service::Logger->Error("productUID is not valid");
        return;
    }
    Service::ISupportController->CancelTroopTrainContract(productUid, selectedBuilding);
    DequeueTroop(entry, true);
    RefreshView();
    SetTrigger(CAPACITY_FLOURISH);
}

void TroopTrainingScreen::OnFinishButtonClicked() {
    if (totalSecondsLeft <= 0) {
        return;
    }
    // Must be worked out before the queue is emptied, as it is summed over the entries.
    const int cost = CalculateBuyoutCost();
    if (!GameUtils::CanAffordCrystals(cost)) {
        // Finds the balance short and offers the store.
        GameUtils::SpendCrystals(cost);
        return;
    }
    // Emptied first, so that the deliveries which follow find nothing to take off the queue.
    queuedUnits.clear();
    trainingSpace = 0;
    // With the queue empty, this sets the total time to zero, clears the blocked state and stops
    // the frame observer.
    OnQueueChanged();
    Service::EventManager->SendEvent(EventId::InitiatedBuyout);
    Service::ISupportController->BuyoutAllTroopTrainContracts(selectedBuilding);
    RefreshView();
    SetTrigger(CAPACITY_FLOURISH);
}

}  // namespace kelvos
