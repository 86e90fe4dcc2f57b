#pragma once

#include <QSizeF>
#include <QString>

class QDialog;
class QWidget;

// A short notice of the return dialogs: one centred text on a light grey
// rounded panel, no button; a tap outside it (or Escape) closes it. Opens
// and returns at once.
namespace returnnotice {

// `share`: the panel's share of the window's width and height;
// `pixelSize`: the text's size.
QDialog* show(QWidget* context, const QString& text, int pixelSize, const QSizeF& share);

} // namespace returnnotice
