#pragma once

namespace kelvos {

class ScreenBase;
class Squad;
class UXButton;

// The one way into a squad, behind every join, apply and accept button: it joins an open squad at once, has the
// player apply to one that takes members by request, asks a player who is in another squad to leave it first,
// and tells the player how it went. The button stays disabled until an outcome enables it again.
class SquadJoinActionModule final : public Object {
public:
    static constexpr const char* JOIN_SQUAD_CONFIRMATION = "JOIN_SQUAD_CONFIRMATION";
    static constexpr const char* APPLY_TO_SQUAD_CONFIRMATION = "APPLY_TO_SQUAD_CONFIRMATION";
    static constexpr const char* ALERT = "ALERT";
    static constexpr const char* JOIN_LEAVE_SQUAD_ALERT = "JOIN_LEAVE_SQUAD_ALERT";
    static constexpr const char* JOIN_CTA = "JOIN_CTA";
    static constexpr const char* ACCOUNT_CONFLICT_CONFIRM_CANCEL = "ACCOUNT_CONFLICT_CONFIRM_CANCEL";
    static constexpr const char* IN_WAR_CANT_LEAVE_SQUAD = "IN_WAR_CANT_LEAVE_SQUAD";

    // The squad may be null until SetSquad; the screen is the one that holds the button.
    SquadJoinActionModule(Squad* squad, ScreenBase* screen, UXButton* button);

    void SetSquad(Squad* squad);
    Squad* GetSquad() const { return squad; }
    // biSource names the place the join came from, for the squad service's records.
    void JoinSquad(const std::string& biSource);
    // Also what an invitation row runs once its invitation was accepted.
    void OnSquadJoined();
    static void ShowInfoText(const std::string& text);

private:
    void ActualJoinSquad();
    void OnJoinComplete(bool success, const Cookie& cookie);
    void OnLeaveAndJoinSquad(const Cookie& result, const Cookie& cookie);
    void OnLeaveComplete(bool success, const Cookie& cookie);
    void OnApplyToSquadComplete(bool success, const Cookie& cookie);
    // The row or screen may be gone by the time the server answers.
    bool ScreenLives() const;
    void EnableButton();
    void CloseScreen();

    Ref<kelvos::Squad> squad;
    Weak<ScreenBase> screen;
    Weak<UXButton> button;
    std::string biSource;
};

}  // namespace kelvos
