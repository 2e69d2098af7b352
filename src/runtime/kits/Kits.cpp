/*
 * Defines the global slots through which the outside services are reached and fills them with the
 * local implementations. InstallLocalKits() creates one kit per slot through NewKit(), and
 * UninstallKits() empties the slots again. Code that uses a slot has to run between the two, or
 * cope with a null one.
 */
#include "runtime/kits/Kits.h"

#include "runtime/kits/DesktopHost.h"
#include "runtime/kits/DesktopNotifications.h"
#include "runtime/kits/IChat.h"
#include "runtime/kits/ICrashReporter.h"
#include "runtime/kits/IGameServices.h"
#include "runtime/kits/IHostDevice.h"
#include "runtime/kits/IHostedAnalytics.h"
#include "runtime/kits/ILocalNotifications.h"
#include "runtime/kits/IPurchases.h"
#include "runtime/kits/ISocialNetwork.h"
#include "runtime/kits/LocalChat.h"
#include "runtime/kits/LocalCrashReporter.h"
#include "runtime/kits/LocalGameServices.h"
#include "runtime/kits/LocalHostedAnalytics.h"
#include "runtime/kits/LocalPurchases.h"
#include "runtime/kits/LocalSocialNetwork.h"

namespace kelvos::kits {

namespace {

// Being the engine's own, a kit outlasts the reloads of the game.
template <class T, class... Args>
T* NewKit(Args&&... args) {
    T* kit = New<T>(std::forward<Args>(args)...);
    kit->MarkEngineOwned();
    return kit;
}

}  // namespace

Ref<IHostDevice> HostDevice;
Ref<ILocalNotifications> LocalNotifications;
Ref<IGameServices> GameServices;
Ref<ICrashReporter> CrashReporter;
Ref<IChatKit> Chat;
Ref<ISocialNetwork> SocialNetwork;
Ref<IPurchases> Purchases;
Ref<IHostedAnalytics> HostedAnalytics;

void InstallLocalKits(const std::string& dataFolder) {
    HostDevice = NewKit<DesktopHost>();
    // The path is joined with a plain slash: "saves" gives "saves/reminders.txt". The constructor
    // reads that file, so reminders from an earlier run are pending from here on.
    LocalNotifications = NewKit<DesktopNotifications>(dataFolder.empty() ? "" : dataFolder + "/reminders.txt");
    GameServices = NewKit<LocalGameServices>(dataFolder.empty() ? "" : dataFolder + "/achievements.txt");
    CrashReporter = NewKit<LocalCrashReporter>(dataFolder.empty() ? "" : dataFolder + "/last-failure.txt");
    Chat = NewKit<LocalChat>();
    SocialNetwork = NewKit<LocalSocialNetwork>();
    Purchases = NewKit<LocalPurchases>();
    HostedAnalytics = NewKit<LocalHostedAnalytics>(dataFolder.empty() ? "" : dataFolder + "/hosted-analytics.txt");
}

void UninstallKits() {
    // No reminders need saving at this point, because DesktopNotifications writes its file at each
    // change of the pending list.
    HostDevice = nullptr;
    LocalNotifications = nullptr;
    GameServices = nullptr;
    CrashReporter = nullptr;
    Chat = nullptr;
    SocialNetwork = nullptr;
    Purchases = nullptr;
    HostedAnalytics = nullptr;
}

}  // namespace kelvos::kits
