#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/economy/contracts/Contract.h"

namespace kelvos {

class CivilianTypeVO;
class ContractEventData;
class CurrencyCollectAllTag;
class KobitNode;
class SmartEntity;

// The workers that walk about the home base. They picture running work, not the player's worker
// count: there is one for each job and one for each walk home, and none idles at the hut.
class KobitController final : public Object, public virtual IEventObserver {
public:
    static constexpr const char* KOBIT_UID = "civilianWorkerKobit01";
    static constexpr const char* KOBIT_ROVUZ_PRESTIGE_UID = "rovuzPrestigeKobit01";
    static constexpr const char* KOBIT_EMPIRE_PRESTIGE_UID = "empirePrestigeKobit01";

    KobitController();

    SmartEntity* GetKobitHut() const;
    SmartEntity* CreateKobit(CivilianTypeVO* type, KobitType kind);
    SmartEntity* FindIdleKobit(CivilianTypeVO* type, KobitType kind);
    void InitializeKobits();
    void PrepareKobit(SmartEntity* kobit);
    void DestroyKobit(KobitNode* node);
    void DestroyAllKobits();
    void HideAllNonClearableKobits();
    void ShowAllKobits();

    void AssignWorkToKobit(SmartEntity* building);
    void AssignWorkToKobit(SmartEntity* building, bool forceCreate, bool animateTravel, KobitType kind);
    void AssignKobitToBuilding(SmartEntity* building, bool isSwap);
    void RemoveWorkFromKobit(SmartEntity* building);
    void AssignNewTargetToKobit(SmartEntity* currentBuilding, SmartEntity* nextBuilding, KobitType kind);

    void AssignKobitPath(KobitNode* node);
    // True when the unit has arrived.
    bool UpdateKobitTransform(KobitNode* node, float dt);
    bool ShouldCalculatePath(KobitNode* node) const;

    // The prestige worker's run past every generator.
    void StartCollectAllResources(CurrencyCollectAllTag* tag);
    void CollectAllResources(uint32_t timerId, const Cookie& cookie);
    void ResetKobitAfterCollectAll(CurrencyCollectAllTag* tag);
    float CalculatePrestigeKobitTravelTime(SmartEntity* start, SmartEntity* end) const;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    static std::vector<KobitNode*> AllKobits();
    void SendTo(KobitNode* node, SmartEntity* target);
    void OnKobitReturningHome(KobitNode* node);
    void RemoveKobitFromReturningHomeList(SmartEntity* kobit);
    void OnContractEvent(EventId id, ContractEventData* data);
    void OnBuildingReplaced(SmartEntity* building);
    void OnAllCurrencyCollected(CurrencyCollectAllTag* tag);
    void BoostPrestigeKobitSpeed(CurrencyCollectAllTag* tag);
    void RestorePrestigeKobitSpeed();

    std::vector<Ref<SmartEntity>> kobitsReturningHome;
    bool isCollectAllCurrencyInProgress = false;
    float collectionSpeedMultiplier;
    float collectionSecondsPerCell;
    // The boost is written into the shared record, so its own speed is kept here until the run ends.
    Ref<CivilianTypeVO> boostedType;
    int unboostedSpeed = 0;
};

}  // namespace kelvos
