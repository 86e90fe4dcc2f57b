#include "base/messages.h"

namespace messages {

QString byKey(const QString& key)
{
    return key;
}

QString genericError()
{
    return QStringLiteral("حدث خطأ");
}

} // namespace messages
