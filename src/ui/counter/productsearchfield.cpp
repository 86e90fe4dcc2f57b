/*
 * Turns Up, Down and Escape into signals for the list of results, so that the keyboard focus stays
 * in the field. These keys are accepted here and go no further; the others, Enter among them,
 * reach the base field.
 */
#include "ui/counter/productsearchfield.h"

#include <QKeyEvent>

ProductSearchField::ProductSearchField(BarcodeScannerService* reader, QWidget* parent)
    : BarcodeAwareTextField(reader, parent)
{
    setObjectName(QStringLiteral("productSearch"));
    setClearButtonEnabled(false);
}

void ProductSearchField::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        Q_EMIT moveInResults(1);
        event->accept();
        return;
    case Qt::Key_Up:
        Q_EMIT moveInResults(-1);
        event->accept();
        return;
    case Qt::Key_Escape:
        Q_EMIT closeResults();
        event->accept();
        return;
    default:
        BarcodeAwareTextField::keyPressEvent(event);
    }
}
