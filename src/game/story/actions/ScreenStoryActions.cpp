#include "game/story/actions/ScreenStoryActions.h"

#include "game/staticdata/records/missions/StoryRecords.h"

namespace kelvos {

ShowChooseFactionScreenStoryAction::ShowChooseFactionScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ShowChooseFactionScreenStoryAction::Prepare() {
    ReportPrepared();
}

void ShowChooseFactionScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void ShowChooseFactionScreenStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

ShowSetCallSignScreenStoryAction::ShowSetCallSignScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent,
                                                                   bool doBackendAuth)
    : AbstractStoryAction(vo, parent), doBackendAuth(doBackendAuth) {}

void ShowSetCallSignScreenStoryAction::Prepare() {
    ReportPrepared();
}

void ShowSetCallSignScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void ShowSetCallSignScreenStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

ShowWhatsNextScreenStoryAction::ShowWhatsNextScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ShowWhatsNextScreenStoryAction::Prepare() {
    ReportPrepared();
}

void ShowWhatsNextScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void ShowWhatsNextScreenStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

ShowRateAppScreenStoryAction::ShowRateAppScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ShowRateAppScreenStoryAction::Prepare() {
    ReportPrepared();
}

void ShowRateAppScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void ShowRateAppScreenStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

ShowPushNotificationsSettingsScreenStoryAction::ShowPushNotificationsSettingsScreenStoryAction(StoryActionVO* vo,
                                                                                               IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ShowPushNotificationsSettingsScreenStoryAction::Prepare() {
    ReportPrepared();
}

void ShowPushNotificationsSettingsScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void ShowPushNotificationsSettingsScreenStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

OpenStoreScreenStoryAction::OpenStoreScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void OpenStoreScreenStoryAction::Prepare() {
    ReportPrepared();
}

void OpenStoreScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void OpenStoreScreenStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

StoreLookupStoryAction::StoreLookupStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void StoreLookupStoryAction::Prepare() {
    ReportPrepared();
}

void StoreLookupStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void StoreLookupStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

OpenEpisodeInfoScreenStoryAction::OpenEpisodeInfoScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void OpenEpisodeInfoScreenStoryAction::Prepare() {
    ReportPrepared();
}

void OpenEpisodeInfoScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void OpenEpisodeInfoScreenStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

OpenWarInfoStoryAction::OpenWarInfoStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void OpenWarInfoStoryAction::Prepare() {
    ReportPrepared();
}

void OpenWarInfoStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void OpenWarInfoStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

ShowScreenStoryAction::ShowScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ShowScreenStoryAction::Prepare() {
    ReportPrepared();
}

void ShowScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void ShowScreenStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

CloseScreenStoryAction::CloseScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void CloseScreenStoryAction::Prepare() {
    ReportPrepared();
}

void CloseScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

PromptPvpStoryAction::PromptPvpStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void PromptPvpStoryAction::Prepare() {
    ReportPrepared();
}

void PromptPvpStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

}  // namespace kelvos
