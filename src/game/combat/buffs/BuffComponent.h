#pragma once

#include "game/combat/buffs/BuffVisualPriority.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/containers/MutableIterator.h"
#include "game/core/entities/Entity.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class Buff;
class BuffTypeVO;
class SmartEntity;

// The buffs on one entity: counts them down, raises their events, and folds them into values.
//
// The events' handlers may add and remove buffs on the same entity, so each pass has a cursor that
// is told of removals. A handler that starts the same pass again ends the outer one.
class BuffComponent final : public ComponentBase, public virtual IEventObserver {
public:
    using VisualReadyDelegate = Delegate<bool(EventId id, const Cookie& cookie, SmartEntity* entity)>;

    ~BuffComponent() override;

    // Whether any entity holds a buff. Most battles have none, and then no buff needs counting down.
    static bool AnyHeld() { return holderCount > 0; }

    Buff* AddBuffStack(BuffTypeVO* type, ArmorType armor, BuffVisualPriority priority, SmartEntity* originator);
    // Answers whether the entity is left without any buff.
    bool RemoveBuffStack(BuffTypeVO* type);
    void RemoveBuffsCanceledBy(BuffTypeVO* type);
    void UpdateBuffs(uint32_t dt);
    // Removes every buff and refuses all later ones.
    void Die();

    // A buff counts only once it has fired.
    void ApplyActiveBuffs(BuffModify modify, int32_t& value, int32_t maxValue) const;
    bool HasBuff(const std::string& buffId) const;
    bool HasBuff(BuffTypeVO* type) const;
    int32_t FindBuff(const std::string& buffId) const;
    bool IsBuffPrevented(BuffTypeVO* type) const;

    // Shows the buff once the entity's model has arrived.
    void RegisterForVisualReAddOnBuilding(Buff* buff);
    void RegisterForVisualReAddOnTroop(Buff* buff);
    // Waits for another event than the model's arrival, and asks the test whether it is the one.
    void SetBuildingLoadedEvent(EventId id, VisualReadyDelegate isReady);
    void SetTroopLoadedEvent(EventId id, VisualReadyDelegate isReady);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnRemove() override;

    // At most one per buff id, in order of first application.
    std::vector<Ref<Buff>> Buffs;

private:
    struct LoadedSignal {
        EventId id;
        VisualReadyDelegate isReady;
    };

    // The components whose Buffs are not empty.
    static inline int32_t holderCount = 0;

    SmartEntity* Holder() const;
    // Counts this component among the holders, or not, after Buffs has changed.
    void RecountHolder();
    void RemoveBuffAt(int32_t index);
    void SendBuffEvent(EventId id, Buff* buff);
    void RegisterForVisualReAdd(Buff* buff, EventId id);
    void SetLoadedSignal(LoadedSignal& signal, EventId id, VisualReadyDelegate isReady);

    MutableIterator updateCursor;
    MutableIterator cancelCursor;
    MutableIterator deathCursor;
    bool dead = false;
    bool countedAsHolder = false;

    std::vector<Ref<Buff>> buffRetryList;
    LoadedSignal buildingLoaded{EventId::BuildingViewReady, {}};
    LoadedSignal troopLoaded{EventId::TroopViewReady, {}};
};

}  // namespace kelvos
