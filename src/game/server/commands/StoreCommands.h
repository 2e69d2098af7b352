/*
 * Pairs each store action with the request that it sends and, for some, with the response that
 * reads the answer. A caller builds a request, wraps it in the matching command and finds the
 * parsed answer in the command's response. Purchases with crystals or shards and of targeted
 * offers send a PlayerIdChecksumRequest, whereas signing or verifying a receipt and fetching,
 * triggering or reserving offers do without the checksum. A money purchase takes its own path, in
 * which MoneyReceiptVerifyCommand keeps the product and the transaction id at hand while its hooks
 * deal with the outcome.
 */
#pragma once

#include "game/server/AbstractRequest.h"
#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/ICommand.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerCommand.h"
#include "game/staticdata/records/RecordEnums.h"

// Purchases: with crystals, with money, in the shard shop, and of targeted offers.
namespace kelvos {

class CrateData;
class ShardShopData;

// Something bought with crystals.
class BuyResourceRequest final : public PlayerIdChecksumRequest {
public:
    // Inside the initialiser's parentheses uid means the parameter, so the move takes from the
    // argument and fills the field. The context is not an argument and stays empty until
    // setPurchaseContext.
    BuyResourceRequest(std::string uid, int32_t count) : uid(std::move(uid)), count(count) {}

    static BuyResourceRequest* MakeBuyResourceRequest(CurrencyType resourceToBuy, int32_t amount);
    static BuyResourceRequest* MakeBuyKobitRequest(int32_t amount);
    // Takes the number of a pack, not an amount as the two above do; both are int32_t, so the
    // compiler will not notice a mix-up.
    static BuyResourceRequest* MakeBuyProtectionRequest(int32_t packNumber);

    void setPurchaseContext(const std::string& context) { purchaseContext = context; }
    void ToJson(Serializer& serializer) const override;

private:
    std::string uid;
    int32_t count;
    std::string purchaseContext;
};

using BuyMultiResourceRequest =
    RequestOf<PlayerIdChecksumRequest, RequestArg<"credits", int32_t>, RequestArg<"materials", int32_t>,
              RequestArg<"contraband", int32_t>, RequestArg<"subtype">>;
using InventoryTransferRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"uid">, RequestArg<"count", int32_t>>;

using BuyResourceCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_STORE_BUY, BuyResourceRequest>;
using BuyMultiResourceCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_STORE_MULTIBUY, BuyMultiResourceRequest>;
using InventoryTransferCommand =
    ServerCommand<GameActionCommand, ServerAction::PLAYER_INVENTORY_TRANSFER, InventoryTransferRequest>;

using BuyShardRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"poolSlotId">, RequestArg<"count", int32_t>>;
using GetShardOfferingRequest = PlayerIdRequest;

// Shared by the buy and the get command below, so FromObject must cope with the answers of both.
class GetShardOfferingResponse final : public AbstractResponse {
public:
    Ref<ShardShopData> ShopData;

    void FromObject(const Json& obj) override;
};

using BuyShardCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_STORE_SHARD_OFFERS_BUY, BuyShardRequest, GetShardOfferingResponse>;
using GetShardOfferingCommand = ServerCommand<GameCommand, ServerAction::PLAYER_STORE_SHARD_OFFERS_GET,
                                              GetShardOfferingRequest, GetShardOfferingResponse>;

class MoneyReceiptVerifyRequest final : public PlayerIdRequest {
public:
    std::string VendorKey;
    std::string Receipt;
    // Unset and empty differ: nullopt says that no map was given, while a map that is present may
    // still hold no pairs.
    std::optional<OrderedMap<std::string, std::string>> ExtraParams;

    void ToJson(Serializer& serializer) const override;
};

// Hands a completed purchase to the purchase service, which grants it.
class MoneyReceiptVerifyResponse final : public AbstractResponse {
public:
    uint32_t Status = 0;  // known before the result is read
    std::string TransactionId;
    // What the grant added to the storages.
    int32_t CreditsGranted = 0;
    int32_t MaterialsGranted = 0;
    int32_t ContrabandGranted = 0;
    int32_t CrystalsGranted = 0;

