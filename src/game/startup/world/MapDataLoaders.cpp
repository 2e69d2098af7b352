/*
 * Provides the map, owner, planet and asset lists for each kind of world that a transition can
 * lead to. PlayerMapDataLoader answers most questions from two hooks, BaseMap and OwnerFaction,
 * which the loaders for home, player bases, neighbors and replays fill in from their own data.
 * NpcMapDataLoader instead reads its map from an asset file and answers through stored callbacks.
 * Several loaders register themselves with Service and are reused, so their Initialize has to run
 * before each new destination. A replay can also receive its data later, through OnReplayLoaded.
 */
#include "game/startup/world/MapDataLoaders.h"

#include "game/battle/BattleInitializationData.h"
#include "game/battle/pvp/PvpTarget.h"
#include "game/battle/record/BattleRecord.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/entities/Entity.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleParticipant.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/values/CombatEncounter.h"
#include "game/server/ServerConstants.h"
#include "game/server/commands/WorldCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/world/MapDataLoaderUtils.h"
#include "game/startup/world/OrEmpty.h"
#include "game/staticdata/ProjectileUtils.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/JsonParser.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/BattleTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos {
namespace {

bool IsPrestigeBase(const Map* map, FactionType faction) {
    return map && Service::BuildingUpgradeCatalog->IsHQLevelPrestige(map->FindFirstHQLevel(), faction);
}

// None unless the player is in a squad.
std::vector<std::string> WarBuffsOfSquad(const std::string& squadId) {
    const SquadController* squads = Service::SquadController;
    // The condition looks at the player's own squad even when squadId is that of an opponent.
    return squads->StateManager->GetCurrentSquad() ? squads->WarManager->GetBuffBasesOwnedBySquad(squadId)
                                                   : std::vector<std::string>();
}

std::vector<std::string> WarBuffsOfOwnSquad() {
    const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
    // The fallback id is not looked up: without a squad, WarBuffsOfSquad makes the same check and
    // returns an empty list.
    return WarBuffsOfSquad(squad ? squad->SquadID : "");
}

}  // namespace

void PlayerMapDataLoader::LoadMapData(MapLoadedDelegate onMapLoaded, MapLoadFailDelegate onMapLoadFail) {
    // Answers before it returns, with exactly one of the two callbacks. A loader reports a failure
    // simply by returning null from BaseMap.
    if (Map* map = BaseMap()) {
        onMapLoaded(map);
    } else {
        onMapLoadFail();
    }
}

std::string PlayerMapDataLoader::GetFactionAssetName() const {
    return UXUtils::GetIconNameFromFactionType(OwnerFaction());
}

PlanetVO* PlayerMapDataLoader::GetPlanetData() const {
    const Map* map = BaseMap();
    return map ? map->Planet.Get() : nullptr;
}

bool PlayerMapDataLoader::IsMapOwnerPrestige() const {
    return IsPrestigeBase(BaseMap(), OwnerFaction());
}

HomeMapDataLoader::HomeMapDataLoader() {
    Service::HomeMapDataLoader = this;
}

// The failure callback is ignored, so the player's own map has to exist by now.
void HomeMapDataLoader::LoadMapData(MapLoadedDelegate onMapLoaded, MapLoadFailDelegate) {
    // The generators show what they produced while the player was away.
    for (Building* building : BaseMap()->Buildings) {
        auto* type = Service::StaticDataController->GetOptional<BuildingTypeVO>(building->Uid);
        // A generator with a contract under way keeps the amount it has, and a building whose uid
        // is unknown is passed over. This runs before onMapLoaded, so the receiver of the map sees
        // the new amounts.
        if (type && type->Type() == BuildingType::Resource &&
            !Service::ISupportController->FindCurrentContract(building->Key)) {
            building->AccruedCurrency = Service::ICurrencyController->CalculateAccruedCurrency(building, type);
        }
    }
    onMapLoaded(BaseMap());
}

