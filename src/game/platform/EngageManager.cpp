#include "game/platform/EngageManager.h"

namespace kelvos {

EngageManager* EngageManager::Instance() {
    NotBuilt();
    return nullptr;
}

EngageManager* EngageManager::CreateFromResource() {
    NotBuilt();
    return nullptr;
}

void EngageManager::SetLogLevel(int32_t) {
    NotBuilt();
}

void EngageManager::InitWithAnalyticsKeySecretAndConfig(const std::string&, const std::string&, const EngageConfig&) {
    NotBuilt();
}

std::string EngageManager::GetPushToken() const {
    NotBuilt();
    return {};
}

}  // namespace kelvos
