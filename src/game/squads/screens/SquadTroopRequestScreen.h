#pragma once

#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/squads/screens/AbstractSquadRequestScreen.h"

namespace kelvos {

class TroopUpgradeTag;
class UXGrid;

// Asks the squad for troops, or in a war for war troops: shows what has been received, and while the request
// cooldown runs, its crystal price instead of the free send.
class SquadTroopRequestScreen final : public AbstractSquadRequestScreen,
                                      public virtual IEventObserver,
                                      public virtual IViewClockTimeObserver {
public:
    static constexpr const char* WAR_REQUEST_TEXTURE = "squadwars_playerdetails_bg";

    SquadTroopRequestScreen(std::string requestText, bool isWarRequest);

    void OnScreenLoaded() override;
    void OnViewClockTime(float dt) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnDestroyElement() override;

    bool CanSendFreeRequest() const { return canSendFreeRequest; }
    bool CanRequestTroops() const { return canRequestTroops; }

protected:
    void InitButtons() override;
    void OnClicked(UXButton* button) override;

private:
    void InitTroopGrid();
    void UpdateRequestState();
    void UpdateScreenElementVisibility();
    void ObserveClock(bool observe);

    Ref<UXLabel> requestNowCostLabel;
    Ref<UXGrid> storageItemGrid;
    std::vector<Ref<TroopUpgradeTag>> troopList;
    std::string defaultRequestText;
    bool observingClockTime = false;
    bool isWarRequest;
    bool canSendFreeRequest = true;
    bool canRequestTroops = true;
    bool observingEvents = false;
};

}  // namespace kelvos
