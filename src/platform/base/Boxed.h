#pragma once

#include <memory>
#include <optional>
#include <utility>

/// An optional value that lives apart from its holder: the holder pays for a pointer, and the value's room
/// only while there is one. For values that most of a large number of holders lack. A copy copies the value;
/// otherwise it reads as a std::optional.
template <typename T>
class Boxed {
public:
    Boxed() = default;
    Boxed(std::nullopt_t) {}
    Boxed(const T& value) : m_value(std::make_unique<T>(value)) {}
    Boxed(const std::optional<T>& value) : m_value(value ? std::make_unique<T>(*value) : nullptr) {}
    Boxed(const Boxed& other) : m_value(other ? std::make_unique<T>(*other) : nullptr) {}
    Boxed(Boxed&& other) noexcept = default;
    ~Boxed() = default;

    Boxed& operator=(const Boxed& other)
    {
        if (this != &other)
            assign(other.m_value.get());
        return *this;
    }
    Boxed& operator=(Boxed&& other) noexcept = default;
    Boxed& operator=(std::nullopt_t)
    {
        reset();
        return *this;
    }
    Boxed& operator=(const T& value)
    {
        assign(&value);
        return *this;
    }
    Boxed& operator=(const std::optional<T>& value)
    {
        assign(value ? &*value : nullptr);
        return *this;
    }

    [[nodiscard]] bool has_value() const { return m_value != nullptr; }
    explicit operator bool() const { return has_value(); }

    [[nodiscard]] T& operator*() { return *m_value; }
    [[nodiscard]] const T& operator*() const { return *m_value; }
    [[nodiscard]] T* operator->() { return m_value.get(); }
    [[nodiscard]] const T* operator->() const { return m_value.get(); }

    [[nodiscard]] T& value()
    {
        if (!m_value)
            throw std::bad_optional_access();
        return *m_value;
    }
    [[nodiscard]] const T& value() const
    {
        if (!m_value)
            throw std::bad_optional_access();
        return *m_value;
    }
    [[nodiscard]] T value_or(T fallback) const { return m_value ? *m_value : std::move(fallback); }

    template <typename... Args>
    T& emplace(Args&&... args)
    {
        m_value = std::make_unique<T>(std::forward<Args>(args)...);
        return *m_value;
    }
    void reset() { m_value.reset(); }

    operator std::optional<T>() const { return m_value ? std::optional<T>(*m_value) : std::nullopt; }

    friend bool operator==(const Boxed& a, const Boxed& b)
    {
        return a.has_value() == b.has_value() && (!a || *a == *b);
    }
    friend bool operator==(const Boxed& a, const std::optional<T>& b)
    {
        return a.has_value() == b.has_value() && (!a || *a == *b);
    }
    friend bool operator==(const Boxed& a, std::nullopt_t) { return !a; }

private:
    /// Keeps the room it has when it takes a value.
    void assign(const T* value)
    {
        if (!value)
            m_value.reset();
        else if (m_value)
            *m_value = *value;
        else
            m_value = std::make_unique<T>(*value);
    }

    std::unique_ptr<T> m_value;
};
