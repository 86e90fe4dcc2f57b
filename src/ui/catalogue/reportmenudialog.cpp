/*
 * Lays out a scrolling column of buttons, one for each entry it is given, and wires each button to
 * that entry's function. All the work happens in the constructor, and the class keeps no state of
 * its own.
 */
#include "ui/catalogue/reportmenudialog.h"

#include "ui/catalogue/labeldialogparts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ReportMenuDialog::ReportMenuDialog(QWidget* context, const QString& title, const QList<Entry>& entries)
    : OverlayDialog(context, 110)
{
    setObjectName(QStringLiteral("reportMenu"));
    // With no context widget, 1366 x 768 stands in for the window: the panel is then 819 wide and
    // the list's minimum height at most 576.
    const QSize window = context ? context->window()->size() : QSize(1366, 768);
    panel()->setFixedWidth(qMax(560, window.width() * 3 / 5));

    auto* column = new QVBoxLayout(panel());
    auto* heading = new QLabel(title, panel());
    heading->setObjectName(QStringLiteral("reportMenuTitle"));
    heading->setAlignment(Qt::AlignCenter);
    QFont big = heading->font();
    big.setPointSize(18);
    big.setBold(true);
    heading->setFont(big);
    column->addWidget(heading);

    auto* scroll = new QScrollArea(panel());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    auto* items = new QVBoxLayout(list);
    items->setSpacing(4);
    for (const Entry& entry : entries) {
        items->addWidget(labeldialogparts::divider(list));
        auto* button = new QPushButton(entry.text, list);
        button->setObjectName(QStringLiteral("reportEntry"));
        button->setFlat(true);
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { color: black; font-size: 24pt; font-weight: bold;"
                                             " border: none; padding: 4px; }"
                                             "QPushButton:hover { background: #eeeeee; }"));
        // The function is copied into the connection, so the caller's list may go once the
        // constructor returns. It must hold something callable, as calling an empty std::function
        // throws. It receives this menu, which is how an entry can close it.
        connect(button, &QPushButton::clicked, this, [this, run = entry.run] { run(*this); });
        items->addWidget(button);
        items->addWidget(labeldialogparts::divider(list));
    }
    // The stretch takes up spare height, keeping a short list at the top.
    items->addStretch(1);
    // The list is complete by now; the size hint read below covers the entries because they were
    // added first.
    scroll->setWidget(list);
    // As tall as the entries, up to most of the window; scrolled beyond.
    scroll->setMinimumHeight(qMin(list->sizeHint().height(), window.height() * 3 / 4));
    column->addWidget(scroll, 1);
}
