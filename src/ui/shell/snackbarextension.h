#pragma once

#include <QString>

class QWidget;

class SnackBarExtension {
public:
    // A message on a red bar over the current screen (errors and notices).
    static void sshowSnackBarrr(QWidget* context, const QString& message);
};
