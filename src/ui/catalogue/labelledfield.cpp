/*
 * Stacks a title, a barcode-aware text field and an error line into one form field. The widget
 * watches its own text field through an event filter, so a mouse release there selects the whole
 * text, while setError() both fills and shows or hides the line below.
 */
#include "ui/catalogue/labelledfield.h"

#include "ui/widgets/barcodeawaretextfield.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

LabelledField::LabelledField(const QString& label, const QString& objectName, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_title = new QLabel(label, this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    column->addWidget(m_title);

    m_field = new BarcodeAwareTextField(nullptr, this);
    m_field->setObjectName(objectName);
    m_field->setMinimumHeight(34);
    m_field->installEventFilter(this);
    column->addWidget(m_field);

    m_error = new QLabel(this);
    // The name is derived from the field's: a field "price" gets an error label "priceError".
    m_error->setObjectName(objectName + QStringLiteral("Error"));
    m_error->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);
}

void LabelledField::setLabel(const QString& label)
{
    m_title->setText(label);
}

void LabelledField::setError(const QString& text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

QString LabelledField::error() const
{
    return m_error->isVisible() ? m_error->text() : QString();
}

bool LabelledField::eventFilter(QObject* watched, QEvent* event)
{
    // After the press has placed the cursor, the whole text is selected.
    if (watched == m_field && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, m_field, [f = m_field] { barcodescanner::feildsellectall(f); });
    // The base class lets the event through, so the field still handles the release itself. The
    // zero timer runs the selection after that, and having the field as its context drops the call
    // if the field is destroyed first.
    return QWidget::eventFilter(watched, event);
}
