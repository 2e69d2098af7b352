#pragma once

namespace kelvos {

// Which part of the campaign flow the planet details screen shows; Main is the planet's overview.
enum class CampaignScreenSection { AllChapters, Campaign, Main, PvE };

}  // namespace kelvos
