namespace kelvos {

void PlayerPerksDataResponse::FromObject(const Json& obj) {
    Service::PerkManager->UpdatePlayerPerksData(obj);
}

void PlayerPerkSkipCooldownResponse::FromObject(const Json& obj) {
    Service::PerkManager->PurchaseCooldownSkipResponse(obj);
}

void PlayerPerkInvestResponse::FromObject(const Json& obj) {
    SquadStateManager* state = Service::SquadController->StateManager;
    // The player may have left the squad while the command was under way.
    if (Squad* squad = state->GetCurrentSquad()) {
        squad->UpdateSquadPerks(obj["perkStatus"]);
        if (obj.Has("guildLevel") && obj.Has("totalRepInvested")) {
            squad->UpdateSquadLevel(obj["guildLevel"].ToInt(), obj["totalRepInvested"].ToInt());
        }
    }
    state->NumRepDonatedInSession += obj["newRepInvested"].ToInt();
    Service::EventManager->SendEvent(EventId::SquadPerkUpdated);
}

OnCompleteAction PlayerPerkInvestCommand::OnFailure(uint32_t status, const Json& data) {
    return GameUtils::IsPerkCommandStatusFatal(status) ? GameActionCommand::OnFailure(status, data) : OnCompleteAction::Ok;
}

}  // namespace kelvos
