/*
 * Keeps counted items under string keys, with a limit for each entry and one for the total size.
 * Changes that obey the limits go through ModifyItemAmount, which checks both and then hands over
 * to ModifyItemAmountIgnoringLimits, where the amount is written and the event sent. The soft
 * currencies and reputation are first cut down by PartThatFits, and the rest is returned to the
 * caller. Item sizes are looked up in the static data on first use and cached in the entry. Child
 * storages are saved and loaded with their parent but have their own limits and events.
 */
#include "game/player/inventory/InventoryStorage.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/ModelReading.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

void InventoryEntry::ToJson(Serializer& serializer) const {
    // The cached size is not saved: the scale goes out as 0 and FromObject ignores it, so a newly
    // loaded entry looks its size up again.
    serializer.AddInt("amount", Amount).AddInt("capacity", Capacity).AddInt("scale", 0);
}

void InventoryEntry::FromObject(const Json& obj) {
    Amount = obj.At("amount").ToInt();
    Capacity = obj.At("capacity").ToInt();
}

InventoryStorage::InventoryStorage(std::string key, EventId updateEvent, InventoryItemType inventoryType)
    : Key(std::move(key)), inventoryEvent(updateEvent), inventoryType(inventoryType) {}

void InventoryStorage::ToJson(Serializer& serializer) const {
    serializer.AddInt("capacity", totalStorageCapacity);
    serializer.AddDictionaryOfObjects("storage", internalStorage);
    if (!subStorage.empty()) {
        serializer.AddDictionaryOfObjects("subStorage", subStorage);
    }
}

// Loading checks no limit and raises no event.
void InventoryStorage::FromObject(const Json& obj) {
    totalStorageCapacity = obj.At("capacity").ToInt();
    for (const auto& [key, entry] : obj["storage"].Members()) {
        CreateInventoryItem(key, ReadNew<InventoryEntry>(entry));
    }
    // The children that already exist decide what is read; a name in the JSON without a child here
    // is passed over.
    for (const auto& [name, child] : subStorage) {
        if (const Json* contents = obj["subStorage"].Find(name)) {
            child->FromObject(*contents);
        }
    }
}

// The key is also the child's name in the JSON. Use each key once: a second call would put a new
// child in the map, while pointers to the first would still lead to the old one.
InventoryStorage* InventoryStorage::CreateSubstorage(const std::string& key, EventId updateEvent,
                                                     InventoryItemType itemType) {
    auto* child = New<InventoryStorage>(key, updateEvent, itemType);
    subStorage[key] = child;
    return child;
}

// On a duplicate key the first entry stays and the new one is dropped with an error in the log.
void InventoryStorage::CreateInventoryItem(const std::string& key, InventoryEntry* entry) {
    if (!internalStorage.try_emplace(key, entry).second) {
        Service::Logger->ErrorFormat("Key {0} already exists in storage {1}.", key, Key);
    }
}

InventoryEntry* InventoryStorage::FindEntry(const std::string& key) const {
    return GetOr(internalStorage, key);
}

InventoryEntry* InventoryStorage::GetOrCreateEntry(const std::string& key) {
    Ref<InventoryEntry>& entry = internalStorage[key];
    if (!entry) {
        entry = New<InventoryEntry>();
        // The default capacity of 0 would make ModifyItemAmount refuse every gain for a new item.
        entry->Capacity = NO_LIMIT;
    }
    return entry;
}

std::vector<std::string> InventoryStorage::GetItemKeys() const {
    return KeysOf(internalStorage);
}

std::vector<InventoryItemAmountTO> InventoryStorage::GetAllItemAmounts() const {
    std::vector<InventoryItemAmountTO> amounts;
    for (const auto& [key, entry] : internalStorage) {
        // Entries stay in the map at 0, and a loss may take one below it; neither is listed.
        if (entry->Amount > 0) {
            amounts.push_back({key, entry->Amount});
        }
    }
    return amounts;
}

bool InventoryStorage::HasItem(const std::string& key) const {
    return internalStorage.contains(key);
}

int32_t InventoryStorage::GetItemAmount(const std::string& key) const {
    const InventoryEntry* entry = FindEntry(key);
    return entry ? entry->Amount : 0;
}

