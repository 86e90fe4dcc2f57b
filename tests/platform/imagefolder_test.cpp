/*
 * Checks how product pictures are stored as files: where the folder lies, how a file is named, and
 * how a picture is written, replaced and deleted. Every fixture test starts without the data
 * folder, so the code under test has to create what it needs. The failure cases put a file in the
 * folder's place, or run the write in a child process whose file size is limited.
 */
#include "platform/imagefolder.h"

#include "support/child.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace {

// An unreadable file and an empty one both give an empty array, so the tests compare with contents
// that are not empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ImageFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test run has its own documents folder.
        root = secure_folder::getiamgepath().value();
        // This deletes the whole tree, so root must never point at a user's real data.
        QDir(root).removeRecursively();
    }
    QString root;
};

TEST_F(ImageFolderTest, RootIsTheDataFolderUnderDocuments)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(root, QDir::toNativeSeparators(documents + "/Belvoqpos/data"));
    EXPECT_EQ(pos::imagespath, root);
    EXPECT_EQ(secure_folder::imageFile(root, "17"), QDir::toNativeSeparators(root + "/img/temp_tmp_17.png"));
    // Without a root there is no path at all, instead of one that would start at /img.
    EXPECT_TRUE(secure_folder::imageFile(QString(), "17").isEmpty());
}

TEST_F(ImageFolderTest, FirstImageMakesTheFolderAndALaterOneReplacesIt)
{
    const QString file = secure_folder::imageFile(root, "5");
    ASSERT_TRUE(secure_folder::createTempImageFile("first image bytes", "5").ok());
    EXPECT_EQ(readAll(file), "first image bytes");
    // The second picture is shorter than the first, so bytes left over from an overwrite in place
    // would show.
    ASSERT_TRUE(secure_folder::createTempImageFile("2nd", "5").ok());
    EXPECT_EQ(readAll(file), "2nd");
}

TEST_F(ImageFolderTest, DeletingAMissingFileIsNoErrorAndAnExistingOneGoes)
{
    const QString file = secure_folder::imageFile(root, "9");
    EXPECT_TRUE(secure_folder::deleteFileIfExists(file).ok());
    ASSERT_TRUE(secure_folder::createTempImageFile("x", "9").ok());
    EXPECT_TRUE(secure_folder::deleteFileIfExists(file).ok());
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(ImageFolderTest, UnwritableFolderGivesTheErrorText)
{
    // A file where the images folder should be.
    QDir().mkpath(root);
    QFile blocker(root + "/img");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto r = secure_folder::createTempImageFile("x", "3");
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.failure().userText().startsWith("Failed to create temporary file: "));
}

// The disk fills up in the middle of a new picture: a file-size limit in a
// process of its own makes every write past it fail, as a full disk would.
const bool fullDiskWriterRegistered =
    support::registerChild(QStringLiteral("picture-on-a-full-disk"), [](const QStringList& args) {
        // By default this signal ends the process at the limit. Ignored, it lets the write return
        // an error that the code can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit of 16 KB lies below the 256 KB picture, so the write starts and then breaks
        // off.
        const rlimit limit{16 * 1024, 16 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        const auto r = secure_folder::createTempImageFile(QByteArray(256 * 1024, 'n'), args.value(0));
        // Exit code 0 means the save reported its failure, 1 that it claimed success, and 2 above
        // that the limit could not be set.
        return r.ok() ? 1 : 0;
    });

TEST_F(ImageFolderTest, APictureThatCannotBeWrittenWholeLeavesTheOldOneWhole)
{
    ASSERT_TRUE(fullDiskWriterRegistered);
    const QString file = secure_folder::imageFile(root, "12");
    const QByteArray old(8 * 1024, 'o');
    ASSERT_TRUE(secure_folder::createTempImageFile(old, "12").ok());

    support::ChildProcess writer(QStringLiteral("picture-on-a-full-disk"), {QStringLiteral("12")});
    ASSERT_EQ(writer.wait(), 0) << writer.output().toStdString();

    EXPECT_EQ(readAll(file), old);
    // Nothing of the new picture is left beside it.
    EXPECT_EQ(QDir(root + "/img").entryList(QDir::Files), QStringList{"temp_tmp_12.png"});
}

} // namespace
