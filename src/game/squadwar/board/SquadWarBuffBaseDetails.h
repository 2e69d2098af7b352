/*
 * Declares the screen that presents one buff base of the squad war and can move on to another. The
 * flyout's info option creates it from the selected base and hands it to the screen controller.
 * Element names, text keys and planet pictures are kept as string constants, and the Ref members
 * hold the base and the interface elements between calls. Loading and refreshing are the public
 * entry points, while the arrow and scout handlers stay private.
 */
#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"

namespace kelvos {

// Here these types appear just as pointers and inside Ref, so forward declarations are enough and
// the header pulls in no widget code.
class SquadWarBuffBaseData;
class UXButton;
class UXLabel;
class UXSprite;
class UXTexture;

// The details of a buff base: its name and planet, level and holder, what taking it needs and gives, its
// buff, a picture of the planet, scouting, and arrows through the war's buff bases.
class SquadWarBuffBaseDetails final : public ClosableScreen {
public:
    static constexpr const char* ASSET_NAME = "gui_squadwar_buffbasedetails";
    // Strings like this one name elements of the layout and must match its spelling exactly, since
    // the compiler cannot check one against the other.
    static constexpr const char* BTN_PLAYER_PREV = "BtnPlayerPrev";
    static constexpr const char* BTN_PLAYER_NEXT = "BtnPlayerNext";
    static constexpr const char* LABEL_BUFF_BASE_NAME = "LabelBuffBaseName";
    static constexpr const char* LABEL_BUFF_BASE_LEVEL = "LabelBuffBaseLevel";
    static constexpr const char* LABEL_CAPTURE_REQUIREMENT = "LabelCaptureRequirement";
    static constexpr const char* SPRITE_FACTION_ICON = "SpriteFactionIcon";
    static constexpr const char* SPRITE_BUFF_BASE_ICON = "SpriteBuffBaseIcon";
    static constexpr const char* LABEL_PRODUCES = "LabelProduces";
    static constexpr const char* LABEL_BUFF_DESCRIPTION = "LabelBuffDescription";
    static constexpr const char* SPRITE_BUFF_ICON = "SpriteBuffIcon";
    static constexpr const char* BTN_SCOUT = "BtnScout";
    static constexpr const char* LABEL_SCOUT = "LabelBtnScout";
    static constexpr const char* TEXTURE_BASE_DETAIL = "TextureBaseDetails";
    static constexpr const char* LABEL_PLANET_LOCKED = "LabelPlanetLocked";
    // From here to SCOUT the strings are text keys, not words for the player, and each constant is
    // spelled like its key.
    static constexpr const char* WAR_BOARD_BUFF_BASE_TITLE = "WAR_BOARD_BUFF_BASE_TITLE";
    static constexpr const char* WAR_BOARD_BUFF_BASE_LEVEL = "WAR_BOARD_BUFF_BASE_LEVEL";
    static constexpr const char* WAR_BOARD_BUFF_BASE_CAPTURE_REQUIREMENT = "WAR_BOARD_BUFF_BASE_CAPTURE_REQUIREMENT";
    static constexpr const char* BUFF_BASE_PRODUCES = "BUFF_BASE_PRODUCES";
    static constexpr const char* BUFF_BASE_UNOWNED_FACTION_NAME = "BUFF_BASE_UNOWNED_FACTION_NAME";
    static constexpr const char* PLANET_LOCKED_REQUIREMENT = "PLANET_LOCKED_REQUIREMENT";
    static constexpr const char* SCOUT = "SCOUT";
    // The six picture names differ in their last part alone, which is the planet.
    static constexpr const char* TEXTURE_BASE_DETAIL_QUENARA = "squadwars_basedetails_quenara";
    static constexpr const char* TEXTURE_BASE_DETAIL_YIRDUN = "squadwars_basedetails_yirdun";
    static constexpr const char* TEXTURE_BASE_DETAIL_MIRIKTA = "squadwars_basedetails_mirikta";
    static constexpr const char* TEXTURE_BASE_DETAIL_TUBRAK = "squadwars_basedetails_tubrak";
    static constexpr const char* TEXTURE_BASE_DETAIL_ZQE = "squadwars_basedetails_zqe";
    static constexpr const char* TEXTURE_BASE_DETAIL_VESK = "squadwars_basedetails_vesk";

    // Being explicit, it keeps a base pointer from turning into a screen through an implicit
    // conversion.
    explicit SquadWarBuffBaseDetails(SquadWarBuffBaseData* buffBaseData);

    void OnScreenLoaded() override;
    void Refresh();
    // Hands out a plain pointer; a caller that needs the record for longer should hold a Ref of
    // its own.
    SquadWarBuffBaseData* BuffBaseData() const { return buffBaseData; }

private:
    void OnPlayerButtonNext(UXButton* button);
    void OnPlayerButtonPrevious(UXButton* button);
    // Takes a step relative to the base on show, not a position in a list.
    void SwitchToAnotherBuffBase(int32_t relativeIndex);
    void OnScoutButton(UXButton* button);

    Ref<SquadWarBuffBaseData> buffBaseData;
    Ref<UXButton> btnPlayerPrev;
    Ref<UXButton> btnPlayerNext;
    Ref<UXLabel> labelBuffBaseName;
    Ref<UXLabel> labelBuffBaseLevel;
    Ref<UXLabel> labelCaptureRequirement;
    Ref<UXSprite> spriteFactionIcon;
    Ref<UXSprite> spriteBuffBaseIcon;
    Ref<UXLabel> labelProduces;
    Ref<UXLabel> labelBuffDescription;
    Ref<UXSprite> spriteBuffIcon;
    Ref<UXButton> btnScout;
    Ref<UXLabel> labelScout;
    Ref<UXTexture> textureBaseDetail;
    Ref<UXLabel> labelLocked;
    bool loaded = false;
};

}  // namespace kelvos
