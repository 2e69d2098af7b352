#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "runtime/base/Ref.h"

namespace kelvos {
namespace detail {

// What a delegate calls. Being an Object, it outlasts a callback that clears its own delegate.
class Closure : public Object {
public:
    explicit Closure(Object* owner);

    bool IsCallable() const { return !hasOwner || owner; }
    virtual bool Equals(const Closure& other) const = 0;

protected:
    Ref<Object> owner;

private:
    bool hasOwner;
};

template <class R, class... Args>
class TypedClosure : public Closure {
public:
    using Closure::Closure;
    virtual R Call(Args... args) = 0;
};

// A callable fits a signature if it takes all of its arguments, or none of them.
template <class F, class R, class... Args>
concept Fits = std::is_invocable_r_v<R, F&, Args...> || std::is_invocable_r_v<R, F&>;

template <class F, class R, class... Args>
class ClosureOf final : public TypedClosure<R, Args...> {
public:
    ClosureOf(Object* owner, F function) : TypedClosure<R, Args...>(owner), function(std::move(function)) {}

    R Call([[maybe_unused]] Args... args) override {
        if constexpr (std::is_invocable_v<F&, Args...>) {
            return static_cast<R>(function(std::forward<Args>(args)...));
        } else {
            return static_cast<R>(function());
        }
    }

    bool Equals(const Closure& other) const override {
        if constexpr (std::is_pointer_v<F> || requires { typename F::Comparable; }) {
            const auto* twin = dynamic_cast<const ClosureOf*>(&other);
            return twin && twin->function == function;
        } else {
            return this == &other;
        }
    }

private:
    F function;
};

template <class T, class Method>
struct BoundMethod {
    using Comparable = void;

    template <class... Args>
    auto operator()(Args&&... args) const
        -> decltype((std::declval<T*>()->*std::declval<Method>())(std::forward<Args>(args)...)) {
        return (target->*method)(std::forward<Args>(args)...);
    }
    bool operator==(const BoundMethod&) const = default;

    T* target;
    Method method;
};

// What Bind returns; it becomes whichever Delegate it is given to.
template <class F>
struct Binding {
    Object* owner;
    F function;
};

[[noreturn]] void ThrowEmptyDelegate();

}  // namespace detail

// Bind(this, &Class::Method): equal to any other binding of that method to that object.
template <class T, class Signature, class Class>
auto Bind(T* target, Signature Class::* method) {
    using Bound = detail::BoundMethod<Class, Signature Class::*>;
    return detail::Binding<Bound>{detail::ToObject(target), Bound{target, method}};
}

// Bind(this, [this] {...}): the lambda captures only its owner, values and Refs.
template <class T, class Lambda>
    requires std::is_class_v<Lambda>
auto Bind(T* owner, Lambda lambda) {
    return detail::Binding<Lambda>{detail::ToObject(owner), std::move(lambda)};
}

template <class T, bool HOLDS, class F>
auto Bind(const detail::Handle<T, HOLDS>& owner, F function) {
    return Bind(&*owner, std::move(function));
}

template <class Signature>
class Delegate;

// A callback that keeps its target alive. Made by Bind, or from a plain function or a lambda without
// captures; any of them may leave out all parameters. Calling an empty one does nothing if it has
// no result, and throws otherwise.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <detail::Fits<R, Args...> F>
    Delegate(detail::Binding<F> binding)
        : closure(New<detail::ClosureOf<F, R, Args...>>(binding.owner, std::move(binding.function))) {}

    template <class F>
        requires(std::is_pointer_v<F> || std::is_empty_v<F>) && detail::Fits<F, R, Args...>
    Delegate(F function) : Delegate(detail::Binding<F>{nullptr, function}) {}

    R operator()(Args... args) const {
        if (*this) {
            return static_cast<detail::TypedClosure<R, Args...>&>(*closure).Call(std::forward<Args>(args)...);
        }
        if constexpr (!std::is_void_v<R>) {
            detail::ThrowEmptyDelegate();
        }
    }

    explicit operator bool() const { return closure && closure->IsCallable(); }

    bool operator==(const Delegate& other) const {
        return *this && other ? closure->Equals(*other.closure) : !*this && !other;
    }

private:
    Ref<detail::Closure> closure;
};

template <class Signature>
class Multicast;

// Delegates called in the order of adding. A change made during a call counts from the next call.
template <class... Args>
class Multicast<void(Args...)> {
public:
    using Member = Delegate<void(Args...)>;

    void operator+=(Member member) {
        if (member) {
            members.push_back(std::move(member));
        }
    }

    // Removes the latest equal delegate, if there is one.
    void operator-=(const Member& member) {
        const auto found = std::find(members.rbegin(), members.rend(), member);
        if (found != members.rend()) {
            members.erase(std::next(found).base());
        }
    }

    void operator()(Args... args) const {
        for (const Member& member : std::vector(members)) {
            member(args...);
        }
    }

    void Clear() { members.clear(); }
    explicit operator bool() const { return !members.empty(); }

private:
    std::vector<Member> members;
};

}  // namespace kelvos
