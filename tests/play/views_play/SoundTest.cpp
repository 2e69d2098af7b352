/*
 * Runs the game with an audio device that makes no sound and records the name of each clip it is
 * told to play, then checks which sounds and music follow from events, battles and fades. Short
 * sounds are judged by the device's list, through SoundsOf and Times; music is mostly judged by
 * asking the AudioManager what is playing or loaded. The list grows over a whole test unless
 * SoundsOf empties it, so most counts run from the start of the game. Fades and loading need time,
 * so the lengths of the waits matter to the results.
 */
#include "game/battle/BattleController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/views/fx/audio/AudioEffectLoop.h"
#include "game/views/fx/audio/AudioEventManager.h"
#include "game/views/fx/audio/AudioManager.h"
#include "game/views/fx/audio/SoundTables.h"
#include "play/views_play/ViewsFixture.h"
#include "runtime/engine/io/Audio.h"

namespace kelvos {
namespace {

// Silent, but notes what it was asked to play.
class ListeningDevice final : public engine::AudioDevice {
public:
    void Play(const Voice& voice) override { Heard.push_back(voice.clipName); }

    // Clip names in the order they were played, repeats included. These are names of assets, while
    // the AudioManager is asked by uid, and the two can differ.
    std::vector<std::string> Heard;
};

class Sounds : public Views {
protected:
    using Names = std::vector<std::string>;

    void SetUp() override {
        // Set before the game starts, so that the game's first sounds already reach this device.
        // The fixture keeps its own share of it in order to read the list.
        game.audio = device;
        StartWithArmy();
        game.Advance(2s);
    }

    static bool IsMusic(const std::string& uid) { return Service::AudioManager->IsPlaying(AudioCategory::Music, uid); }

    // Wraps the event in SimulateAudioEvent instead of sending it as itself, so no battle or
    // purchase has to take place. What comes back is everything played in the next 0.3 seconds,
    // and the list is emptied first, which also resets what Times counts.
    Names SoundsOf(EventId id, const Cookie& cookie = {}) {
        device->Heard.clear();
        Service::EventManager->SendEvent(EventId::SimulateAudioEvent, New<AudioEventData>(id, cookie));
        game.Advance(0.3s);
        return device->Heard;
    }

    int Times(const std::string& clip) const { return static_cast<int>(std::ranges::count(device->Heard, clip)); }

