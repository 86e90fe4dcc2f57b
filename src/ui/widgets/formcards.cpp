/*
 * Makes the widgets of a form and holds the rules of its number fields. The factories return
 * widgets owned by the parent they are given. keepNumberAsTyped and numberText belong together:
 * the first cleans the field at each edit and shows the language's decimal mark, the second reads
 * the field back with a point. pickDate returns while its dialog is still open and delivers the
 * day through a callback.
 */
#include "ui/widgets/formcards.h"

#include "base/helpers.h"
#include "base/money.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/calendardialog.h"
#include "ui/widgets/icons.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace formcards {

Card card(QWidget* parent, const QString& objectName)
{
    Card c;
    c.frame = new QFrame(parent);
    c.frame->setObjectName(objectName);
    // Bound to the name so that the border stays off the heading, which as a QLabel is a QFrame
    // too.
    c.frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid #e0e0e0;"
                                          " border-radius: 12px; }")
                               .arg(objectName));
    auto* column = new QVBoxLayout(c.frame);
    column->setContentsMargins(16, 12, 16, 12);
    c.heading = new QLabel(c.frame);
    QFont f = c.heading->font();
    f.setPointSize(13);
    f.setBold(true);
    c.heading->setFont(f);
    c.heading->setStyleSheet(QStringLiteral("color: #455a64;"));
    column->addWidget(c.heading);
    c.body = new QVBoxLayout;
    column->addLayout(c.body);
    return c;
}

QLineEdit* field(QWidget* parent, const QString& objectName, BarcodeScannerService* reader)
{
    auto* f = new BarcodeAwareTextField(reader, parent);
    f->setObjectName(objectName);
    QFont font = f->font();
    font.setPointSize(15);
    f->setFont(font);
    f->setMinimumHeight(42);
    return f;
}

QToolButton* dateButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("date"));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(icons::pixmap(icons::Glyph::Calendar, 24, QColor(0x0d, 0x47, 0xa1)));
    button->setAutoRaise(true);
    QFont font = button->font();
    font.setPointSize(15);
    button->setFont(font);
    return button;
}

void pickDate(QWidget* context, const QString& date, std::function<void(const QString&)> setDate)
{
    // A date text in another form, or an empty one, reaches the dialog as an invalid QDate.
    auto* dialog = new CalendarDialog(context, QDate::fromString(date, QStringLiteral("yyyy-MM-dd")), std::move(setDate));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() does not wait, so setDate can run after this function has returned: what it captures
    // must outlive the dialog.
    dialog->open();
}

QLabel* errorLine(QWidget* parent, const QString& objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setStyleSheet(QStringLiteral("color: #c62828;"));
    // Setting a text does not undo an explicit hide; the form has to show the label itself.
    label->hide();
    return label;
}

void keepNumberAsTyped(QLineEdit* field)
{
    // textEdited fires for the user's edits and not for setText, so the correction below does not
    // come back here.
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& typed) {
        // The number rule reads a point, so the text is converted, cut and converted back: where
        // the mark is a comma, "12,5x" becomes "12.5x", "12.5" and then "12,5".
        const QString kept = money::fieldText(pos::keepLeadingNumber(money::pointText(typed)));
        if (kept == typed)
            return;
        // setText moves the cursor to the end, so its place is read first and held within the new
        // length: 5 in a text cut to 4 characters becomes 4.
        const int cursor = std::min(field->cursorPosition(), int(kept.size()));
        field->setText(kept);
        field->setCursorPosition(cursor);
    });
}

QString numberText(const QLineEdit* field)
{
    return money::pointText(field->text());
}

QString optionStyle(const QColor& color, bool chosen)
{
    if (!chosen)
        return QStringLiteral("QPushButton { color: #9e9e9e; background: white; border: 1px solid #bdbdbd;"
                              " border-radius: 10px; font-size: 14pt; padding: 12px; }");
    QColor tint = color;
    // 36 of 255 is about 14 percent opacity. The tint is written with HexArgb because the plain
    // colour name leaves the alpha out.
    tint.setAlpha(36);
    return QStringLiteral("QPushButton { color: %1; background: %2; border: 3px solid %1; border-radius: 10px;"
                          " font-weight: bold; font-size: 14pt; padding: 12px; }")
        .arg(color.name(), tint.name(QColor::HexArgb));
}

} // namespace formcards
