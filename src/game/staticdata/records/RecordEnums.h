/*
 * Names the sets of values that records are built from, and gives the sizes of two of them. The
 * enum reader in RecordColumns turns a cell's text into a member and leaves the column's fallback
 * in place when the cell is empty. Only armor types are checked there against their list. A member
 * without a number counts on from the one before, so its place in the list is part of its data.
 */
#pragma once

// The enumerations that sheet cells name. An empty cell gives the member of
// value 0, and the numbers are shared with the server and with stored battles,
// so members are only ever appended.

namespace kelvos {

KELVOS_ENUM(FactionType, Invalid, Empire, Rovuz, Neutral, Smuggler, Crullet);

KELVOS_ENUM(CurrencyType, None, Credits, Materials, Contraband, Reputation, Crystals);
// Takes in None too, so the valid indexes run from 0 to 5, which is Crystals. It has to grow with
// the enum.
inline constexpr int32_t CURRENCY_TYPE_COUNT = 6;

KELVOS_ENUM(BuildingType, Invalid, Any, HQ, Barracks, Factory, FleetCommand, HeroMobilizer, ChampionPlatform, Housing,
            Squad, Starport, KobitHut, Wall, Turret, TroopResearch, DefenseResearch, Resource, Storage, ShieldGenerator,
            Rubble, Clearable, Blocker, Trap, Cantina, NavigationCenter, ScoutTower, Armory);

// The jump leaves 5 to 9 without a member, so counting from 0 to 10 meets numbers that have no
// name.
KELVOS_ENUM(BuildingSubType, None, RepeaterTurret, MortarTurret, MissileTurret, LanceTurret,
            OutpostDefenseGenerator = 10);

// MaxTabs is 4 by its place and does not bound the list: Turrets is 5 and Resources is 12.
KELVOS_ENUM(StoreTab, NotInStore, Treasure, Protection, EventPrizes, MaxTabs, Turrets, Crystals, Fragments, Structures,
            Army, Defenses, Decorations, Resources);

KELVOS_ENUM(ArmorType, Invalid, Wall, Building, Storage, Resource, Turret, HQ, Shield, ShieldGenerator, Infantry,
            BruiserInfantry, Vehicle, BruiserVehicle, HeroInfantry, HeroVehicle, HeroBruiserInfantry,
            HeroBruiserVehicle, FlierInfantry, FlierVehicle, HealerInfantry, Trap, Champion, Phantom, Worker);
// Sizes ArmorTable, with Invalid included. A member appended without raising this would get index
// 24, one past the end of the table.
inline constexpr int32_t ARMOR_TYPE_COUNT = 24;

KELVOS_ENUM(TroopType, Invalid, Phantom, Infantry, Vehicle, Mercenary, Hero, Champion, Creature, Worker);
// None comes last, as 9, so an empty cell gives Generic and not None.
KELVOS_ENUM(TroopRole, Generic, Striker, Breacher, Looter, Bruiser, Healer, Destroyer, Worker, Tech, None);
KELVOS_ENUM(InfoUIType, General, Healer, HealerPercent, DamageBuff, DropShip, Custom);
KELVOS_ENUM(AttackFormation, Default, VFormation, Semicircle);
KELVOS_ENUM(TransportType, Troop, Vehicle);
KELVOS_ENUM(VisitorType, Invalid, Troop, SpecialAttack);
KELVOS_ENUM(TrapEventType, SpecialAttack, Turret, CreatureSpecialAttack);

KELVOS_ENUM(BuffModify, Nothing, Defense, Health, Shield, Damage, SplashDamage, SplashDefense, HealDefense, MaxHealth,
            Aggro, Stun, Summon, SwitchTeam);
KELVOS_ENUM(BuffApplyAs, Relative, Absolute, RelativePercent, AbsolutePercent, RelativePercentOfMax,
            AbsolutePercentOfMax);
KELVOS_ENUM(BuffApplyTo, Unknown, Self, Allies, Enemies);
KELVOS_ENUM(BuffAssetOffset, Top, Base);
// Count is 7, one more than InfantryDamage, and takes in Invalid. A member put before it shifts
// it.
KELVOS_ENUM(SquadWarBuffType, Invalid, ShieldRegeneration, HealthRegeneration, MaxHealth, SpecialAttackDamage,
            VehicleDamage, InfantryDamage, Count);

KELVOS_ENUM(MissionType, Attack, Defend, Collect, Own, Event, Pvp, RaidDefend);
KELVOS_ENUM(AchievementType, BuildingLevel, PveStars, LootCreditsPvp, LootAlloyPvp, LootContrabandPvp, PvpWon);
KELVOS_ENUM(GoalType, Invalid, Loot, DestroyBuilding, DestroyBuildingType, DestroyBuildingID, DeployTroop,
            DeployTroopType, DeployTroopID, TrainTroop, TrainTroopType, TrainTroopID, ReceiveDonatedTroops,
            DeploySpecialAttack, DeploySpecialAttackID, TrainSpecialAttack, TrainSpecialAttackID, DonateTroopType,
            DonateTroopID, DonateTroop, EpisodePoint);

// ShardQuality{} is "no quality".
KELVOS_ENUM(ShardQuality, Basic = 1, Advanced, Elite, Unit = 10);
// Invalid is 7 here and not 0, so an empty cell without another fallback reads as Currency.
KELVOS_ENUM(SupplyType, Currency, Shard, Troop, Hero, SpecialAttack, ShardTroop, ShardSpecialAttack, Invalid);
KELVOS_ENUM(FeatureContextType, Raid, Tourn, Sqwar, Objec);
KELVOS_ENUM(CrateFlyoutDisplayType, Flyout, TournamentTier);
KELVOS_ENUM(StickerType, Invalid, ShopButton, CrystalShop, TreasureShop, StructureShop, FragmentShop);

KELVOS_ENUM(AudioCategory, Effect, Dialogue, Music, Ambience);
KELVOS_ENUM(AssetCategory, LoadOnDemand, PreloadStandard, PreloadFue, LazyloadStandard, LazyloadFue);
KELVOS_ENUM(TransmissionType, Generic, Battle, Research, HqUpgrade, NavigationCenterUpgrade, Conflict, WarPreparation,
            WarStart, WarEnded, SquadChange, GuildLevelUp, DailyCrateReward);

}  // namespace kelvos
