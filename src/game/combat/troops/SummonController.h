#pragma once

#include "game/board/TeamType.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class Buff;
class BuffTypeVO;
class SmartEntity;

// Brings a troop or a special attack in beside the holder of a summon buff each time it fires.
class SummonController final : public Object, public virtual IEventObserver {
public:
    SummonController();

    void BattleInit();
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    void HandleSummon(const Buff* buff, SmartEntity* summoner);
    bool SummonTroop(const Buff* buff, SmartEntity* summoner, const std::string& visitorUid, TeamType team);
    static bool SummonSpecialAttack(const Buff* buff, SmartEntity* summoner, const std::string& visitorUid,
                                    TeamType team);
    static void AddVisitorToValidate(BuffTypeVO* buffType, const std::string& visitorUid);
    void KillVisitorsOf(SmartEntity* summoner);

    // Each summoner's troops that die with it.
    OrderedMap<Ref<SmartEntity>, std::vector<Ref<SmartEntity>>> visitorExecution;
    int32_t numSummons = 0;
};

}  // namespace kelvos
