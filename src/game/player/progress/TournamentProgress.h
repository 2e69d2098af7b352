#pragma once

#include "game/player/progress/AbstractTimedEvent.h"
#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class Json;
class Serializer;
class TournamentRank;
class TournamentVO;

// The player's standing in one tournament.
class Tournament final : public AbstractTimedEvent {
public:
    int32_t Rating = 0;
    std::vector<std::string> RedeemedRewards;
    Ref<TournamentRank> CurrentRank;
    Ref<TournamentRank> FinalRank;
    int32_t BestTier = 0;

    Tournament();

    void FromObject(const Json& obj) override;

    // Takes over a fresh copy from the server, except for the live rank.
    void Sync(Tournament* other);
    void UpdateRatingAndCurrentRank(const Json& obj);
};

// The tournaments that the player has entered.
class TournamentProgress final : public Object, public virtual ISerializable {
public:
    void ToJson(Serializer&) const override {}
    // Takes the login's whole player model.
    void FromObject(const Json& obj) override;

    bool HasTournament(TournamentVO* tournamentType) const;
    void AddTournament(const std::string& uid, Tournament* tournament);
    Tournament* GetTournament(const std::string& uid) const;
    TournamentRank* GetTournamentCurrentRank(const std::string& uid) const;
    TournamentRank* GetTournamentFinalRank(const std::string& uid) const;
    void RemoveMissingTournamentData();

private:
    OrderedMap<std::string, Ref<Tournament>> tournaments;
};

}  // namespace kelvos
