/*
 * Shows the product's expiry date and edits it through a calendar dialog. The shared form state
 * holds two values: the date on the card and the expiry stored. The dialog's callbacks write both
 * at once and refresh the label, so the form is up to date while the dialog is still open and
 * Cancel has to undo.
 */
#include "ui/catalogue/expirycard.h"

#include "base/helpers.h"
#include "base/texts/s.h"
#include "ui/catalogue/productformstate.h"
#include "ui/widgets/calendardialog.h"
#include "ui/widgets/icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

ExpiryCard::ExpiryCard(ProductFormState& state, QWidget* parent)
    : QFrame(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("expiryCard"));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("#expiryCard { background: #e3f2fd; border: 1px solid #90caf9; border-radius: 10px; }"));
    auto* row = new QHBoxLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(icons::pixmap(icons::Glyph::Calendar, 28, QColor(0x0d, 0x47, 0xa1)));
    row->addWidget(icon);
    auto* column = new QVBoxLayout;
    m_heading = new QLabel(S::ExpDate(), this);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    column->addWidget(m_heading);
    m_date = new QLabel(this);
    m_date->setObjectName(QStringLiteral("shownDate"));
    // Keeps the year-month-day order of the date in a right-to-left interface.
    m_date->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(m_date);
    row->addLayout(column, 1);
    showState();
}

void ExpiryCard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_heading->setText(S::ExpDate());
        showState();
    }
    QFrame::changeEvent(event);
}

void ExpiryCard::showState()
{
    m_date->setText(m_state.form.shownDate);
}

void ExpiryCard::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed, so dragging off the card before letting
    // go does not open the dialog.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openDialog();
    QFrame::mouseReleaseEvent(event);
}

void ExpiryCard::openDialog()
{
    // Both values are copied before the dialog can overwrite them, since Cancel has to restore the
    // pair together.
    const QString shownBefore = m_state.form.shownDate;
    const QString storedBefore = m_state.form.storedExpiry;
    // A text not in this form gives an invalid date, which is passed on to the dialog.
    const QDate shown = QDate::fromString(shownBefore, QStringLiteral("yyyy-MM-dd"));
    CalendarDialog dialog(this, shown, [this](const QString& date) {
        m_state.form.shownDate = date;
        m_state.form.storedExpiry = date;
        showState();
    });
    dialog.setCancelAction([this, shownBefore, storedBefore] {
        m_state.form.shownDate = shownBefore;
        m_state.form.storedExpiry = storedBefore;
        showState();
    });
    dialog.addButton(S::noExpiry(), QStringLiteral("noExpiry"), [this] {
        // Here the two values part: the card shows today's date while the stored expiry is the "no
        // expiry" value, so the label alone does not tell whether the product expires.
        m_state.form.shownDate = CalendarDialog::dateText(QDate::currentDate());
        m_state.form.storedExpiry = catalogue::noExpiry;
        showState();
    });
    dialog.exec();
}
