#include "game/story/actions/DialogueStoryActions.h"

#include "game/staticdata/records/missions/StoryRecords.h"

namespace kelvos {

ShowHologramStoryAction::ShowHologramStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ShowHologramStoryAction::Prepare() {
    ReportPrepared();
}

void ShowHologramStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void ShowHologramStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

HideHologramStoryAction::HideHologramStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void HideHologramStoryAction::Prepare() {
    ReportPrepared();
}

void HideHologramStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void HideHologramStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

PlayHoloAnimationStoryAction::PlayHoloAnimationStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void PlayHoloAnimationStoryAction::Prepare() {
    ReportPrepared();
}

void PlayHoloAnimationStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

ShowTranscriptStoryAction::ShowTranscriptStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ShowTranscriptStoryAction::Prepare() {
    ReportPrepared();
}

void ShowTranscriptStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

HideTranscriptStoryAction::HideTranscriptStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void HideTranscriptStoryAction::Prepare() {
    ReportPrepared();
}

void HideTranscriptStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

ShowHologramInfoStoryAction::ShowHologramInfoStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool PlanetPanel)
    : AbstractStoryAction(vo, parent), PlanetPanel(PlanetPanel) {}

void ShowHologramInfoStoryAction::Prepare() {
    ReportPrepared();
}

void ShowHologramInfoStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

HideHoloInfoPanelStoryAction::HideHoloInfoPanelStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void HideHoloInfoPanelStoryAction::Prepare() {
    ReportPrepared();
}

void HideHoloInfoPanelStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

DisplayButtonStoryAction::DisplayButtonStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DisplayButtonStoryAction::Prepare() {
    ReportPrepared();
}

void DisplayButtonStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void DisplayButtonStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

PlayAudioStoryAction::PlayAudioStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void PlayAudioStoryAction::Prepare() {
    ReportPrepared();
}

void PlayAudioStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

SetMusicVolumeStoryAction::SetMusicVolumeStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void SetMusicVolumeStoryAction::Prepare() {
    ReportPrepared();
}

void SetMusicVolumeStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

TextCrawlStoryAction::TextCrawlStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void TextCrawlStoryAction::Prepare() {
    ReportPrepared();
}

void TextCrawlStoryAction::Execute() {
    AbstractStoryAction::Execute();
    NotBuilt();
    ReportComplete();
}

void TextCrawlStoryAction::Destroy() {
    AbstractStoryAction::Destroy();
}

}  // namespace kelvos
