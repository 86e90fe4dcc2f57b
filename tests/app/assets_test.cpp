#include "base/assets.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The images and the sound the screens name; each must be found and readable.
TEST(Assets, EveryNamedImageAndSoundIsShipped)
{
    assets::setRoots({});
    const QStringList images = {"assets/un.png", "assets/Un.png", "img/new/1.png", "img/new/2.png", "img/new/3.png",
        "img/new/4.png", "img/new/5.png", "img/new/6.png", "img/new/7.png", "img/new/8.png", "img/bell.png",
        "img/notification.png", "img/20251009_165526.png", "img/1.png", "img/2.png", "img/3.png", "img/4.png",
        "img/scart.png", "img/shop.png", "assets/addp.png", "assets/agenda.png", "assets/barcode.png",
        "assets/box.png", "assets/br.png", "assets/cart.png", "assets/debt.png", "assets/defect.png",
        "assets/deldeb.png", "assets/dele.png", "assets/delete.png", "assets/excel.png", "assets/loupe.png",
        "assets/mon.png", "assets/plus.png", "assets/report.png", "assets/revert.png", "assets/salary.png",
        "assets/san.png", "assets/sdd.png", "assets/sea.png", "assets/software.png", "assets/warning.png"};
    for (const QString& name : images) {
        SCOPED_TRACE(name.toStdString());
        const QString file = assets::path(name);
        ASSERT_FALSE(file.isEmpty());
        EXPECT_FALSE(QImage(file).isNull());
    }
    for (const QString& name : {QStringLiteral("audio/bcss.mp3"), QStringLiteral("assets/Login.svg"),
             QStringLiteral("assets/Regester.svg"), QStringLiteral("assets/lts.pem")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_GT(QFileInfo(assets::path(name)).size(), 0);
    }
}

TEST(Assets, NamesOutsideTheAssetFolderAreNotFound)
{
    assets::setRoots({});
    for (const char* name : {"../CMakeLists.txt", "assets/../../CMakeLists.txt", "/etc/passwd", "", "img/none.png"})
        EXPECT_TRUE(assets::path(QString::fromLatin1(name)).isEmpty()) << name;
}

} // namespace
