#pragma once

#include "base/cipher.h"
#include "data/selsec.h"

#include <QString>

class QWidget;

// What a move of the old users file brought in, said to the user.
namespace movedusers {

// The text: how many users came from which file, with their names.
QString text(const selsec::MoveReport& report, const securete::Cipher* cipher, const QString& oldFile);

// A note over `context` (object name "movedUsers"), opened and returned at
// once; nothing when nobody was moved.
void show(QWidget* context, const selsec::MoveReport& report, const securete::Cipher* cipher,
          const QString& oldFile);

} // namespace movedusers
