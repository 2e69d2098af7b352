/*
 * Ties each crate action to its request and to the response that reads its result. Buying and
 * opening leave their results on the response for the caller, while awarding supplies and the
 * daily check write straight into the current player's crates. The daily check is also the one
 * command here that sends no checksum request and is a plain GameCommand.
 */
#pragma once

#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerCommand.h"

// Buying, opening and collecting crates.
namespace kelvos {

// Held only through a Ref below, so the full type is needed just where a crate is read.
class CrateData;

using BuyCrateRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"crateId">>;
using BuyLimitedEditionItemRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"leUid">>;
// These two name one of the player's crates, not a kind of crate.
using OpenCrateRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"crateUid">>;
using AwardCrateSuppliesRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"crateUid">>;
using CheckDailyCrateRequest = CurrentPlayerRequest;

// A crate that the command has earned.
class CrateDataResponse final : public AbstractResponse {
public:
    // Set only when the result is an object, so a caller should allow for a purchase that brings
    // no crate data.
    Ref<CrateData> CrateDataTO;

    void FromObject(const Json& obj) override;
};

class OpenCrateResponse final : public AbstractResponse {
public:
    // Overwritten as a whole by each reply that is read.
    std::vector<std::string> SupplyIDs;

    void FromObject(const Json& obj) override { SupplyIDs = obj.ToStrings(); }
};

// Replaces the player's crates.
class AwardCrateSuppliesResponse final : public AbstractResponse {
public:
    // Also announces the opened crate by an event, once the new crates are in place.
    void FromObject(const Json& obj) override;
};

// Updates the player's crates and their badge.
class CheckDailyCrateResponse final : public AbstractResponse {
public:
    void FromObject(const Json& obj) override;
};

using BuyCrateCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_STORE_CRATE_BUY, BuyCrateRequest, CrateDataResponse>;
using BuyLimitedEditionItemCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_STORE_CRATE_BUY_LE,
                                                   BuyLimitedEditionItemRequest, CrateDataResponse>;
using OpenCrateCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_CRATE_OPEN, OpenCrateRequest, OpenCrateResponse>;
using AwardCrateSuppliesCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_CRATE_AWARD,
                                                AwardCrateSuppliesRequest, AwardCrateSuppliesResponse>;
using CheckDailyCrateCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_CRATE_CHECK_DAILY, CheckDailyCrateRequest, CheckDailyCrateResponse>;

}  // namespace kelvos
