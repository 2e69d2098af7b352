/*
 * Holds an entity's buffs, one entry per buff id with further applications counted as stacks, and
 * announces their arrival, firing and removal as events. Single removals go through RemoveBuffAt,
 * which sends the event before erasing and then corrects the cursors of passes under way. Die
 * instead announces the whole list and clears it at once. A static count of components with buffs
 * is kept in step with each change of the list. Buffs whose visuals must wait for a model sit in a
 * retry list until the awaited event arrives.
 */
#include "game/combat/buffs/BuffComponent.h"

#include "game/board/SmartEntity.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/combat/buffs/BuffController.h"
#include "game/combat/buffs/BuffVisuals.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/values/Buff.h"
#include "game/staticdata/records/units/BuffTypeVO.h"

namespace kelvos {

namespace {

bool TagsOverlap(const BuffTypeVO::TagSet& first, const BuffTypeVO::TagSet& second) {
    return std::ranges::any_of(first, [&](const std::string& tag) { return second.contains(tag); });
}

}  // namespace

BuffComponent::~BuffComponent() {
    // A component destroyed while it still holds buffs must give up its place in the count, or
    // AnyHeld would stay true for good.
    if (countedAsHolder) {
        --holderCount;
    }
}

SmartEntity* BuffComponent::Holder() const {
    return OwnerOf(this);
}

void BuffComponent::RecountHolder() {
    // Only a change between empty and not empty counts. Going from no buff to one adds 1, from one
    // to two adds nothing, and from one to none takes 1 away.
    if (const bool holds = !Buffs.empty(); holds != countedAsHolder) {
        holderCount += holds ? 1 : -1;
        countedAsHolder = holds;
    }
}

Buff* BuffComponent::AddBuffStack(BuffTypeVO* type, ArmorType armor, BuffVisualPriority priority,
                                  SmartEntity* originator) {
    const int32_t index = FindBuff(type->BuffID());
    if (index >= 0) {
        Buff* held = Buffs[index];
        // The level only rises. With level 3 held, applying level 2 keeps level 3 and adds a
        // stack, while applying level 4 upgrades the buff first. Neither case sends AddedBuff,
        // which announces new entries only.
        if (type->Lvl() > held->BuffType->Lvl()) {
            held->UpgradeBuff(type);
        }
        held->BuffData[Buff::ORIGINATOR] = originator;
        held->AddStack();
        return held;
    }
    Buff* buff = New<Buff>(type, static_cast<int32_t>(armor), static_cast<int32_t>(priority));
    buff->AddStack();
    buff->BuffData[Buff::ORIGINATOR] = originator;
    Buffs.emplace_back(buff);
    RecountHolder();
    // Sent last, so that handlers find the buff in the list, with its stack and originator set and
    // the holder count right.
    SendBuffEvent(EventId::AddedBuff, buff);
    return buff;
}

bool BuffComponent::RemoveBuffStack(BuffTypeVO* type) {
    const int32_t index = FindBuff(type->BuffID());
    if (index >= 0 && Buffs[index]->RemoveStack()) {
        RemoveBuffAt(index);
    }
    return Buffs.empty();
}

void BuffComponent::RemoveBuffsCanceledBy(BuffTypeVO* type) {
    for (cancelCursor.Init(CountOf(Buffs)); cancelCursor.Active(); cancelCursor.Next()) {
        const BuffTypeVO* held = Buffs[cancelCursor.Index()]->BuffType;
        // The buff's own id is spared, so a type whose cancel tags match its own tags does not
        // remove what was just applied.
        if (held->BuffID() != type->BuffID() && TagsOverlap(held->Tags(), type->CancelTags())) {
            RemoveBuffAt(cancelCursor.Index());
        }
    }
    cancelCursor.Reset();
}

void BuffComponent::UpdateBuffs(uint32_t dt) {
    for (updateCursor.Init(CountOf(Buffs)); updateCursor.Active(); updateCursor.Next()) {
        Buff* buff = Buffs[updateCursor.Index()];
        bool fired = false;
        bool ended = false;
        buff->UpdateBuff(static_cast<int32_t>(dt), fired, ended);
        if (fired) {
            SendBuffEvent(EventId::ProcBuff, buff);
        }
        // Handlers of ProcBuff may have shifted or removed entries, so the cursor's index is not
        // reused and the buff is looked up again by its id.
        if (const int32_t index = ended ? FindBuff(buff->BuffType->BuffID()) : -1; index >= 0) {
            RemoveBuffAt(index);
        }
    }
    updateCursor.Reset();
}

void BuffComponent::RemoveBuffAt(int32_t index) {
    Buff* buff = Buffs[index];
    // Taken off the retry list first, so a model that arrives later does not bring back the
    // visuals of a removed buff.
    std::erase(buffRetryList, buff);
    SendBuffEvent(EventId::RemovingBuff, buff);

    // The handlers may have moved it, or removed it themselves.
    const auto position = std::find(Buffs.begin(), Buffs.end(), buff);
    if (position == Buffs.end()) {
        return;
    }
    const auto removedIndex = static_cast<int32_t>(position - Buffs.begin());
    Buffs.erase(position);
    RecountHolder();
    // A removal can happen inside any of the three passes, or in one nested in another, so all
    // cursors are told of it. Without that, a pass would skip the entry that moved into the gap.
    for (MutableIterator* cursor : {&updateCursor, &cancelCursor, &deathCursor}) {
        cursor->OnRemove(removedIndex);
    }
}

void BuffComponent::Die() {
    if (dead) {
        return;
    }
    // Set before the events go out: IsBuffPrevented then refuses new buffs from their handlers,
    // and a nested call of Die returns at once.
    dead = true;
    for (deathCursor.Init(CountOf(Buffs)); deathCursor.Active(); deathCursor.Next()) {
        SendBuffEvent(EventId::RemovingBuff, Buffs[deathCursor.Index()]);
    }
    Buffs.clear();
    RecountHolder();
    buffRetryList.clear();
    for (MutableIterator* cursor : {&updateCursor, &cancelCursor, &deathCursor}) {
        cursor->Reset();
    }
}

void BuffComponent::OnRemove() {
    for (LoadedSignal* signal : {&buildingLoaded, &troopLoaded}) {
        signal->isReady = nullptr;
        Service::EventManager->UnregisterObserver(this, signal->id);
    }
    Die();
}

void BuffComponent::SendBuffEvent(EventId id, Buff* buff) {
    Service::EventManager->SendEvent(id, New<BuffEventData>(buff, Holder()));
}

void BuffComponent::ApplyActiveBuffs(BuffModify modify, int32_t& value, int32_t maxValue) const {
    for (const Buff* buff : Buffs) {
        // The buffs apply in list order, each to the value that the ones before it left.
        if (buff->BuffType->Modify() == modify && buff->ProcCount > 0) {
            buff->ApplyStacks(value, maxValue);
        }
    }
}

bool BuffComponent::HasBuff(const std::string& buffId) const {
    const int32_t index = FindBuff(buffId);
    // Asks for at least one stack, whereas the overload that takes a type is content with an entry
    // in the list.
    return index >= 0 && Buffs[index]->StackSize > 0;
}

bool BuffComponent::HasBuff(BuffTypeVO* type) const {
    return FindBuff(type->BuffID()) >= 0;
}

int32_t BuffComponent::FindBuff(const std::string& buffId) const {
    const auto found =
        std::ranges::find_if(Buffs, [&](const Buff* buff) { return buff->BuffType->BuffID() == buffId; });
    return found == Buffs.end() ? -1 : static_cast<int32_t>(found - Buffs.begin());
}

bool BuffComponent::IsBuffPrevented(BuffTypeVO* type) const {
    // Unlike canceling, this does not spare the same id. A held buff whose prevent tags match its
    // own tags also blocks its further stacks.
    return dead || std::ranges::any_of(Buffs, [&](const Buff* held) {
               return TagsOverlap(held->BuffType->PreventTags(), type->Tags());
           });
}

void BuffComponent::RegisterForVisualReAddOnBuilding(Buff* buff) {
    RegisterForVisualReAdd(buff, buildingLoaded.id);
}

void BuffComponent::RegisterForVisualReAddOnTroop(Buff* buff) {
    RegisterForVisualReAdd(buff, troopLoaded.id);
}

void BuffComponent::RegisterForVisualReAdd(Buff* buff, EventId id) {
    if (!Contains(buffRetryList, buff)) {
        buffRetryList.emplace_back(buff);
    }
    Service::EventManager->RegisterObserver(this, id);
}

void BuffComponent::SetBuildingLoadedEvent(EventId id, VisualReadyDelegate isReady) {
    SetLoadedSignal(buildingLoaded, id, std::move(isReady));
}

void BuffComponent::SetTroopLoadedEvent(EventId id, VisualReadyDelegate isReady) {
    SetLoadedSignal(troopLoaded, id, std::move(isReady));
}

void BuffComponent::SetLoadedSignal(LoadedSignal& signal, EventId id, VisualReadyDelegate isReady) {
    // A wait that has already begun moves to the new event. Otherwise the id is just stored, and
    // registration happens when a buff asks for its visuals.
    if (Service::EventManager->IsEventListenerRegistered(this, signal.id)) {
        Service::EventManager->UnregisterObserver(this, signal.id);
        Service::EventManager->RegisterObserver(this, id);
    }
    signal = {id, std::move(isReady)};
}

EatResponse BuffComponent::OnEvent(EventId id, const Cookie& cookie) {
    SmartEntity* holder = Holder();
    // The building's test takes precedence and is asked about whichever event arrives, so it must
    // also let through events that do not concern it.
    const VisualReadyDelegate& isReady = buildingLoaded.isReady ? buildingLoaded.isReady : troopLoaded.isReady;
    if (isReady && !isReady(id, cookie, holder)) {
        return EatResponse::NotEaten;
    }
    // Still registered at this point, so without a model the buffs go on waiting for the next such
    // event.
    if (!holder->SceneObjectViewComp || !holder->SceneObjectViewComp->MainSceneObject()) {
        return EatResponse::NotEaten;
    }
    // Done before the visuals run, so that a buff which registers again from there keeps its new
    // registration. The list is emptied before the loop for the same reason.
    Service::EventManager->UnregisterObserver(this, id);
    // Not through AddedBuff: the simulation listens to that, and must not hear of a buff twice.
    for (Buff* buff : std::exchange(buffRetryList, {})) {
        Service::BuffController->Visuals->OnAddedBuff(buff, holder);
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
