/*
 * Keeps the widgets of one member row together as plain references, with no logic of its own.
 * Nothing here fills them in, so code that builds a row has to set what it later uses.
 */
#pragma once

namespace kelvos {

class UXButton;
class UXElement;
class UXLabel;
class UXSprite;
class UXTexture;

// The parts of one row of the squad member list.
class SquadMemberElements final : public Object {
public:
    Ref<UXElement> MemberInfoGroup;
    Ref<UXLabel> MemberNameLabel;
    Ref<UXLabel> MemberRankLabel;
    Ref<UXLabel> MemberRoleLabel;
    Ref<UXLabel> MemberScoreLabel;
    Ref<UXLabel> TroopsDonatedLabel;
    Ref<UXLabel> TroopsReceivedLabel;
    Ref<UXLabel> RepInvestedLabel;
    Ref<UXElement> ButtonContainer;
    // Buttons and captions are separate references matched by number, so a change to ButtonTwo
    // usually needs one to ButtonTwoLabel.
    Ref<UXButton> ButtonOne;
    Ref<UXButton> ButtonTwo;
    Ref<UXButton> ButtonThree;
    Ref<UXLabel> ButtonOneLabel;
    Ref<UXLabel> ButtonTwoLabel;
    Ref<UXLabel> ButtonThreeLabel;
    Ref<UXLabel> VictoriesLabel;
    Ref<UXLabel> TroopsLabel;
    Ref<UXLabel> AttacksWonLabel;
    Ref<UXLabel> DefensesWonLabel;
    Ref<UXLabel> LastLoginTimeLabel;
    Ref<UXElement> ConflictMedalsGroup;
    // Label and sprite form a pair by their final digit, which gives a row room for three scores.
    Ref<UXLabel> TournamentScoreLabel1;
    Ref<UXSprite> TournamentScoreSprite1;
    Ref<UXLabel> TournamentScoreLabel2;
    Ref<UXSprite> TournamentScoreSprite2;
    Ref<UXLabel> TournamentScoreLabel3;
    Ref<UXSprite> TournamentScoreSprite3;
    Ref<UXTexture> PlanetBackgroundTexture;
    Ref<UXElement> GroupMemberSelect;
    Ref<UXSprite> SpriteMemberSelect;
    Ref<UXSprite> SpriteMoreOptions;
    Ref<UXSprite> SpriteWarIcon;
};

// The texture assets of the faction emblems on the squad screens.
namespace SquadScreenConstants {
// The compiler cannot check these strings against the assets, so rename both together.
inline constexpr const char* FACTION_TEXTURE_ROVUZ = "SquadFactionRovuz";
inline constexpr const char* FACTION_TEXTURE_EMPIRE = "SquadFactionEmpire";
}  // namespace SquadScreenConstants

}  // namespace kelvos
