#pragma once

#include "ui/shared/overlaydialog.h"

#include <QList>
#include <QString>

#include <functional>

// A menu of reports: its title centred over entries of bold black text,
// each between two dividers. A tap on an entry runs it; the menu stays
// open unless the entry closes it.
class ReportMenuDialog : public OverlayDialog {
    Q_OBJECT
public:
    struct Entry {
        QString text;
        std::function<void(ReportMenuDialog&)> run;
    };

    ReportMenuDialog(QWidget* context, const QString& title, const QList<Entry>& entries);
};
