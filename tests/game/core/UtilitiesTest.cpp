/*
 * Checks core helpers one by one: fixed-point math, the random generator, ordered lists, easing,
 * text and enum parsing, settings and credentials, hashing and encryption, a spring and a weapon
 * trail. Many tests compare results with values written out in full. The secret tests also use a
 * data folder on disk: they block the path of the protected store, restart the engine, then clear
 * the path and let time pass, and look at which store has the secret.
 */
#include <filesystem>

#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/animation/Easing.h"
#include "game/core/containers/MutableIterator.h"
#include "game/core/containers/PriorityList.h"
#include "game/core/math/DampedSpring.h"
#include "game/core/math/IntMath.h"
#include "game/core/math/Rand.h"
#include "game/core/scene/SceneUtils.h"
#include "game/core/scene/WeaponTrail.h"
#include "game/core/utils/CryptographyUtils.h"
#include "game/core/utils/StringUtils.h"
#include "game/staticdata/records/RecordEnums.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/assets/AssetTypes.h"
#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/CoreFixture.h"
#include "support/EngineFixture.h"

namespace kelvos {
namespace {

using Utilities = CoreFixture;

TEST(IntMath, GivesTheValuesThatReplaysRestOn) {
    using namespace IntMath;
    // Fractions are whole numbers with 1024 as one: 1.05 * 1024 = 1075.2 gives 1075. Digits after
    // the third decimal are dropped, so .1239 counts as .123 and gives 125. GetPercent cuts
    // towards zero, so -3.5 becomes -3, and it must not overflow on the way to INT32_MAX. A full
    // circle is 32768 for Atan2Lookup, which takes x first, and 720 for the sine and cosine:
    // sinLookup(60) is the sine of 30 degrees, 512.
    const std::pair<int32_t, int32_t> cases[] = {
        {FastDist(0, 0, 3, 4), 5191},
        {FastDist(0, 0, 10, 0), 10070},
        {FastDist(0, 0, -1, 1), 1408},
        {Normalize(0, 100, 50), 512},
        {Normalize(0, 0, 0), 0},
        {Normalize(10, 10, 20), 1024},
        {Normalize(10, 110, 50, 5, 205), 100},
        {GetPercent(-50, 7), -3},
        {GetPercent(100, INT32_MAX), INT32_MAX},
        {FloatStrToInt("1.05"), 1075},
        {FloatStrToInt("-1.5"), -1536},
        {FloatStrToInt(".1239"), 125},
        {Atan2Lookup(0, 0), 0},
        {Atan2Lookup(1, 1), 4096},
        {Atan2Lookup(0, 1), 8192},
        {Atan2Lookup(-1, 1), 12288},
        {Atan2Lookup(-1, 0), 16384},
        {Atan2Lookup(0, -1), 24576},
        {Atan2Lookup(2, 1), 2418},
        {sinLookup(60), 512},
        {sinLookup(540), -1024},
        {sinLookup(720), 0},
        {cosLookup(720), 1024},
        {cosLookup(539), -8},
    };
    for (int i = 0; i < CountOf(cases); ++i) {
        EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
    }
}

TEST_F(Utilities, TheSimulationGeneratorFollowsItsSeedAlone) {
    Service::Rand->SetSimSeed({0, 0});
    // A draw for the view must not move the simulation's state, or the value expected next would
    // differ.
    Service::Rand->ViewValue();
    EXPECT_EQ(Service::Rand->SimValue(), 36969u * 65536u + 18000u);
    EXPECT_EQ(Service::Rand->SimSeed(), (RandSimSeed{36969, 18000}));
}

TEST_F(Utilities, DrawsFromAStateHeldApartLeaveTheGeneratorWhereItWas) {
    Service::Rand->SetSimSeed({12345, 67890});
    RandSimSeed apart = Service::Rand->SimSeed();
    const int32_t first = Rand::SimRange(apart, 0, 360);
    const int32_t second = Rand::SimRange(apart, 0, 360);
    // The two draws moved the copy alone. The same draws from the generator must then give the
    // same numbers and end in the same state.
    EXPECT_EQ(Service::Rand->SimSeed(), (RandSimSeed{12345, 67890}));
    EXPECT_NE(apart, Service::Rand->SimSeed());
    EXPECT_EQ(Service::Rand->SimRange(0, 360), first);
    EXPECT_EQ(Service::Rand->SimRange(0, 360), second);
    EXPECT_EQ(Service::Rand->SimSeed(), apart);
}

TEST(PriorityList, AnElementBehindItsNewPlaceIsListedTwice) {
    Int32PriorityList list;
    list.Add(1, 5);
    list.Add(2, 3);
    EXPECT_EQ(list.Add(3, 3), 2);
    // The list holds 1, 2, 3 with priorities 5, 3, 3. Priority 4 belongs just where 2 already
    // stands, so the element is found and refused with -1. Priority 6 belongs at the front, ahead
    // of the old entry, so 2 goes in again.
    EXPECT_EQ(list.Add(2, 4), -1);
    EXPECT_EQ(list.Add(2, 6), 0);
    EXPECT_EQ(list.Count(), 4);
}

TEST(PriorityList, DistinctElementsAddedAtOnceStandAsIfAddedOneByOne) {
    const std::pair<int32_t, int32_t> pairs[] = {{1, 5}, {2, 3}, {3, 7}, {4, 3}, {5, 5}, {6, 0}, {7, 7}, {8, 3}};
    Int32PriorityList oneByOne;
    Int32PriorityList atOnce;
    std::vector<ElementPriorityPair<int32_t>> rest;
    for (const auto& [element, priority] : pairs) {
        oneByOne.Add(element, priority);
        // Three elements go in first, so AddDistinct has to merge into a filled list, with ties
        // such as 4 and 8 against the 2 already there.
        if (element <= 3) {
            atOnce.Add(element, priority);
        } else {
            rest.push_back({element, priority});
        }
    }
    atOnce.AddDistinct(rest);

    ASSERT_EQ(atOnce.Count(), oneByOne.Count());
    for (int32_t i = 0; i < oneByOne.Count(); ++i) {
        EXPECT_EQ(atOnce.GetElement(i), oneByOne.GetElement(i)) << i;
        EXPECT_EQ(atOnce.GetPriority(i), oneByOne.GetPriority(i)) << i;
    }
}

TEST(MutableIterator, RemovingWhatWasAppendedDuringThePassCostsNobodyATurn) {
    MutableIterator iterator;
    iterator.Init(2);
    // Index 2 lies past the two elements that the pass began with, so the count must stay 2. After
    // Next the iterator stands at 1, and a count lowered to 1 would end the pass early.
    iterator.OnRemove(2);
    iterator.Next();
    EXPECT_TRUE(iterator.Active());
}

TEST(Easing, EveryShapeMatchesItsFormula) {
    const std::tuple<EasingDelegate, float, float> cases[] = {
        {Easing::QuadEaseOut, 0.25f, 0.4375f},      {Easing::CubicEaseInOut, 0.75f, 0.9375f},
        {Easing::SineEaseInOut, 0.25f, 0.353553f},  {Easing::ExpoEaseIn, 0.0f, 0.0f},
        {Easing::ExpoEaseOut, 0.1f, 0.5f},          {Easing::CircEaseOut, 0.2f, 0.6f},
        {Easing::BounceEaseOut, 0.5f, 0.765625f},   {Easing::BackEaseIn, 0.5f, -0.0876975f},
        {Easing::ElasticEaseOut, 0.15f, 1.353553f}, {Easing::QuadEaseOutIn, 0.5f, 0.5f},
        {Easing::ElasticEaseInOut, 1.0f, 1.0f},
    };
    for (const auto& [ease, fraction, expected] : cases) {
        // The arguments are time, start, change and duration. QuadEaseOut a quarter of the way
        // gives 1 - 0.75 * 0.75 = 0.4375, which is added to the start of 10.
        EXPECT_NEAR(ease(fraction * 2.0f, 10.0f, 1.0f, 2.0f), 10.0f + expected, 1e-4f) << expected;
        EXPECT_EQ(ease(0.0f, 10.0f, 1.0f, 0.0f), 11.0f) << "without a duration";
    }
}

TEST_F(Utilities, EnumCellsAreReadInPascalCase) {
    EXPECT_EQ(StringUtils::ParseEnum<BuildingType>("shield_generator"), BuildingType::ShieldGenerator);
    EXPECT_EQ(StringUtils::ParseEnum<BuildingType>("HQ"), BuildingType::HQ);
    EXPECT_EQ(ToInt(StringUtils::ParseEnum<BuildingType>("99")), 99);
    EXPECT_EQ(StringUtils::ParseEnum<BuildingType>(""), BuildingType::Invalid);
    EXPECT_EQ(StringUtils::ParseEnum<BuildingType>("hq"), BuildingType::Invalid);
    EXPECT_EQ(log.Take("Enum value 'Hq' not found in BuildingType"), 1);
}

TEST(StringUtils, ConvertsNamesAndNumerals) {
    EXPECT_EQ(StringUtils::ToPascalCase("level_10_unit"), "Level10Unit");
    // One rule fits both names: a capital is lowered when a small letter follows it, and gets an
    // underscore when a small letter stands before it. The last A therefore stays a capital, and
    // the L in HQLevel gets no underscore.
    EXPECT_EQ(StringUtils::ToLowerCaseUnderscoreSeperated("SquadLevelA"), "squad_level_A");
    EXPECT_EQ(StringUtils::ToLowerCaseUnderscoreSeperated("HQLevel"), "HQlevel");
    EXPECT_EQ(StringUtils::GetRomanNumeral(149), "CXLIX");
    EXPECT_EQ(StringUtils::GetRomanNumeral(200), "200");
    EXPECT_TRUE(StringUtils::IsGuidValid("{" + Crypto::NewGuid()));
    EXPECT_FALSE(StringUtils::IsGuidValid(Crypto::NewGuid() + "0"));
    EXPECT_TRUE(StringUtils::IsBase64String(" Q=== "));
    EXPECT_FALSE(StringUtils::IsBase64String("Q=Q="));
}

TEST_F(Utilities, SettingsFollowThePlayerAndTheSecretLeavesTheReadableStore) {
    PlayerSettings::SetMusicVolume(0.0f);
    PlayerCredentials::SetPlayerId("ann");
    EXPECT_EQ(PlayerSettings::GetMusicVolume(), 0.0f) << "from before the id was known";
    PlayerSettings::SetMusicVolume(0.5f);
    PlayerCredentials::SetPlayerId("bob");
    EXPECT_EQ(PlayerSettings::GetMusicVolume(), 1.0f);

    engine::Preferences().SetString("prefPlayerSecret", "open sesame");
    // Reading the secret is what moves it: the readable key is gone after this call, and the
    // second read has to be served from the protected store.
    EXPECT_EQ(PlayerCredentials::Secret(), "open sesame");
    EXPECT_FALSE(engine::Preferences().HasKey("prefPlayerSecret"));
    EXPECT_EQ(PlayerCredentials::Secret(), "open sesame");
}

// The readable copy of a secret goes only once the protected store holds it: sign-ins and starts that could not
// write it still find it, and it moves once the disk takes it.
using PlayerSecret = EngineFixture;

TEST_F(PlayerSecret, StaysReadableUntilTheProtectedStoreHoldsIt) {
    const TemporaryFolder folder;
    const std::string file = folder.Path() + "/secrets";
    // A folder with something in it now stands where the store's file belongs, so the file cannot
    // be written.
    std::filesystem::create_directories(file + "/in the way");
    Restart({.dataFolder = folder.Path()});
    engine::Preferences().SetString("prefPlayerSecret", "open sesame");
    for (int start = 0; start < 2; ++start) {
        // Two reads in each of two starts: a write that fails must not cost the readable copy,
        // either within a run or after a restart.
        for (int signIn = 0; signIn < 2; ++signIn) {
            EXPECT_EQ(PlayerCredentials::Secret(), "open sesame");
            EXPECT_TRUE(engine::Preferences().HasKey("prefPlayerSecret"));
            Step(3);
        }
        Restart({.dataFolder = folder.Path()});
    }
    EXPECT_GE(log.Take("Could not write"), 1);

    EXPECT_EQ(PlayerCredentials::Secret(), "open sesame");
    std::filesystem::remove_all(file);
    // The path is clear now, and six seconds leave room for another attempt at the write.
    Advance(6.0);
    EXPECT_EQ(PlayerCredentials::Secret(), "open sesame");
    EXPECT_FALSE(engine::Preferences().HasKey("prefPlayerSecret"));
    // The readable key is gone by now, so after this restart the secret can come from the
    // protected store on disk alone.
    Restart({.dataFolder = folder.Path()});
    EXPECT_EQ(PlayerCredentials::Secret(), "open sesame");
    EXPECT_FALSE(engine::Preferences().HasKey("prefPlayerSecret"));
    log.Take("Could not write");
}

// A new secret that the protected store cannot take yet is the one signed with, not an older readable one, and it is
// the one kept once the disk takes it.
TEST_F(PlayerSecret, ANewSecretIsNotReplacedByAnOlderReadableOne) {
    const TemporaryFolder folder;
    const std::string file = folder.Path() + "/secrets";
    std::filesystem::create_directories(file + "/in the way");
    Restart({.dataFolder = folder.Path()});
    engine::Preferences().SetString("prefPlayerSecret", "open sesame");
    // The older secret is read first, so the new one arrives when a move of the old one has
    // already been tried, and must still win over it.
    EXPECT_EQ(PlayerCredentials::Secret(), "open sesame");

    PlayerCredentials::SetSecret("new sesame");
    Step(3);
    EXPECT_EQ(PlayerCredentials::Secret(), "new sesame");
    EXPECT_GE(log.Take("Could not write"), 1);
    std::filesystem::remove_all(file);
    Advance(6.0);
    Restart({.dataFolder = folder.Path()});
    EXPECT_EQ(PlayerCredentials::Secret(), "new sesame");
    EXPECT_FALSE(engine::Preferences().HasKey("prefPlayerSecret"));
}

TEST_F(Utilities, MeasuringKeepsAnUnevenScale) {
    auto* object = New<engine::SceneObject>();
    SceneUtils::SetupMeshMaterial(object, SceneUtils::CreateQuadMesh(0.0f), nullptr);
    object->SetLocalScale({2, 3, 4});
    // The size is that of the bare mesh, so the object's scale is left out of the measurement and
    // must be back at 2, 3, 4 afterwards.
    EXPECT_EQ(SceneUtils::GetSceneObjectBounds(object, true).Size(), Vec3(1, 0, 1));
    EXPECT_EQ(object->LocalScale(), Vec3(2, 3, 4));
}

TEST(CryptographyUtils, HashesTheTextAsThePeersDo) {
    EXPECT_EQ(CryptographyUtils::ComputeMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CryptographyUtils::ComputeMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The emoji lies beyond U+FFFF and takes two UTF-16 units, hence two question marks, against
    // one for the accented letter.
    EXPECT_EQ(CryptographyUtils::ComputeMD5Hash("pi\u00f1a\U0001F600"), CryptographyUtils::ComputeMD5Hash("pi?a??"))
        << "each UTF-16 unit outside ASCII counts as one question mark";
}

class Encryption : public CoreFixture {
protected:
    Encryption() : CoreFixture(engine::Backend{.settings = {{"ANALYTICS_ENCRYPTION_KEY", "0123456789abcdef"}}}) {}
};

TEST_F(Encryption, FillsTheLastBlockWithZeroesAndAddsNothing) {
    const std::string key = engine::Setting("ANALYTICS_ENCRYPTION_KEY");
    EXPECT_EQ(EncryptionUtil::EncryptString(""), "");
    EXPECT_EQ(EncryptionUtil::EncryptString("sixteen bytes ok"),
              Text::ToHex(Crypto::EncryptAesEcb(key, "sixteen bytes ok").value()));
    const std::string seventeen = EncryptionUtil::EncryptString("seventeen bytes !");
    // 17 bytes need two blocks of 16, and those 32 bytes are 64 hex digits. The 15 bytes left over
    // in the second block come back as zeroes.
    EXPECT_EQ(seventeen.size(), 64u);
    EXPECT_EQ(Crypto::DecryptAesEcb(key, Text::FromHex(seventeen).value()),
              std::string("seventeen bytes !") + std::string(15, '\0'));
}

TEST(DampedSpring, LandsExactlyOnItsAnchor) {
    DampedSpring spring(1.0f, 40.0f);
    spring.SetAnchor({100, 0, 0});
    // The limit of 300 steps, 9.9 seconds in all, keeps the loop finite should the spring not come
    // to rest.
    for (int step = 0; step < 300 && spring.IsStillMoving(); ++step) {
        spring.Move(0.033f);
        ASSERT_LE(spring.Position().x, 100.0f);
    }
    EXPECT_EQ(spring.Position(), Vec3(100, 0, 0));
}

TEST_F(Utilities, AWeaponTrailSmoothsItsPointsAndAgesOut) {
    New<engine::SceneObject>()->AddComponent<engine::Camera>()->IsMain = true;
    // The type must be registered before the bag below is built, since the bag names the component
    // by this string.
    engine::AssetTypes::RegisterComponent<WeaponTrail>("WeaponTrail");
    engine::PropertyBag blade;
    blade.Add("components", engine::PropertyBag().Set("type", "WeaponTrail").Set("base", ".").Set("tip", "tip"));
    blade.Add("children", engine::PropertyBag().Set("name", "tip").Set("position", Vec3::Up()));
    const Ref<engine::SceneObject> carrier = engine::LoadContext().BuildObject(blade)->Clone();

    RunFrame();
    for (int move = 1; move <= 5; ++move) {
        carrier->Translate({3, 0, 0});
        RunFrame();
    }
    const Ref<engine::Mesh> ribbon =
        engine::SceneObject::Find("Trail")->GetComponent<engine::MeshFilter>()->SharedMesh();
    // There are two vertices for each point along the trail. Six frames alone could not give 21
    // points, so the count shows that smoothed points were put in between.
    EXPECT_EQ(ribbon->VertexCount(), 2 * 21);

    // The smoothed points are dated a little before the newest raw one, so they age out first;
    // a small move then has a raw point to follow but no smoothed one.
    RunFrame(0.998);
    carrier->Translate({0.1f, 0, 0});
    RunFrame(0.001);
    EXPECT_EQ(ribbon->VertexCount(), 0);
    RunFrames(40);
    EXPECT_EQ(ribbon->VertexCount(), 0);
}

}  // namespace
}  // namespace kelvos
