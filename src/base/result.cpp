/*
 * Builds failures of each kind and picks the text shown for them: a key wins over a fixed text,
 * and with neither the generic error is shown.
 */
#include "base/result.h"

#include "base/messages.h"

Failure Failure::ofKey(QString key, QString detail)
{
    return Failure{std::move(key), {}, std::move(detail), {}};
}

Failure Failure::ofKeyAbout(QString key, QString subject, QString detail)
{
    return Failure{std::move(key), {}, std::move(detail), std::move(subject)};
}

Failure Failure::ofText(QString text, QString detail)
{
    return Failure{{}, std::move(text), std::move(detail), {}};
}

Failure Failure::technical(QString detail)
{
    return Failure{{}, {}, std::move(detail), {}};
}

QString Failure::userText() const
{
    if (!key.isEmpty())
        return subject.isEmpty() ? messages::byKey(key) : messages::byKey(key).arg(subject);
    if (!text.isEmpty())
        return text;
    return messages::genericError();
}

// The base is initialised before m_failure, so `f` is still whole when its text is read and is
// moved from only afterwards.
FailureError::FailureError(Failure f)
    : std::runtime_error((f.detail.isEmpty() ? f.key + f.text : f.detail).toStdString())
    , m_failure(std::move(f))
{
}
