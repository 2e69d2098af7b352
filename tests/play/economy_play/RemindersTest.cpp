/*
 * Checks which reminders the game leaves with the device when the player goes away, and for what
 * times. A set is built when the application is paused at home, when the game quits and when a
 * battle begins to load; the tests provoke these and read the pending items from the desktop kit.
 * Where only one kind matters, the notification manager is asked for it directly. Pending items
 * stay in the kit, so a test clears them before a step whose own effect it wants to see.
 */
#include "game/battle/BattleInitializationData.h"
#include "game/core/EventManager.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/platform/NotificationController.h"
#include "game/platform/notifications/NotificationEventManager.h"
#include "game/platform/notifications/NotificationObject.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/records/world/SettingRecords.h"
#include "game/staticdata/text/Lang.h"
#include "play/economy_play/EconomyFixture.h"
#include "runtime/kits/DesktopNotifications.h"
#include "runtime/kits/Kits.h"

namespace kelvos {
namespace {

class Reminders : public EconomyFixture {
protected:
    // The cast is to a reference, so a kit of another kind throws here instead of giving a null
    // pointer.
    static kits::DesktopNotifications& Kit() {
        return dynamic_cast<kits::DesktopNotifications&>(*kits::LocalNotifications);
    }
    static NotificationEventManager& Rescheduler() {
        return *Service::NotificationController->NotificationEventManager();
    }

    // Whole seconds from the device's now to each pending reminder of that type, in order.
    std::vector<int64_t> SecondsUntil(const std::string& uid) const {
        const int64_t nowMs = engine::Time::UtcNow().UnixMilliseconds();
        std::vector<int64_t> seconds;
        for (const kits::LocalNotification& item : Kit().Pending()) {
            if (item.uid == uid) {
                // Whole seconds with the rest cut off: 2999 milliseconds count as 2.
                seconds.push_back((item.fireTimeMs - nowMs) / 1000);
            }
        }
        return seconds;
    }

    // Leaves the times out, so that two sets built at different moments can be compared.
    static std::vector<std::string> Uids(const std::vector<kits::LocalNotification>& items) {
        std::vector<std::string> uids;
        for (const kits::LocalNotification& item : items) {
            uids.push_back(item.uid);
        }
        return uids;
    }

