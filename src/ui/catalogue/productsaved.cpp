/*
 * Brings the product's image file in line with the saved product, then shows one message, green
 * or, if the picture could not be written, an error with the reason on a second line.
 */
#include "ui/catalogue/productsaved.h"

#include "base/texts/s.h"
#include "platform/imagefolder.h"
#include "ui/widgets/snackbar.h"

#include <QString>

namespace productsaved {

void report(QWidget* context, qint64 productId, const std::optional<QByteArray>& picture, PictureGone gone)
{
    const QString id = QString::number(productId);
    QString failure;
    // A held picture is written whatever `gone` says; `Delete` counts only without one.
    if (picture) {
        auto written = secure_folder::createTempImageFile(*picture, id);
        if (!written)
            failure = written.failure().userText();
    } else if (gone == PictureGone::Delete) {
        (void)secure_folder::deleteFileIfExists(secure_folder::productImageFile(id));
    }

    const QString done = S::catalogue_productSaved();
    if (failure.isEmpty())
        snackbar::show(context, done, QColor(0x2e, 0x7d, 0x32));
    else
        snackbar::showError(context, done + QLatin1Char('\n') + failure);
}

} // namespace productsaved
