#pragma once

#include "game/server/AbstractCommand.h"
#include "game/server/ICommand.h"

namespace kelvos {

struct Data;
class Json;

// A command for which any failure is fatal, except that the server may redirect to another identity.
class GameCommand : public AbstractCommand {
public:
    using AbstractCommand::AbstractCommand;

protected:
    void OnSuccess() override {}
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override { return HandleFailure(status, data); }

    // Shows the screen that belongs to the status, if it has one.
    OnCompleteAction HandleFailure(uint32_t status, const Json& data);
    // The same, but play goes on.
    OnCompleteAction EatFailure(uint32_t status, const Json& data);
};

// A command whose checksum the server verifies. On a mismatch it sends the server the text behind it.
class GameActionCommand : public GameCommand {
public:
    using GameCommand::GameCommand;

    OnCompleteAction OnComplete(const Data& data, bool success) override;

protected:
    void OnSuccess() override;
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;

private:
    const std::string& ChecksumInfoString() const;
    void SendPlayerError();

    uint32_t answeredStatus = 0;
};

// Squads change under the player's feet, so their ordinary refusals are not fatal.
class SquadGameCommand : public GameCommand {
public:
    using GameCommand::GameCommand;

protected:
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

// A squad command that carries what the player typed. The server refusing that text (bad input) is the player's
// mistake, which the squad screens answer in words, not a sign that the game is out of step.
class SquadTextGameCommand : public SquadGameCommand {
public:
    using SquadGameCommand::SquadGameCommand;

protected:
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

// A game action that forgives a squad's ordinary refusals.
class SquadGameActionCommand : public GameActionCommand {
public:
    using GameActionCommand::GameActionCommand;

protected:
    OnCompleteAction OnFailure(uint32_t status, const Json& data) override;
};

}  // namespace kelvos
