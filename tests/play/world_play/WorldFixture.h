/*
 * Gives tests of the world a base to look at, with short lookups by building key, and an observer
 * that records events as they arrive. The game has to be started first, through StartWith or the
 * harness itself, because the lookups read the harness and the game's services. Extra buildings
 * are written into the player's data before the start, so the game loads them with the rest of the
 * base. The lookups follow their pointers untested, so a key has to name a building that exists.
 */
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/board/SmartEntity.h"
#include "game/board/components/AssetComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/views/world/AssetMeshData.h"
#include "game/views/world/WorldViewUtils.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/GameHarness.h"

namespace kelvos {

class TransformComponent;

// Notes the events that it is told to watch, in order.
class EventTrace final : public Object, public virtual IEventObserver {
public:
    // Registers at once, so Service::EventManager has to be set by now, and events sent earlier
    // are missing from the trace.
    explicit EventTrace(std::initializer_list<EventId> ids) { Service::EventManager->RegisterObserver(this, ids); }

    // Answers NotEaten to whatever arrives, so the trace records an event without claiming it.
    EatResponse OnEvent(EventId id, const Cookie&) override {
        Heard.push_back(id);
        return EatResponse::NotEaten;
    }
    int Count(EventId id) const { return static_cast<int>(std::ranges::count(Heard, id)); }

    std::vector<EventId> Heard;
};

// The starter base, perhaps with further buildings, and short ways to ask how it looks.
class BaseViews : public testing::Test {
protected:
    using Cell = std::pair<int, int>;

    struct Extra {
        std::string key;
        std::string uid;
        int x = 0;
        int z = 0;
    };

    // Appends to the list the player already has, so the starter buildings stay. Lookups go by
    // key, so an extra needs a key that no other building uses.
    void StartWith(const std::vector<Extra>& extras) {
        game.StartWith([&](nlohmann::json& player) {
            for (const Extra& extra : extras) {
                player["map"]["buildings"].push_back(
                    {{"key", extra.key}, {"uid", extra.uid}, {"x", extra.x}, {"z", extra.z}, {"currentStorage", 1}});
            }
        });
    }

    Cell CellOf(const std::string& key) const {
        return {game.Entity(key)->TransformComp->X, game.Entity(key)->TransformComp->Z};
    }
    engine::SceneObject* ModelOf(const std::string& key) const { return WorldViewUtils::ModelOf(game.Entity(key)); }
    std::string AssetOf(const std::string& key) const { return game.Entity(key)->AssetComp->RequestedAssetName; }
    // Judges the model by its first selectable renderer alone. The model must therefore exist,
    // carry mesh data and have at least one such renderer, as front() on an empty list is
    // undefined.
    std::string ShaderOf(const std::string& key) const {
        return WorldViewUtils::MeshDataOf(ModelOf(key))
            ->SelectableRenderers()
            .front()
            ->SharedMaterial()
            ->GetShader()
            ->Name();
    }
    int Sent(const std::string& action) const {
        return static_cast<int>(std::ranges::count(game.SentActions(), action));
    }

    // The screen point of the building's middle, or of where that would be some cells away.
    Vec2 PointBeside(const std::string& key, float dx = 0, float dz = 0) const {
        const TransformComponent* place = game.Entity(key)->TransformComp;
        return game.PointOfCell(place->CenterX() + dx, place->CenterZ() + dz);
    }

    // A view in the world, such as a range ring, as opposed to an element of the interface.
    static bool IsInWorld(std::string_view name) {
        // An object that exists but is switched off, itself or through a parent, counts as absent,
        // just like a name that is not found.
        const engine::SceneObject* object = engine::SceneObject::Find(name);
        return object && object->ActiveInHierarchy();
    }

    // Looks at root objects only: one whose name fits but which hangs below a parent is not
    // counted.
    static int CountObjects(std::string_view namePrefix) {
        return static_cast<int>(std::ranges::count_if(engine::SceneObject::Roots(), [&](engine::SceneObject* root) {
            return root->Name().starts_with(namePrefix);
        }));
    }

    template <class Record>
    static Record* RecordOf(const std::string& uid) {
        return Service::StaticDataController->Get<Record>(uid);
    }

    static constexpr const char* HUT = "bld_2";
    static constexpr const char* GENERATOR = "bld_3";
    static constexpr const char* BARRACKS = "bld_7";
    static constexpr const char* STARPORT = "bld_8";
    static constexpr const char* TURRET = "bld_9";

    // A member of the fixture, so googletest gives each test a game of its own and nothing carries
    // over through it.
    GameHarness game;
};

}  // namespace kelvos
