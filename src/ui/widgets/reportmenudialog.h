#pragma once

#include "ui/widgets/overlaydialog.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The one shell of the report menus. A tap on an entry runs it; the menu
// stays open unless the entry closes it. Two looks:
// - Menu: its title centred over entries of bold black text, each between
//   two dividers; a tap outside closes it (the product list's menus).
// - Tiles: a card 45 % of the window wide (500 to 600) and 80 % high (at
//   most 700), a blue header band with a report icon, the title and a
//   close button, the line "اختر نوع التقرير المطلوب" in the chosen
//   language, then a scrolling column of report tiles (ReportItemTile:
//   the entry's colour, a red PDF sign or, for a spreadsheet, an "Excel"
//   badge). A tap outside does not close it (the report centre's dialogs).
class ReportMenuDialog : public OverlayDialog {
    Q_OBJECT
public:
    enum class Look { Menu, Tiles };

    struct Entry {
        QString text;
        std::function<void(ReportMenuDialog&)> run;
        QColor colour = QColor(0x2B, 0x5C, 0xE6); // a tile's accent
        bool isExcel = false;                     // a tile's "Excel" badge in place of the PDF mark
    };

    ReportMenuDialog(QWidget* context, const QString& title, const QList<Entry>& entries, Look look = Look::Menu);

    Look look() const { return m_look; }

private:
    void buildMenu(QWidget* context, const QString& title, const QList<Entry>& entries);
    void buildTiles(QWidget* context, const QString& title, const QList<Entry>& entries);

    Look m_look;
};