// An unknown item has no limit, which matches the entry that GetOrCreateEntry would make for it.
int32_t InventoryStorage::GetItemCapacity(const std::string& key) const {
    const InventoryEntry* entry = FindEntry(key);
    return entry ? entry->Capacity : NO_LIMIT;
}

int32_t InventoryStorage::GetItemCount() const {
    int32_t count = 0;
    for (const auto& [key, entry] : internalStorage) {
        count += entry->Amount;
    }
    return count;
}

// Weighs each amount by the item's size, unlike GetItemCount. Three units of size 2 and one of
// size 5 make a total of 11 but a count of 4.
int32_t InventoryStorage::GetTotalStorageAmount() const {
    int32_t total = 0;
    for (const auto& [key, entry] : internalStorage) {
        total += entry->Amount * CalculateScale(key, entry);
    }
    return total;
}

int32_t InventoryStorage::CalculateScale(const std::string& key, InventoryEntry* entry) const {
    if (entry->Scale != InventoryEntry::UNINITIALIZED_SCALE) {
        return entry->Scale;
    }
    const IUpgradeableVO* unit = nullptr;
    if (inventoryType == InventoryItemType::Troop) {
        unit = Service::StaticDataController->GetOptional<TroopTypeVO>(key);
    } else if (inventoryType == InventoryItemType::SpecialAttack) {
        unit = Service::StaticDataController->GetOptional<SpecialAttackTypeVO>(key);
    }
    // A key without a record gets size 1, and that is cached as well. The static data must
    // therefore be loaded before the first call, or the 1 would stick.
    entry->Scale = unit ? unit->Size() : 1;
    return entry->Scale;
}

bool InventoryStorage::CanStoreAll(int32_t delta, CurrencyType currencyType) const {
    // Relies on the order of the enum: the stored currencies must lie together from Credits to
    // Reputation.
    const bool isStoredCurrency = currencyType >= CurrencyType::Credits && currencyType <= CurrencyType::Reputation;
    // With 900 held and a capacity of 1000, a delta of 100 passes and 101 does not.
    return isStoredCurrency && PartThatFits(KeyOf(currencyType), delta) == delta;
}

std::string InventoryStorage::KeyOf(CurrencyType currencyType) {
    // The result must equal the INVENTORY_ constant of the same currency; otherwise the amount
    // would go to a separate entry.
    return Text::ToLower(ToString(currencyType));
}

// An unknown key is logged and no entry is made. A capacity below the present amount leaves that
// amount as it is.
void InventoryStorage::SetItemCapacity(const std::string& key, int32_t capacity) {
    InventoryEntry* entry = FindEntry(key);
    if (!entry) {
        Service::Logger->ErrorFormat("Key {0} not found in storage {1}.", key, Key);
        return;
    }
    entry->Capacity = capacity;
    Service::EventManager->SendEvent(inventoryEvent, key);
}

void InventoryStorage::SetTotalStorageCapacity(int32_t capacity) {
    totalStorageCapacity = capacity;
    // Sent without a key, since the limit belongs to no single item.
    Service::EventManager->SendEvent(inventoryEvent);
}

bool InventoryStorage::ModifyItemAmount(const std::string& key, int32_t delta) {
    if (key.empty()) {
        return false;
    }
    // The entry is made before the limits are checked, so a refused gain for a new key still
    // leaves an entry with amount 0.
    InventoryEntry* entry = GetOrCreateEntry(key);
    // Widened to 64 bits so that a large amount plus delta cannot overflow before it is compared.
    if (delta > 0 && entry->Capacity != NO_LIMIT && int64_t{entry->Amount} + delta > entry->Capacity) {
        Service::Logger->WarnFormat("Item storage exceeded: {0} + {1} > {2}. Key {3} in storage {4}.", entry->Amount,
                                    delta, entry->Capacity, key, Key);
        return false;
    }
    if (totalStorageCapacity != NO_LIMIT) {
        const int32_t total = GetTotalStorageAmount();
        // Two units of size 3 add 6, so a total of 95 with a limit of 100 refuses them. A loss
        // gives a negative size and passes, even when the total is already over the limit.
        const int64_t addedSize = int64_t{CalculateScale(key, entry)} * delta;
        if (addedSize > 0 && total + addedSize > totalStorageCapacity) {
            Service::Logger->WarnFormat("Total storage exceeded: {0} + {1} > {2}. Key {3} in storage {4}.", total,
                                        addedSize, totalStorageCapacity, key, Key);
            return false;
        }
    }
    ModifyItemAmountIgnoringLimits(key, delta);
    return true;
}

