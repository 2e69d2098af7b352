/*
 * Gives the economy tests a base in a running game, shortcuts to its controllers and two ways to
 * compare states. The fixture has no SetUp, so a test starts the game itself before it uses the
 * helpers. WholeState puts the checksum text, the stock and the units into one string, which
 * ExpectRefused compares around an action and ExpectRestartToKeepTheState around a restart.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "game/board/BuildingController.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerAPI.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "support/GameHarness.h"

namespace kelvos {

class CurrentPlayer;
class ISupportController;
class Inventory;
class InventoryStorage;

// A base in the running game, worked through the controllers that the screens use.
class EconomyFixture : public testing::Test {
protected:
    // The keys of the starter base.
    static constexpr const char* CREDIT_GENERATOR = "bld_3";
    static constexpr const char* BARRACKS = "bld_7";
    static constexpr const char* STARPORT = "bld_8";
    static constexpr const char* TURRET = "bld_9";
    // The number of riflemen that the starter base can hold. Tests calculate with it, so it has to
    // agree with the static data.
    static constexpr int32_t STARPORT_ROOM = 22;

    template <class Record>
    static Record* Get(const std::string& uid) {
        return Service::StaticDataController->Get<Record>(uid);
    }

    static ISupportController& Support() { return *Service::ISupportController; }
    static CurrentPlayer& Player() { return *Service::CurrentPlayer; }
    static int32_t Troops(const std::string& uid) { return Player().Inventory->Troop->GetItemAmount(uid); }
    static size_t QueueLength(const std::string& key) { return Support().FindAllTroopContractsForBuilding(key).size(); }

    void Train(const std::string& uid, int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            // There is one contract per unit, so a count of 3 starts three. A failed ASSERT leaves
            // this method but not the test that called it.
            ASSERT_TRUE(Support().StartTroopTrainContract(Get<TroopTypeVO>(uid), game.Entity(BARRACKS)));
        }
    }

    BuildingTypeVO* NextLevelOf(const std::string& key) const {
        const BuildingTypeVO& type = game.Building(key);
        // A level's uid is the building's id followed by the level: empireBarracks at level 1
        // gives empireBarracks2.
        return Service::StaticDataController->GetOptional<BuildingTypeVO>(Concat(type.BuildingID(), type.Lvl() + 1));
    }

    void Upgrade(const std::string& key) { Support().StartBuildingUpgrade(NextLevelOf(key), game.Entity(key), false); }

    // Buys it as the store does, and takes the place that the game offers.
    void Build(const std::string& uid) {
        Service::BuildingController->PrepareAndPurchaseNewBuilding(Get<BuildingTypeVO>(uid));
        game.Tap("buttonAccept");
        // A purchase that is still open after the accept is cancelled, so that one call buys one
        // building and the next step finds the store idle.
        if (Service::BuildingController->IsPurchasing()) {
            game.Tap("buttonCancel");
        }
        Service::BuildingController->EnsureDeselectSelectedBuilding();
    }

    static std::string ChecksumText() { return New<PlayerIdChecksumRequest>()->ChecksumInfoString; }

    // All that a restart has to bring back, and that a refused action has to leave alone.
    static std::string WholeState() {
        std::string text = ChecksumText();
        for (const char* item : {"credits", "materials", "contraband", "crystals", "kobits"}) {
            text += Concat(item, " ", Player().Inventory->GetItemAmount(item), "\n");
        }
        const Inventory& inventory = *Player().Inventory;
        // The map sorts by uid, so the text does not depend on the order in which the storages
        // list their keys.
        std::map<std::string, int32_t> units;
        for (const InventoryStorage* storage :
             {inventory.Troop, inventory.Hero, inventory.Champion, inventory.SpecialAttack}) {
            for (const std::string& uid : storage->GetItemKeys()) {
                units[uid] = storage->GetItemAmount(uid);
            }
        }
        for (const auto& [uid, count] : units) {
            // Units with a count of 0 are left out, so that an entry of 0 and no entry at all
            // compare equal.
            text += count != 0 ? Concat(uid, " ", count, "\n") : "";
        }
        return text;
    }

    void ExpectRefused(const std::function<void()>& action) {
        const std::string before = WholeState();
        // Commands from earlier steps may still be waiting, so the length is compared with this
        // one and not with zero. The action is judged as soon as it returns; what it would do
        // later is not seen.
        const size_t queued = Service::ServerAPI->GetQueue().size();
        action();
        EXPECT_EQ(WholeState(), before);
        EXPECT_EQ(Service::ServerAPI->GetQueue().size(), queued);
    }

    // Nothing may be about to end: a restart takes some seconds.
    void ExpectRestartToKeepTheState() {
        // Syncing first hands the queued commands to the server, so that the restarted game can
        // come back with the state read here.
        game.SyncWithServer();
        const std::string before = WholeState();
        game.Restart();
        EXPECT_EQ(WholeState(), before);
    }

    GameHarness game;
};

}  // namespace kelvos
