#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class Json;
class Serializer;

// One supply already drawn for a crate.
class SupplyData final : public Object, public virtual ISerializable {
public:
    std::string SupplyId;
    std::string SupplyPoolId;

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;
};

// One crate that the player holds.
class CrateData final : public Object, public virtual ISerializable {
public:
    std::string UId;      // of this very crate
    std::string CrateId;  // of its record
    std::string Context;  // why it was granted
    std::string PlanetId;
    int32_t HQLevel = 0;
    uint32_t ReceivedTimeStamp = 0;
    uint32_t ExpiresTimeStamp = 0;
    bool DoesExpire = false;
    bool Claimed = false;
    std::vector<Ref<SupplyData>> ResolvedSupplies;
    std::string WarId;
    std::string GuildId;

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;
};

// The crates waiting to be opened, and the time of the next free one.
class InventoryCrates final : public Object, public virtual ISerializable {
public:
    static constexpr uint32_t DAILY_CRATE_SYNC_BUFFER_SEC = 5;
    static constexpr const char* DAILY_CRATE_CONTEXT = "daily";

    OrderedMap<std::string, Ref<CrateData>> Available;
    uint32_t NextDailyCrateTime = 0;

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;

    void UpdateAndBadgeFromServerObject(const Json& obj);
    void UpdateBadgingBasedOnAvailableCrates();
    int32_t GetAvailableCountAfterLastView() const;
    // The newest receipt among the crates that the inventory shows, those available that have not expired, by the
    // server's clock; 0 without any. A look at them marks this, never the game's count of the server's time, which
    // runs seconds behind the receipts.
    uint32_t NewestShownReceipt() const;

    uint32_t GetNextDailCrateTimeWithSyncBuffer() const { return NextDailyCrateTime + DAILY_CRATE_SYNC_BUFFER_SEC; }
    CrateData* GetDailyCrateIfAvailable() const;
    // Empty when the weekly list is incomplete.
    std::string GetNextDailyCrateId() const;
};

}  // namespace kelvos