std::vector<IAssetVO*> HomeMapDataLoader::GetPreloads() {
    // A home world preloads nothing and gives back the health sliders that the battle lists ask
    // for. The checks allow for a call made before the UI exists.
    if (Service::UXController && Service::UXController->MiscElementsManager) {
        Service::UXController->MiscElementsManager->ReleaseHealthSliderPool();
    }
    return {};
}

Map* HomeMapDataLoader::BaseMap() const {
    return Service::CurrentPlayer->Map;
}

FactionType HomeMapDataLoader::OwnerFaction() const {
    return Service::CurrentPlayer->Faction();
}

PvpMapDataLoader::PvpMapDataLoader() {
    Service::PvpMapDataLoader = this;
}

PvpMapDataLoader* PvpMapDataLoader::Initialize(BattleInitializationData* data) {
    battleData = data;
    // Kept next to battleData because the name, map and faction below can do without a target,
    // while the preload lists need the battle data.
    pvpTarget = data->PvpTarget;
    return this;
}

std::string PvpMapDataLoader::GetWorldName() const {
    constexpr int32_t SHOWN_ID_LENGTH = 10;
    if (!pvpTarget) {
        return {};
    }
    // A player without a name is shown by id, cut to a limit of 10 UTF-16 units.
    return pvpTarget->PlayerName.empty() ? Text::TruncateUtf16(pvpTarget->PlayerId, SHOWN_ID_LENGTH)
                                         : pvpTarget->PlayerName;
}

std::vector<IAssetVO*> PvpMapDataLoader::GetPreloads() {
    return MapDataLoaderUtils::GetBattlePreloads(battleData);
}

std::vector<IAssetVO*> PvpMapDataLoader::GetProjectilePreloads(Map* map) {
    // Unlike the methods around it, this one needs a target. It is given a loaded map, and without
    // a target LoadMapData would have failed. The two empty lists are the places where a war base
    // passes its war buffs.
    return ProjectileUtils::GetBattleProjectileAssets(
        map, nullptr, nullptr, {}, {}, OrEmpty(pvpTarget->GuildDonatedTroops), OrEmpty(pvpTarget->Champions),
        battleData->AttackerCreatureTraps, pvpTarget->CreatureTraps, battleData->AttackerEquipment,
        pvpTarget->Equipment);
}

Map* PvpMapDataLoader::BaseMap() const {
    return pvpTarget ? pvpTarget->BaseMap.Get() : nullptr;
}

FactionType PvpMapDataLoader::OwnerFaction() const {
    return pvpTarget ? pvpTarget->PlayerFaction : FactionType::Invalid;
}

WarBaseMapDataLoader::WarBaseMapDataLoader() {
    Service::WarBaseMapDataLoader = this;
}

WarBaseMapDataLoader* WarBaseMapDataLoader::Initialize(BattleInitializationData* data) {
    // The data must carry MemberWarData and Defender, because the methods below read both without
    // a check.
    battleData = data;
    return this;
}

std::string WarBaseMapDataLoader::GetWorldName() const {
    return battleData->MemberWarData->SquadMemberName;
}

std::vector<IAssetVO*> WarBaseMapDataLoader::GetPreloads() {
    return MapDataLoaderUtils::GetBattlePreloads(battleData);
}

std::vector<IAssetVO*> WarBaseMapDataLoader::GetProjectilePreloads(Map* map) {
    const BattleInitializationData& data = *battleData;
    return ProjectileUtils::GetBattleProjectileAssets(
        map, nullptr, nullptr, WarBuffsOfOwnSquad(), WarBuffsOfSquad(data.Defender->GuildId),
        OrEmpty(data.DefenderGuildTroopsAvailable), OrEmpty(data.DefenderChampionsAvailable),
        data.AttackerCreatureTraps, data.DefenderCreatureTraps, data.AttackerEquipment, data.DefenderEquipment);
}

Map* WarBaseMapDataLoader::BaseMap() const {
    return battleData->MemberWarData->BaseMap;
}

FactionType WarBaseMapDataLoader::OwnerFaction() const {
    return battleData->Defender->PlayerFaction;
}

