#pragma once

namespace kelvos {

// A clock that counts simulation milliseconds.
class ISimTimeProvider {
public:
    virtual ~ISimTimeProvider() = default;

    virtual uint32_t Now() const = 0;
};

}  // namespace kelvos
