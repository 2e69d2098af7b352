#include <nlohmann/json.hpp>
#include <numbers>
#include <set>

#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/desktop/Desktop.h"
#include "runtime/engine/render/Image.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/EngineObject.h"
#include "support/GameHarness.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

// The smaller things that a newcomer sees on his way through a new base, drawn as a window would draw them.
class NewcomerSights : public testing::Test {
protected:
    void SetUp() override {
        game.graphics = engine::OffscreenGraphics();
        game.Start();
    }

    // The hue, in degrees, of the coloured pixels where the first drawn part of that name is; nothing when it shows
    // no colour there.
    std::optional<float> HueOf(const std::string& element) {
        const std::vector<Rect> areas = game.AreasOf(element);
        return areas.empty() ? std::nullopt : HueOf(areas.front());
    }

    // The same for an area of the screen.
    std::optional<float> HueOf(const Rect& area) {
        const engine::Image picture = game.Application().Screenshot();
        // Hues go round, so they are summed as directions.
        double x = 0;
        double y = 0;
        for (auto row = std::max(0, static_cast<int32_t>(area.y));
             row < std::min(picture.height, static_cast<int32_t>(area.YMax())); ++row) {
            for (auto column = std::max(0, static_cast<int32_t>(area.x));
                 column < std::min(picture.width, static_cast<int32_t>(area.XMax())); ++column) {
                const Color32 pixel = picture.At(column, row);
                const float r = pixel.r / 255.0f;
                const float g = pixel.g / 255.0f;
                const float b = pixel.b / 255.0f;
                const float high = std::max({r, g, b});
                const float chroma = high - std::min({r, g, b});
                if (high < 0.4f || chroma < 0.3f * high) {
                    continue;
                }
                float hue = high == r ? std::fmod((g - b) / chroma + 6.0f, 6.0f)
                                      : (high == g ? (b - r) / chroma + 2.0f : (r - g) / chroma + 4.0f);
                hue *= std::numbers::pi_v<float> / 3.0f;
                x += chroma * std::cos(hue);
                y += chroma * std::sin(hue);
            }
        }
        if (x == 0 && y == 0) {
            return std::nullopt;
        }
        return static_cast<float>(std::fmod(std::atan2(y, x) * 180.0 / std::numbers::pi + 360.0, 360.0));
    }

    // Where a price is more than the player has, the rest is offered for crystals, which he takes.
    void PayIfAsked() {
        if (game.CanTap("BtnPay")) {
            game.Tap("BtnPay");
            game.Advance(1s);
        }
    }

    static float HueApart(float one, float other) {
        const float apart = std::fabs(one - other);
        return std::min(apart, 360.0f - apart);
    }

    GameHarness game;
};

// Crystals have one colour: on the HUD, on the store's packs of crystals and as a chapter's reward.
TEST_F(NewcomerSights, CrystalsHaveOneColourEverywhere) {
    const std::optional<float> hud = HueOf("SpriteCrystalsIcon");
    ASSERT_TRUE(hud.has_value());

    game.Tap("ButtonStore");
    game.Tap("TabCrystals");
    game.Advance(2s);
    game.Screenshot("sights-crystals-store");
    // The pack's model is drawn over the middle of its card, in the box of its picture.
    const std::vector<Rect> cards = game.AreasOf("TemplateBg");
    ASSERT_FALSE(cards.empty());
    const Vec2 middle = cards.front().Center() + Vec2(0, 12);
    const std::optional<float> store = HueOf(Rect{middle.x - 60, middle.y - 60, 120, 120});
    game.Tap("BtnClose");
    game.Advance(1s);

    game.Tap("ButtonBattle");
    game.Tap("BtnChapterAction");
    game.Advance(2s);
    game.Screenshot("sights-crystals-chapter");
    const std::optional<float> chapter = HueOf("SpriteMasteryReward");

    ASSERT_TRUE(store && chapter) << store.has_value() << chapter.has_value();
    EXPECT_LT(HueApart(*hud, *store), 30.0f) << *hud << " on the HUD, " << *store << " in the store";
    EXPECT_LT(HueApart(*hud, *chapter), 30.0f) << *hud << " on the HUD, " << *chapter << " as the chapter's reward";
}

// The same, for a newcomer on the Rovuz side.
class RovuzSights : public NewcomerSights {
protected:
    void SetUp() override {
        game.options.faction = FactionType::Rovuz;
        NewcomerSights::SetUp();
    }
};

