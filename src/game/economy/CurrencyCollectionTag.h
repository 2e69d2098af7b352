#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class SmartEntity;

// The cookie of CurrencyCollected.
class CurrencyCollectionTag final : public Object {
public:
    Ref<SmartEntity> Building;
    CurrencyType Type;
    int32_t Delta;

    CurrencyCollectionTag(SmartEntity* building, CurrencyType type, int32_t delta);
};

// Where the prestige worker is in a collect-all round. Both of its events hand this on, step by step.
struct CollectAllRound {
    Ref<SmartEntity> CurrentBuilding;
    int32_t CurrentAmountCollected = 0;
    // The generators still to visit, with the amounts already credited for them.
    OrderedMap<Ref<SmartEntity>, int32_t> Buildings;
    // What the worker was doing before the round, and how fast.
    Ref<SmartEntity> OriginalTarget;
    int32_t KobitSpeedOriginal = 0;
    // Each currency warns of a full storage once a round.
    bool WarnOnCreditsFull = true;
    bool WarnOnContrabandFull = true;
    bool WarnOnAlloyFull = true;
};

// The cookie of AllCurrencyCollected: the worker is to go to CurrentBuilding.
class CurrencyCollectAllTag final : public Object, public CollectAllRound {
public:
    bool IsFirstCollection;

    CurrencyCollectAllTag(CollectAllRound round, bool isFirstCollection)
        : CollectAllRound(std::move(round)), IsFirstCollection(isFirstCollection) {}
};

// The cookie of CurrencyCollectedByKobit: the worker has reached CurrentBuilding.
class CurrencyCollectedByKobitTag final : public Object, public CollectAllRound {
public:
    Ref<SmartEntity> NextBuilding;
    int32_t NextAmountCollected = 0;
    float NextBuildingTravelTime = 0;  // seconds
    bool IsAllCollectionsComplete;

    CurrencyCollectedByKobitTag(CollectAllRound round, bool isAllCollectionsComplete)
        : CollectAllRound(std::move(round)), IsAllCollectionsComplete(isAllCollectionsComplete) {}
};

}  // namespace kelvos