void UserWarBaseMapDataLoader::Initialize(Map* map, const std::string& memberName, FactionType memberFaction) {
    // All three are replaced together, so that the map, the name and the faction belong to the
    // same member.
    baseMap = map;
    squadMemberName = memberName;
    faction = memberFaction;
}

// Bound to one response for its whole life, and without an entry in Service, unlike the loaders
// that are initialized again for each destination. The response must not be null, since the
// methods below read it unchecked.
NeighborMapDataLoader::NeighborMapDataLoader(VisitNeighborResponse* response) : response(response) {}

std::string NeighborMapDataLoader::GetWorldName() const {
    return response->Name;
}

Map* NeighborMapDataLoader::BaseMap() const {
    return response->MapData;
}

FactionType NeighborMapDataLoader::OwnerFaction() const {
    return response->Faction;
}

ReplayMapDataLoader::ReplayMapDataLoader() {
    Service::ReplayMapDataLoader = this;
}

ReplayMapDataLoader* ReplayMapDataLoader::Initialize(BattleParticipant* battleDefender,
                                                     const std::string& ownerPlayerId) {
    defender = battleDefender;
    replayOwnerPlayerId = ownerPlayerId;
    // Drops the response of the previous replay. Until a new one is set, Record() is null and
    // LoadMapData fails, while the name and the faction already come from the defender.
    replayResponseData = nullptr;
    return this;
}

ReplayMapDataLoader* ReplayMapDataLoader::InitializeFromData(BattleEntry* battleEntry, BattleRecord* battleRecord) {
    // Has to come first, because it clears replayResponseData. The local data are then wrapped in
    // a response, so that the other methods treat them like a fetched replay.
    Initialize(battleEntry->Defender, "");
    replayResponseData = New<GetReplayResponse>();
    replayResponseData->EntryData = battleEntry;
    replayResponseData->ReplayData = battleRecord;
    return this;
}

void ReplayMapDataLoader::SetReplayResponseData(GetReplayResponse* response) {
    replayResponseData = response;
}

void ReplayMapDataLoader::OnReplayLoaded(GetReplayResponse* response, const Cookie&) {
    // Stored before the checks, since Record() reads it from the member. A response that fails
    // them takes the same way out as a failed request.
    replayResponseData = response;
    if (!Record() || !response->EntryData || !Record()->IsPlayable()) {
        OnReplayLoadFailed(ServerConstants::REPLAY_DATA_NOT_FOUND);
        return;
    }
    ProcessingScreen::Hide();
    // First, because it is this state that hears the event below.
    BattlePlaybackState::GoToBattlePlaybackState(this);

    BattleEntry* entry = response->EntryData;
    Record()->RecordId = entry->RecordID;
    entry->SharerPlayerId = replayOwnerPlayerId;
    // The side is the attacker's if the attacker is either this player or the owner of the replay.
    const bool fromAttackersSide =
        entry->AttackerID() == Service::CurrentPlayer->PlayerId || entry->AttackerID() == replayOwnerPlayerId;
    // Stars count for the attacker, so the result is turned round for the defender. Attacker with
    // 2 stars: true == true, won. Defender with 0 stars: false == false, won. Defender with 1
    // star: false == true, lost.
    entry->Won = fromAttackersSide == (entry->EarnedStars > 0);
    // Sent last, so that observers find the record id, the sharer and the result already filled
    // in.
    Service::EventManager->SendEvent(EventId::BattleRecordRetrieved, response);
}

void ReplayMapDataLoader::OnReplayLoadFailed(uint32_t status, const Cookie&) {
    ProcessingScreen::Hide();
    // Also reached from OnReplayLoaded. A player who is already at home stays there and the state
    // is not entered a second time.
    if (!Service::GameStateMachine->IsIn<HomeState>()) {
        HomeState::GoToHomeState(nullptr, false);
    }
    // Other failures lead home without a message.
    if (status == ServerConstants::REPLAY_DATA_NOT_FOUND) {
        AlertScreen::ShowModal(false, std::nullopt, Service::Lang->Get("REPLAY_DATA_NOT_FOUND"));
    }
}

