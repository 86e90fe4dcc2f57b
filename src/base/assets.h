#pragma once

#include <QString>
#include <QStringList>

// The files the program ships: images, sounds, fonts, the certificate. They
// live in one folder "assets" beside the program; an asset is named as the
// program names it: "assets/lts.pem" is the file lts.pem of that folder,
// "img/new/1.png" its file img/new/1.png.
namespace assets {

// The folders searched, in order: the program's own "assets" folder, then
// the build tree's and the source tree's.
QStringList roots();
// Tests point the search elsewhere; an empty list restores the default.
void setRoots(const QStringList& folders);

// The file of an asset, or an empty text when no folder holds it.
QString path(const QString& name);

} // namespace assets