    // Seconds from now to the one reminder that the builder makes, or nothing.
    std::optional<int64_t> SecondsUntil(const Ref<NotificationObject>& item) const {
        // A builder that has nothing to announce answers null, which becomes an empty optional and
        // so differs from a reminder due in 0 seconds.
        if (!item) {
            return std::nullopt;
        }
        // Both times have to be in UTC before they are subtracted, or the device's time zone would
        // show up in the difference.
        return (item->Time().ToUniversal() - engine::Time::UtcNow()).Ticks() / TimeSpan::TICKS_PER_SECOND;
    }
};

TEST_F(Reminders, GoingAwayAtHomeSchedulesTheBasesRemindersAndTheComeBackSeriesWithTheirTimes) {
    game.Start();
    // The starter base's jobs are short; a job with less time left than the minimum gets no reminder.
    Get<NotificationTypeVO>("notif1")->SetMinCompletionTime(5);
    Get<NotificationTypeVO>("notif2")->SetMinCompletionTime(5);
    Upgrade(CREDIT_GENERATOR);
    Train("empireRifleman1", 3);
    // The times left are read directly before the pause, with no game time passing in between, so
    // the reminders can be compared to the second.
    const int64_t upgradeLeft = Support().FindCurrentContract(CREDIT_GENERATOR)->GetRemainingTimeForSim();
    const int64_t trainingLeft = ContractUtils::CalculateRemainingTimeOfAllTroopContracts(game.Entity(BARRACKS));

    Service::EventManager->SendEvent(EventId::ApplicationPauseToggled, true);
    // The reminder comes two seconds after the job's end. The assertion also guards the search
    // below, whose result is used without a check.
    ASSERT_EQ(SecondsUntil("notif1"), (std::vector<int64_t>{upgradeLeft + 2}));
    const auto building = std::ranges::find(Kit().Pending(), "notif1", &kits::LocalNotification::uid);
    EXPECT_EQ(building->key, CREDIT_GENERATOR);
    EXPECT_EQ(building->objectId, NextLevelOf(CREDIT_GENERATOR)->Uid());
    // The three riflemen share one reminder, set by the end of the whole queue and not by that of
    // each unit.
    EXPECT_EQ(SecondsUntil("notif2"), (std::vector<int64_t>{trainingLeft + 2}));
    // One second more than the upgrade has left, so it now falls below the minimum and gets no
    // reminder. The old minimum is put back afterwards, as the set built on quitting has to match
    // the first.
    Get<NotificationTypeVO>("notif1")->SetMinCompletionTime(static_cast<int32_t>(upgradeLeft + 1));
    EXPECT_TRUE(Rescheduler().GetBuildingNotifications().empty());
    Get<NotificationTypeVO>("notif1")->SetMinCompletionTime(5);
    // The device's clock starts at noon: twelve hours on is midnight, moved to ten, and the next one keeps its
    // spacing from there, until the long series takes over a day after going away.
    EXPECT_EQ(SecondsUntil("notif4"), (std::vector<int64_t>{22 * 3600, 34 * 3600}));
    const std::vector<int64_t> longSeries = SecondsUntil("notif5");
    // In whole numbers 4383 / 24 is 182, so 183 reminders are expected, the first of them a day
    // after going away and the second a day later.
    ASSERT_EQ(longSeries.size(), 4383u / 24 + 1);
    EXPECT_EQ(longSeries.front(), 24 * 3600);
    EXPECT_EQ(longSeries[1] - longSeries[0], 24 * 3600);

    // Quitting builds the same set again.
    const std::vector<std::string> scheduled = Uids(Kit().Pending());
    // Holds on to the kit, so that its pending items can still be read once the game has quit.
    const Ref<kits::DesktopNotifications> kit = &Kit();
    kit->ClearAllNotifications();
    game.Quit();
    // Since the kit was emptied before, whatever is pending now was scheduled by quitting. Only
    // the kinds and their order are compared.
    EXPECT_EQ(Uids(kit->Pending()), scheduled);
}

TEST_F(Reminders, ComingBackFromTheBackgroundRebuildsNothing) {
    game.Start();
    Service::EventManager->SendEvent(EventId::ApplicationPauseToggled, true);
    const size_t atHome = Kit().Pending().size();
    // Without this the test would also pass if going away had scheduled nothing in the first
    // place.
    ASSERT_GT(atHome, 0u);
    Kit().ClearAllNotifications();
    // Coming back from the background rebuilds nothing.
    Service::EventManager->SendEvent(EventId::ApplicationPauseToggled, false);
    EXPECT_TRUE(Kit().Pending().empty());
}

TEST_F(Reminders, TheSetIsBuiltAsABattleLoadsAndGoingAwayDuringTheBattleLeavesIt) {
    game.Start();
    Kit().ClearAllNotifications();
    Ref data = BattleInitializationData::CreateFromCampaignMissionVO("empireFrontier1");
    ASSERT_TRUE(data);
    // The callback runs when the battle has loaded and moves the game on to the fight, for which
    // the test waits further down.
    BattleStartState::GoToBattleStartState(
        data, Callback([] { Service::GameStateMachine->SetState(New<BattlePlayState>()); }));
    // The load begins while the base is still in front, so the set is built then.
    EXPECT_FALSE(SecondsUntil("notif5").empty());
    game.WaitForState<BattlePlayState>();

    // Removes the set built at the start of the load, so that anything found after the pause would
    // have come from the pause during the battle.
    Kit().ClearAllNotifications();
    Service::EventManager->SendEvent(EventId::ApplicationPauseToggled, true);
    EXPECT_TRUE(Kit().Pending().empty());
}

TEST_F(Reminders, AfterAFlipOfSidesTheComeBackRemindersSpeakToTheNewSide) {
    game.Start();
    const auto firstLongMessage = [] { return Rescheduler().GetLongReengagementNotifs().front()->Message(); };
    EXPECT_EQ(firstLongMessage(), Service::Lang->Get("notif_notif5"));
    Service::SharedPlayerPrefs->SetPref("ff", "1");
    // The preference alone is not relied on: the manager is initialised again before the message
    // is asked for, and the text then comes from the key with the side's ending.
    Rescheduler().Init();
    EXPECT_EQ(firstLongMessage(), Service::Lang->Get("notif_notif5_empire"));
    // Asked without the side, it takes the plain words.
    EXPECT_EQ(Rescheduler().CreateReengagementNotification("notif5", engine::Time::LocalNow(), false)->Message(),
              Service::Lang->Get("notif_notif5"));
}

TEST_F(Reminders, CratesAndProtectionAreAnnouncedAheadOfTheirEnd) {
    game.Start();
    GameConstants::CRATE_EXPIRATION_WARNING_NOTIF = 60;
    GameConstants::CRATE_EXPIRATION_WARNING_NOTIF_MINIMUM = 0;
    const auto crateExpiringIn = [&](int64_t seconds) {
        InventoryCrates* crates = Player().Prizes->Crates;
        // Each call leaves exactly one crate, so the crate of the call before cannot decide the
        // answer.
        crates->Available.clear();
        const Ref<CrateData> crate = New<CrateData>();
        crate->UId = "crate_1";
        crate->DoesExpire = true;
        // The expiry is set by the server's clock while the result is measured by the device's, so
        // the exact seconds below hold only while the two agree.
        crate->ExpiresTimeStamp = static_cast<uint32_t>(Service::ServerAPI->ServerTime() + seconds);
        crates->Available["crate_1"] = crate;
        return SecondsUntil(Rescheduler().GetInventoryCrateExpirationNotification());
    };
    // A crate with 90 minutes left is announced in 60 minutes. One with 50 minutes left is
    // announced almost at once, in 10 seconds.
    EXPECT_EQ(crateExpiringIn(90 * 60), 60 * 60);
    EXPECT_EQ(crateExpiringIn(50 * 60), 10);

    const auto protectedFor = [&](int64_t seconds) {
        Player().ProtectedUntil = static_cast<uint32_t>(Service::ServerAPI->ServerTime() + seconds);
        return SecondsUntil(Rescheduler().GetProtectionExpirationNotification());
    };
    // Two hours of protection are announced after 90 minutes, half an hour ahead of the end. With
    // 29 minutes left that moment has passed, and there is no reminder.
    EXPECT_EQ(protectedFor(29 * 60), std::nullopt);
    EXPECT_EQ(protectedFor(2 * 3600), 90 * 60);
}

}  // namespace
}  // namespace kelvos