void ReplayMapDataLoader::LoadMapData(MapLoadedDelegate onMapLoaded, MapLoadFailDelegate onMapLoadFail) {
    // A playback changes the buildings of its map, so a fetched record is read afresh.
    if (replayResponseData) {
        // Has to precede the call of the base class, which takes its map through Record() from
        // this same response.
        replayResponseData->GetOriginalReplayRecord();
    }
    PlayerMapDataLoader::LoadMapData(std::move(onMapLoaded), std::move(onMapLoadFail));
}

BattleRecord* ReplayMapDataLoader::Record() const {
    // Null both before a response is set and when the response has no record, so one check covers
    // the two cases.
    return replayResponseData ? replayResponseData->ReplayData.Get() : nullptr;
}

std::string ReplayMapDataLoader::GetWorldName() const {
    return defender ? defender->PlayerName : "";
}

std::vector<IAssetVO*> ReplayMapDataLoader::GetPreloads() {
    return MapDataLoaderUtils::GetBattleRecordPreloads(Record());
}

std::vector<IAssetVO*> ReplayMapDataLoader::GetProjectilePreloads(Map* map) {
    // Not checked, because this is asked with a loaded map, and without a record there is no map
    // to load.
    const BattleRecord* record = Record();
    return ProjectileUtils::GetBattleRecordProjectileAssets(
        map, record, OrEmpty(record->AttackerWarBuffs), OrEmpty(record->DefenderWarBuffs),
        OrEmpty(record->AttackerEquipment), OrEmpty(record->DefenderEquipment));
}

PlanetVO* ReplayMapDataLoader::GetPlanetData() const {
    // Taken from the record and not from the map, as the base class would do. An unknown planet id
    // gives null.
    return Record() ? Service::StaticDataController->GetOptional<PlanetVO>(Record()->PlanetId) : nullptr;
}

bool ReplayMapDataLoader::IsMapOwnerPrestige() const {
    // Only logs. The call below then finds no map and returns false.
    if (!Record()) {
        Service::Logger->Error("Failed to find replay data. ReplayMapDataLoader.IsMapOwnerPrestige()");
    }
    return PlayerMapDataLoader::IsMapOwnerPrestige();
}

Map* ReplayMapDataLoader::BaseMap() const {
    // A gap anywhere in this chain gives null, which LoadMapData turns into onMapLoadFail.
    return Record() && Record()->CombatEncounter ? Record()->CombatEncounter->map.Get() : nullptr;
}

FactionType ReplayMapDataLoader::OwnerFaction() const {
    return defender ? defender->PlayerFaction : FactionType::Invalid;
}

NpcMapDataLoader::NpcMapDataLoader() {
    Service::NpcMapDataLoader = this;
}

NpcMapDataLoader* NpcMapDataLoader::Initialize(BattleTypeVO* battleType) {
    battle = battleType;
    // Clears what an earlier battle left behind, because the methods below choose their answers by
    // whether battleData is set and by isPveBuffBase.
    battleData = nullptr;
    battleMap = nullptr;
    isPveBuffBase = false;
    return this;
}

NpcMapDataLoader* NpcMapDataLoader::Initialize(BattleInitializationData* data, bool pveBuffBase) {
    // Must run before the two lines below, as it resets both fields. BattleVO may not be null
    // here, since LoadMapData reads its asset name.
    Initialize(data->BattleVO);
    battleData = data;
    isPveBuffBase = pveBuffBase;
    return this;
}

void NpcMapDataLoader::LoadMapData(MapLoadedDelegate onLoaded, MapLoadFailDelegate onFail) {
    // Stored before the load starts, so that they are in place whenever it answers. There is room
    // for one pair, so a second load begun before the first has ended would replace them.
    onMapLoaded = std::move(onLoaded);
    onMapLoadFail = std::move(onFail);
    Service::AssetManager->Load(assetHandle, battle->AssetName(), Bind(this, &NpcMapDataLoader::OnFileLoaded),
                                Bind(this, &NpcMapDataLoader::OnFileFailed));
}

