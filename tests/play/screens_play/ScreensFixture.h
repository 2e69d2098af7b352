#pragma once

#include <nlohmann/json.hpp>

#include "game/board/BuildingController.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/sheets/Catalog.h"
#include "game/staticdata/sheets/RuzFile.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Widget.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"
#include "support/SampleData.h"

namespace kelvos {

class CurrentPlayer;
class ScreenBase;

// A base with whatever buildings a test asks for, and short ways to their screens.
class ScreensTest : public testing::Test {
protected:
    using Names = std::vector<std::string>;
    using Edit = std::function<void(nlohmann::json& player)>;

    static constexpr const char* HQ = "bld_1";
    static constexpr const char* GENERATOR = "bld_3";
    static constexpr const char* BARRACKS = "bld_7";
    static constexpr const char* STARPORT = "bld_8";
    static constexpr const char* TURRET = "bld_9";
    static constexpr const char* WALL = "bld_11";

    // The starter base, grown rich around a level 5 headquarters. An added building's key is its uid.
    void StartRich(const Names& added = {}, const Edit& edit = {}) {
        game.StartWith([&](nlohmann::json& player) {
            Replace(player, HQ, "empireHQ5");
            Replace(player, "bld_5", "empireCreditStorage5");
            Replace(player, "bld_6", "empireMaterialsStorage5");
            PlayerEdits::SetCurrency(player, "credits", 50000);
            PlayerEdits::SetCurrency(player, "materials", 50000);
            PlayerEdits::SetCurrency(player, "crystals", 5000);
            for (int index = 0; index < CountOf(added); ++index) {
                PlayerEdits::AddBuilding(player, added[index], -14 + 4 * (index % 8), index < 8 ? -20 : -15);
            }
            if (edit) {
                edit(player);
            }
        });
    }

    static void Replace(nlohmann::json& player, const std::string& key, const std::string& uid) {
        for (nlohmann::json& building : player["map"]["buildings"]) {
            if (building["key"] == key) {
                building["uid"] = uid;
            }
        }
    }

    // Selects the building and taps one of the buttons below it.
    void Open(const std::string& key, const std::string& contextId) {
        Service::BuildingController->EnsureDeselectSelectedBuilding();
        Service::BuildingController->SetSelectedBuilding(game.Entity(key));
        game.Tap("ButtonContext (ButtonContextParent_" + contextId + ")");
        game.Advance(1s);
    }

    void Show(ScreenBase* screen) {
        Service::ScreenController->AddScreen(screen);
        game.Advance(1s);
    }

    void CloseScreen() {
        game.Tap("BtnClose");
        game.Advance(0.6s);
    }

    static std::string On(const std::string& element, const std::string& itemUid) {
        return UXUtils::FormatAppendedName(element, itemUid);
    }

    template <class Screen>
    static Screen* Opened() {
        return Service::ScreenController->GetHighestLevelScreen<Screen>();
    }

    template <class Record>
    static Record* RecordOf(const std::string& uid) {
        return Service::StaticDataController->Get<Record>(uid);
    }

    static CurrentPlayer& Player() { return *Service::CurrentPlayer; }
    static Contract* ContractOf(const std::string& key) {
        return Service::ISupportController->FindCurrentContract(key);
    }

    int Sent(const std::string& action) {
        game.SyncWithServer();
        return static_cast<int>(std::ranges::count(game.SentActions(), action));
    }

    bool Says(std::string_view text) const {
        return std::ranges::any_of(game.VisibleTexts(),
                                   [text](const std::string& shown) { return Text::Contains(shown, text); });
    }

    // The names, timers, flags and bars that float over the base.
    static bool WorldOverlaysShown() {
        return std::ranges::any_of(Service::UXController->WorldUIParent->GetComponentsInChildren<widgets::Widget>(),
                                   &widgets::Widget::IsVisible);
    }

    // Takes a picture, and checks that no text on it is a bare string id or an unfilled pattern.
    void Look(const std::string& name) {
        game.Screenshot(name);
        for (const std::string& text : game.VisibleTexts()) {
            EXPECT_EQ(text.find_first_of("_{"), std::string::npos) << name << ": " << text;
        }
    }

    // Looks, and checks as well that no texts run into each other and no picture is blank.
    void LookWhole(const std::string& name) {
        Look(name);
        for (const std::string& crossing : game.OverlappingTexts()) {
            ADD_FAILURE() << name << " overlaps " << crossing;
        }
        for (const std::string& blank : game.BlankPictures()) {
            ADD_FAILURE() << name << " shows a blank picture: " << blank;
        }
    }

    // Reads one sheet of the running client again, with rows changed or added. The server keeps its own.
    template <class Record>
    void PatchSheet(const std::string& sheet, const std::string& csv) {
        for (Record* record : Service::StaticDataController->GetAll<Record>()) {
            replacedRecords.emplace_back(record);
        }
        Catalog* catalog = New<Catalog>();
        catalog->ParseCatalog(New<RuzFile>(SheetFileOf(SampleSheets())));
        catalog->ParseCatalog(New<RuzFile>(SheetFileOf({{sheet, csv}})));
        Service::StaticDataController->Load<Record>(catalog, sheet);
    }

    // Indexes the building records again, as the start-up did, once a test has patched their sheet.
    static void ReindexBuildings() {
        Service::BuildingUpgradeCatalog.Clear();
        New<BuildingUpgradeCatalog>();
    }

    // The same for any catalog.
    template <class Catalog>
    static void IndexAgain(Slot<Catalog>& slot) {
        slot.Clear();
        New<Catalog>();
    }

    GameHarness game;

private:
    std::vector<Ref<Object>> replacedRecords;
};

}  // namespace kelvos
