#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "game/battle/CurrentBattle.h"
#include "game/core/Service.h"
#include "game/platform/EngageEventLoggingController.h"
#include "game/platform/EngageManager.h"
#include "game/platform/analytics/EngageManagerUtils.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/json/Json.h"
#include "runtime/kits/DesktopHost.h"
#include "runtime/kits/Kits.h"
#include "runtime/kits/LocalHostedAnalytics.h"
#include "support/CoreFixture.h"

namespace kelvos {
namespace {

// The owner's key pair of these tests; the public half is the one the game is given.
constexpr const char* OWNER_PUBLIC_KEY =
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQCwQbZ11tqMfsVB9j7vmxAZz+uoi9DXE7ykIuKFzQ22wjlAmindA/"
    "mc3ofJERhVVOho5FxCDQrdykWj/Nou77RC8f4MxF3eDVuRHtCB0P0oMpcP08o4xFGNVUlB64WLv/"
    "FWMMkEmM5Ple7R+v6Ug6VhE3hQOLu9Vay4KyXRy6bH4QIDAQAB";
constexpr const char* OWNER_PRIVATE_KEY =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIICdgIBADANBgkqhkiG9w0BAQEFAASCAmAwggJcAgEAAoGBALBBtnXW2ox+xUH2\n"
    "Pu+bEBnP66iL0NcTvKQi4oXNDbbCOUCaKd0D+Zzeh8kRGFVU6GjkXEINCt3KRaP8\n"
    "2i7vtELx/gzEXd4NW5Ee0IHQ/Sgylw/TyjjEUY1VSUHrhYu/8VYwyQSYzk+V7tH6\n"
    "/pSDpWETeFA4u71VrLgrJdHLpsfhAgMBAAECgYEAkzrRBy4p8SIT9D2V5OBKWsVr\n"
    "vKbOFFrQQOtC/TGEOx2SZXxha9VeNMNN+Y7mHKGIYdYfmqz6XroP4iPcvUhN8hri\n"
    "OxDJkIHYJu4lEPrqYtc3TXHhxZzSEgkWXuCqTtE24hqiJRGEBmWTsOShc3no9cyk\n"
    "CWZCI9G5Fl/tU1UrIIECQQDaE6JuhFAT281xlKyiqfs9JwfdaznOXGDxcSNvTSbp\n"
    "gH+Zi3tmAVyxBFmIpaGcCDIC/yhnPh7uW1BPdAtB0iF1AkEAzuhUeTfvabo7vCRO\n"
    "PcwPNbx58lWbt6IgoNvcPFrjh9COYaYP7xUdMq67q/xupJdPz0usbYNoXWGanpX2\n"
    "3HCzPQJATHXJ47ncYboVRBd+l+HFRuGibk2kDOhyzPSAGgwQ8pmtI2a2M0OS/jWq\n"
    "NrDsAssUzdwsjFZJfgTiGZl0QPWt6QJATppCZR6TzEWcpdfhBWb9LDvi0+Yj1vo3\n"
    "jQSZQTCCGbloLb6JdRk/U17AGxE18z8saaLk6WGvhzIqLC7qbko+PQJALCaB8Vq7\n"
    "/Ij2EqKOSLIcW9r4eBFfP9RyE5hyFSa6pUoGwZTIjgKsi22GgsdHxXC+slmmE5n3\n"
    "Rz8NQYSsqplwbA==\n"
    "-----END PRIVATE KEY-----\n";

engine::Backend WithOwnerKey(const std::string& publicKey) {
    engine::Backend backend;
    backend.settings[EngageManagerUtils::PUBLIC_KEY_SETTING] = publicKey;
    return backend;
}

// What the owner recovers from the wrapped key.
std::string Unwrap(const std::string& wrapped) {
    BIO* memory = BIO_new_mem_buf(OWNER_PRIVATE_KEY, -1);
    EVP_PKEY* owner = PEM_read_bio_PrivateKey(memory, nullptr, nullptr, nullptr);
    BIO_free(memory);
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(owner, nullptr);
    EVP_PKEY_decrypt_init(context);
    EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_OAEP_PADDING);
    EVP_PKEY_CTX_set_rsa_oaep_md(context, EVP_sha1());
    EVP_PKEY_CTX_set_rsa_mgf1_md(context, EVP_sha1());
    const std::string cipher = Text::FromBase64(wrapped).value_or("");
    std::string plain(512, '\0');
    size_t length = plain.size();
    const int done = EVP_PKEY_decrypt(context, reinterpret_cast<unsigned char*>(plain.data()), &length,
                                      reinterpret_cast<const unsigned char*>(cipher.data()), cipher.size());
    EVP_PKEY_CTX_free(context);
    EVP_PKEY_free(owner);
    return done == 1 ? plain.substr(0, length) : std::string();
}

std::string Decrypt(const std::string& key, const std::string& encrypted) {
    const std::string bytes = Text::FromBase64(encrypted).value_or("");
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(context, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(bytes.data()));
    std::string plain(bytes.size(), '\0');
    int written = 0;
    int finished = 0;
    EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(plain.data()), &written,
                      reinterpret_cast<const unsigned char*>(bytes.data()) + 16, static_cast<int>(bytes.size() - 16));
    const int ok = EVP_DecryptFinal_ex(context, reinterpret_cast<unsigned char*>(plain.data()) + written, &finished);
    EVP_CIPHER_CTX_free(context);
    return ok == 1 ? plain.substr(0, static_cast<size_t>(written + finished)) : "<does not decrypt>";
}

