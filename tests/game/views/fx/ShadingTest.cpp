/*
 * Checks the values behind several visual effects: the place in a day cycle, the tilt from the
 * gyroscope, the shield dissolve and messages in animation clips. Results are read from returned
 * values, global shader values or the material.
 */
#include "game/player/GameConstants.h"
#include "game/views/fx/effects/ShieldDissolve.h"
#include "game/views/fx/lighting/PlanetaryLightingData.h"
#include "game/views/fx/lighting/TimeOfDayLightingEffects.h"
#include "game/views/fx/lighting/WorldShaderControllers.h"
#include "game/views/fx/scenes/AnimationEventManager.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Shader.h"
#include "support/CoreFixture.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

using Shading = CoreFixture;

TEST(DayCycle, AMomentFallsIntoItsSegment) {
    using enum TimeOfDaySegments;
    struct Case {
        double seconds;
        std::array<float, 4> shares;
        TimeOfDaySegments segment;
        double fraction;
    };
    constexpr std::array USUAL = {0.1f, 0.4f, 0.1f, 0.4f};
    // With the usual shares sunrise lasts 4320 seconds and day 17280. So 10000 lies (10000 - 4320)
    // / 17280 = 0.329 into the day, and 50000 wraps round to 6800. A negative time is not wrapped.
    // Segments with a share of 0 are skipped at the start, and at the end give a fraction of 0
    // instead of a division by zero.
    const Case cases[] = {
        {3000, USUAL, Sunrise, 0.694},
        {10000, USUAL, Day, 0.329},
        {22000, USUAL, Sunset, 0.093},
        {30000, USUAL, Night, 0.236},
        {50000, USUAL, Day, 0.144},
        {-2160, USUAL, Sunrise, -0.5},
        {0, {0.0f, 0.5f, 0.1f, 0.4f}, Day, 0.0},
        {43000, {0.1f, 0.4f, 0.1f, 0.0f}, Night, 0.0},
    };
    for (const Case& row : cases) {
        const auto position = TimeOfDayLightingEffects::LocateInCycle(row.seconds, 43200, row.shares);
        EXPECT_EQ(position.segment, row.segment) << row.seconds;
        EXPECT_NEAR(position.fraction, row.fraction, 0.001) << row.seconds;
    }
}

TEST_F(Shading, WithoutASampleIntervalTheTiltIsStillANumber) {
    GameConstants::GYRO_SECONDS_BETWEEN_SAMPLES = 0.0f;
    GameConstants::GYRO_EFFECT_MULTIPLIER = 1.0f;
    // Starts from a value other than 0, so the 0 read below must have been written by the
    // controller.
    engine::Shader::SetGlobalFloat("_AdditionalRotation", 5.0f);
    New<GyroShaderController>()->OnViewFrameTime(0.1f);
    EXPECT_EQ(engine::Shader::GetGlobalFloat("_AdditionalRotation"), 0.0f);
}

TEST_F(Shading, ADissolveTurnsRoundWhereItIs) {
    const Ref material = New<engine::Material>(engine::Shader::Find("Shield_Dissolve"));
    const Ref dissolve = New<ShieldDissolve>();
    std::vector<bool> deaths;
    const auto note = [&] { return Callback([&](bool death) { deaths.push_back(death); }); };

    dissolve->Play(material, false, note());
    dissolve->Play(material, true, note());
    RunFrames(20);
    // Turning round must go on from this value; a jump to either end would show in the next frame.
    const float partWay = material->GetFloat("_Dissolve");
    EXPECT_NEAR(partWay, 0.45f, 0.1f);

    dissolve->Play(material, false, note());
    RunFrames(1);
    EXPECT_NEAR(material->GetFloat("_Dissolve"), partWay, 0.05f);
    RunFrames(20);
    EXPECT_EQ(material->GetFloat("_Dissolve"), 1.0f);
    // Three plays were started, but the first two were cut short and never call back. The last,
    // started with false, reports true.
    EXPECT_EQ(deaths, std::vector{true});
}

TEST_F(Shading, AMalformedClipMessageIsReportedOnce) {
    auto* manager = New<AnimationEventManager>();
    EXPECT_EQ(manager->ParseMessage("FactorySpark:3").value, 3);
    for (const char* message : {"FactorySpark", "FactorySpark", "FactorySpark:x"}) {
        EXPECT_EQ(manager->ParseMessage(message).name, "");
    }
    // Three bad messages but two different texts: the repeated one is logged once.
    EXPECT_EQ(log.Take("Incorrect Animation-Event Message"), 2);
}

}  // namespace
}  // namespace kelvos
