#pragma once

#include "game/core/EventId.h"
#include "game/staticdata/json/ISerializable.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class Json;
class Serializer;

// One counted thing: a currency, the workers, or one kind of unit.
class InventoryEntry final : public Object, public virtual ISerializable {
public:
    static constexpr int32_t UNINITIALIZED_SCALE = -1;

    int32_t Amount = 0;
    int32_t Capacity = 0;                 // -1: no limit
    int32_t Scale = UNINITIALIZED_SCALE;  // the room that one item takes; looked up when first needed

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;
};

struct InventoryItemAmountTO {
    std::string ItemUId;
    int32_t ItemAmount = 0;
};

// Which records give the sizes of a storage's items.
enum class InventoryItemType { None, Troop, SpecialAttack };

// A named set of entries with limits of their own and a limit on their total size. Every change raises
// the storage's event at once, with the item's key as its cookie; observers may change the storage.
class InventoryStorage : public Object, public virtual ISerializable {
public:
    static constexpr int32_t NO_LIMIT = -1;
    static constexpr const char* INVENTORY_CREDITS = "credits";
    static constexpr const char* INVENTORY_MATERIALS = "materials";
    static constexpr const char* INVENTORY_CONTRABAND = "contraband";
    static constexpr const char* INVENTORY_REPUTATION = "reputation";
    static constexpr const char* INVENTORY_CRYSTALS = "crystals";
    static constexpr const char* INVENTORY_KOBITS = "kobits";
    static constexpr const char* INVENTORY_PRESTIGE_KOBITS = "kobits_prestige";
    static constexpr const char* INVENTORY_XP = "xp";
    static constexpr const char* SUBSTORAGE_TROOP = "troop";
    static constexpr const char* SUBSTORAGE_SPECIALATTACK = "specialAttack";
    static constexpr const char* SUBSTORAGE_HERO = "hero";
    static constexpr const char* SUBSTORAGE_CHAMPION = "champion";
    static constexpr const char* SUBSTORAGE_BUILDING = "building";
    static constexpr const char* SUBSTORAGE_RESOURCE = "resources";

    const std::string Key;

    InventoryStorage(std::string key, EventId updateEvent, InventoryItemType inventoryType);

    void ToJson(Serializer& serializer) const override;
    // Adds entries; it neither overwrites nor removes one.
    void FromObject(const Json& obj) override;

    // The item key of a currency.
    static std::string KeyOf(CurrencyType currencyType);
    // Credits, materials and contraband: what generators make and storages hold.
    static bool IsSoftCurrency(CurrencyType type) {
        return type >= CurrencyType::Credits && type <= CurrencyType::Contraband;
    }

    InventoryStorage* CreateSubstorage(const std::string& key, EventId updateEvent, InventoryItemType itemType);
    void CreateInventoryItem(const std::string& key, InventoryEntry* entry);

    const OrderedMap<std::string, Ref<InventoryEntry>>& GetInternalStorage() const { return internalStorage; }
    // A copy, for loops that change the storage.
    std::vector<std::string> GetItemKeys() const;
    std::vector<InventoryItemAmountTO> GetAllItemAmounts() const;
    bool HasItem(const std::string& key) const;
    int32_t GetItemAmount(const std::string& key) const;
    int32_t GetItemCapacity(const std::string& key) const;
    int32_t GetItemCount() const;
    int32_t GetTotalStorageAmount() const;
    int32_t GetTotalStorageCapacity() const { return totalStorageCapacity; }
    bool CanStoreAll(int32_t delta, CurrencyType currencyType) const;

    void SetItemCapacity(const std::string& key, int32_t capacity);
    void SetTotalStorageCapacity(int32_t capacity);

    // Refuses a gain that does not fit whole. A loss is never refused, even below zero.
    bool ModifyItemAmount(const std::string& key, int32_t delta);
    // For units that the player already owns and must not lose to a limit.
    void ModifyItemAmountIgnoringLimits(const std::string& key, int32_t delta);
    void ClearItemAmount(const std::string& key);
    void RemoveItem(const std::string& key);

    // These fill up to the capacity and answer the part of `delta` that did not fit.
    int32_t ModifyCredits(int32_t delta);
    int32_t ModifyMaterials(int32_t delta);
    int32_t ModifyContraband(int32_t delta);
    int32_t ModifyReputation(int32_t delta);
    // Does nothing, and answers 0, for a currency that is not soft.
    int32_t ModifySoftCurrency(CurrencyType currencyType, int32_t delta);

    void ModifyCrystals(int32_t delta);
    void ModifyKobits(int32_t delta);
    void ModifyPrestigeKobits(int32_t delta);
    void ModifyXP(int32_t delta);

private:
    InventoryEntry* FindEntry(const std::string& key) const;
    InventoryEntry* GetOrCreateEntry(const std::string& key);
    int32_t CalculateScale(const std::string& key, InventoryEntry* entry) const;
    int32_t PartThatFits(const std::string& key, int32_t delta) const;
    int32_t ModifyCurrency(const std::string& key, int32_t delta);
    void ModifyAndAnnounce(const std::string& key, int32_t delta);

    OrderedMap<std::string, Ref<InventoryEntry>> internalStorage;
    OrderedMap<std::string, Ref<InventoryStorage>> subStorage;
    int32_t totalStorageCapacity = NO_LIMIT;
    EventId inventoryEvent;
    InventoryItemType inventoryType;
};

}  // namespace kelvos
