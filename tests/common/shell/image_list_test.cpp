#include "common/shell/image_list.h"

#include "common/shell/file_icons.h"
#include "resources/application_icon.h"

#include <QImage>

#include <gtest/gtest.h>

namespace zwirnel {
namespace {

TEST(LoadToolbarBitmapTest, MissingResourceEmptiesTheList)
{
    ImageList list;
    list.images.append(QPixmap(16, 16));
    LoadToolbarBitmap(&list, QStringLiteral("NoSuchBitmap"));
    EXPECT_TRUE(list.images.isEmpty());
    LoadToolbarBitmap(nullptr, QStringLiteral("Toolbar"));  // no list, nothing to do
}

TEST(LoadToolbarBitmapTest, CutsStripsIntoImagesWithFuchsiaTransparent)
{
    const struct {
        const char* name;
        qsizetype count;
    } strips[] = {{"Toolbar", 6}, {"Toolbar1", 6}, {"Arrows", 2}};
    for (const auto& strip : strips) {
        ImageList list;
        list.images.append(QPixmap(16, 16));
        LoadToolbarBitmap(&list, QString::fromLatin1(strip.name));
        ASSERT_EQ(list.images.size(), strip.count) << strip.name;
        for (const QPixmap& picture : list.images) {
            const QImage image = picture.toImage();
            EXPECT_EQ(image.size(), QSize(16, 16)) << strip.name;
            int transparent = 0, opaque = 0, fuchsia = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    transparent += qAlpha(pixel) == 0;
                    opaque += qAlpha(pixel) == 255;
                    fuchsia += qAlpha(pixel) != 0 && (pixel & 0xFFFFFF) == 0xFF00FF;
                }
            }
            EXPECT_GT(transparent, 0) << strip.name;
            EXPECT_GT(opaque, 0) << strip.name;
            EXPECT_EQ(fuchsia, 0) << strip.name;
        }
    }
}

TEST(ResourcesTest, IconsLoadByName)
{
    EXPECT_EQ(QImage(QStringLiteral(":/ZFind")).size(), QSize(32, 32));
    EXPECT_EQ(QImage(QStringLiteral(":/Zwirnel")).size(), QSize(48, 48));
    EXPECT_EQ(QImage(QStringLiteral(":/Zwirnel")).pixel(0, 47) >> 24, 0u);  // a transparent corner
    const QList<QSize> sizes = ApplicationIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(48, 48)));
}

TEST(FileIconTest, OneIconPerType)
{
    EXPECT_FALSE(FileIcon("/a/report.html").isNull());
    EXPECT_EQ(FileIcon("/a/report.html").cacheKey(), FileIcon("/b/other.HTML").cacheKey());
    EXPECT_EQ(FileIcon("/a/no-extension").cacheKey(), FileIcon("/a.dir/plain").cacheKey());
    EXPECT_FALSE(FolderIcon().isNull());
    EXPECT_FALSE(DriveIcon("/").isNull());
}

}  // namespace
}  // namespace zwirnel
