#pragma once

#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/ICommand.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerCommand.h"

// Switching squad perks on and off, and investing in them.
namespace kelvos {

using PlayerPerkActivateRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"perkId">>;
using PlayerPerkCancelRequest = PlayerPerkActivateRequest;
using PlayerPerkSkipCooldownRequest = PlayerPerkActivateRequest;
using PlayerPerkInvestRequest =
    RequestOf<PlayerIdChecksumRequest, RequestArg<"perkId">, RequestArgAsText<"repToInvest">>;

// These two replace the player's perk data.
class PlayerPerksDataResponse final : public AbstractResponse {
public:
    void FromObject(const Json& obj) override;
};

class PlayerPerkSkipCooldownResponse final : public AbstractResponse {
public:
    void FromObject(const Json& obj) override;
};

// Updates the squad's perks and level.
class PlayerPerkInvestResponse final : public AbstractResponse {
public:
    void FromObject(const Json& obj) override;
};

// A mate may have unlocked the perk's next tier meanwhile, which is not fatal.
class PlayerPerkActivateCommand final : public ServerCommand<GameActionCommand, ServerAction::PLAYER_PERKS_ACTIVATE,
                                                             PlayerPerkActivateRequest, PlayerPerksDataResponse> {
public:
    using ServerCommand::ServerCommand;

protected:
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};
using PlayerPerkCancelCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_PERKS_CANCEL,
                                              PlayerPerkCancelRequest, PlayerPerksDataResponse>;
using PlayerPerkSkipCooldownCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_PERKS_SKIP_COOLDOWN,
                                                    PlayerPerkSkipCooldownRequest, PlayerPerkSkipCooldownResponse>;

// Another member may have unlocked the perk meanwhile, which is not fatal.
class PlayerPerkInvestCommand final : public ServerCommand<GameActionCommand, ServerAction::PLAYER_PERKS_INVEST,
                                                           PlayerPerkInvestRequest, PlayerPerkInvestResponse> {
public:
    using ServerCommand::ServerCommand;

protected:
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

}  // namespace kelvos
