#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class Json;
class Serializer;

// The arguments of a command. They are only ever written.
class AbstractRequest : public Object, public virtual ISerializable {
public:
    void ToJson(Serializer&) const override {}
    void FromObject(const Json&) final {}
};

// No arguments at all.
class DefaultRequest final : public AbstractRequest {};

// Names a player, who is its creator's to set. A subclass writes this first and appends its own members.
class PlayerIdRequest : public AbstractRequest {
public:
    std::string PlayerId;

    explicit PlayerIdRequest(std::string playerId = {}) : PlayerId(std::move(playerId)) {}

    void ToJson(Serializer& serializer) const override;
};

// Names the current player.
class CurrentPlayerRequest : public PlayerIdRequest {
public:
    CurrentPlayerRequest();
};

// Names the current player and a planet.
class PlanetIdRequest : public CurrentPlayerRequest {
public:
    std::string PlanetId;

    explicit PlanetIdRequest(std::string planetId) : PlanetId(std::move(planetId)) {}

    void ToJson(Serializer& serializer) const override;
};

// Asks for an opponent on the player's own planet.
class PvpGetNextTargetRequest final : public PlanetIdRequest {
public:
    PvpGetNextTargetRequest();
};

}  // namespace kelvos