// Each featured reward of the supply crate stands on its card as soon as the card turns to it, the first time too:
// the unit sample's figure as well as the fragments' unit.
TEST_F(RovuzSights, EachFeaturedRewardOfTheSupplyCrateStandsOnItsCard) {
    // The barracks show the units' models first, as they do on a newcomer's way.
    game.TapBuilding(game.KeyOf("Barracks"));
    game.Tap("ButtonContext (ButtonContextParent_Train)");
    game.Advance(2s);
    game.Tap("BtnClose");
    game.Advance(2s);
    game.Tap("ButtonStore");
    game.Tap("TabTreasure");
    game.Advance(1s);
    game.Tap(UXUtils::FormatAppendedName("ButtonItemCard", "crateSupply"));
    // The share of the card's picture that its figure covers: what is not the card's blue.
    const auto figure = [this] {
        const std::vector<Rect> areas = game.AreasOf("SpriteRewardItemImage");
        if (areas.empty()) {
            return 0.0f;
        }
        const Rect& area = areas.front();
        const engine::Image picture = game.Application().Screenshot();
        int covered = 0;
        int all = 0;
        for (auto row = static_cast<int32_t>(area.y); row < static_cast<int32_t>(area.YMax()); ++row) {
            for (auto column = static_cast<int32_t>(area.x); column < static_cast<int32_t>(area.XMax()); ++column) {
                const Color32 pixel = picture.At(column, row);
                ++all;
                covered += pixel.b < pixel.r + 40 ? 1 : 0;
            }
        }
        return all == 0 ? 0.0f : static_cast<float>(covered) / static_cast<float>(all);
    };
    std::set<std::string> seen;
    for (int second = 0; second < 12 && seen.size() < 2; ++second) {
        game.Advance(1s);
        const std::string name = game.TextOf("LabelRewardNamePreview");
        if (seen.contains(name)) {
            continue;
        }
        // A moment for its model to come.
        game.Advance(1s);
        if (game.TextOf("LabelRewardNamePreview") != name) {
            continue;
        }
        seen.insert(name);
        game.Screenshot("sights-crate-featured-" + std::to_string(seen.size()));
        EXPECT_GT(figure(), 0.08f) << name << " stands on no card";
    }
    EXPECT_EQ(seen.size(), 2u);
}

// The credits begin to roll as soon as they open, rather than after seconds of an empty screen.
TEST_F(NewcomerSights, TheCreditsRollAtOnce) {
    game.Tap("ButtonSettings");
    game.Advance(1s);
    game.Tap("BtnCredits");
    game.Advance(1500ms);
    game.Screenshot("sights-credits");
    EXPECT_FALSE(game.AreasOf("LabelQVDSubhead", 0.5f).empty());
}

// The news tells of the headquarters' new level as soon as it is reached, not only after the next start.
TEST_F(NewcomerSights, TheNewsTellsOfTheHeadquartersNewLevel) {
    const std::string hq = game.KeyOf("HQ");
    const int level = game.Building(hq).Lvl() + 1;
    game.TapBuilding(hq);
    game.Tap("ButtonContext (ButtonContextParent_Upgrade)");
    game.Tap("ButtonPrimary");
    PayIfAsked();
    game.WaitUntil([&] { return game.Building(hq).Lvl() == level; }, "the headquarters' next level", 300s);
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the celebration", 90s);
    game.Tap("ButtonPrimaryAction");
    game.Advance(2s);

    game.Tap("Newspaper");
    game.Advance(2s);
    game.Tap(UXUtils::FormatAppendedName("NavTapProperties", "TransmissionsLogTab"));
    game.Advance(1s);
    game.Screenshot("sights-news");
    const std::string told = Service::Lang->Get("tq_transmission_hqupgrade_body", std::to_string(level));
    const std::vector<std::string> texts = game.VisibleTexts();
    EXPECT_NE(std::ranges::find(texts, told), texts.end()) << told;
}

// The story's speakers and the two sides of the choice, each as the picture that the game loads for it.
class SpeakersAndSides : public NewcomerSights {
protected:
    engine::Image Picture(const std::string& name) {
        AssetHandle handle = AssetHandle::Invalid;
        std::optional<engine::Image> picture;
        Service::AssetManager->Load(handle, name, Callback([&](engine::EngineObject* asset, const Cookie&) {
                                        const auto* texture = Cast<engine::Texture2D>(asset);
                                        picture = texture ? texture->Pixels() : engine::Image();
                                    }));
        game.WaitUntil([&] { return picture.has_value(); }, name);
        Service::AssetManager->Release(handle);
        return *picture;
    }

    static float LightnessAt(const engine::Image& picture, float x, float y) {
        const Color32 pixel =
            picture.At(std::min(static_cast<int32_t>(x * static_cast<float>(picture.width)), picture.width - 1),
                       std::min(static_cast<int32_t>(y * static_cast<float>(picture.height)), picture.height - 1));
        return (0.2126f * pixel.r + 0.7152f * pixel.g + 0.0722f * pixel.b) / 255.0f * (pixel.a / 255.0f);
    }

    // The share of a grid of points over two pictures where one is clearly lighter than the other: the hologram
    // tints every speaker alike, so two speakers are told apart by their light and dark.
    static float ShareApart(const engine::Image& one, const engine::Image& other) {
        constexpr int STEPS = 40;
        int apart = 0;
        for (int i = 0; i < STEPS; ++i) {
            for (int j = 0; j < STEPS; ++j) {
                const float x = (static_cast<float>(i) + 0.5f) / STEPS;
                const float y = (static_cast<float>(j) + 0.5f) / STEPS;
                apart += std::fabs(LightnessAt(one, x, y) - LightnessAt(other, x, y)) > 0.15f ? 1 : 0;
            }
        }
        return static_cast<float>(apart) / (STEPS * STEPS);
    }
};

