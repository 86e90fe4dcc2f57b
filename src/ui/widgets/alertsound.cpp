/*
 * Sounds the system beep and counts the plays in one run-wide counter.
 */
#include "ui/widgets/alertsound.h"

#include <QApplication>

namespace alertsound {
namespace {

int& count()
{
    static int n = 0;
    return n;
}

} // namespace

void play()
{
    ++count();
    QApplication::beep();
}

int played()
{
    return count();
}

} // namespace alertsound
