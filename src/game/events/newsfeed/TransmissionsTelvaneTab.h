#pragma once

#include "game/events/newsfeed/AbstractTelvaneTab.h"

namespace kelvos {

class TransmissionVO;
class UXTable;

// The log of transmissions: those of the player's side and those that the server made for the player.
class TransmissionsTelvaneTab final : public AbstractTelvaneTab {
public:
    explicit TransmissionsTelvaneTab(TelvaneScreen* screen);
    void OnCreated() override;

    void SetVisibleByTabButton(UXCheckbox* button, bool selected) override;
    void FeaturedButton1Clicked(UXButton* button) override;
    void OnDestroyTab() override;
    std::string GetBITabName() const override { return "transmission_log"; }

    // The texts by which the log shows a transmission.
    struct Texts {
        std::string title;
        std::string body;
    };
    static Texts TextsOf(const TransmissionVO* transmission);

private:
    void AddTransmission(TransmissionVO* transmission, int32_t order);

    Ref<UXTable> table;
};

}  // namespace kelvos
