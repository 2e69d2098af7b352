#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/platform/EnvironmentController.h"
#include "game/platform/EnvironmentManagerComponent.h"
#include "runtime/kits/DesktopHost.h"
#include "runtime/kits/Kits.h"
#include "support/CoreFixture.h"

namespace kelvos {

namespace {

class ScriptedHost final : public kits::DesktopHost {
public:
    std::string GetAdvertisingId() const override { return AdvertisingId; }
    std::string GetLocale() const override { return Locale; }
    std::string GetOperatingSystem() const override { return "Some OS 7.1 (API-25)"; }

    std::string AdvertisingId;
    std::string Locale;
};

class FlagRecorder final : public Object, public virtual IEventObserver {
public:
    EatResponse OnEvent(EventId, const Cookie& cookie) override {
        Flags.push_back(cookie.As<bool>());
        return EatResponse::NotEaten;
    }

    std::vector<bool> Flags;
};

class HostEnvironment : public CoreFixture {
protected:
    HostEnvironment() {
        kits::HostDevice = host;
        Service::EventManager->RegisterObserver(
            recorder, {EventId::NativeAlertBoxDismissed, EventId::DeviceMusicPlayerStateChanged});
    }
    ~HostEnvironment() override { kits::UninstallKits(); }

    Ref<ScriptedHost> host = New<ScriptedHost>();
    Ref<FlagRecorder> recorder = New<FlagRecorder>();
};

TEST_F(HostEnvironment, TheDeviceLocaleMapsToASupportedOneAndACountry) {
    const std::array<const char*, 3> CASES[] = {
        {"en_GB", "en_US", "GB"},        {"es_MX", "es_LA", "MX"}, {"pt_PT", "pt_BR", "PT"},
        {"fr", "fr_FR", "US"},           {"", "en_US", "US"},      {"DE_de", "en_US", "de"},
        {"zh_HK", "en_US", "HK"},        {"zh_SG", "zh_CN", "SG"}, {"zh_Hans_CN", "zh_CN", "Hans"},
        {"zh_Hant_HK", "zh_TW", "Hant"},
    };
    auto* environment = New<EnvironmentController>();
    for (const auto& [device, locale, country] : CASES) {
        host->Locale = device;
        EXPECT_EQ(environment->GetLocale(), locale) << device;
        EXPECT_EQ(environment->GetDeviceCountryCode(), country) << device;
    }
    EXPECT_EQ(environment->GetOSVersion(), "7.125");
}

TEST_F(HostEnvironment, WithoutAnAdvertisingIdThePlayerIdNamesTheDevice) {
    auto* environment = New<EnvironmentController>();
    EXPECT_EQ(environment->GetDeviceIDForEvent2(), "UnknownPlayerId");
    PlayerCredentials::SetPlayerId("p1");
    EXPECT_EQ(environment->GetDeviceIDForEvent2(), "p1");
    EXPECT_EQ(environment->GetDeviceIdType(), "ply");
    host->AdvertisingId = Crypto::NewGuid();
    EXPECT_EQ(environment->GetDeviceIDForEvent2(), host->AdvertisingId);
    EXPECT_EQ(environment->GetDeviceIdType(), "gida");
}

TEST_F(HostEnvironment, WithoutAHostEveryQueryHasADefault) {
    kits::UninstallKits();
    auto* environment = New<EnvironmentController>();
    environment->ShowAlert("Quit", "Sure?", "Yes");
    EXPECT_EQ(environment->GetLocale(), "en_US");
    EXPECT_EQ(environment->GetCurrencyCode(), "NONE");
    EXPECT_FALSE(environment->IsRestrictedProfile());
}

TEST_F(HostEnvironment, TheHostsAnswersBecomeEvents) {
    auto* listener = New<EnvironmentManagerComponent>();
    listener->OnNativeAlertDismissed("No");  // only "no" refuses
    listener->PlaybackStateChanged("buffering");
    listener->PlaybackStateChanged("playing");
    listener->PlaybackStateChanged("paused");
    EXPECT_EQ(recorder->Flags, (std::vector{true, true, false}));
}

}  // namespace

}  // namespace kelvos
