#pragma once

namespace kelvos {

class UXButton;

// One entry of the HUD's event ticker.
class EventTickerObject final : public Object {
public:
    std::string message;
    Delegate<void(UXButton*)> onClickFunction;
    std::string planet;
    Color textColor;
    Color bgColor;
};

}  // namespace kelvos
