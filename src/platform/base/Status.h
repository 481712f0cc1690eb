#pragma once

#include <QString>

#include <optional>
#include <utility>

/// Success, or a failure with a message fit to show to the user.
class [[nodiscard]] Status {
public:
    Status() = default;
    static Status ok() { return {}; }
    static Status failure(QString message)
    {
        Status status;
        status.m_failure = std::move(message);
        return status;
    }

    explicit operator bool() const { return !m_failure; }
    /// What failed; empty after success.
    QString message() const { return m_failure.value_or(QString()); }

private:
    std::optional<QString> m_failure;
};

/// A value, or the failed Status that says why there is none.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Status failure) : m_status(std::move(failure)) { Q_ASSERT(!m_status); }

    explicit operator bool() const { return m_value.has_value(); }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }

    const Status& status() const { return m_status; }
    QString message() const { return m_status.message(); }

private:
    std::optional<T> m_value;
    Status m_status;
};
