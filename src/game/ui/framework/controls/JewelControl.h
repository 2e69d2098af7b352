#pragma once

namespace kelvos::engine {
class Animator;
}  // namespace kelvos::engine

namespace kelvos {

class UXElement;
class UXFactory;
class UXLabel;
class UXSprite;
class UXTexture;

// The badge on a button: a counter, or a sale sticker. Its parts are named
// prefix + badge name.
class JewelControl final : public Object {
public:
    static constexpr const char* JEWEL_ID_CLANS = "Clans";
    static constexpr const char* JEWEL_ID_LOG = "Log";
    static constexpr const char* JEWEL_ID_LEADERBOARD = "Leaderboard";
    static constexpr const char* JEWEL_ID_SETTINGS = "Settings";
    static constexpr const char* JEWEL_ID_STORE = "Store";
    static constexpr const char* JEWEL_ID_LEI = "StoreSpecial";
    static constexpr const char* JEWEL_ID_BATTLE = "Battle";
    static constexpr const char* JEWEL_ID_INVITES = "Invites";
    static constexpr const char* JEWEL_ID_GALAXY = "Galaxy";
    static constexpr const char* JEWEL_ID_TELVANE = "NewsHolo";
    static constexpr const char* JEWEL_ID_WAR = "War";
    static constexpr const char* JEWEL_ID_WAR_PREP = "Prep";
    static constexpr const char* JEWEL_ID_PERK = "Perks";
    static constexpr const char* JEWEL_ID_ACT_PERK = "ActCardPerks";
    static constexpr const char* JEWEL_ID_UP_PERK = "UpCardPerks";
    static constexpr const char* JEWEL_ID_CHAT = "Chat";
    static constexpr const char* JEWEL_ID_SOCIAL_CHAT = "SocialChat";
    static constexpr const char* JEWEL_ID_SOCIAL_WAR_LOG = "SocialWarLog";
    static constexpr const char* JEWEL_ID_SOCIAL_MESSAGES = "Messages";
    static constexpr const char* JEWEL_ID_SOCIAL_REQUESTS = "Requests";
    static constexpr const char* JEWEL_ID_SOCIAL_REPLAYS = "Replays";
    static constexpr const char* JEWEL_ID_SOCIAL_UPDATES = "Updates";
    static constexpr const char* JEWEL_ID_SOCIAL_VIDEOS = "Videos";
    static constexpr const char* JEWEL_ID_INVENTORY_CRATES = "Crates";
    static constexpr const char* JEWEL_ID_INVENTORY_BUILDINGS = "Buildings";
    static constexpr const char* JEWEL_ID_INVENTORY_TROOPS = "Troops";
    static constexpr const char* JEWEL_ID_INVENTORY_CURRENCY = "Currency";

    JewelControl(UXElement* container, UXLabel* label, bool useMaxJewelAmount, bool showCount);

    // Null when the layout has no such badge.
    static JewelControl* Create(UXFactory* uxFactory, const std::string& jewelName,
                                const std::string& parentNameSuffix = {}, bool showCount = true,
                                bool shouldHide = true);
    static JewelControl* CreateSticker(UXFactory* uxFactory, const std::string& name, const std::string& parentName);

    // The badge shows while the count is above zero, or the text is not empty.
    void SetValue(int count);
    void SetText(const std::string& text);
    // Colours are six hex digits.
    void SetColor(const std::string& hexColor);
    void SetGradientColor(const std::string& hexColor);
    void SetIcon(const std::string& assetName);
    UXLabel* TimerLabel() const;
    // An inactive animator would forget the value, so this retries until it is
    // active.
    void SetAnimParamBool(const std::string& paramName, bool value);
    // Stops those retries.
    void Cleanup();

    // A server time that the owner keeps here, such as a sticker's expiry.
    int EndTime = 0;

private:
    static constexpr int MAX_JEWEL_AMOUNT = 99;

    Ref<UXElement> container;
    Ref<UXLabel> label;
    bool useMaxJewelAmount;
    bool showCount;
    Ref<engine::Animator> jewelAnimator;
    Ref<UXSprite> jewelSprite;
    Ref<UXSprite> gradientSprite;
    Ref<UXTexture> iconSprite;
    Ref<UXLabel> jewelTimer;
    std::vector<uint32_t> activeViewTimers;
};

}  // namespace kelvos
