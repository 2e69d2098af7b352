/*
 * Declares the details screen of a war participant. It is built around one record, which can be
 * replaced while the screen is open, either by a newer one for the same member or by a neighbour
 * in the squad. The public overrides are the steps of the screen's life, and RefreshView() brings
 * all elements in line with the current record.
 */
#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"

namespace kelvos {

class SquadWarParticipantState;
class UXButton;
class UXElement;
class UXLabel;
class UXSprite;
class UXTexture;

// The details of a war participant of either squad: name and headquarters level, emblem, attacks and
// victory points left with what each remaining point takes, scouting, and arrows through the squad.
class SquadWarPlayerDetailsScreen final : public ClosableScreen {
public:
    static constexpr const char* ASSET_NAME = "gui_squadwar_playerdetails";
    static constexpr const char* BUTTON_PLAYER_NEXT = "BtnPlayerNext";
    static constexpr const char* BUTTON_PLAYER_PREV = "BtnPlayerPrev";
    static constexpr const char* LABEL_PLAYER_NAME = "LabelPlayerName";
    static constexpr const char* LABEL_ATTACKS_REMAINING = "LabelAttacksRemaining";
    static constexpr const char* LABEL_UPLINKS_AVAILABLE = "LabelUplinksAvailable";
    // The {0} here and in the three names below stands for the row number, 1 to 3.
    static constexpr const char* LABEL_STAR_REQUIREMENT = "LabelStarRequirement{0}";
    static constexpr const char* SPRITE_UPLINK = "SpriteUplink{0}";
    static constexpr const char* SPRITE_CHECK = "SpriteCheck{0}";
    static constexpr const char* GROUP_DAMAGE_STARS = "DamageStars{0}";
    // This sprite takes emblems with an atlas of their own, the next one plain icons; one of the
    // two is visible at a time.
    static constexpr const char* SPRITE_FACTION = "SpriteFactionIcon";
    static constexpr const char* SPRITE_FACTION_DEFAULT = "SpriteFactionIconZero";
    static constexpr const char* BUTTON_SCOUT = "BtnScout";
    static constexpr const char* LABEL_BUTTON_SCOUT = "LabelBtnScout";
    static constexpr const char* TEXTURE_PLAYER_DETAIL = "TexturePlayerDetails";
    // Key of a texture record in the static data, not an element name like the one above.
    static constexpr const char* TEXTURE_PLAYER_DETAIL_BG = "squadwars_playerdetails_bg";
    static constexpr const char* WAR_PLAYER_DETAILS_TURNS_LEFT = "WAR_PLAYER_DETAILS_TURNS_LEFT";
    static constexpr const char* WAR_PLAYER_DETAILS_POINTS_LEFT = "WAR_PLAYER_DETAILS_POINTS_LEFT";
    // Key for the first row, which is active only while more than two points are left; the next
    // two keys need more than one and more than zero.
    static constexpr const char* WAR_PLAYER_DETAILS_REQ_1 = "WAR_PLAYER_DETAILS_REQ_1";
    static constexpr const char* WAR_PLAYER_DETAILS_REQ_2 = "WAR_PLAYER_DETAILS_REQ_2";
    static constexpr const char* WAR_PLAYER_DETAILS_REQ_3 = "WAR_PLAYER_DETAILS_REQ_3";
    // Replaces the requirement in any row whose point is already gone.
    static constexpr const char* WAR_PLAYER_DETAILS_REQ_COMPLETE = "WAR_PLAYER_DETAILS_REQ_COMPLETE";
    static constexpr const char* SCOUT = "SCOUT";

    explicit SquadWarPlayerDetailsScreen(SquadWarParticipantState* participantState);

    void OnScreenLoaded() override;
    // Called from OnScreenLoaded(), before the other elements are looked up.
    void InitButtons() override;
    // Does nothing until the name label has been found, so an early call does no harm.
    void RefreshView() override;
    void OnDestroyElement() override;

    // The participant that `direction` places away from `start` in its own squad, round the end.
    static SquadWarParticipantState* GetAdjacentParticipant(SquadWarParticipantState* start, int32_t direction);
    // May differ from the record given to the constructor, as refreshing and the arrows both
    // replace it.
    SquadWarParticipantState* ParticipantState() const { return participantState; }

private:
    // Serves both arrows; the direction comes from the tag of the button passed in.
    void OnPlayerChangeClicked(UXButton* button);
    void OnScoutClicked(UXButton* button);
    // The index runs from 0 to 2, and the four vectors must be filled before the call.
    void UpdateUplinkHelper(int32_t index, bool active, const std::string& reqKey);

    // Held as a Ref because the war data may have moved on to a newer record while this one is on
    // show.
    Ref<SquadWarParticipantState> participantState;
    Ref<UXButton> playerNextButton;
    Ref<UXButton> playerPrevButton;
    Ref<UXLabel> playerNameLabel;
    Ref<UXLabel> attacksRemainingLabel;
    Ref<UXLabel> uplinksAvailableLabel;
    // These four vectors run in parallel: the same index in each belongs to the same row.
    std::vector<Ref<UXLabel>> requirements;
    std::vector<Ref<UXSprite>> uplinks;
    std::vector<Ref<UXSprite>> checks;
    std::vector<Ref<UXElement>> stars;
    Ref<UXSprite> factionSprite;
    Ref<UXSprite> factionDefaultSprite;
    Ref<UXButton> scoutButton;
    // Kept beside its button because the text colour is changed separately from the button's look.
    Ref<UXLabel> scoutButtonLabel;
    Ref<UXTexture> playerDetailTexture;
};

}  // namespace kelvos