    void FromObject(const Json& obj) override;
};

class MoneyReceiptVerifyCommand final : public ServerCommand<GameCommand, ServerAction::PLAYER_MONEY_RECEIPT_VERIFY,
                                                             MoneyReceiptVerifyRequest, MoneyReceiptVerifyResponse> {
public:
    // Belongs to the command and not to the request, whose fields do not include it, so setting it
    // here does not put it in the body.
    std::string ProductId;

    using ServerCommand::ServerCommand;

    // Refers into the response rather than to a copy, so a later SetTransactionId shows through
    // it; copy the string to keep the old id.
    const std::string& TransactionId() const { return ResponseResult()->TransactionId; }
    void SetTransactionId(const std::string& transactionId) { ResponseResult()->TransactionId = transactionId; }
    OnCompleteAction OnComplete(const Data& data, bool success) override;

protected:
    void OnSuccess() override;
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

// The local store's receipt for a product, signed by the game's own server.
using LocalReceiptSignRequest = RequestOf<CurrentPlayerRequest, RequestArg<"productId">>;

class LocalReceiptSignResponse final : public AbstractResponse {
public:
    // A signature holds only for the exact text that was signed, so this must be passed on
    // unchanged: one added space is enough to make a check fail.
    std::string SignedData;
    std::string Signature;

    void FromObject(const Json& obj) override;
};

// A refusal to sign ends the purchase, and nothing more.
class LocalReceiptSignCommand final : public ServerCommand<GameCommand, ServerAction::PLAYER_MONEY_RECEIPT_SIGN,
                                                           LocalReceiptSignRequest, LocalReceiptSignResponse> {
public:
    using ServerCommand::ServerCommand;

protected:
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override { return EatFailure(status, data); }
};

// Which offer is open now, and the server times that hold back the next.
struct TargetedOfferSummary {
    std::string AvailableOffer;
    // Unsigned, so compare before subtracting: with 100 here and a server time of 160, 100 - 160
    // wraps to 4294967236 instead of giving -60.
    uint32_t NextOfferAvailableAt = 0;
    uint32_t GlobalCooldownExpiresAt = 0;

    void FromObject(const Json& obj);
};

using BuyTargetedOfferRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"offerUid">>;
using TargetedOfferIDRequest = RequestOf<CurrentPlayerRequest, RequestArg<"offerUid">>;
using ReserveTargetedOfferIDRequest =
    RequestOf<CurrentPlayerRequest, RequestArg<"offerUid">, RequestArg<"offerProductId">>;

class GetTargetedOffersResponse final : public AbstractResponse {
public:
    TargetedOfferSummary TargetedOffers;

    // The summary's fields stand at the top level of this answer, so the whole object is handed
    // on.
    void FromObject(const Json& obj) override { TargetedOffers.FromObject(obj); }
};

class BuyTargetedOfferResponse final : public AbstractResponse {
public:
    std::string offerUID;
    TargetedOfferSummary TargetedOffers;
    Ref<CrateData> CrateDataTO;

    void FromObject(const Json& obj) override;
};

class TriggerTargetedOfferResponse final : public AbstractResponse {
public:
    std::string OfferId;
    uint32_t TriggerDate = 0;

    void FromObject(const Json& obj) override;
};

using GetTargetedOffersCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_STORE_OFFERS_GET, PlayerIdRequest, GetTargetedOffersResponse>;
using TriggerTargetedOfferCommand = ServerCommand<GameCommand, ServerAction::PLAYER_STORE_OFFERS_TRIGGER,
                                                  TargetedOfferIDRequest, TriggerTargetedOfferResponse>;
using ReserveTargetedOfferCommand =
    ServerCommand<GameCommand, ServerAction::PLAYER_STORE_OFFERS_RESERVE, ReserveTargetedOfferIDRequest>;
using BuyTargetedOfferCommand = ServerCommand<GameActionCommand, ServerAction::PLAYER_STORE_OFFERS_BUY,
                                              BuyTargetedOfferRequest, BuyTargetedOfferResponse>;

}  // namespace kelvos
