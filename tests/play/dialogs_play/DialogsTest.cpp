/*
 * Opens the game's dialogs over a home base, taps their buttons and checks the results that come
 * back. In most tests a dialog is given Recorder as its callback, Answer then lets it appear,
 * takes its picture and taps, and the fields result and cookie carry the outcome from one to the
 * other. The later tests look at labels instead, for costs and countdowns, and the last one alters
 * a server answer to bring up a ban message. Dialogs can be open several at a time, so the order
 * in which they are opened decides which one a tap reaches.
 */
#include "game/board/SmartEntity.h"
#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/Spending.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerConstants.h"
#include "game/server/commands/SquadWarCommands.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/sheets/Catalog.h"
#include "game/staticdata/sheets/RuzFile.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/CountdownControl.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/AlertWithCheckBoxScreen.h"
#include "game/ui/framework/screens/CancelScreen.h"
#include "game/ui/framework/screens/FinishNowScreen.h"
#include "game/ui/framework/screens/MultiResourcePayMeScreen.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/TimerAlertScreen.h"
#include "game/ui/framework/screens/YesNoScreen.h"
#include "support/GameHarness.h"
#include "support/SampleData.h"
#include "support/TestBasics.h"

#include <nlohmann/json.hpp>

namespace kelvos {

class Dialogs : public HomeBase {
protected:
    // The callback writes into the fixture, so a later answer replaces an earlier one.
    OnScreenModalResult Recorder() {
        return Callback([this](const Cookie& given, const Cookie& givenCookie) {
            result = given;
            cookie = givenCookie;
        });
    }

    // Takes a picture of the dialog, taps a button and answers the dialog's result.
    Cookie Answer(const std::string& picture, std::string_view button) {
        // Gives the dialog half a second to appear before the picture and the tap.
        game.Advance(0.5s);
        game.Screenshot("dialog_" + picture);
        game.Tap(button);
        // Taking the result out empties the field, so the next call cannot read an old answer. If
        // the tap brought no result, value() throws and the test fails.
        return std::exchange(result, std::nullopt).value();
    }

