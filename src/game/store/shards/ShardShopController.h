#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos {

class CostVO;
class CrateSupplyVO;
class CurrentPlayer;
class GeometryProjector;
class GetShardOfferingResponse;
class ShardShopData;
class StoreScreen;
class UXButton;
class UXElement;

// What one slot of the shard shop shows.
class ShardShopViewTO final : public Object {
public:
    static constexpr const char* STATE_UNLOCKED = "unlocked";
    static constexpr const char* STATE_LOCKED_SOLD_OUT = "soldOut";
    static constexpr const char* STATE_LOCKED_MAXED_OUT = "maxedOut";
    static constexpr const char* STATE_LOCKED_REQ_CANTINA = "requiresCantina";
    static constexpr const char* STATE_LOCKED_REQ_ARMORY = "requiresArmory";

    // Every field but the costs and the supply.
    bool ValueEquals(const ShardShopViewTO* other) const;

    int32_t SlotIndex = 0;
    Ref<CrateSupplyVO> SupplyVO;
    std::string ItemName;
    std::string State;
    int32_t Quality = 0;
    int32_t PlayerHQLevel = 0;
    int32_t RemainingShardsForSale = 0;
    // Null when no shard remains.
    Ref<CostVO> CostOfNextShard;
    Ref<CostVO> CostOfAllShards;
    bool CanAffordSingle = false;
    bool CanAffordAll = false;
    int32_t UpgradeShardsEarned = 0;
    int32_t UpgradeShardsRequired = 0;
    bool Upgradeable = false;
};

// A shard purchase that waits for a currency top-up.
class ShardShopPurchaseCookie final : public Object {
public:
    int32_t SlotIndex = 0;
    int32_t Quantity = 0;
    Delegate<void(int32_t quantity, bool blocking)> DeferredSuccessCallback;
    Delegate<void(const Cookie& tag)> ServerCallback;
    Ref<CostVO> Cost;
    Cookie Tag;
};

// Sells shards from an offering that the server rotates by period. A purchase is applied at once, and only the
// answer to the latest one replaces the local offering.
class ShardShopController final : public Object, public virtual IEventObserver {
public:
    static constexpr int32_t SHARD_SLOT_MAX = 5;
    static constexpr int64_t MAX_TIMER_SECONDS = 432000;
    static constexpr const char* PERIOD_ENDED_TEXT = "SHARD_PERIOD_ENDED_BEFORE_PURCHASE";

    ShardShopController();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    void GetOffering(Delegate<void()> callback, bool immediate = true);
    bool IsShardShopUnlocked() const;
    void SaveShardShopExpiration();
    // Null for a slot that the shop does not have.
    ShardShopViewTO* GenerateViewTO(int32_t slot, CurrentPlayer* player, ShardShopData* data);
    CostVO* CalculateCost(int32_t slot, int32_t quantity, ShardShopData* data);
    // The first second past the current period by the game's clock, as its expiry timer counts it; 0 without one.
    int64_t PeriodEnd() const;
    // True when the purchase went out at once. Past the period's end it tells the player so and buys nothing.
    bool BuyShards(int32_t slot, int32_t quantity, Delegate<void(int32_t quantity, bool blocking)> deferredSuccess,
                   Delegate<void(const Cookie& tag)> serverCallback);
    void AdjustOfferQuantities();
    void ResetClientPredictionId() { ClientPredictionId = 0; }

    Ref<ShardShopData> CurrentShopData;
    int32_t ClientPredictionId = 0;

private:
    static int32_t SoldIn(const ShardShopData& data, int32_t slot);
    static CrateSupplyVO* OfferOf(const ShardShopData& data, int32_t slot);
    void OnOfferingUpdated(GetShardOfferingResponse* response, const Cookie& cookie);
    void OnOfferExpired();
    void PurchasePoolIdShard(int32_t slot, int32_t quantity, Delegate<void(const Cookie& tag)> serverCallback,
                             int32_t tag, CostVO* cost);
    void OnPurchaseMissingSoftCurrency(const Cookie& result, const Cookie& cookie);
    void OnBuyShardSuccess(GetShardOfferingResponse* response, const Cookie& context);

    // Per slot, the smaller of the shards that the unit or equipment still needed and the pool's total, when last
    // worked out; and the shards that the period had sold by then, which the shards still needed count already.
    std::array<int32_t, SHARD_SLOT_MAX> adjustedOfferQuantity{};
    std::array<int32_t, SHARD_SLOT_MAX> soldWhenAdjusted{};
    uint32_t expirationTimer = 0;
};

// The dialog inside the store in which one slot's shards are bought: one, or all that remain.
class ShardShopViewModule final : public Object, public virtual IViewFrameTimeObserver, public virtual IEventObserver {
public:
    static constexpr float POST_BLOCK_ANIM_DELAY = 0.4f;
    static constexpr float PBAR_BAR_FILL_TIME_SEC = 0.75f;
    static constexpr const char* TEMP_ITEM_KEY = "Temp";

    explicit ShardShopViewModule(StoreScreen* screen);

    void OnViewFrameTime(float dt) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    void Show(ShardShopViewTO* slot);
    void Hide();
    bool IsModalVisible() const;
    void Render(ShardShopViewTO* slot, bool animateProgress);
    void Destroy();

    // The buy path's own steps, which the controller and the dialogs call back into.
    void PurchaseShards(const Cookie& result, int32_t quantity);
    void PredictNewPurchase(int32_t quantity, bool blocking);
    void OnPurchaseSuccess(const Cookie& tag);

private:
    void OnPurchaseShardsClicked(UXButton* button);
    void OnWarningAnswered(const Cookie& result, const Cookie& cookie);
    void GiveTheCardItsTemplateNames();
    void SetAnimatorStateNextFrame();
    void SetAnimatorState();
    void OnFlourishDelayDone();

    // The warning before a large crystal spend is confirmed once per run of the game.
    static bool warned;
    // The end of the period in which the warning asked, by which its answer is judged.
    int64_t warningPeriodEnd = 0;

    Weak<StoreScreen> parent;
    Ref<ShardShopViewTO> vto;
    Ref<ShardShopData> predictedData;
    int32_t previousShardsEarned = 0;
    bool isProgressBarLerping = false;
    bool observingFrames = false;
    float nextProgressBarValue = 0;
    float previousProgressBarValue = 0;
    float progressLerpTimer = 0;
    Ref<UXElement> card;
    Ref<UXElement> cardButton;
    Ref<UXElement> modal;
    Ref<GeometryProjector> projector;
    uint32_t animDelayTimerId = 0;
    uint32_t animatorStateTimerId = 0;
};

}  // namespace kelvos
