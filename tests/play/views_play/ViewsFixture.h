#pragma once

#include "game/battle/BattleController.h"
#include "game/core/EventId.h"
#include "game/core/Service.h"
#include "game/startup/states/BattleStartState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/sheets/Catalog.h"
#include "game/staticdata/sheets/RuzFile.h"
#include "game/ui/framework/UXUtils.h"
#include "game/views/camera/CameraManager.h"
#include "play/world_play/WorldFixture.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/PlayerEdits.h"
#include "support/SampleData.h"

namespace kelvos {

class MainCamera;

// The running game, with short ways into a battle and to the things in its scene.
class Views : public BaseViews {
protected:
    static constexpr const char* RIFLEMAN = "empireRifleman1";
    static constexpr const char* HERO = "empireCommander1";
    static constexpr const char* SHIELD = "empireShieldGenerator1";
    static constexpr Vec2 OPEN_GROUND{640.0f, 130.0f};

    static MainCamera* Eye() { return Service::CameraManager->MainCamera(); }

    void StartWithArmy() {
        game.StartWith([](nlohmann::json& player) {
            PlayerEdits::AddBuilding(player, "empireHeroMobilizer1", 8, 8);
            PlayerEdits::SetUnits(player, "troop", RIFLEMAN, 20);
            PlayerEdits::SetUnits(player, "hero", HERO, 1);
        });
    }

    void Scout() {
        game.Tap("ButtonBattle");
        game.Tap("BtnBattleAction");
        game.WaitForState<BattleStartState>();
        game.Advance(1s);
    }

    // Outside every opponent's base, and clear of the HUD.
    Vec2 LandingPoint() const { return game.PointOfCell(-4, -21); }
    void Choose(const char* uid) { game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", uid)); }
    static int32_t RiflemenLeft() { return Service::CombatController->GetPlayerDeployableTroopCount(RIFLEMAN); }

    // The first root of the scene with that name, active or not.
    static engine::SceneObject* RootNamed(std::string_view namePrefix) {
        for (engine::SceneObject* root : engine::SceneObject::Roots()) {
            if (root->Name().starts_with(namePrefix)) {
                return root;
            }
        }
        return nullptr;
    }

    // Gives the game records of a kind that the sample content has none of.
    template <class Record>
    static void LoadSheet(const std::string& name, const std::string& csv) {
        auto* catalog = New<Catalog>();
        catalog->ParseCatalog(New<RuzFile>(SheetFileOf({{name, csv}})));
        Service::StaticDataController->Load<Record>(catalog, name);
    }

    static Ref<EventTrace> Trace(std::initializer_list<EventId> ids) { return New<EventTrace>(ids); }
};

}  // namespace kelvos
