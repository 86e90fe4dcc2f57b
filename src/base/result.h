#pragma once

#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

// A failure the user may see. `key` names a message of the catalogue `S`
// (empty when the text is one of the fixed texts of a screen, held in
// `text`); `detail` is for the console only and never shown.
struct Failure {
    QString key;
    QString text;
    QString detail;
    // What a keyed message is about (a product's name), put in place of
    // the "%1" of its text.
    QString subject;

    static Failure ofKey(QString key, QString detail = {});
    static Failure ofKeyAbout(QString key, QString subject, QString detail = {});
    static Failure ofText(QString text, QString detail = {});
    // The technical kind: a database or file error the user cannot fix
    // beyond retrying. Shown with the generic error text.
    static Failure technical(QString detail);

    // The text to show: the message of `key` in the current language, or
    // `text`, or the generic error text.
    QString userText() const;
};

// Thrown by Result::value() on a failed result. Inside a unit of work
// (SqlDb::transaction) it unwinds to the guard, which rolls back and turns it
// back into a failed Result; nothing else should catch it except at that
// boundary.
class FailureError : public std::runtime_error {
public:
    explicit FailureError(Failure f);
    const Failure& failure() const { return m_failure; }

private:
    Failure m_failure;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_data(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_data(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; throws FailureError when the result failed.
    T& value() &
    {
        if (!ok())
            throw FailureError(std::get<1>(m_data));
        return std::get<0>(m_data);
    }
    const T& value() const&
    {
        if (!ok())
            throw FailureError(std::get<1>(m_data));
        return std::get<0>(m_data);
    }
    T value() &&
    {
        if (!ok())
            throw FailureError(std::get<1>(m_data));
        return std::move(std::get<0>(m_data));
    }
    T valueOr(T fallback) const { return ok() ? std::get<0>(m_data) : std::move(fallback); }

    const Failure& failure() const { return std::get<1>(m_data); }

private:
    std::variant<T, Failure> m_data;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)) {}

    bool ok() const { return !m_failure.has_value(); }
    explicit operator bool() const { return ok(); }
    void value() const
    {
        if (m_failure)
            throw FailureError(*m_failure);
    }
    const Failure& failure() const { return *m_failure; }

private:
    std::optional<Failure> m_failure;
};

using Status = Result<void>;

// Runs `fn` and turns a FailureError it throws into a failed Result.
template <typename Fn>
auto catchFailure(Fn&& fn) -> Result<decltype(fn())>
{
    try {
        if constexpr (std::is_void_v<decltype(fn())>) {
            fn();
            return {};
        } else {
            return fn();
        }
    } catch (const FailureError& e) {
        return e.failure();
    }
}
