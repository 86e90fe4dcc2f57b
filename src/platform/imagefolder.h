#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The product images of the workstation: one file per product in the folder
// "img" of the program's data folder under the user's documents folder.
// They are not kept in the data file; each workstation has its own.
namespace pos {
// The images root (the program's data folder), set by getiamgepath(); empty
// until then.
inline QString imagespath;
} // namespace pos

namespace secure_folder {

// What createTempImageFile gives; it carries nothing and deletes nothing.
struct TempImageFile {};

// The program's data folder: "Belvoqpos", "data" under the documents folder.
// The old users file and the closing upload live there too.
Result<QString> dataFolder();

// Builds the images root, stores it in pos::imagespath and gives it.
Result<QString> getiamgepath();

// The file of a product's image under an images root: img/temp_tmp_<id>.png.
QString imageFile(const QString& root, const QString& productId);

// The image file of a product under the program's data folder; empty when
// the system has no documents folder.
QString productImageFile(const QString& productId);

// The whole content of a file; none when it does not exist or cannot be read.
std::optional<QByteArray> readImageAsBytes(const QString& path);

// Writes the bytes as the image of product `name` (its id in decimal),
// replacing an earlier one and making the folders it needs.
Result<TempImageFile> createTempImageFile(const QByteArray& bytes, const QString& name);

// Deletes the file when it exists; a missing file is no error and a failed
// deletion is ignored.
Status deleteFileIfExists(const QString& path);

} // namespace secure_folder
