#pragma once

namespace kelvos {

class CostVO;
class CrateSupplyVO;
class CurrentPlayer;
class ShardShopData;
class StoreScreen;

// What one slot of the shard shop shows.
class ShardShopViewTO final : public Object {
public:
    static constexpr const char* STATE_UNLOCKED = "unlocked";
    static constexpr const char* STATE_LOCKED_SOLD_OUT = "soldOut";
    static constexpr const char* STATE_LOCKED_MAXED_OUT = "maxedOut";
    static constexpr const char* STATE_LOCKED_REQUIRES_CANTINA = "requiresCantina";
    static constexpr const char* STATE_LOCKED_REQUIRES_ARMORY = "requiresArmory";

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

// Sells shards from an offer that the server rotates.
class ShardShopController final : public Object {
public:
    ShardShopController();

    void GetOffering(Delegate<void()> callback, bool immediate = true);
    bool IsShardShopUnlocked() const;
    void SaveShardShopExpiration();
    ShardShopViewTO* GenerateViewTO(int32_t slot, CurrentPlayer* player, ShardShopData* data);

    Ref<ShardShopData> CurrentShopData;
};

// The dialog inside the store in which shards are bought.
class ShardShopViewModule final : public Object {
public:
    explicit ShardShopViewModule(StoreScreen* screen);

    void Show(ShardShopViewTO* slot);
    void Hide();
    bool IsModalVisible() const;
    void Destroy();
};

}  // namespace kelvos
