#include "platform/imagefolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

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
    EXPECT_TRUE(secure_folder::imageFile(QString(), "17").isEmpty());
}

TEST_F(ImageFolderTest, FirstImageMakesTheFolderAndALaterOneReplacesIt)
{
    const QString file = secure_folder::imageFile(root, "5");
    ASSERT_TRUE(secure_folder::createTempImageFile("first image bytes", "5").ok());
    EXPECT_EQ(readAll(file), "first image bytes");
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

} // namespace
