#pragma once

#include "game/economy/shared/SquadRules.h"
#include "game/squads/records/SquadMsg.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class UXCheckbox;
class UXInput;

// Founds a squad, or lets its owner edit it: name (founding only) and description, one of the squad symbols,
// open enrollment or join by request, and for an open squad the medals that a newcomer needs. Founding costs
// credits, and a player who is in a squad leaves it first.
class SquadCreateScreen final : public ClosableScreen {
public:
    static constexpr const char* ASSET_NAME = "gui_squad_create";
    // The symbols that the server takes (`Rules::IsSquadSymbolAllowed`).
    static constexpr int32_t NUM_SYMBOLS = Rules::SQUAD_SYMBOLS;
    static constexpr int32_t SCORE_DECREMENT_AMOUNT = -100;
    static constexpr int32_t SCORE_INCREMENT_AMOUNT = 100;
    static constexpr const char* SYMBOL_NAME_PREFIX = "SquadSymbols_";
    static constexpr const char* SYMBOL_NAME_SPRITE_FORMAT = "SquadSymbols_{0:D2}";
    static constexpr const char* SYMBOL_NAME_CHECKBOX_PREFIX = "Toggle";
    static constexpr const char* SYMBOL_NAME_CHECKBOX_FORMAT = "Toggle{0:D2}";
    static constexpr const char* SYMBOL_NAME_MAKER_EMPIRE = "MakerEmpire";
    static constexpr const char* SYMBOL_NAME_MAKER_ROVUZ = "MakerRovuz";

    explicit SquadCreateScreen(bool showCreateView);

    bool IsFullScreen() const override { return true; }
    void OnScreenLoaded() override;
    void InitButtons() override;

    int32_t ScoreReq() const { return scoreReq; }
    bool OpenEnrollment() const { return openEnrollment; }
    const std::optional<std::string>& SymbolName() const { return symbolName; }

    // The name rules of the create view, which the name input applies as the player types.
    static bool AcceptsNameCharacter(const std::string& text, char32_t character);

private:
    void InitScoreSelector();
    void InitEnrollmentSelector();
    void InitSymbolSelector();
    void InitCreateView();
    void InitEditView();
    void SelectEditSymbolLater();

    void OnScoreButtonClicked(UXButton* button);
    void ApplyScoreStep(int32_t step);
    void OnInviteOnlyClicked(UXButton* button);
    void OnOpenToAllClicked(UXButton* button);
    void SetOpenEnrollment(bool open);
    void OnSymbolSelected(UXCheckbox* checkbox, bool selected);
    void OnSelectSymbolClicked(UXButton* button);
    void OnConfirmSymbolClicked(UXButton* button);
    static char32_t OnValidateNameCharacter(const std::string& text, int32_t index, char32_t character);
    void OnNameChanged();

    bool CheckForValidInput(bool withName);
    // What the view shows, and what of it the player has changed since it opened on the squad's settings.
    SquadSettingsChange Settings() const;
    SquadSettingsChange ChangedSettings() const;
    void OnPayClicked(UXButton* button);
    void OnPayMeResult(const Cookie& result, const Cookie& cookie);
    void ContinueCreate();
    void OnLeaveConfirmed(const Cookie& result, const Cookie& cookie);
    void OnLeaveComplete(bool success, const Cookie& cookie);
    void SendCreate();
    void OnCreateComplete(bool success, const Cookie& cookie);
    void OnDoneClicked(UXButton* button);
    void OnEditComplete(bool success, const Cookie& cookie);
    void SetupCost();
    std::string PurchaseContext() const;

    const ElementScope ui{this};
    Ref<UXInput> nameInput;
    Ref<UXInput> descriptionInput;
    Ref<UXButton> payButton;
    Ref<UXButton> doneButton;
    bool showCreateView;
    int32_t scoreReq = 0;
    int32_t prevScoreReq = 0;
    bool openEnrollment = true;
    std::optional<std::string> symbolName;
    SquadSettingsChange openedWith;
};

}  // namespace kelvos
