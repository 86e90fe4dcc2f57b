/*
 * Builds the paths of the data folder and its product pictures, and reads, replaces and deletes
 * those files. dataFolder() is worked out anew at each call, and its failure passes on to the
 * functions that build on it. Only getiamgepath() writes the shared pos::imagespath; nothing here
 * reads it back, so these functions need no earlier call to it.
 */
#include "platform/imagefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace secure_folder {

Result<QString> dataFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return Failure::technical(QStringLiteral("no documents folder on this system"));
    // Documents at /home/u/Documents give /home/u/Documents/Belvoqpos/data; the folder is only
    // named here, not made.
    return QDir::toNativeSeparators(QDir(documents).filePath(QStringLiteral("Belvoqpos/data")));
}

Result<QString> getiamgepath()
{
    auto root = dataFolder();
    if (!root.ok())
        return root.failure();
    // Reached only on success, so a failure leaves the earlier root in place.
    pos::imagespath = root.value();
    return root;
}

QString imageFile(const QString& root, const QString& productId)
{
    // Without this, an empty root would give a path relative to the working directory.
    if (root.isEmpty())
        return {};
    return QDir::toNativeSeparators(QDir(root).filePath(QStringLiteral("img/temp_tmp_") + productId + QStringLiteral(".png")));
}

QString productImageFile(const QString& productId)
{
    auto root = dataFolder();
    return root.ok() ? imageFile(root.value(), productId) : QString();
}

std::optional<QByteArray> readImageAsBytes(const QString& path)
{
    QFile file(path);
    // An empty file gives an empty array, which differs from none.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

Result<TempImageFile> createTempImageFile(const QByteArray& bytes, const QString& name)
{
    const auto failed = [](const QString& why) {
        const QString text = QStringLiteral("Failed to create temporary file: ") + why;
        return Failure::ofText(text, text);
    };
    auto root = dataFolder();
    if (!root.ok())
        return failed(root.failure().detail);
    const QString file = imageFile(root.value(), name);
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return failed(QStringLiteral("cannot create the folder ") + QFileInfo(file).absolutePath());
    // The new picture goes to a file of its own beside the old one, synced,
    // and then takes its name: a cut or a full disk in the middle leaves the
    // old picture whole.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return failed(out.errorString());
    // A short write counts as a failure too; the error text is taken before the cancel can change
    // it.
    if (out.write(bytes) != bytes.size()) {
        const QString why = out.errorString();
        out.cancelWriting();
        return failed(why);
    }
    // Only the commit puts the new picture under the final name.
    if (!out.commit())
        return failed(out.errorString());
    return TempImageFile{};
}

Status deleteFileIfExists(const QString& path)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);
    return {};
}

} // namespace secure_folder
