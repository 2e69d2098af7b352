#pragma once

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/StaticDataController.h"
#include "support/TestBasics.h"

namespace kelvos {

// A logger and nothing else. Whatever is logged must be taken by the test.
class StaticDataFixture : public testing::Test {
protected:
    void SetUp() override {
        New<Logger>()->Start();
        Service::Logger->ErrorLevels = LogLevel::Warn | LogLevel::Error;
    }

    void TearDown() override {
        EXPECT_EQ(Text::Join(log.Lines(), "\n"), "");
        GameConstants::Clear();
        Service::ResetAll();
    }

    template <class T>
    static T* Get(std::string_view uid) {
        return Service::StaticDataController->Get<T>(uid);
    }

    LogCapture log;
};

}  // namespace kelvos
