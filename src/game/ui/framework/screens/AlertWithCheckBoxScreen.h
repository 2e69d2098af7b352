#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/ui/framework/screens/AlertScreen.h"

namespace kelvos {

class UXCheckbox;

using OnCheckBoxScreenModalResult = Delegate<void(const Cookie& result, bool selected)>;

// An alert with a checkbox whose state goes back to the caller, and optionally
// a countdown. The opener adds it to the stack.
class AlertWithCheckBoxScreen final : public AlertScreen, public virtual IViewClockTimeObserver {
public:
    AlertWithCheckBoxScreen(const std::string& title, const std::string& message, std::string checkBoxTextID,
                            std::string timerTextID, int timerLeftSeconds, const Color& timerColor,
                            OnCheckBoxScreenModalResult callback);
    AlertWithCheckBoxScreen(const std::string& title, const std::string& message, std::string checkBoxTextID,
                            OnCheckBoxScreenModalResult callback);

    // Yes and no in place of the one button; call it before the dialog has
    // loaded.
    void Set2ButtonGroupEnabledState(bool enabled);

    void OnViewClockTime(float dt) override;
    void OnDestroyElement() override;

private:
    void SetupControls() override;
    void UpdateTimerText();
    void OnOKClicked();
    void OnCancelClicked();
    void OnScreenClosed(const Cookie& result, const Cookie& cookie);

    int timerEndSeconds;
    Color timerColor;
    std::string timerTextID;
    std::string checkboxTextID;
    bool buttonOption2Enabled = false;
    OnCheckBoxScreenModalResult resultCallback;
    Ref<UXCheckbox> checkbox;
};

}  // namespace kelvos
