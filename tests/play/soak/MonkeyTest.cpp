#include <random>

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/core/Engine.h"
#include "game/core/Service.h"
#include "game/player/Building.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/views/camera/input/IUserInputObserver.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/camera/input/UserInputManager.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/io/Input.h"
#include "support/GameHarness.h"
#include "support/SoakSettings.h"

namespace kelvos {
namespace {

// Does whatever a finger, a key or a window can do, without any idea of the game.
class Monkey {
public:
    Monkey(GameHarness& game, uint32_t seed) : game(game), random(seed) {}

    // Gives a description of what it did.
    std::string Act() {
        const int32_t roll = Between(0, 999);
        if (roll < 500) {
            return TapElement();
        }
        if (roll < 700) {
            return TapPoint(AnyPoint(), "the screen");
        }
        if (roll < 830) {
            return TapBuilding();
        }
        if (roll < 920) {
            return Drag();
        }
        if (roll < 935) {
            game.Hold(AnyPoint(), 1200ms);
            return "hold";
        }
        if (roll < 950) {
            engine::Input::QueueWheel(static_cast<float>(Between(-3, 3)));
            return "wheel";
        }
        if (roll < 985) {
            engine::Input::QueueKey(engine::InputKey::Escape);
            return "back";
        }
        return roll < 993 ? Wait() : (roll < 997 ? Pause() : Resize());
    }

    int32_t Between(int32_t low, int32_t high) { return low + static_cast<int32_t>(random() % (high - low + 1)); }

private:
    Vec2 AnyPoint() {
        return {static_cast<float>(Between(0, engine::Screen::Width() - 1)),
                static_cast<float>(Between(0, engine::Screen::Height() - 1))};
    }

    std::string TapPoint(Vec2 point, const std::string& what) {
        game.Press(point);
        game.Release(point);
        return "tap " + what;
    }

    std::string TapElement() {
        const std::vector<std::string> names = game.TappableElements();
        if (names.empty()) {
            return Wait();
        }
        const std::string& name = names[Between(0, CountOf(names) - 1)];
        return TapPoint(*game.PointOfElement(name), name);
    }

    std::string TapBuilding() {
        const auto buildings = Service::EntityController
                                   ? EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())
                                   : std::vector<SmartEntity*>();
        if (buildings.empty()) {
            return Wait();
        }
        const Building* building = buildings[Between(0, CountOf(buildings) - 1)]->BuildingComp->BuildingTO;
        return TapPoint(game.PointOfBuilding(building->Key), std::string(building->Uid));
    }

    // Sometimes with a second finger, which makes it a pinch.
    std::string Drag() {
        const Vec2 from = AnyPoint();
        const Vec2 to = AnyPoint();
        const std::optional<Vec2> second = Between(0, 4) == 0 ? std::optional(AnyPoint()) : std::nullopt;
        game.Press(from);
        if (second) {
            game.Press(*second, 1);
        }
        game.MoveTo(Lerp(from, to, 0.5f));
        game.MoveTo(to);
        game.Release(to);
        if (second) {
            game.Release(*second, 1);
        }
        return second ? "pinch" : "drag";
    }

    std::string Wait() {
        game.Advance(2s);
        return "wait";
    }

    std::string Pause() {
        game.Application().SetPaused(true);
        game.Clock().Advance(Between(0, 9) == 0 ? 3600 : 5);
        game.Application().SetPaused(false);
        return "pause";
    }

    std::string Resize() {
        engine::Screen::Resize(Between(800, 2400), Between(600, 1400));
        return "resize";
    }

    GameHarness& game;
    std::mt19937 random;
};

// Counts the presses that reach the game while it changes worlds, which none should: a button pressed then could
// begin a second change, which the first refuses half way.
class WorldChangeWatch final : public Object, public virtual IUserInputObserver {
public:
    WorldChangeWatch() : input(Service::UserInputManager) { input->RegisterObserver(this, UserInputLayer::Screen); }

    // After a reload there is another input service to listen to.
    static void Keep(Ref<WorldChangeWatch>& watch) {
        if (Service::UserInputManager && (!watch || watch->input.Get() != &*Service::UserInputManager)) {
            watch = New<WorldChangeWatch>();
        }
    }

    EatResponse OnPress(int32_t, engine::SceneObject*, Vec2, Vec3) override {
        const WorldTransitioner* worlds = Service::WorldTransitioner;
        PressesWhileChanging += worlds && (worlds->IsTransitioning() || worlds->IsSoftWiping()) ? 1 : 0;
        return EatResponse::NotEaten;
    }
    EatResponse OnDrag(int32_t, engine::SceneObject*, Vec2, Vec3) override { return EatResponse::NotEaten; }
    EatResponse OnRelease(int32_t) override { return EatResponse::NotEaten; }
    EatResponse OnScroll(float, Vec2) override { return EatResponse::NotEaten; }

    int32_t PressesWhileChanging = 0;

private:
    Weak<UserInputManager> input;
};

TEST(Soak, MonkeyBreaksNothing) {
    constexpr size_t REMEMBERED_ACTS = 12;
    constexpr int32_t ACTS_BETWEEN_INPUT_CHECKS = 100;

    GameHarness game;
    game.options.faction = SoakSeed() % 2 ? FactionType::Empire : FactionType::Rovuz;
    // The loading screen's pictures come late, which leaves the monkey time to press while the world changes.
    game.assetDelay = [](const std::string& asset) {
        return asset.starts_with("gui_battleTrans") || asset.starts_with("planet_loading") ? 20 : 0;
    };
    game.Start();
    Monkey monkey(game, SoakSeed());
    std::deque<std::string> lastActs;
    std::map<std::string, int32_t> actsByState;
    Ref<WorldChangeWatch> watch;

    const int32_t count = SoakCount(500);
    for (int32_t act = 1; act <= count; ++act) {
        WorldChangeWatch::Keep(watch);
        lastActs.push_back(monkey.Act());
        if (lastActs.size() > REMEMBERED_ACTS) {
            lastActs.pop_front();
        }
        game.Step(monkey.Between(1, 8));
        ASSERT_TRUE(game.Log().Lines().empty()) << "Seed " << SoakSeed() << ", act " << act
                                                << ", after: " << Text::Join({lastActs.begin(), lastActs.end()}, "; ");
        ASSERT_EQ(watch ? watch->PressesWhileChanging : 0, 0)
            << "A press reached the game while its world changed. Seed " << SoakSeed() << ", act " << act
            << ", after: " << Text::Join({lastActs.begin(), lastActs.end()}, "; ");

        ++actsByState[Service::GameStateMachine ? TypeId::Of(Service::GameStateMachine->CurrentState()).Name()
                                                : "reloading"];
        if (act % ACTS_BETWEEN_INPUT_CHECKS == 0) {
            const auto canPlay = [&] {
                return Service::UserInputInhibitor && !Service::UserInputInhibitor->IsDenying() &&
                       Service::UserInputManager->Enabled() && !game.TappableElements().empty();
            };
            game.WaitUntil(
                canPlay,
                Concat("input, at act ", act, " after: ", Text::Join({lastActs.begin(), lastActs.end()}, "; ")), 60s);
        }
    }

    for (const auto& [state, acts] : actsByState) {
        fmt::print("{:>8} in {}\n", acts, state);
    }
    fmt::print("{} acts, {} commands, {} reloads, no finding\n", count, game.SentActions().size(), Engine::NumReloads);
}

}  // namespace
}  // namespace kelvos
