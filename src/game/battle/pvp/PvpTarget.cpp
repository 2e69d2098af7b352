/*
 * Fills a PvpTarget from the server's JSON. FromObject reads the battle, its price and the points
 * at stake, then hands the same object to ReadPlayer and ReadDefenses, and its resources to
 * ReadLoot. Donated troops and loot are regrouped into count maps on the way. Contracts, traps and
 * loot totals are added to without being cleared, so an instance should be filled once.
 */
#include "game/battle/pvp/PvpTarget.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/player/ContractTO.h"
#include "game/player/Map.h"
#include "game/player/inventory/CreatureTrapData.h"

namespace kelvos {

namespace {

// The server lists each kind of troop by donor.
SharedCounts SumDonatedTroops(const Json& troopsByUid) {
    auto troops = std::make_shared<CountMap>();
    for (const auto& [uid, donors] : troopsByUid.Members()) {
        // Donors are dropped and their amounts summed: 2 from one donor and 3 from another give 5
        // for that kind of troop. A kind without donors gets no entry.
        for (const auto& [donorId, amount] : donors.Members()) {
            (*troops)[uid] += amount.ToInt();
        }
    }
    return troops;
}

// Picks one currency out of amounts grouped by building. With 100 in one building and 50 in
// another, the map holds both and `total` grows by 150.
SharedCounts ReadLootOf(const Json& resources, std::string_view currency, int32_t& total) {
    auto loot = std::make_shared<CountMap>();
    for (const auto& [buildingKey, amounts] : resources.Members()) {
        // A building without this currency gets no entry, rather than a zero.
        if (int32_t amount = 0; amounts.Read(currency, amount)) {
            (*loot)[buildingKey] = amount;
            total += amount;
        }
    }
    return loot;
}

}  // namespace

void PvpTarget::FromObject(const Json& obj) {
    // The caller gets no error back: the target simply keeps the values it had.
    if (!obj.IsObject()) {
        Service::Logger->Error("Attempted to create invalid PvpTarget.");
        return;
    }
    BattleId = obj["battleId"].AsString();
    CreditsCharged = obj["creditsCharged"].ToInt();
    if (obj["attackerDeployables"].IsObject()) {
        AttackerDeployableServerData = obj["attackerDeployables"];
    }
    const Json& points = obj["potentialPoints"];
    PotentialMedalsToGain = points["potentialScoreWin"].ToInt();
    PotentialMedalsToLose = points["potentialScoreLose"].ToInt();
    PotentialTournamentRatingDeltaWin = points["potentialPointsWin"].ToInt();
    PotentialTournamentRatingDeltaLose = points["potentialPointsLose"].ToInt();
    ReadPlayer(obj);
    ReadDefenses(obj);
    // Without resources the three loot maps stay null, not empty, and the totals stay 0.
    if (obj.Has("resources")) {
        ReadLoot(obj["resources"]);
    }
}

void PvpTarget::ReadPlayer(const Json& obj) {
    PlayerId = obj["playerId"].AsString();
    PlayerName = obj["name"].AsString();
    PlayerLevel = obj["level"].ToInt();
    PlayerXp = obj["xp"].ToInt();
    PlayerFaction = StringUtils::ParseEnum<FactionType>(obj["faction"].AsString());
    PlayerAttackRating = obj["attackRating"].ToInt();
    PlayerDefenseRating = obj["defenseRating"].ToInt();
    PlayerAttacksWon = obj["attacksWon"].ToInt();
    PlayerDefensesWon = obj["defensesWon"].ToInt();
    GuildId = obj["guildId"].AsString();
    GuildName = obj["guildName"].AsString();
}

void PvpTarget::ReadDefenses(const Json& obj) {
    // BaseMap stays null when no map object was sent.
    if (obj["map"].IsObject()) {
        BaseMap = New<Map>();
        BaseMap->FromObject(obj["map"]);
        BaseMap->InitializePlanet();
    }
    // A null map means the key was missing; a key with no troops gives an empty map.
    if (obj.Has("guildTroops")) {
        GuildDonatedTroops = SumDonatedTroops(obj["guildTroops"]);
    }
    if (obj.Has("champions")) {
        Champions = std::make_shared<CountMap>(obj["champions"].ToIntMap());
    }
    for (const Json& contract : obj["contracts"].Items()) {
        Contracts.emplace_back(New<ContractTO>())->FromObject(contract);
    }
    for (const Json& trap : obj["creatureTrapData"].Items()) {
        CreatureTraps.emplace_back(New<CreatureTrapData>())->FromObject(trap);
    }
    Equipment = obj["equipment"].ToStrings();
}

void PvpTarget::ReadLoot(const Json& resources) {
    BuildingLootCreditsMap = ReadLootOf(resources, "credits", AvailableCredits);
    BuildingLootMaterialsMap = ReadLootOf(resources, "materials", AvailableMaterials);
    BuildingLootContrabandMap = ReadLootOf(resources, "contraband", AvailableContraband);
}

}  // namespace kelvos
