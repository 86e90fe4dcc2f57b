/*
 * Makes the styled parts of a return dialog and lays them out in its panel. Rows sizes the panel
 * and numbers the lines of label and value; finish() then puts its grid into the column, and
 * addFooter() adds the error line and the buttons below. The widgets belong to the panel, which
 * also bounds their connections. pickDate() stands apart: it runs a calendar and writes the day
 * into the caller's string.
 */
#include "ui/returns/returnlook.h"

#include "base/texts/s.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/calendardialog.h"

#include <QDate>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace returnlook {
namespace {

QPushButton* button(const QString& text, const QString& name, const QColor& color, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are autoDefault, so Enter in a text field could press one; turning
    // it off leaves the action to a real press.
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 18px; font-weight: bold; padding: 6px 24px; }")
                         .arg(color.name()));
    return b;
}

} // namespace

// Names both widget classes because value() uses it on a label and dateButton() on a button.
const QString valueStyle = QStringLiteral("QLabel, QPushButton { font-size: 20px; font-weight: bold; color: #c62828;"
                                          " background: #eeeeee; border: 1px solid #9e9e9e; padding: 4px 10px; }");

QLabel* label(const QString& text, int pixelSize, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { font-size: %1px; font-weight: bold; }").arg(pixelSize));
    l->setWordWrap(true);
    return l;
}

QLabel* value(const QString& objectName, const QString& text, int width, QWidget* parent)
{
    auto* v = new QLabel(text, parent);
    v->setObjectName(objectName);
    v->setAlignment(Qt::AlignCenter);
    v->setStyleSheet(valueStyle);
    v->setMinimumWidth(width);
    return v;
}

QPushButton* dateButton(QWidget* panel, std::function<void()> pick)
{
    auto* b = new QPushButton(panel);
    b->setObjectName(QStringLiteral("returnDate"));
    b->setStyleSheet(valueStyle);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, panel, std::move(pick));
    return b;
}

BarcodeAwareTextField* noteField(QWidget* panel, BarcodeScannerService* reader,
                                 std::function<void(const QString&)> edited)
{
    auto* f = new BarcodeAwareTextField(reader, panel);
    f->setObjectName(QStringLiteral("returnNote"));
    f->setStyleSheet(QStringLiteral("QLineEdit { font-size: 16px; padding: 4px; }"));
    // textEdited fires for the user's edits and not for setText(), so filling the field from code
    // does not call `edited`.
    QObject::connect(f, &QLineEdit::textEdited, panel, std::move(edited));
    return f;
}

void pickDate(QWidget* over, QString& date, const std::function<void()>& changed, bool cancelKeeps)
{
    // The handler holds `date` and `changed` by reference; that works because exec() below returns
    // only after the calendar has closed. Text not in the form yyyy-MM-dd gives an invalid QDate
    // as the start.
    CalendarDialog calendar(over, QDate::fromString(date, QStringLiteral("yyyy-MM-dd")),
                            [&date, &changed](const QString& chosen) {
                                date = chosen;
                                changed();
                            });
    // An empty action replaces the calendar's own Cancel, so `date` stays as it was and `changed`
    // does not run.
    if (cancelKeeps)
        calendar.setCancelAction([] {});
    calendar.exec();
}

QSize windowOf(const QWidget* context)
{
    return context ? context->window()->size() : QSize(1366, 768);
}

Footer addFooter(QVBoxLayout* column, QWidget* panel, const QString& actionText, const QString& actionName,
                 const QColor& actionColor)
{
    Footer f;
    f.error = new QLabel(panel);
    f.error->setObjectName(QStringLiteral("returnError"));
    f.error->setWordWrap(true);
    f.error->setStyleSheet(QStringLiteral("QLabel { color: #c62828; font-size: 14px; }"));
    // A hidden widget takes no room in the layout, so the buttons move down only when an error is
    // shown.
    f.error->hide();
    column->addWidget(f.error);

    auto* row = new QHBoxLayout;
    f.action = button(actionText, actionName, actionColor, panel);
    f.cancel = button(S::Cancel(), QStringLiteral("returnCancel"), QColor(0xc6, 0x28, 0x28), panel);
    row->addWidget(f.action);
    row->addWidget(f.cancel);
    column->addLayout(row);
    return f;
}

// Lengths are shares of the window with a floor, cut to whole pixels. In a window of 1366 by 768,
// a tenth of the width is 136, so valueWidth becomes 140; at 1920 it is 192. The panel's least
// height there is 384, above its floor of 360. The grid has no parent until finish().
Rows::Rows(QWidget* panel, const QSize& window, int minWidth, double widthShare)
    : column(new QVBoxLayout(panel))
    , grid(new QGridLayout)
    , valueWidth(qMax(140, int(window.width() * 0.10)))
{
    panel->setMinimumHeight(qMax(360, window.height() / 2));
    // Wide enough that the longer labels hold on one line.
    panel->setMinimumWidth(qMax(minWidth, int(window.width() * widthShare)));
    column->setContentsMargins(20, 16, 20, 12);
    grid->setHorizontalSpacing(16);
    grid->setColumnMinimumWidth(0, qMax(200, int(window.width() * 0.15)));
    // The labels take what the values leave.
    grid->setColumnStretch(0, 1);
}

void Rows::add(QLabel* label, QWidget* value)
{
    grid->addWidget(label, row, 0);
    // The row moves on only here, after the label has used the same number, so the two share a
    // line.
    grid->addWidget(value, row++, 1, Qt::AlignCenter);
}

void Rows::addFull(QLabel* label, QWidget* value)
{
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row++, 1);
}

// Call it once, before addFooter(): the stretch takes the spare height, so what is added to the
// column later stands at the bottom of the panel.
void Rows::finish()
{
    column->addLayout(grid);
    column->addStretch(1);
}

} // namespace returnlook
