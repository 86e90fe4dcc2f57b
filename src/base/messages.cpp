/*
 * Resolves a key through its catalogue index, where a negative index stands for an unknown key.
 */
#include "base/messages.h"

#include "base/texts/catalogue.h"
#include "base/texts/s.h"

namespace messages {

QString byKey(const QString& key)
{
    const int index = texts::catalogue::indexOf(key);
    return index < 0 ? key : texts::catalogue::text(index);
}

QString genericError()
{
    return S::genericError();
}

} // namespace messages