void NpcMapDataLoader::OnFileLoaded(engine::EngineObject* asset, const Cookie&) {
    const std::string* text = AssetManager::GetBinaryContents(asset);
    auto* encounter = New<CombatEncounter>();
    try {
        // An asset without text is parsed as an empty string. That holds no object, so it ends in
        // OnFileFailed like any other unreadable file.
        const Json file = JsonParser(text ? std::string_view(*text) : "").Parse();
        // A "map" of another kind would read as a base without buildings; it is as good as missing.
        const Json* map = file.IsObject() ? file.Find("map") : nullptr;
        if (map && map->IsObject()) {
            encounter->FromObject(file);
        }
    } catch (const JsonReadError&) {
        // The error may come from FromObject after it has set a map, and a map read halfway must
        // not be used.
        encounter->map = nullptr;
    }
    if (!encounter->map) {
        OnFileFailed();
        return;
    }

    // Released after parsing, because the text that the parser reads belongs to the asset.
    Service::AssetManager->Release(assetHandle);
    battleMap = encounter->map;
    // The planet of the battle replaces the one in the file. A battle that names none keeps the
    // planet of the file.
    if (!battle->Planet().empty()) {
        battleMap->Planet = GetPlanetData();
    }
    onMapLoadFail = nullptr;
    // The member is emptied before the callback runs. The callback may therefore start another
    // load on this loader, and the callbacks it stores are not wiped out afterwards.
    std::exchange(onMapLoaded, nullptr)(battleMap);
}

void NpcMapDataLoader::OnFileFailed() {
    // Both outcomes release the handle, and both clear the callback that was not used, so a load
    // ends with one answer.
    Service::AssetManager->Release(assetHandle);
    Service::Logger->ErrorFormat("Failed to load map data {0} for battle {1}", battle->AssetName(), battle->Uid());
    onMapLoaded = nullptr;
    std::exchange(onMapLoadFail, nullptr)();
}

std::string NpcMapDataLoader::GetWorldName() const {
    return isPveBuffBase ? LangUtils::GetBattleOnPlanetName(battle) : LangUtils::GetBattleName(battle);
}

std::string NpcMapDataLoader::GetFactionAssetName() const {
    // The flag is set only together with battleData, so the defender can be read here. Otherwise
    // the defender id of the battle serves as the name of the icon.
    return isPveBuffBase ? UXUtils::GetIconNameFromFactionType(battleData->Defender->PlayerFaction)
                         : battle->DefenderId();
}

std::vector<IAssetVO*> NpcMapDataLoader::GetPreloads() {
    // With no battle data there is no equipment or inventory to go by, and the list covers just
    // the units of the battle record.
    return battleData ? MapDataLoaderUtils::GetBattlePreloads(battleData)
                      : MapDataLoaderUtils::GetBattleTypePreloads(battle);
}

std::vector<IAssetVO*> NpcMapDataLoader::GetProjectilePreloads(Map* map) {
    // Gives the conditional expressions below a second operand of the same type, which a bare {}
    // cannot be.
    const std::vector<std::string> none;
    return ProjectileUtils::GetBattleProjectileAssets(
        map, battle, nullptr, isPveBuffBase ? WarBuffsOfOwnSquad() : none, {}, {}, {}, {}, {},
        battleData ? battleData->AttackerEquipment : none, battleData ? battleData->DefenderEquipment : none);
}

PlanetVO* NpcMapDataLoader::GetPlanetData() const {
    // Uses the battle and not the map, so it can answer before the file is loaded. OnFileLoaded
    // depends on that when it sets the planet of the map.
    return Service::StaticDataController->GetOptional<PlanetVO>(battle->Planet());
}

bool NpcMapDataLoader::IsMapOwnerPrestige() const {
    // False until the map has been loaded, and for a battle set up from its static record alone,
    // where no defender is known.
    return battleData && IsPrestigeBase(battleMap, battleData->Defender->PlayerFaction);
}

}  // namespace kelvos
