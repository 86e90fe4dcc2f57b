/*
 * Builds a notice over the given window, with its panel sized as a share of that window, and opens
 * it without waiting for it to close.
 */
#include "ui/returns/returnnotice.h"

#include "ui/returns/returnlook.h"
#include "ui/widgets/overlaydialog.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace returnnotice {

QDialog* show(QWidget* context, const QString& text, int pixelSize, const QSizeF& share)
{
    auto* dialog = new OverlayDialog(context, 60);
    dialog->setObjectName(QStringLiteral("returnNotice"));
    // The dialog deletes itself once closed, so a caller must not use the returned pointer after
    // that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->panel()->setStyleSheet(QStringLiteral("QFrame#overlayPanel { background: #eeeeee; border-radius: 14px; }"));
    const QSize window = returnlook::windowOf(context);
    // The floors keep small shares readable: in a window of 1366 by 768, a share of 0.3 by 0.05
    // gives 409 by 38, and the height becomes 70.
    dialog->panel()->setMinimumSize(qMax(280, int(window.width() * share.width())),
                                    qMax(70, int(window.height() * share.height())));
    auto* column = new QVBoxLayout(dialog->panel());
    column->setContentsMargins(20, 12, 20, 12);
    auto* label = new QLabel(text, dialog->panel());
    label->setObjectName(QStringLiteral("noticeText"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("QLabel { font-size: %1px; color: #212121; }").arg(pixelSize));
    column->addWidget(label);
    dialog->open();
    return dialog;
}

} // namespace returnnotice
