/*
 * Frames a party's form and makes the small pieces it is built from. The constructor makes the
 * title bar; the derived form then calls setBody once, which builds the scroll area and the page's
 * one layout. From then on a resize keeps the body at its share of the width, the first show may
 * focus the name field, and a language change calls the derived retranslate.
 */
#include "ui/parties/partyformpage.h"

#include "base/texts/s.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/snackbar.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

PartyFormPage::PartyFormPage(Side side, QWidget* parent)
    : QWidget(parent)
    , m_side(std::move(side))
{
    setObjectName(m_side.objectName);
    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);
}

void PartyFormPage::setBody(QWidget* body, QLineEdit* name)
{
    m_name = name;
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_page = new QWidget(scroll);
    auto* centre = new QHBoxLayout(m_page);
    // Equal stretches on both sides keep the body in the middle; the resizable page fills the
    // viewport, so they have room to share.
    centre->addStretch(1);
    m_body = body;
    m_body->setParent(m_page);
    centre->addWidget(m_body, 0, m_side.bodyAlignment);
    centre->addStretch(1);
    scroll->setWidget(m_page);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(scroll, 1);
}

void PartyFormPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PartyFormPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No body exists until setBody has run. Multiplying before dividing keeps the share exact in
    // whole numbers: 1001 wide at 60 gives 60060 / 100 = 600.
    if (m_body)
        m_body->setFixedWidth(width() * m_side.widthPercent / 100);
}

void PartyFormPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_side.focusNameFirst && !m_focusedOnce && m_name) {
        m_focusedOnce = true;
        m_name->setFocus();
    }
}

namespace partyform {

// The column comes back without a parent, so the caller has to add it to a layout, which then
// takes it over with its widgets.
QVBoxLayout* cell(QLabel* label, QWidget* field, QLabel* error)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(label);
    column->addWidget(field);
    if (error)
        column->addWidget(error);
    // The stretch takes spare height, so fields side by side stay level when only one of them
    // shows an error.
    column->addStretch(1);
    return column;
}

QLabel* errorLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setStyleSheet(QStringLiteral("color: #c62828;"));
    label->setWordWrap(true);
    label->hide();
    return label;
}

QPushButton* saveButton(QWidget* parent, const QString& disabled)
{
    auto* save = new QPushButton(parent);
    save->setObjectName(QStringLiteral("save"));
    save->setMinimumHeight(48);
    save->setStyleSheet(QStringLiteral("QPushButton { background: #2e7d32; color: white; font-size: 18px; "
                                       "font-weight: bold; border-radius: 8px; }"
                                       "QPushButton:disabled { %1 }")
                            .arg(disabled));
    return save;
}

void showSaved(QWidget* where)
{
    snackbar::show(where, S::savedDone(), QColor(0x2E, 0x7D, 0x32), 2000, S::closeButton());
}

} // namespace partyform
