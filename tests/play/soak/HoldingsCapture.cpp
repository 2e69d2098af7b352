/*
 * Turns the live game state into maps of plain text and numbers, so that two looks at the player
 * can be compared entry by entry. Take walks the player, his buildings, his squad and its war
 * through the global services and writes each fact under a readable key. Battles go through a
 * BattleLine first, whose fields can be changed before it is put into words, and a battle still
 * under way has its units listed by the same helper as a finished one. The wording of keys and
 * values is itself part of the contract, since the comparison searches some of these texts for
 * fixed pieces.
 */
#include "play/soak/Holdings.h"

#include "game/battle/BattleDeploymentData.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/events/TournamentController.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/BattleParticipant.h"
#include "game/player/Building.h"
#include "game/player/ContractTO.h"
#include "game/player/Map.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/inventory/ShardShopData.h"
#include "game/player/progress/Campaign.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/store/shards/ShardShopController.h"

namespace kelvos::holdings {
namespace {

// A side that is not there reads as "none". Otherwise its id comes first and the rating changes
// follow, as in "p1 attack 12 defence -3".
std::string SideOf(const BattleParticipant* side) {
    return side ? Concat(side->PlayerId, " attack ", side->AttackRatingDelta, " defence ", side->DefenseRatingDelta)
                : "none";
}

// The units that the attacker sent in, as the entry lists them: his own by kind, and the squad's troops apart.
std::string UnitsIn(const BattleDeploymentData* deployed) {
    // An entry without deployment data reads "none listed", which stays distinct from the "none"
    // of an entry whose lists are there but hold nothing.
    if (!deployed) {
        return "none listed";
    }
    std::vector<std::string> units;
    // Each pair joins an optional count map to the words that follow its units, so the player's
    // own kinds carry no suffix and the squad's troops end in " of the squad". A map that is not
    // set counts as empty.
    for (const auto& [counts, whose] :
         {std::pair(&deployed->TroopData, ""), std::pair(&deployed->SpecialAttackData, ""),
          std::pair(&deployed->HeroData, ""), std::pair(&deployed->ChampionData, ""),
          std::pair(&deployed->SquadData, " of the squad")}) {
        for (const auto& [uid, count] : counts->value_or(CountMap{})) {
            // A count of zero leaves no text, so a unit listed with zero reads the same as one not
            // listed.
            if (count > 0) {
                units.push_back(Concat(count, " ", uid, whose));
            }
        }
    }
    for (const auto& [uid, carrier] : deployed->CreatureData.value_or(BattleDeploymentData::CreatureMap{})) {
        units.push_back(Concat(uid, " carried by ", carrier));
    }
    // Sorting makes the text independent of the order in which the kinds and maps are walked. It
    // goes by the text, not the number, so "10 x" stands before "2 y".
    std::ranges::sort(units);
    return units.empty() ? "none" : Text::Join(units, ", ");
}

}  // namespace

// Rebuilds the four counts of the attacker's own units from the landing records in a copy, then
// lets UnitsIn word them as for a finished battle. The battle's own data keeps its counts.
std::string BattleLine::UnitsSentIn(const BattleEntry& battle) {
    const BattleDeploymentData* deployed = battle.AttackerDeployedData;
    if (!deployed) {
        return UnitsIn(nullptr);
    }
    // The counts of a battle under way take back the troops that live through it where the content says so, at its
    // end; the records of each landing stay.
    const Ref<BattleDeploymentData> sent = BattleDeploymentData::Copy(deployed);
    // Pairs each count member with the record member that it is rebuilt from, as pointers to
    // members, so that one loop serves all four. The squad's troops and the creatures are not in
    // the list and stay as copied.
    for (const auto& [counts, records] :
         {std::pair(&BattleDeploymentData::TroopData, &BattleDeploymentData::TroopDataList),
          std::pair(&BattleDeploymentData::SpecialAttackData, &BattleDeploymentData::SpecialAttackDataList),
          std::pair(&BattleDeploymentData::HeroData, &BattleDeploymentData::HeroDataList),
          std::pair(&BattleDeploymentData::ChampionData, &BattleDeploymentData::ChampionDataList)}) {
        CountMap landed;
        // Each record counts as one unit: three records of one uid give 3, even where the count in
        // the battle has gone back to 1.
        for (const DeploymentRecord& record : (deployed->*records).value_or(std::vector<DeploymentRecord>{})) {
            ++landed[record.Uid];
        }
        // The rebuilt map replaces the old one even when there are no records, so a kind without
        // landings drops out of the text.
        sent.Get()->*counts = landed;
    }
    return UnitsIn(sent.Get());
}

// Both loot arrays hold credits, materials and contraband in that order, which Text relies on when
// it names them by index.
BattleLine BattleLine::Of(const BattleEntry& entry) {
    return {.revenged = entry.Revenged,
            .stars = entry.EarnedStars,
            .attacker = SideOf(entry.Attacker),
            .defender = SideOf(entry.Defender),
            .earned = {entry.LootCreditsEarned, entry.LootMaterialsEarned, entry.LootContrabandEarned},
            .deducted = {entry.LootCreditsDeducted, entry.LootMaterialsDeducted, entry.LootContrabandDeducted},
            .damagePercent = entry.DamagePercent,
            .planet = entry.PlanetId,
            .endedAt = entry.EndBattleServerTime,
            .units = UnitsIn(entry.AttackerDeployedData)};
}

// The battle log is compared by this text, so a change in any field shows as a difference. The
// expected entry is worded here too, after its fields are adjusted, which keeps both sides in the
// same form.
std::string BattleLine::Text() const {
    const auto loot = [](const std::array<int32_t, 3>& amounts) {
        return Concat(amounts[0], " credits, ", amounts[1], " materials, ", amounts[2], " contraband");
    };
    return Concat(revenged ? "revenged, " : "", "stars ", stars, ", attacker ", attacker, ", defender ", defender,
                  ", earned ", loot(earned), ", deducted ", loot(deducted), ", damage ", damagePercent, "%, on ",
                  planet, ", ended at ", endedAt, ", units sent in: ", units);
}

// Builds the look from empty maps, with at as its time for perks, their cooldowns and the
// generators, while the expiry of war rewards goes by the server time read at that moment. The
// replays stay empty here, as the walk fills them.
Holdings Holdings::Take(uint32_t at) {
    Holdings held;
    CurrentPlayer& player = Player();
    const Inventory& inventory = *player.Inventory;
    for (const std::string& item : inventory.GetItemKeys()) {
        held.currencies[item] = inventory.GetItemAmount(item);
    }
    held.currencies["prestige kobits"] = player.CurrentPrestigeKobitsAmount();
    for (const auto& [storage, name] :
         {std::pair(inventory.Troop.Get(), "troop"), std::pair(inventory.SpecialAttack.Get(), "starship"),
          std::pair(inventory.Hero.Get(), "hero")}) {
        for (const std::string& uid : storage->GetItemKeys()) {
            // The comparison shows an entry that is not there as "(none)" and a zero as "0", so
            // leaving zeros out makes a unit that is used up equal to one never held. The shards
            // and prizes below follow the same rule.
            if (const int32_t amount = storage->GetItemAmount(uid); amount != 0) {
                held.units[Concat(name, " ", uid)] = amount;
            }
        }
    }
    // Zeros are kept here, unlike for the units, because the expected holdings write 0 for a
    // champion killed in an attack and must find the same 0 in the later look.
    for (const std::string& uid : inventory.Champion->GetItemKeys()) {
        held.championsStanding[uid] = inventory.Champion->GetItemCapacity(uid);
        held.championsHome[uid] = inventory.Champion->GetItemAmount(uid);
    }
    for (const auto& [map, name] : {std::pair(player.UnlockedLevels->Troops.Get(), "troop"),
                                    std::pair(player.UnlockedLevels->Starships.Get(), "starship"),
                                    std::pair(player.UnlockedLevels->Equipment.Get(), "equipment")}) {
        for (const auto& [group, level] : map->Levels()) {
            held.levels[Concat(name, " ", group)] = level;
        }
    }
    for (const auto& [shard, amount] : player.Shards) {
        if (amount != 0) {
            held.shards[shard] = amount;
        }
    }
    for (const Building* building : player.Map->Buildings) {
        held.buildings[building->Key] = building->Uid;
        // Each job with the server time at which it ends.
        const bool waits = Service::ISupportController->IsBuildingFrozen(building->Key);
        // The words "uid until time" are also searched for: the expected holdings drop a
        // champion's repair by finding its uid followed by " until".
        const auto described = [](const Contract* contract) {
            return Concat(contract->ProductUid, " until ", contract->ContractTO->EndTime);
        };
        const Contract* job = Service::ISupportController->FindBuildingContract(building->Key);
        // The building's own contract leads with its delivery type, and the troop contracts
        // follow, parted by commas. Without such a contract the first troop stands alone, as in "a
        // until 500, b until 620".
        std::string queue = job ? Concat(ToString(job->DeliveryType), " ", described(job)) : "";
        for (const Contract* unit : Service::ISupportController->FindAllTroopContractsForBuilding(building->Key)) {
            queue += Concat(queue.empty() ? "" : ", ", described(unit));
        }
        // Being frozen is part of the job's text, so a queue that stops or resumes shows as a
        // difference even when its products and end times are the same.
        if (waits) {
            queue += " (waiting for room)";
        }
        if (!queue.empty()) {
            held.jobs[building->Key] = queue;
        }
    }
    // The percentage is left out, since the expected holdings know only that a building was hit
    // and write the same word for it.
    for (const auto& [key, percent] : player.DamagedBuildings) {
        held.damagedBuildings[key] = "damaged";
    }
    // With its place among the active ones, which an upgrade keeps.
    for (size_t place = 0; place < player.ActiveArmory->Equipment.size(); ++place) {
        held.activeEquipment[player.ActiveArmory->Equipment[place]] = Concat("active, in place ", place + 1);
    }
    const PrizeInventory& prizes = *player.Prizes;
    for (const auto& [kind, amounts] :
         {std::pair("troop", &prizes.Troops), std::pair("starship", &prizes.SpecialAttacks),
          std::pair("currency", &prizes.CurrencyResources)}) {
        for (const auto& [uid, amount] : *amounts) {
            if (amount != 0) {
                held.prizes[Concat(kind, " ", uid)] = amount;
            }
        }
    }
    for (const auto& [uid, crate] : prizes.Crates->Available) {
        // The comparison reads this text back. It takes the part from the first comma on as the
        // times, finds an opened crate by " opened," and parses the expiry from what follows ",
        // expires ", so the expiry has to stay last. An example is "c1 opened, received 100,
        // expires 900".
        held.crates[uid] =
            Concat(crate->CrateId, crate->Claimed ? " opened" : "", ", received ", crate->ReceivedTimeStamp,
                   crate->DoesExpire ? Concat(", expires ", crate->ExpiresTimeStamp) : "");
    }
    for (const auto& [planet, group] : player.Objectives) {
        // The round itself, which the game holds while it runs, even once its objectives are claimed.
        const std::string round = Concat(planet, " ", group->GroupId);
        held.roundEnds[round] = group->EndTimestamp;
        // The comparison finds an entry's round by cutting its key at the last space. "p g round"
        // and the objective's key "p g o" both give "p g", the key used in roundEnds, so the last
        // part of either key must hold no space.
        held.objectives[round + " round"] = Concat("ends at ", group->EndTimestamp);
        for (const ObjectiveProgress* objective : group->ProgressObjects) {
            const std::string key = Concat(planet, " ", group->GroupId, " ", objective->ObjectiveUid);
            held.objectives[key] = ToString(objective->State);
            held.objectiveProgress[key] = Concat(objective->Count, "/", objective->Target);
        }
    }
    for (const auto& [uid, mission] : player.CampaignProgress->Missions) {
        CampaignMissionVO* record = Get<CampaignMissionVO>(uid);
        const CampaignProgress& progress = *player.CampaignProgress;
        std::vector<std::string> counters;
        std::vector<std::string> loot;
        for (const int32_t left : mission->LootRemaining) {
            loot.push_back(Concat(left));
        }
        for (const auto& [condition, count] : mission->Counters) {
            counters.push_back(Concat(condition, " ", count));
        }
        // The counters are kept in the order that they first counted, which the server need not keep.
        std::ranges::sort(counters);
        // A mission whose uid has no static record reads "unknown", as its lock, win and
        // collection can be asked only with the record. The loot left keeps its own order, while
        // the counters are sorted.
        held.missions[uid] = record ? Concat(progress.IsMissionLocked(record) ? "locked" : "open",
                                             progress.IsMissionCompleted(record) ? ", won" : "",
                                             progress.IsMissionCollected(record) ? ", collected" : "", ", stars ",
                                             mission->EarnedStars, ", loot left ", Text::Join(loot, " "), ", retries ",
                                             mission->GrindMissionRetries, ", counters ", Text::Join(counters, " "))
                                    : "unknown";
    }
    for (const auto& [uid, campaign] : player.CampaignProgress->Campaigns) {
        held.campaigns[uid] = Concat("points ", campaign->Points, campaign->Completed ? ", complete" : "",
                                     ", time zone ", campaign->TimeZone);
    }
    for (const BattleEntry* entry : player.BattleHistory->GetBattleHistory()) {
        // Keeps the order in which the history lists its battles, which the map below loses by
        // sorting on the id. The comparison drops battles from the front of this list when the
        // expected log is too long.
        held.battleOrder.push_back(entry->RecordID);
        held.battleLog[entry->RecordID] = BattleLine::Of(*entry).Text();
    }
    const SquadStateManager& squads = *Service::SquadController->StateManager;
    // Without a squad no entry is written, so joining or leaving one shows as entries that appear
    // or vanish.
    if (const Squad* squad = squads.GetCurrentSquad()) {
        held.squad["member of"] = squad->SquadID;
        held.squad["level"] = Concat(squad->Level, ", reputation invested ", squad->TotalRepInvested);
        for (const SquadMember* member : squad->MemberList) {
            held.squad[Concat("member ", member->MemberID)] = ToString(member->Role);
        }
        for (const auto& [group, perk] : squad->Perks->Available) {
            held.squad[Concat("perk ", group)] = perk;
        }
    }
    held.squadTimes["troop request"] = squads.TroopRequestDate;
    held.squadTimes["war troop request"] = squads.WarTroopRequestDate;
    if (const TroopDonationProgress* track = player.TroopDonationProgress) {
        held.squadTimes["donation track count"] = track->DonationCount;
        held.squadTimes["donation track last counted"] = track->LastTrackedDonationTime;
        held.squadTimes["donation track cooldown until"] = track->DonationCooldownEndTime;
    }
    // A perk whose cooldown has ended by the look acts no more, and the game shows it nowhere: a fetch of the perks
    // may leave it out where a start brings it.
    std::map<std::string, int64_t> cooldowns;
    if (player.PerksInfo && player.PerksInfo->Perks) {
        for (const auto& [group, until] : player.PerksInfo->Perks->Cooldowns) {
            // The local map takes ended cooldowns too, for the check of the activated perks
            // further down, while the holdings get just those that end after the look.
            cooldowns[group] = until;
            if (until > at) {
                held.perkCooldowns[group] = until;
            }
        }
    }
    for (const SquadDonatedTroop* troop : Service::SquadController->StateManager->Troops) {
        held.squadTroops[troop->TroopUid] = troop->GetTotalAmount();
    }
    for (const Building* building : player.Map->Buildings) {
        BuildingTypeVO* type = Get<BuildingTypeVO>(building->Uid);
        if (!type || type->Type() != BuildingType::Resource) {
            continue;
        }
        // A generator last collected at or after the time of the look has made nothing yet, so the
        // accrual is asked only for a span that runs forward.
        const int64_t made =
            at > building->LastCollectTime
                ? Service::PerkManager->GetAccruedCurrencyIncludingPerkAdjustedRate(type, building->LastCollectTime, at)
                : 0;
        // What is stored and what was made since are capped together at the storage: with room for
        // 1000, 300 stored and 900 made give 1000. The comparison reckons an attacked generator
        // the same way, up to the time of the report.
        held.generators[building->Key] = std::min<int64_t>(type->Storage(), building->CurrentStorage + made);
    }
    for (const ActivatedPerkData* perk : Service::PerkManager->GetPlayerActivatedPerks()) {
        const PerkVO* type = Get<PerkVO>(perk->PerkId);
        // A perk stays listed while it acts or while its group cools down. In a look at 1000, one
        // that ended at 900 is kept if the cooldown runs to 1500 and dropped if it ran to 950.
        // Without a static record the end time alone decides.
        if (perk->EndTime > at || (type && GetOr(cooldowns, type->PerkGroup()) > at)) {
            held.perks[perk->PerkId] = Concat("from ", perk->StartTime, " to ", perk->EndTime);
        }
    }
    if (const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad()) {
        for (const auto& [perk, invested] : squad->Perks->InProgress) {
            // The prefix keeps a squad perk under investment apart from an activated perk with the
            // same id, as both share this map.
            held.perks[Concat("invested in ", perk)] = Concat(invested);
        }
    }
    held.standing["attack rating"] = player.AttackRating();
    held.standing["defence rating"] = player.DefenseRating();
    held.standing["relocation stars"] = player.GetRawRelocationStarsCount();
    held.standing["protected until"] = player.ProtectedUntil;
    held.protection["from"] = player.ProtectionFrom;
    for (const auto& [pack, until] : player.ProtectionCooldownUntil) {
        held.protection[Concat("cooldown of ", pack)] = until;
    }
    // With no shop data the map stays empty and its end 0, and the comparison takes an empty map
    // as a sign to expect no new offer.
    if (const ShardShopData* shop = Service::ShardShopController->CurrentShopData) {
        held.shardShopEndsAt = shop->Expiration;
        held.shardShop["series"] = Concat(shop->ActiveSeries ? shop->ActiveSeries->Uid() : "none", " in ",
                                          shop->CurrentSeriesPeriod, " until ", shop->Expiration);
        for (const auto& [slot, offer] : shop->ShardOffers) {
            held.shardShop[Concat("slot ", slot)] = offer ? offer->Uid() : "none";
        }
        for (size_t slot = 0; slot < shop->Purchases.size(); ++slot) {
            for (const auto& [item, bought] : shop->Purchases[slot]) {
                held.shardShop[Concat("bought at slot ", slot, " ", item)] = Concat(bought);
            }
        }
    }
    // The time is kept twice: as text in the schedule, where a change is reported, and as a number
    // below, from which the comparison tells whether the crate fell due.
    held.schedule["next daily crate"] = Concat(player.Prizes->Crates->NextDailyCrateTime);
    held.dailyCrateDueAt = player.Prizes->Crates->NextDailyCrateTime;
    held.nextDailyCrate = player.Prizes->Crates->GetNextDailyCrateId();
    held.schedule["raid"] = Concat(player.CurrentRaidId, " from ", player.RaidStartTime, " to ", player.RaidEndTime,
                                   ", the next from ", player.NextRaidStartTime);
    // An end later than the start means that the window's close is the next turn, otherwise its
    // opening is. Start 100 and end 200 give 200, while start 500 and end 200 give 500.
    held.raidTurnsAt = player.RaidEndTime > player.RaidStartTime ? player.RaidEndTime : player.RaidStartTime;
    for (TournamentVO* vo : TournamentController::GetTournamentVOs(TournamentFilter::All)) {
        // A conflict without progress of the player's gets no entry, so entering one shows as a
        // new key.
        if (const Tournament* conflict = player.TournamentProgress->GetTournament(vo->Uid())) {
            held.conflicts[vo->Uid()] = Concat("rating ", conflict->Rating, ", best tier ", conflict->BestTier,
                                               ", redeemed ", Text::Join(conflict->RedeemedRewards, " "));
        }
    }
    for (const Building* building : player.Map->Buildings) {
        held.positions[building->Key] = Concat(building->X, ", ", building->Z);
    }
    for (const std::string& item : inventory.GetItemKeys()) {
        held.capacities[item] = inventory.GetItemCapacity(item);
    }
    const SquadWarManager& wars = *Service::SquadController->WarManager;
    // Without a war the times stay 0, the settled flag false and the map empty. The comparison
    // looks for the "id" entry before it expects any reward from a war.
    if (const SquadWarData* war = wars.CurrentSquadWar) {
        held.warActionEndsAt = static_cast<uint32_t>(war->ActionEndTimeStamp);
        held.warCooldownEndsAt = static_cast<uint32_t>(war->CooldownEndTimeStamp);
        held.warSettled = war->RewardsProcessed;
        held.war["id"] = war->WarId;
        for (const SquadWarSquadType side : {SquadWarSquadType::PLAYER_SQUAD, SquadWarSquadType::OPPONENT_SQUAD}) {
            const SquadWarSquadData* squad = wars.GetSquadData(side);
            // A side without data gives an empty list of the same type. The decltype only names
            // that type and does not follow the null pointer.
            for (const auto& participant : squad ? squad->Participants : decltype(squad->Participants)()) {
                if (side == SquadWarSquadType::PLAYER_SQUAD) {
                    held.war[Concat("party ", participant->SquadMemberId)] =
                        Concat("turns ", participant->TurnsLeft, ", score ", participant->Score);
                } else {
                    held.war[Concat("rival ", participant->SquadMemberId)] =
                        Concat("uplinks left ", participant->VictoryPointsLeft);
                }
            }
        }
        for (const auto& outpost : war->BuffBases) {
            held.war[Concat("outpost ", outpost->BuffBaseId)] =
                Concat(outpost->OwnerId.empty() ? "nobody's" : outpost->OwnerId, ", level ", outpost->BaseLevel);
        }
    }
    // Read outside the block above because the member's rewards are recorded even when no war is
    // held, while his war troops need both his data and a war.
    const SquadMemberWarData* mine = wars.GetCurrentMemberWarData();
    // The war troops belong to the war that is on; the game shows them only while it holds one.
    for (const auto& troop : mine&& wars.CurrentSquadWar ? mine->WarTroops : decltype(mine->WarTroops)()) {
        held.war[Concat("war troops ", troop->TroopUid)] = Concat(troop->GetTotalAmount());
    }
    // The rewards that the war log offers, by the game's clock as it shows them: the game lets one go whose expiry has
    // passed only when it reads the war data again, which may be seconds before the look, but offers it no more.
    if (mine) {
        for (const auto& reward : mine->WarRewards) {
            // A reward that expires in this very second is already left out, which matches the
            // comparison, where expected rewards with an expiry up to now are dropped.
            if (reward->ExpireDate <= ServerTime::Time()) {
                continue;
            }
            // The key has to begin with the war's id and a space, because the comparison uses that
            // prefix to tell which new rewards came from the war held before.
            held.warRewards[Concat(reward->WarId, " ", reward->CrateId, " at headquarters ", reward->RewardHqLevel)] =
                reward->ExpireDate;
        }
    }
    // The map mixes two kinds of entry: "current" holds the id of the planet the player is on, and
    // each unlocked planet stands under its own id.
    held.planets["current"] = player.PlanetId();
    for (const std::string& planet : player.UnlockedPlanets) {
        held.planets[planet] = "unlocked";
    }
    return held;
}

}  // namespace kelvos::holdings