    // Empty means that no dialog has answered yet. That differs from holding an empty Cookie,
    // which is the answer of a dialog that was closed without a choice.
    std::optional<Cookie> result;
    // The caller's own value as the dialog hands it back. Answer does not clear it, so it stays
    // readable until the next result.
    Cookie cookie;
};

TEST_F(Dialogs, AlertsGiveTrueForTheirButtonAndNothingForClosing) {
    // Without a title the dialog falls back on the text of ALERT, checked below. The message puts
    // one coloured stretch inside another for the picture, and the 7 must come back as the cookie.
    AlertScreen::ShowModal(false, std::nullopt,
                           "A convoy of [ffc940]three freighters[-] has entered orbit and asks for an escort through "
                           "the [ff5a4d]contested [4fd0ff]northern[-] belt[-]. The fee was [s]900[/s] 600 credits.",
                           Recorder(), 7);
    game.Advance(0.5s);
    EXPECT_EQ(game.TextOf("LabelTitle"), Service::Lang->Get("ALERT"));
    EXPECT_EQ(Answer("alert", "BtnPrimary"), Cookie(true));
    EXPECT_EQ(cookie, Cookie(7));

    // The end lies 90 seconds ahead, so the dialog is closed by its button long before the time
    // runs out.
    const int end = static_cast<int>(Service::ServerAPI->ServerTime()) + 90;
    Service::ScreenController->AddScreen(New<TimerAlertScreen>("ALERT", "expires_in", "ALERT", "OK", end, Recorder()));
    EXPECT_EQ(Answer("timer", "BtnClose"), Cookie());
}

// Both questions are open at once and the later one is answered first. The earlier one must then
// still show "Stay", although the later one was opened without button texts of its own.
TEST_F(Dialogs, EachQuestionKeepsItsOwnButtonTexts) {
    YesNoScreen::ShowModal("Leave?", "The battle will be lost.", false, std::string("Leave"), std::string("Stay"),
                           Recorder(), nullptr);
    YesNoScreen::ShowModal("Sure?", "Really?", false, Recorder(), nullptr);
    EXPECT_EQ(Answer("question", "BtnSecondary"), Cookie());
    EXPECT_EQ(game.TextOf("LabelBtnSecondary"), "Stay");
    EXPECT_EQ(Answer("own_texts", "BtnPrimary_2option"), Cookie(true));
}

TEST_F(Dialogs, TheCheckboxGoesBackWithTheResultEvenBeforeItExists) {
    std::vector<bool> reported;
    const auto open = [&] {
        auto* dialog = New<AlertWithCheckBoxScreen>("Title", "Discard your changes?", "s_SKIP", "", 3, Color::Yellow(),
                                                    Callback([&](const Cookie&, bool on) { reported.push_back(on); }));
        Service::ScreenController->AddScreen(dialog);
        return dialog;
    };
    // Closed before any game time has passed, so its checkbox has not been set up yet. The
    // callback must still come, with false.
    open()->Close(nullptr);
    open();
    game.Tap("buttonConfirmation");
    game.Screenshot("dialog_checkbox");
    // Four seconds outlast the 3 given to the dialog, after which the ticker must be gone.
    game.Advance(4s);
    EXPECT_FALSE(game.IsShown("TickerDialogSmall"));
    game.Tap("BtnPrimary");
    // One entry for each dialog, in the order of closing: false for the one closed at once, true
    // for the one whose box was tapped.
    EXPECT_EQ(reported, (std::vector{false, true}));
}

TEST_F(Dialogs, MissingCurrencyIsOfferedOnlyWhenItIsMissingAndWouldFit) {
    // Makes room in the storage first, so that a small missing amount can be bought and still fit.
    GameUtils::SpendCurrency(100, 100, 0, false);
    const int credits = Service::CurrentPlayer->CurrentCreditsAmount();
    const int materials = Service::CurrentPlayer->CurrentMaterialsAmount();
    EXPECT_FALSE(PayMeScreen::ShowIfNotEnoughCurrency(credits, materials + 1, 0, "test", Recorder()));
    // Far more than the storage holds: the call gives true, yet the recorder already has an empty
    // Cookie without any tap.
    EXPECT_TRUE(PayMeScreen::ShowIfNotEnoughCurrency(1'000'000'000, 0, 0, "test", Recorder()));
    EXPECT_EQ(std::exchange(result, std::nullopt), Cookie());

    ASSERT_TRUE(PayMeScreen::ShowIfNotEnoughCurrency(credits + 1, 0, 0, "test", Recorder()));
    EXPECT_EQ(Answer("pay", "BtnPay"), Cookie(PayMeScreen::MODALRESULT_CONFIRMED));
    // The tag carries what is missing, not the whole cost: credits + 1 against credits leaves 1.
    EXPECT_EQ(cookie.As<CurrencyTag>()->Amount, 1);

    // A list of costs names the scales by headquarters level of each amount.
    Catalog* scales = New<Catalog>();
    // Builds a small sheet with a row for each scale and a single level column. With 500 credits
    // in hand the first row would read "shortCredits,520". It has to be loaded before the dialog
    // looks the names up.
    scales->ParseCatalog(
        New<RuzFile>(SheetFileOf({{"CrateSupplyScale", Concat("uid,HQ2:int\nshortCredits,", credits + 20,
                                                              "\nshortMaterials,", materials + 30)}})));
    Service::StaticDataController->Load<CrateSupplyScaleVO>(scales, "CrateSupplyScale");
    const std::vector<std::string> cost = {"credits:shortCredits", "materials:shortMaterials"};
    ASSERT_TRUE(MultiResourcePayMeScreen::ShowIfNotEnoughMultipleCurrencies(cost, "test", Recorder()));
    EXPECT_EQ(Answer("pay_several", "BtnPay"), Cookie(true));
    // Again only the shortfall: materials + 30 against materials leaves 30.
    EXPECT_EQ(cookie.As<MultiCurrencyTag>()->Materials, 30);
}

TEST_F(Dialogs, ARunningUpgradeCanBeFinishedOrCancelledUntilItEnds) {
    const std::string key = game.KeyOf("Barracks");
    const auto* building = &game.Building(key);
    // The dialogs below need an upgrade that is under way on this building.
    Service::ISupportController->StartBuildingUpgrade(Service::BuildingUpgradeCatalog->GetNextLevel(building),
                                                      game.Entity(key), false);
    FinishNowScreen::ShowModal(game.Entity(key), Recorder(), nullptr);
    // Confirming gives the building's entity as the result. The recorder does nothing with it, so
    // the upgrade goes on and the cancel dialog can ask about the same one.
    EXPECT_EQ(Answer("finish", "BtnPay"), Cookie(game.Entity(key)));
    CancelScreen::ShowModal(game.Entity(key), Recorder(), nullptr);
    EXPECT_EQ(Answer("cancel", "BtnPrimary_2option"), Cookie(game.Entity(key)));
    PayMeScreen::ShowModal(3, KobitType::Construction, "Busy", "All Kobits are busy.", "", Recorder(), nullptr);
    EXPECT_EQ(Answer("kobits", "BtnClose"), Cookie());

    // The three are opened again and left unanswered. Ten minutes let the upgrade end, and with it
    // the reason for asking, so no alert may remain.
    FinishNowScreen::ShowModal(game.Entity(key), Recorder(), nullptr);
    CancelScreen::ShowModal(game.Entity(key), Recorder(), nullptr);
    PayMeScreen::ShowModal(3, KobitType::Construction, "Busy", "All Kobits are busy.", "", Recorder(), nullptr);
    game.Advance(10min);
    EXPECT_FALSE(Service::ScreenController->GetHighestLevelScreen<AlertScreen>());
}

TEST_F(Dialogs, ACostGroupShowsItsFirstAmountOrElseItsText) {
    const Ref<AlertScreen> alert = AlertScreen::ShowModal(false, "Title", "Text");
    game.Advance(0.5s);
    const auto* label = alert->GetElement<UXLabel>("CostLabel");
    // The label's place before any setup, next to the icon; the text-only case is measured against
    // it.
    const float besideIcon = label->LocalPosition().x;

    // With all amounts at zero the text takes over, in the locked colour, and the label moves left
    // because there is no icon to stand beside.
    UXUtils::SetupCostElements(alert, "Cost", "", 0, 0, 0, 0, true, "Locked");
    EXPECT_EQ(label->TextColor(), UXUtils::COLOR_COST_LOCKED);
    EXPECT_LT(label->LocalPosition().x, besideIcon);

    // Two amounts are given and the first that is not zero wins: the 900,000,000 materials are
    // shown and the 5 contraband are not, nor is their icon.
    UXUtils::SetupCostElements(alert, "Cost", "", 0, 900'000'000, 5, 0, false);
    EXPECT_EQ(label->Text(), "900,000,000");
    EXPECT_EQ(label->TextColor(), UXUtils::COLOR_COST_CANNOT_AFFORD);
    EXPECT_TRUE(alert->GetElement<UXSprite>("CostMaterialIcon")->Visible());
    EXPECT_FALSE(alert->GetElement<UXSprite>("CostContrabandIcon")->Visible());
    // The label must begin to the right of the icon and not on top of it.
    EXPECT_GE(label->LocalPosition().x, alert->GetElement<UXSprite>("CostMaterialIcon")->Width());

    // With neither an amount nor a text, the whole group is hidden.
    UXUtils::SetupCostElements(alert, "Cost", "", 0, 0, 0, 0, false);
    EXPECT_FALSE(alert->GetElement<UXElement>("Cost")->Visible());
}

TEST_F(Dialogs, ACountdownWarnsEndsAndStopsWithItsLabel) {
    const Ref<AlertScreen> alert = AlertScreen::ShowModal(false, "Title", "Text");
    game.Advance(0.5s);
    auto* label = alert->GetElement<UXLabel>("LabelBody");
    const int64_t now = Service::ServerAPI->ServerTime();
    // The countdown has 6 seconds and turns red from 4 left. After 4.5 seconds 1.5 are left, so it
    // is red; 3 more seconds take it past the end, and "Over" replaces the number.
    New<CountdownControl>(nullptr, label, "{0}", now + 6, 6, "Over")->SetThreshold(4, Color::Red());
    // Held weakly, so the test does not keep it alive. With 999 seconds to go it cannot end by
    // itself, so it must go when the alert with its label is closed.
    const Weak<CountdownControl> endless =
        New<CountdownControl>(alert->GetElement<UXLabel>("LabelTitle"), "{0}", now + 999);
    game.Advance(4.5s);
    EXPECT_EQ(label->TextColor(), Color::Red());
    game.Advance(3s);
    EXPECT_EQ(label->Text(), "Over");
    game.Tap("BtnPrimary");
    EXPECT_FALSE(endless);
}

TEST_F(Dialogs, ABanMetAtTheStartOfAWarAttackIsShown) {
    // Lets the server answer first and then changes the status of the first entry in the data,
    // only for requests that name this command. Other answers pass through unchanged. It has to be
    // in place before the Sync below sends the command.
    game.interceptor = [](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
        engine::HttpResponse response = serve(request);
        if (Text::Contains(request.body, "guild.war.attackPlayer.start")) {
            nlohmann::json answer = nlohmann::json::parse(response.body);
            answer["data"][0]["status"] = ServerConstants::DESYNC_BANNED;
            response.body = answer.dump();
        }
        return response;
    };
    Service::ServerAPI->Sync(New<SquadWarAttackPlayerStartCommand>(New<SquadWarAttackPlayerStartRequest>("rival")));
    const std::string banned = Service::Lang->Get("DESYNC_BANNED");
    // Looks for a part of a visible text, as the ban message and the player id may stand among
    // other words.
    const auto says = [&](const std::string& text) {
        return std::ranges::any_of(game.VisibleTexts(),
                                   [&](const std::string& shown) { return Text::Contains(shown, text); });
    };
    // The answer arrives some time after Sync, so the test waits for the text instead of advancing
    // by a fixed time.
    game.WaitUntil([&] { return says(banned); }, "the ban");
    // With what support needs to recognise the player.
    EXPECT_TRUE(says(Service::CurrentPlayer->PlayerId));
    EXPECT_TRUE(game.IsShown("BtnSecondary"));
    game.Log().Take("");
}

}  // namespace kelvos