class AdvertiserId : public CoreFixture {
protected:
    AdvertiserId() : CoreFixture(WithOwnerKey(OWNER_PUBLIC_KEY)) { EngageManagerUtils::ResetForTests(); }
};

TEST_F(AdvertiserId, IsEncryptedUnderOneKeyARunWhichOnlyTheOwnerUnwraps) {
    EXPECT_EQ(EngageManagerUtils::GetRSAEncryptedKey(), "");
    EXPECT_EQ(log.Take("secretKeyParameter is null"), 1);

    const std::string first = EngageManagerUtils::AESEncrypt("desktop", "the id");
    const std::string key = EngageManagerUtils::SecretKeyForTests();
    ASSERT_EQ(key.size(), 32u);
    const std::string second = EngageManagerUtils::AESEncrypt("another salt", "the id");
    EXPECT_EQ(EngageManagerUtils::SecretKeyForTests(), key);
    EXPECT_NE(first, second);
    for (const std::string& encrypted : {first, second, EngageManagerUtils::AESEncrypt("", "")}) {
        const size_t bytes = Text::FromBase64(encrypted).value_or("").size();
        EXPECT_EQ(bytes % 16, 0u);
        EXPECT_GE(bytes, 32u);
    }
    EXPECT_EQ(Decrypt(key, first), "the id");
    EXPECT_EQ(Decrypt(key, second), "the id");
    EXPECT_EQ(Unwrap(EngageManagerUtils::GetRSAEncryptedKey()), key);
}

struct BadKeyCase {
    const char* publicKey;
    const char* logged;
};

class AdvertiserIdWithoutAKey : public CoreFixture, public testing::WithParamInterface<BadKeyCase> {
protected:
    AdvertiserIdWithoutAKey() : CoreFixture(WithOwnerKey(GetParam().publicKey)) { EngageManagerUtils::ResetForTests(); }
};

TEST_P(AdvertiserIdWithoutAKey, WrapsNothingAndSaysWhy) {
    EngageManagerUtils::AESEncrypt("desktop", "");
    EXPECT_EQ(EngageManagerUtils::GetRSAEncryptedKey(), "");
    EXPECT_EQ(log.Take(GetParam().logged), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, AdvertiserIdWithoutAKey,
                         testing::Values(BadKeyCase{"", "GetRSAEncryptedKey: there is no public key"},
                                         BadKeyCase{"not base 64!", "RSAEncrypt: the public key is no Base64"},
                                         BadKeyCase{"AAAA", "RSAEncrypt: the public key does not read"}));

// A device whose player lets ads be tracked.
class TrackedHost final : public kits::DesktopHost {
public:
    std::string GetAdvertisingId() const override { return "0d1c8f6e-5b2a-4c3d-9e8f-7a6b5c4d3e2f"; }
    bool IsAdTrackingLimited() const override { return false; }
};

class HostedAnalytics : public CoreFixture {
protected:
    HostedAnalytics() : CoreFixture(WithOwnerKey(OWNER_PUBLIC_KEY)) {
        EngageManagerUtils::ResetForTests();
        kit = New<kits::LocalHostedAnalytics>("");
        kits::HostedAnalytics = kit.Get();
        kits::HostDevice = host.Get();
        GameConstants::ENGAGE_EVENT_LOGGING_DISABLED = false;
        engage = EngageManager::CreateFromResource();
    }
    ~HostedAnalytics() override {
        kits::HostedAnalytics = nullptr;
        kits::HostDevice = nullptr;
        EngageManagerUtils::ResetForTests();
    }

    // The value of one key of a line of the kit.
    static std::string ValueIn(const std::string& line, const std::string& key) {
        for (const std::string& column : Text::Split(line, "\t")) {
            if (column.starts_with(key + "=")) {
                return column.substr(key.size() + 1);
            }
        }
        return "<absent>";
    }

    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const std::string& line : kit->Lines()) {
            if (line.starts_with("event\t")) {
                events.push_back(line.substr(6));
            }
        }
        return events;
    }

    Ref<kits::LocalHostedAnalytics> kit;
    Ref<TrackedHost> host = New<TrackedHost>();
    EngageManager* engage = nullptr;
};