void InventoryStorage::ModifyItemAmountIgnoringLimits(const std::string& key, int32_t delta) {
    // Written before the event goes out, so that observers read the new amount.
    GetOrCreateEntry(key)->Amount += delta;
    Service::EventManager->SendEvent(inventoryEvent, key);
}

// Sets the amount to 0 but keeps the entry and its capacity, and raises the event even if there
// was nothing to clear.
void InventoryStorage::ClearItemAmount(const std::string& key) {
    ModifyItemAmountIgnoringLimits(key, -GetItemAmount(key));
}

// Drops the capacity along with the amount; a later gain would start a new entry without a limit.
// The event is sent only if the key was there.
void InventoryStorage::RemoveItem(const std::string& key) {
    if (internalStorage.erase(key) > 0) {
        Service::EventManager->SendEvent(inventoryEvent, key);
    }
}

// An entry above its capacity has negative room, so any change pulls it down. The server does the same.
int32_t InventoryStorage::PartThatFits(const std::string& key, int32_t delta) const {
    const int32_t capacity = GetItemCapacity(key);
    // With a capacity of 1000 and 900 held, a delta of 250 is cut to 100. With 1200 held, a delta
    // of 50 becomes -200.
    return capacity == NO_LIMIT ? delta : std::min(delta, capacity - GetItemAmount(key));
}

int32_t InventoryStorage::ModifyCurrency(const std::string& key, int32_t delta) {
    // Without this exit, a change of 0 would still pull down an entry that is above its capacity.
    if (delta == 0) {
        return 0;
    }
    const int32_t applied = PartThatFits(key, delta);
    ModifyItemAmount(key, applied);
    // With 900 of 1000 held and a delta of 250, 100 is applied and 150 returned.
    return delta - applied;
}

int32_t InventoryStorage::ModifyCredits(int32_t delta) {
    return ModifyCurrency(INVENTORY_CREDITS, delta);
}

int32_t InventoryStorage::ModifyMaterials(int32_t delta) {
    return ModifyCurrency(INVENTORY_MATERIALS, delta);
}

int32_t InventoryStorage::ModifyContraband(int32_t delta) {
    return ModifyCurrency(INVENTORY_CONTRABAND, delta);
}

int32_t InventoryStorage::ModifySoftCurrency(CurrencyType currencyType, int32_t delta) {
    return IsSoftCurrency(currencyType) ? ModifyCurrency(KeyOf(currencyType), delta) : 0;
}

int32_t InventoryStorage::ModifyReputation(int32_t delta) {
    if (delta == 0) {
        return 0;
    }
    // The second bound stops a loss at zero, which ModifyCurrency does not do. With 30 held, a
    // delta of -50 applies -30 and returns -20.
    const int32_t applied = std::max(PartThatFits(INVENTORY_REPUTATION, delta), -GetItemAmount(INVENTORY_REPUTATION));
    ModifyItemAmount(INVENTORY_REPUTATION, applied);
    return delta - applied;
}

// Not filled up to a limit like the soft currencies: a gain that does not fit is refused whole.
void InventoryStorage::ModifyCrystals(int32_t delta) {
    ModifyItemAmount(INVENTORY_CRYSTALS, delta);
}

// Observers cannot take the event as proof that the amount has changed.
void InventoryStorage::ModifyAndAnnounce(const std::string& key, int32_t delta) {
    ModifyItemAmount(key, delta);
    // Also after a refusal, so an accepted change is announced twice.
    Service::EventManager->SendEvent(inventoryEvent, key);
}

void InventoryStorage::ModifyKobits(int32_t delta) {
    ModifyAndAnnounce(INVENTORY_KOBITS, delta);
}

void InventoryStorage::ModifyPrestigeKobits(int32_t delta) {
    ModifyAndAnnounce(INVENTORY_PRESTIGE_KOBITS, delta);
}

void InventoryStorage::ModifyXP(int32_t delta) {
    ModifyAndAnnounce(INVENTORY_XP, delta);
}

}  // namespace kelvos