    std::shared_ptr<ListeningDevice> device = std::make_shared<ListeningDevice>();
};

TEST_F(Sounds, TheMusicFollowsTheGameIntoBattleAndHome) {
    EXPECT_TRUE(IsMusic("music_empire_base_1"));
    EXPECT_TRUE(Service::AudioManager->IsPlaying(AudioCategory::Ambience, "sfx_ambient_quenara"));
    Scout();
    game.Advance(2s);
    EXPECT_FALSE(Service::AudioManager->IsPlaying(AudioCategory::Music));

    Choose(RIFLEMAN);
    game.Hold(LandingPoint(), 5s);
    // The stinger comes first and the battle's music waits for it: not yet playing after the 5
    // seconds of landing troops, but playing 4 seconds later.
    EXPECT_EQ(Times("sfx_stinger_empire_battle"), 1);
    EXPECT_FALSE(IsMusic("music_battle_1"));
    game.Advance(4s);
    EXPECT_TRUE(IsMusic("music_battle_1"));
    EXPECT_GT(Times("sfx_deploy"), 0);

    game.Tap("ButtonEndBattle");
    game.Tap("BtnPrimary");  // The confirmation is a plain alert.
    game.WaitUntil([&] { return Times("sfx_stinger_empire_defeat") == 1; }, "the result's stinger");
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>();
    game.Advance(3s);
    EXPECT_TRUE(IsMusic("music_empire_base_1"));
}

TEST_F(Sounds, BattleMusicThatWasWaitingNeverStartsAfterTheBattle) {
    Scout();
    Choose(RIFLEMAN);
    game.TapAt(LandingPoint());
    game.Advance(1s);
    // Refreshes while the battle's music is still waiting behind the stinger, so that there is a
    // pending start for the cancelled battle to drop.
    Service::AudioManager->RefreshMusic();
    Service::CombatController->CancelBattleRightAway();
    // Longer than the 9 seconds within which the music starts in a battle that goes on, as in the
    // test above, so a late start would be noticed.
    game.Advance(12s);
    EXPECT_EQ(Times("music_battle_1"), 0);
}

TEST_F(Sounds, EventsMakeTheirSounds) {
    struct Case {
        EventId event;
        Cookie cookie;
        Names sounds;
    };
    // The expected lists are complete: an empty one demands silence, and one name demands that
    // nothing else plays. The rows include values without a sound, such as zero stars or a button
    // that is not known.
    const Case cases[] = {
        {EventId::BuildingSelectedSound, {}, {"sfx_button_selectbuilding"}},
        {EventId::BuildingSelected, {}, {}},
        {EventId::ButtonClicked, "ButtonStore", {"sfx_button_store"}},
        {EventId::ButtonClicked, "CheckboxTroop (empireRifleman1)", {"sfx_button_selecttroop"}},
        {EventId::ButtonClicked, "SomethingElse", {}},
        {EventId::ContextButtonClicked, "Move", {"sfx_button_editmode"}},
        {EventId::AudibleCurrencySpent, CurrencyType::Contraband, {"sfx_button_usematerials"}},
        {EventId::StarEarned, 2, {"sfx_stinger_victory_twostar"}},
        {EventId::StarEarned, 0, {}},
        {EventId::InventoryResourceUpdated, "kobits", {"sfx_ui_kobit_purchase"}},
        {EventId::GalaxyUIPlanetFocus, {}, {"sfx_ui_planet_focus"}},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(SoundsOf(row.event, row.cookie), row.sounds) << ToString(row.event);
    }

    // Goes through the whole table and not just the events above, so a sound name without a record
    // is found even if no case here plays it.
    for (const SoundTables::EventSound& row : SoundTables::EventSounds()) {
        for (const char* sound : row.sounds) {
            EXPECT_TRUE(Service::StaticDataController->GetOptional<AudioTypeVO>(sound)) << sound;
        }
    }
}

TEST_F(Sounds, AMutedEventIsSilentUntilUnmuted) {
    // The counts add up over both rounds, as nothing empties the list. A total of 1 at the end
    // also shows that the muted event was dropped and not saved up until the unmuting.
    for (const auto& [control, times] : {std::pair(EventId::MuteEvent, 0), std::pair(EventId::UnmuteEvent, 1)}) {
        Service::EventManager->SendEvent(control, EventId::ShieldStarted);
        Service::EventManager->SendEvent(EventId::ShieldStarted);
        game.Advance(0.3s);
        EXPECT_EQ(Times("sfx_shields_power_up"), times);
    }
}

TEST_F(Sounds, OneBattleSoundOfAKindPlaysUntilTheFlagsAreReset) {
    EXPECT_EQ(SoundsOf(EventId::EntityAttackedTarget, game.Entity(TURRET)).size(), 1u);
    // The same event again gives nothing, although the first sound was asked for 0.3 seconds
    // earlier: a flag holds it back, and only the reset below lifts it.
    EXPECT_EQ(SoundsOf(EventId::EntityAttackedTarget, game.Entity(TURRET)).size(), 0u);
    Service::AudioManager->ResetBattleAudioFlags();
    EXPECT_EQ(SoundsOf(EventId::EntityAttackedTarget, game.Entity(TURRET)).size(), 1u);
}

TEST_F(Sounds, AClipQueuedBehindAFadeIsFoundByItsUid) {
    // Gives the record a clip whose name differs from its uid. With equal names, a search by clip
    // name would pass unnoticed.
    RecordOf<AudioTypeVO>("music_intro")->SetAssetName("music_battle_1");
    Service::AudioManager->Stop(AudioCategory::Music);
    Service::AudioManager->PlayAudio("music_intro");
    game.Advance(0.5s);
    // The old music is still fading after half a second, and the new clip has to wait for it.
    EXPECT_TRUE(IsMusic("music_empire_base_1"));
    game.Advance(1s);
    EXPECT_TRUE(IsMusic("music_intro"));
}

// Music keeps only its current clip: one that a later one displaces behind a fade, or one that the player mutes
// before the fade is over, is let go, and so is the music that faded.
TEST_F(Sounds, MusicThatWillNotPlayIsLetGo) {
    AudioManager* audio = Service::AudioManager;
    ASSERT_TRUE(audio->IsLoaded("music_empire_base_1"));
    audio->Stop(AudioCategory::Music);
    audio->PlayAudio("music_galaxy_map_01");
    game.Advance(0.3s);
    // Makes sure that the clip was really loaded; otherwise the later check that it was let go
    // would pass without anything having happened.
    ASSERT_TRUE(audio->IsLoaded("music_galaxy_map_01"));
    // Comes while the first fade still runs, so it takes the waiting clip's place, and the galaxy
    // map's music is released without having been heard.
    audio->PlayAudio("music_battle_1");
    game.Advance(0.3s);
    EXPECT_FALSE(audio->IsLoaded("music_galaxy_map_01"));
    game.Advance(1.5s);
    EXPECT_TRUE(IsMusic("music_battle_1"));
    EXPECT_FALSE(audio->IsLoaded("music_empire_base_1"));

    audio->Stop(AudioCategory::Music);
    audio->PlayAudio("music_rovuz_base_1");
    game.Advance(0.3s);
    ASSERT_TRUE(audio->IsLoaded("music_rovuz_base_1"));
    // Muting during the fade cancels the waiting clip as well. Afterwards no music plays, and
    // neither the faded nor the waiting one stays loaded.
    audio->SetVolume(AudioCategory::Music, 0.0f);
    game.Advance(1.5s);
    EXPECT_FALSE(audio->IsPlaying(AudioCategory::Music));
    for (const char* music : {"music_rovuz_base_1", "music_battle_1"}) {
        EXPECT_FALSE(audio->IsLoaded(music)) << music;
    }
}

TEST_F(Sounds, ASoundThatCannotBeLoadedStopsPromisingToPlay) {
    // Two ways to fail: an asset that does not exist, and a name that does not load as a sound.
    for (const auto& [uid, asset] :
         {std::pair("sfx_swipe_planet", "no_such_asset"), std::pair("sfx_trans_planet", "fx_muzzle")}) {
        RecordOf<AudioTypeVO>(uid)->SetAssetName(asset);
        // Held weakly, so the test does not keep the loop alive. It has to give up by itself once
        // its sound has failed.
        const Weak<AudioEffectLoop> loop = New<AudioEffectLoop>(1.0f, SoundList{{uid, 1}});
        EXPECT_EQ(Service::AudioManager->PlayAudio(uid), AudioManager::WILL_PLAY_AFTER_LOAD);
        game.Advance(2s);
        // The first answer promised a sound after loading. Once loading has failed the answer must
        // be a length of 0, or callers would go on waiting.
        EXPECT_EQ(Service::AudioManager->PlayAudio(uid), 0.0f);
        EXPECT_FALSE(loop) << "The loop still waits for " << asset;
    }
    game.Log().Take("no_such_asset");
}

TEST_F(Sounds, RepeatsAndLoopsKeepTime) {
    Service::AudioManager->PlayAudioRepeat("sfx_blow", 3, 1.0f, 2.0f);
    game.Advance(5.5s);
    EXPECT_EQ(Times("sfx_blow"), 2);
    // Stops the repeats that are left, so that they cannot add to the count of the same sound at
    // the end.
    Service::AudioManager->ClearAudioRepeatTimers();

    const float length = Service::AudioManager->PlayAudio("sfx_heal");
    // The loop plays for two and a half lengths, so the sound starts three times: with a length of
    // 1 second, at 0, 1 and 2. The direct call before makes four.
    New<AudioEffectLoop>(length * 2.5f, SoundList{{"sfx_blow", 0}, {"sfx_heal", 1}});
    game.Advance(10s);
    EXPECT_EQ(Times("sfx_heal"), 1 + 3);
    // Still the two from before: the repeats have stopped, and the loop does not pick the entry
    // whose number is 0.
    EXPECT_EQ(Times("sfx_blow"), 2);
}

}  // namespace
}  // namespace kelvos