TEST_F(HostedAnalytics, TheWrapperIsOneStartsTheKitAndTellsItTheDeviceWithoutTheKey) {
    EXPECT_EQ(EngageManager::CreateFromResource(), engage);
    engage->LogAction("before.start", nullptr);
    EXPECT_TRUE(Events().empty());

    engage->InitWithAnalyticsKeySecretAndConfig("1234", "the-service-key", EngageConfig{.UserId = "p1"});
    ASSERT_EQ(kit->Lines().size(), 2u);
    EXPECT_TRUE(kit->Lines()[0].starts_with("start\t1234\tuser=p1"));
    const std::string& properties = kit->Lines()[1];
    EXPECT_EQ(ValueIn(properties, "device_name"), "desktop");
    EXPECT_EQ(ValueIn(properties, "userId"), "p1");
    EXPECT_EQ(ValueIn(properties, "jailbroken.is_jailbroken"), "0");
    EXPECT_EQ(ValueIn(properties, "lat.is_lat"), "0");
    // The advertising id goes only encrypted, and its key only wrapped for the owner.
    const std::string key = Unwrap(ValueIn(properties, "esk"));
    ASSERT_EQ(key.size(), 32u);
    EXPECT_EQ(Decrypt(key, ValueIn(properties, "gida")), host->GetAdvertisingId());
    EXPECT_FALSE(Text::Contains(properties, host->GetAdvertisingId()));
    EXPECT_EQ(ValueIn(properties, "idfa"), "<absent>");
    for (const std::string& line : kit->Lines()) {
        EXPECT_FALSE(Text::Contains(line, "the-service-key"));
    }
}

TEST_F(HostedAnalytics, EventNamesAreCheckedAndTheirNumberIsLimited) {
    engage->InitWithAnalyticsKeySecretAndConfig("1", "", {});
    OrderedMap<std::string, std::string> payload;
    for (int i = 0; i < EngageManager::ENGAGE_MAX_PAYLOAD; ++i) {
        payload[std::to_string(i)] = "x";
    }
    engage->LogAction("full.payload", &payload);
    engage->LogAction("", nullptr);
    engage->LogAction("ENGAGE.reserved", nullptr);
    ASSERT_EQ(Events().size(), 1u);
    for (int i = 1; i < EngageManager::ENGAGE_MAX_EVENT_NAMES; ++i) {
        engage->LogAction(Concat("name", i), nullptr);
    }
    engage->LogAction("one.too.many", nullptr);
    engage->LogAction("full.payload", nullptr);
    EXPECT_EQ(engage->EventsSent().size(), 1000u);
    EXPECT_EQ(Events().back(), "full.payload");
}

TEST_F(HostedAnalytics, WithoutTheHostsPluginTheDeviceFactsFallBackAndSayWhy) {
    kits::HostDevice = nullptr;
    engage->InitWithAnalyticsKeySecretAndConfig("1", "", {});
    const std::string& properties = kit->Lines().back();
    EXPECT_EQ(ValueIn(properties, "jailbroken.is_jailbroken"), "-1");
    EXPECT_EQ(ValueIn(properties, "lat.is_lat"), "2");
    EXPECT_EQ(Decrypt(EngageManagerUtils::SecretKeyForTests(), ValueIn(properties, "gida")), "");
    for (const char* fact : {"GetIsJailBroken", "GetIsLat", "GetGIDA"}) {
        EXPECT_EQ(log.Take(Concat("EngageManagerUtilsAndroid::", fact, " - no plugin!!")), 1) << fact;
    }
    // The plugin is looked for at each use until it is found.
    EXPECT_EQ(log.Take("failed to create playerActivityContext!"), 3);
    EXPECT_EQ(log.Take("still not able to get EngageUtilsPlugin instance"), 3);

    kits::HostDevice = host.Get();
    EXPECT_EQ(EngageManagerUtils::GetIsLat(), "0");
    EXPECT_EQ(EngageManagerUtils::GetAdvertiserID(), host->GetAdvertisingId());
}