// Every speaker of the story has a face of his own: eyes that stand out of the face, and a look that no other
// speaker shares.
TEST_F(SpeakersAndSides, EachSpeakerHasAFaceOfHisOwn) {
    std::vector<std::pair<std::string, engine::Image>> speakers;
    for (const CharacterVO* character : Service::StaticDataController->GetAll<CharacterVO>()) {
        speakers.emplace_back(character->Uid(), Picture(character->AssetName()));
    }
    ASSERT_GE(speakers.size(), 5u);
    for (size_t one = 0; one < speakers.size(); ++one) {
        const auto& [uid, picture] = speakers[one];
        // Across the eyes, a little above the middle of the face: the whites are light, the pupils dark.
        float lightest = 0.0f;
        float darkest = 1.0f;
        for (float x = 0.3f; x < 0.7f; x += 0.005f) {
            lightest = std::max(lightest, LightnessAt(picture, x, 0.656f));
            darkest = std::min(darkest, LightnessAt(picture, x, 0.656f));
        }
        EXPECT_GT(lightest - darkest, 0.6f) << uid << " has no eyes";
        for (size_t other = one + 1; other < speakers.size(); ++other) {
            EXPECT_GT(ShareApart(picture, speakers[other].second), 0.12f)
                << uid << " looks like " << speakers[other].first;
        }
    }
}

// Each side of the choice is shown by a scene that fills its picture, not by its mark alone, and the two differ.
TEST_F(SpeakersAndSides, EachSideIsAScene) {
    const engine::Image empire = Picture("FactionEmpire");
    const engine::Image rovuz = Picture("FactionRovuz");
    for (const engine::Image* side : {&empire, &rovuz}) {
        const auto opaque = std::ranges::count_if(side->pixels, [](Color32 pixel) { return pixel.a > 240; });
        EXPECT_GT(static_cast<float>(opaque), 0.9f * static_cast<float>(side->pixels.size()));
    }
    EXPECT_GT(ShareApart(empire, rovuz), 0.3f);
}

// The battle log says how long ago a battle was in the words that the chat and the war log use.
TEST(BattleLogSight, ABattleIsAsLongAgoAsTheChatWouldSay) {
    GameHarness game;
    game.StartWith([&](nlohmann::json& model) {
        const nlohmann::json attacker = {{"playerId", "raider"},   {"name", "Raider"},   {"faction", "rovuz"},
                                         {"guildId", ""},          {"guildName", ""},    {"attackRating", 0},
                                         {"attackRatingDelta", 0}, {"defenseRating", 0}, {"defenseRatingDelta", 0}};
        nlohmann::json defender = attacker;
        defender["playerId"] = PlayerCredentials::PlayerId();
        defender["name"] = "Newcomer";
        defender["faction"] = "empire";
        model["battleLogs"] = nlohmann::json::array({{{"battleId", "raid"},
                                                      {"stars", 1},
                                                      {"baseDamagePercent", 40},
                                                      {"manifestVersion", "1"},
                                                      {"attackDate", game.ServerNow() - (15 * 60 + 2)},
                                                      {"looted", {{"credits", 50}}},
                                                      {"troopsExpended", {{"rovuzRifleman1", 5}}},
                                                      {"attacker", attacker},
                                                      {"defender", defender}}});
    });
    game.Tap("ButtonLog");
    game.Advance(1s);
    game.Tap("TabDefense");
    game.Advance(1s);
    game.Screenshot("sights-battle-log");
    Lang& lang = *Service::Lang;
    EXPECT_EQ(game.TextOf(UXUtils::FormatAppendedName("LabelTimeStamp", "BattleLogItem0")),
              lang.Get("TIME_AGO", lang.Get("s_MinsAgo", 15)));
}

// The currency strip stands below the tiles of the store's first page, on a wide screen and a low one alike.
TEST(StoreSight, TheCurrencyStripLeavesTheFirstPagesTilesWhole) {
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(850, 640), std::pair(1024, 768)}) {
        const std::string shape = Concat(width, "x", height);
        SCOPED_TRACE(shape);
        GameHarness game;
        game.options.width = width;
        game.options.height = height;
        game.Start();
        game.Tap("ButtonStore");
        game.Advance(1s);
        game.Screenshot("sights-store-" + shape);
        const std::vector<Rect> trays = game.AreasOf("CurrencyTrayBg");
        const std::vector<Rect> tiles = game.AreasOf("SpriteCategory");
        ASSERT_EQ(trays.size(), 1u);
        ASSERT_EQ(tiles.size(), 5u);
        for (const Rect& tile : tiles) {
            EXPECT_TRUE(tile.Intersection(trays.front()).IsEmpty())
                << "a tile down to " << tile.y << ", the strip up to " << trays.front().YMax();
        }
        for (const std::string& overlap : game.OverlappingTexts())
            ADD_FAILURE() << overlap;
    }
}

}  // namespace
}  // namespace kelvos
