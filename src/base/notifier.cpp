/*
 * Creates the shared notifier on first use and returns that same object afterwards.
 */
#include "base/notifier.h"

Notifier& Notifier::instance()
{
    static Notifier n;
    return n;
}
