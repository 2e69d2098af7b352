#pragma once

#include "game/ui/screens/building/BuildingInfoScreen.h"

namespace kelvos {

class SmartEntity;
class SquadDonatedTroop;
class UXElement;

// The squad building: its hit points, the room that donated troops take and the player's reputation, the
// troops that squad mates sent with who sent them, and a card to ask for more. Without a squad it offers to
// found or join one. It shows the base on view, so a visit shows the neighbour's troops without the actions.
class SquadBuildingScreen : public BuildingInfoScreen {
public:
    static constexpr int32_t SQUAD_SLIDER_HITPOINTS = 0;
    static constexpr int32_t SQUAD_SLIDER_CAPACITY = 1;
    static constexpr int32_t SQUAD_SLIDER_REPUTATION = 2;
    static constexpr int32_t SQUAD_SLIDER_COUNT = 3;
    static constexpr int32_t MAX_DONATORS_DISPLAYED = 3;
    static constexpr const char* ITEM_UID_TROOP_REQUEST = "troop_request";

    explicit SquadBuildingScreen(SmartEntity* squadBuilding);

    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewClockTime(float dt) override;

    // The tooltip of one donated troop's card: its name, then up to three senders who are still members, then
    // what the others sent. Members maps member ids to names; without it no sender is named.
    static std::string DonatedTroopTooltip(const std::string& troopName, const SquadDonatedTroop* troop,
                                           const OrderedMap<std::string, std::string>* members);

protected:
    void OnScreenLoaded() override;
    void InitButtons() override;
    void InitLabels() override;
    void OnLoaded() override;

    virtual void InitReputation();
    virtual void UpdateReputation(int32_t sliderIndex);

    const bool inVisitMode;
    // The cost on the request card, while the card is shown.
    Ref<UXElement> requestResendCost;

    void SetupTroopGrid();

private:
    void UpdateHousingSpace();
    void AddTroopRequestItem();
    void UpdateTroopRequestState();
    void OnCreateSquadClicked(UXButton* button);
    void OnJoinSquadClicked(UXButton* button);
    void OnRequestTroopsClicked(UXButton* button);
    void StartObservingClock();
    void StopObservingClockIfIdle();
};

}  // namespace kelvos
