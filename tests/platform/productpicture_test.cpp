// The picture a product form holds for a chosen file: small files byte for
// byte, large photographs turned by their orientation tag and reduced, and
// large files that are no picture unchanged.
#include "platform/productpicture.h"

#include "support/testimages.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// A photograph of 2400 x 1800 with a red square at its top left, noise
// elsewhere (so that it stays above 5 MiB), tagged to be shown turned a
// quarter clockwise.
QByteArray taggedPhotograph()
{
    QImage image(2400, 1800, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = x < 600 && y < 600 ? qRgb(255, 0, 0) : qRgb(0, random.bounded(256), 128 + random.bounded(128));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

QImage decoded(const QByteArray& bytes, QByteArray* format = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (format)
        *format = reader.format();
    return reader.read();
}

TEST(ProductPicture, FilesUpToFiveMebibytesAreHeldByteForByte)
{
    QTemporaryDir dir;
    const QByteArray png = support::pngBytes(40, 30, Qt::green);
    const QByteArray text = "not a picture";
    // Exactly 5 MiB: a picture with trailing bytes, held as it is.
    QByteArray atLimit = png;
    atLimit.append(productpicture::reduceAbove - png.size(), '\0');
    ASSERT_EQ(atLimit.size(), productpicture::reduceAbove);

    for (const QByteArray& bytes : {png, text, atLimit}) {
        SCOPED_TRACE(bytes.size());
        const QString path = write(dir, QStringLiteral("p%1").arg(bytes.size()), bytes);
        EXPECT_EQ(productpicture::readPicture(path).value(), bytes);
    }
}

TEST(ProductPicture, LargePhotographIsTurnedAndReducedToAQuarter)
{
    QTemporaryDir dir;
    const QByteArray photo = taggedPhotograph();
    ASSERT_GT(photo.size(), productpicture::reduceAbove);
    const QString path = write(dir, QStringLiteral("photo.jpg"), photo);

    const QByteArray held = productpicture::readPicture(path).value();
    QByteArray format;
    const QImage image = decoded(held, &format);
    EXPECT_EQ(format, "jpeg");
    // Turned first (1800 x 2400), then a quarter of each side.
    EXPECT_EQ(image.size(), QSize(450, 600));
    // The red square now stands at the top right.
    const QColor topRight(image.pixel(440, 10));
    const QColor topLeft(image.pixel(10, 10));
    EXPECT_GT(topRight.red(), 200);
    EXPECT_LT(topRight.blue(), 60);
    EXPECT_LT(topLeft.red(), 60);
    EXPECT_LT(held.size(), photo.size() / 4);
}

TEST(ProductPicture, LargeFileThatIsNoPictureIsHeldUnchanged)
{
    QTemporaryDir dir;
    QByteArray noise(int(productpicture::reduceAbove) + 1, '\0');
    QRandomGenerator random(3);
    for (char& c : noise)
        c = char(random.bounded(256));
    const QString path = write(dir, QStringLiteral("noise.png"), noise);
    EXPECT_EQ(productpicture::readPicture(path).value(), noise);

    EXPECT_FALSE(productpicture::readPicture(dir.filePath(QStringLiteral("missing.png"))).ok());
}

TEST(ProductPicture, QuarterTakesTheSourcePixelAtEachScaledPosition)
{
    // Each pixel carries its own position; 9 x 6 becomes 2 x 1.
    QImage image(9, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    const QImage quarter = productpicture::quarterByNearestPixel(image);
    ASSERT_EQ(quarter.size(), QSize(2, 1));
    EXPECT_EQ(qRed(quarter.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(quarter.pixel(1, 0)), 4); // 1 x 9 / 2, rounded down
    EXPECT_TRUE(productpicture::quarterByNearestPixel(QImage(3, 3, QImage::Format_RGB32)).isNull());
}

} // namespace
