#pragma once

#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos {

class Tournament;
class TournamentVO;

// The tabs of the news feed.
class TelvaneScreen final : public UnbuiltScreen {
public:
};

// The tasks and rewards of the current episode.
class EpisodeInfoScreen final : public UnbuiltScreen {
public:
};

// Celebrates a better tier in a conflict.
class TournamentTierChangedScreen final : public UnbuiltScreen {
public:
};

// The tiers of a conflict and their prizes.
class TournamentTiersScreen final : public UnbuiltScreen {
public:
    TournamentTiersScreen(TournamentVO* tournamentVO, Tournament* tournament);
};

}  // namespace kelvos