TEST_F(HostedAnalytics, NestedPayloadsGoFlatAndReportsOfPurchasesReachTheKit) {
    engage->LogEngagePurchase("troopA", "crystals", 25, 2);
    engage->InitWithAnalyticsKeySecretAndConfig("1", "", {});
    engage->LogAction("nested", Json::Parse(R"({"a": 1, "b": {"c": "x y", "d": {"e": true}}, "f": [1, 2]})"));
    std::string wide = "{";
    for (int i = 0; i < EngageManager::ENGAGE_MAX_PAYLOAD + 5; ++i) {
        wide += Concat(i == 0 ? "" : ",", "\"k", i, "\": {\"v\": ", i, "}");
    }
    engage->LogAction("wide", Json::Parse(wide + "}"));
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[0], "nested\ta=1\tb.c=x y\tb.d.e=True\tf=[1,2]");
    // Past the most keys an event may carry the rest is left out.
    EXPECT_EQ(Text::Split(Events()[1], "\t").size(), 1u + EngageManager::ENGAGE_MAX_PAYLOAD);
    EXPECT_TRUE(Text::Contains(Events()[1], "\tk499.v=499"));
    EXPECT_FALSE(Text::Contains(Events()[1], "k500.v"));

    engage->LogEngagePurchase("troopA", "crystals", 25, 2);
    engage->LogEngageCurrencyGiven("crystals", 40);
    const OrderedMap<std::string, std::string> rewards = {{"crystals", "500"}};
    engage->LogEngageStorePurchase("crystalsSmall", 0.99, "EUR", "the receipt", "its signature", &rewards);
    const std::vector<std::string> reports(kit->Lines().end() - 3, kit->Lines().end());
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "purchase\ttroopA\tcurrency=crystals\tcost=25\tquantity=2",
                           "currency_given\tcrystals\tamount=40",
                           "store_purchase\tcrystalsSmall\tcost=0.99\tcurrency=EUR\treceipt=the receipt"
                           "\tsignature=its signature\treward.crystals=500",
                       }));
    EXPECT_EQ(engage->GetSDK(), kit.Get());
}

TEST_F(HostedAnalytics, TheEventsOfTheGameCarryTheirNamesAndCommonParameters) {
    engage->InitWithAnalyticsKeySecretAndConfig("1", "", {});
    const Ref<EngageEventLoggingController> events = New<EngageEventLoggingController>();
    events->TrackAccountRestore("player two", "GOOGLEPLAY");
    Service::EventManager->SendEvent(EventId::GameServicesSignedIn, AccountProvider::RECOVERY);
    Service::EventManager->SendEvent(EventId::GameServicesSignedIn, AccountProvider::GOOGLEPLAY);
    Service::EventManager->SendEvent(EventId::SettingsGoogleLoggedIn, true);
    // Without a player the side's choice is not told, and the rest say whose it is not.
    Service::EventManager->SendEvent(EventId::FactionChosen);
    EXPECT_EQ(
        Events(),
        (std::vector<std::string>{
            "profile.discard\tuser_id=NO_PLAYER_ID\tfaction=unknown\thq_level=-1\tplanet=unknown\tt1=player+two"
            "\tt2=GOOGLEPLAY",
            "google.connect.auto\tuser_id=NO_PLAYER_ID\tfaction=unknown\thq_level=-1\tplanet=unknown",
            "google.connect.manual\tuser_id=NO_PLAYER_ID\tfaction=unknown\thq_level=-1\tplanet=unknown\tt1=True"}));

    GameConstants::ENGAGE_EVENT_LOGGING_DISABLED = true;
    events->TrackAccountContinue("p3", "FACEBOOK");
    Service::EventManager->SendEvent(EventId::SettingsGoogleLoggedIn, false);
    EXPECT_EQ(Events().size(), 3u);
}

TEST(HostedBattleEvents, TheResultAndTheMatchBonusAreReckonedAsTheServiceExpects) {
    struct Result {
        bool won;
        int32_t stars;
        bool canceled;
        BattleResultType expected;
    };
    const Result results[] = {
        {false, 0, false, BattleResultType::COMPLETE_LOSS}, {false, 1, true, BattleResultType::COMPLETE_LOSS_ENDED},
        {true, 3, true, BattleResultType::COMPLETE_WIN},    {true, 2, true, BattleResultType::PARTIAL_WIN_ENDED},
        {true, 1, false, BattleResultType::PARTIAL_WIN},
    };
    for (const Result& result : results) {
        const Ref<CurrentBattle> battle = New<CurrentBattle>();
        battle->Won = result.won;
        battle->EarnedStars = result.stars;
        battle->Canceled = result.canceled;
        EXPECT_EQ(EngageEventLoggingController::GetBattleResultType(*battle), result.expected);
    }
    GameConstants::PVP_MATCH_BONUS_ATTACKER_SLOPE = 0.0f;
    GameConstants::PVP_MATCH_BONUS_ATTACKER_Y_INTERCEPT = 0.5f;
    // Halves go to the even neighbour.
    EXPECT_EQ(EngageEventLoggingController::EstimatedMatchBonus(5, 0), 2);
    EXPECT_EQ(EngageEventLoggingController::EstimatedMatchBonus(7, 0), 4);
    EXPECT_EQ(EngageEventLoggingController::EstimatedMatchBonus(-5, 0), -2);
}

}  // namespace
}  // namespace kelvos
