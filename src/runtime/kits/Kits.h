#pragma once

namespace kelvos::kits {

class IChatKit;
class ICrashReporter;
class IGameServices;
class IHostedAnalytics;
class IHostDevice;
class ILocalNotifications;
class ISocialNetwork;
class IPurchases;

// The outside services in use. They are installed before the first scene and outlast a reload;
// a slot is empty where the platform has no such service.
extern Ref<IHostDevice> HostDevice;
extern Ref<ILocalNotifications> LocalNotifications;
extern Ref<IGameServices> GameServices;
extern Ref<ICrashReporter> CrashReporter;
extern Ref<IChatKit> Chat;
extern Ref<ISocialNetwork> SocialNetwork;
extern Ref<IPurchases> Purchases;
extern Ref<IHostedAnalytics> HostedAnalytics;

// Fills every slot with its local implementation. Crash reports and pending reminders are written into
// `dataFolder`, or only kept in memory when it is empty.
void InstallLocalKits(const std::string& dataFolder);
void UninstallKits();

}  // namespace kelvos::kits
