#pragma once

#include "base/result.h"

#include <QString>

// Starting the program when the user signs in to the desktop: an XDG
// autostart entry "<application name>.desktop" in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart, ~/.config/autostart by default) whose Exec
// line holds the running program's path in double quotes.
class AutoStartManager {
public:
    // Keeps the application's name; the first call reads it, later calls do
    // nothing.
    static void initialize();
    static QString appName();

    // On exactly when the entry exists, is not hidden, and starts this very
    // executable (an entry left by a moved or another program reads off).
    static bool isAutoStartEnabled();
    // On writes the entry (replacing an older one), off removes it; a missing
    // entry is no error. A write or removal that fails is reported.
    static Status setAutoStart(bool on);

    // The folder that holds the entry. Tests point it at a folder of their
    // own; an empty path goes back to the user's autostart folder.
    static QString folder();
    static void useFolder(const QString& path);
    // The entry's file.
    static QString entryPath();

    // The Exec value that starts `program`, and the program an Exec value
    // starts (its first argument); empty when it names none.
    static QString execLine(const QString& program);
    static QString programOf(const QString& execLine);
};
