/*
 * Builds the confirmation from a side's description, in one of two forms: a text with OK alone, or
 * a text with a footer of Save and Cancel. Save runs the side's stored action, which is expected
 * to go through postOnce; that switches the buttons through busy and keeps m_running, which reject
 * consults.
 */
#include "ui/returns/cancelconfirmface.h"

#include "base/texts/s.h"
#include "ui/returns/returnlook.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void CancelConfirmFace::start(const CancelConfirmSide& side)
{
    m_post = side.save;
    setObjectName(side.objectName);
    if (side.keepOpenOutside)
        keepOpenOutside();
    const QSize window = returnlook::windowOf(parentWidget());
    // With a share of 0.32, a window 1920 wide gives 614; one 1280 wide gives 409 and is raised to
    // 420.
    const int width = qMax(420, int(window.width() * side.widthShare));
    panel()->setMinimumWidth(width);
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(20, 16, 20, 12);
    column->setSpacing(14);

    auto* title = new QLabel(S::alert(), panel());
    if (!side.titleObject.isEmpty())
        title->setObjectName(side.titleObject);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(side.titleStyle);
    column->addWidget(title);

    auto* text = new QLabel(side.text, panel());
    text->setObjectName(QStringLiteral("cancelText"));
    text->setStyleSheet(side.textStyle);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    // A wrapped text is as tall as it needs at the panel's width.
    text->setMinimumWidth(width - 40);
    // The 40 is the column's left and right margins of 20 each. Polishing first applies the style
    // sheet's font; measured before that, the height could be that of another font.
    if (side.textFixedHeight) {
        text->ensurePolished();
        text->setMinimumHeight(text->heightForWidth(width - 40));
    }
    column->addWidget(text);

    // This form returns before the footer is made, so m_save, m_cancel and m_error stay null.
    // postOnce tests m_save for this reason and then posts nothing.
    if (side.okOnly) {
        auto* ok = new QPushButton(S::OK(), panel());
        ok->setObjectName(QStringLiteral("cancelOk"));
        ok->setStyleSheet(QStringLiteral("QPushButton { font-size: 18px; font-weight: bold; padding: 6px 24px; }"));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        column->addWidget(ok, 0, Qt::AlignCenter);
        ok->setFocus();
        return;
    }
    const returnlook::Footer footer =
        returnlook::addFooter(column, panel(), side.saveText, QStringLiteral("cancelSave"), QColor(0x2e, 0x7d, 0x32));
    m_error = footer.error;
    m_save = footer.action;
    m_cancel = footer.cancel;
    if (!side.errorObject.isEmpty())
        m_error->setObjectName(side.errorObject);
    if (!side.closeObject.isEmpty())
        m_cancel->setObjectName(side.closeObject);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_cancel, &QPushButton::clicked, this, &CancelConfirmFace::reject);
    if (side.focusOnCancel)
        m_cancel->setFocus();
    else
        m_save->setFocus();
}

void CancelConfirmFace::busy(bool on)
{
    // Both buttons exist here, since postOnce, the one caller, returns early without m_save.
    m_save->setEnabled(!on);
    m_cancel->setEnabled(!on);
}

void CancelConfirmFace::reject()
{
    // Cancel and Escape both arrive here and are ignored during a post. Closing by accept does not
    // pass through this check.
    if (m_running)
        return;
    OverlayDialog::reject();
}
