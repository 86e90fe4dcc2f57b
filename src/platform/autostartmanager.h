#pragma once

#include <QString>

// The start-with-the-system switch keeps the application's name; it is read
// once, at start.
class AutoStartManager {
public:
    // The first call reads the name; later calls do nothing.
    static void initialize();
    static QString appName();
};
