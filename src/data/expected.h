#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace ixo {

// A value or the error that kept it from being made, returned as one: the shape of C++23's std::expected,
// kept to what the program uses. `Expected<void, E>` holds only whether it worked and, if not, the error.
// Success is asked for by name (ok()), never by a conversion to bool: an error returned as std::optional reads
// "true" on failure, and code written for that must not compile against this with the meaning turned round.

template <typename E> struct Unexpected
{
    E error;
};
template <typename E> Unexpected<std::decay_t<E>> Fail(E &&error)
{
    return {std::forward<E>(error)};
}

template <typename T, typename E> class [[nodiscard]] Expected
{
public:
    Expected(T value) : m_held(std::in_place_index<0>, std::move(value)) {}
    Expected(Unexpected<E> failure) : m_held(std::in_place_index<1>, std::move(failure.error)) {}

    bool ok() const { return m_held.index() == 0; }
    T &value() & { return std::get<0>(m_held); }
    const T &value() const & { return std::get<0>(m_held); }
    T &&value() && { return std::get<0>(std::move(m_held)); }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }
    const E &error() const { return std::get<1>(m_held); }

private:
    std::variant<T, E> m_held;
};

template <typename E> class [[nodiscard]] Expected<void, E>
{
public:
    Expected() = default;
    Expected(Unexpected<E> failure) : m_error(std::move(failure.error)) {}

    bool ok() const { return !m_error; }
    const E &error() const { return *m_error; }

private:
    std::optional<E> m_error;
};

} // namespace ixo
