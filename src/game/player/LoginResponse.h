#pragma once

#include "game/server/AbstractResponse.h"

namespace kelvos {

class Json;

// Reads the login answer straight into the current player and the services around it; keeps nothing.
class LoginResponse final : public AbstractResponse {
public:
    static constexpr const char* JSON_COMMENT_KEY = "#comment";

    void FromObject(const Json& obj) override;
};

}  // namespace kelvos
