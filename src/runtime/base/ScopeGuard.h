#pragma once

#include <utility>

namespace kelvos {

// Runs a function when the scope ends, also when it ends by an exception.
template <class F>
class [[nodiscard]] ScopeGuard {
public:
    explicit ScopeGuard(F onExit) : onExit(std::move(onExit)) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    ~ScopeGuard() { onExit(); }

private:
    F onExit;
};

// Gives a variable a value until the scope ends: `const ScopedValue busy(updating, true);`
template <class T>
class [[nodiscard]] ScopedValue {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable(variable), previous(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { variable = std::move(previous); }

private:
    T& variable;
    T previous;
};

}  // namespace kelvos
