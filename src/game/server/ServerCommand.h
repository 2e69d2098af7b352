#pragma once

#include "game/server/AbstractRequest.h"
#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerActions.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

// A text literal as a template argument.
template <size_t SIZE>
struct WireName {
    constexpr WireName(const char (&literal)[SIZE]) { std::copy_n(literal, SIZE, text); }

    char text[SIZE];
};

// Stands in a constant expression for an action that the table of ServerActions.h lacks, to fail the build.
void ActionMissingFromTheServerActionTable();

// The name of a server action, which must be one of ServerActions.h.
template <size_t SIZE>
struct ActionName {
    consteval ActionName(const char (&literal)[SIZE]) {
        if (!ServerAction::IsKnown(literal)) {
            ActionMissingFromTheServerActionTable();
        }
        std::copy_n(literal, SIZE, text);
    }

    char text[SIZE];
};

// A command under any name at all. The game's own are ServerCommands, whose names the table vouches for; this is
// for trying the queue with made-up ones.
template <class Base, WireName ACTION_NAME, class TRequest, class TResponse = DefaultResponse>
class NamedCommand : public Base {
public:
    using OnSuccessCallback = Delegate<void(TResponse* response, const Cookie& context)>;

    static constexpr const char* ACTION = ACTION_NAME.text;

    explicit NamedCommand(TRequest* request) : NamedCommand(request, New<TResponse>()) {}
    NamedCommand(TRequest* request, TResponse* response) : Base(ACTION, request, response) {}

    TRequest* RequestArgs() const { return static_cast<TRequest*>(this->Request()); }
    TResponse* ResponseResult() const { return static_cast<TResponse*>(this->UntypedResponse()); }

    void AddSuccessCallback(OnSuccessCallback callback) {
        if (onSuccessCallback) {
            Base::ReportSecondSuccessCallback();
        }
        onSuccessCallback = std::move(callback);
    }

    void RemoveAllCallbacks() final {
        Base::RemoveAllCallbacks();
        onSuccessCallback = nullptr;
    }

private:
    void RunSuccessCallback() final { onSuccessCallback(ResponseResult(), this->Context); }

    OnSuccessCallback onSuccessCallback;
};

// Makes a command out of its failure handling (GameCommand, GameActionCommand, SquadGameCommand or
// SquadGameActionCommand), its action, its request and its response. Most need no more than that:
//
//     using BuildingSwapCommand =
//         ServerCommand<GameActionCommand, ServerAction::PLAYER_BUILDING_SWAP, BuildingSwapRequest>;
//
//     auto* command = New<BuildingSwapCommand>(request);
//     command->AddSuccessCallback(Bind(this, &Screen::OnSwapped));
//     Service::ServerAPI->Enqueue(command);
//
// One with rules of its own derives from this, says `using ServerCommand::ServerCommand;` and overrides
// OnSuccess or OnFailure.
template <class Base, ActionName ACTION_NAME, class TRequest, class TResponse = DefaultResponse>
class ServerCommand : public NamedCommand<Base, WireName(ACTION_NAME.text), TRequest, TResponse> {
public:
    using NamedCommand<Base, WireName(ACTION_NAME.text), TRequest, TResponse>::NamedCommand;
};

// One member of a RequestOf.
template <WireName KEY, class T = std::string>
struct RequestArg {
    using Type = T;

    static void Write(Serializer& serializer, const T& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            serializer.AddString(KEY.text, value);
        } else if constexpr (std::is_same_v<T, bool>) {
            serializer.AddBool(KEY.text, value);
        } else if constexpr (std::is_integral_v<T>) {
            serializer.AddLong(KEY.text, value);
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            serializer.AddArrayOfStrings(KEY.text, value);
        } else if constexpr (std::is_same_v<T, OrderedMap<std::string, int32_t>>) {
            serializer.AddDictionaryOfInts(KEY.text, value);
        } else {
            serializer.AddObject(KEY.text, value);
        }
    }
};

// A number that travels as a JSON string.
template <WireName KEY, class T = int32_t>
struct RequestArgAsText {
    using Type = T;

    static void Write(Serializer& serializer, T value) { serializer.AddString(KEY.text, Concat(value)); }
};

// A text that is left out while it is empty.
template <WireName KEY>
struct RequestArgIfSet {
    using Type = std::string;

    static void Write(Serializer& serializer, const std::string& value) {
        if (!value.empty()) {
            serializer.AddString(KEY.text, value);
        }
    }
};

// A value that is left out while it is unset; an empty text given is sent.
template <WireName KEY, class T = std::string>
struct RequestArgIfGiven {
    using Type = std::optional<T>;

    static void Write(Serializer& serializer, const std::optional<T>& value) {
        if (value) {
            RequestArg<KEY, T>::Write(serializer, *value);
        }
    }
};

// A request that only appends its constructor's arguments, in order, to the members of its base:
//
//     using OpenCrateRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"crateUid">>;
template <class Base, class... Args>
class RequestOf : public Base {
public:
    explicit RequestOf(typename Args::Type... arguments) : values(std::move(arguments)...) {}

    void ToJson(Serializer& serializer) const override {
        Base::ToJson(serializer);
        std::apply([&](const auto&... value) { (Args::Write(serializer, value), ...); }, values);
    }

private:
    std::tuple<typename Args::Type...> values;
};

}  // namespace kelvos
