#include "common/shell/image_list.h"

#include "common/shell/file_icons.h"
#include "platform/platform.h"
#include "resources/application_icon.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace zwirnel {
namespace {

TEST(LoadToolbarBitmapTest, MissingResourceEmptiesTheList)
{
    ImageList list;
    list.images.append(QIcon(QPixmap(16, 16)));
    LoadToolbarBitmap(&list, QStringLiteral("NoSuchBitmap"));
    EXPECT_TRUE(list.images.isEmpty());
    LoadToolbarBitmap(nullptr, QStringLiteral("Toolbar"));  // no list, nothing to do
}

// Each image is drawn for the screen scales 1, 1.5 and 2, so that a scaled screen shows it
// sharp rather than blown up.
TEST(LoadToolbarBitmapTest, CutsStripsIntoImagesAtEveryScaleWithFuchsiaTransparent)
{
    const struct {
        const char* name;
        qsizetype count;
    } strips[] = {{"Toolbar", 6}, {"Toolbar1", 6}, {"Arrows", 2}};
    const QList<QSize> sizes{QSize(16, 16), QSize(24, 24), QSize(32, 32)};
    for (const auto& strip : strips) {
        ImageList list;
        list.images.append(QIcon(QPixmap(16, 16)));
        LoadToolbarBitmap(&list, QString::fromLatin1(strip.name));
        ASSERT_EQ(list.images.size(), strip.count) << strip.name;
        for (const QIcon& icon : list.images) {
            ASSERT_EQ(icon.availableSizes(), sizes) << strip.name;
            for (const QSize& size : sizes) {
                const QImage image = icon.pixmap(size, 1.0).toImage();
                EXPECT_EQ(image.size(), size) << strip.name;
                int transparent = 0, opaque = 0, fuchsia = 0;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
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
            // At twice the scale Qt takes the picture drawn for it, not the small one doubled.
            EXPECT_EQ(icon.pixmap(QSize(16, 16), 2.0).toImage().size(), QSize(32, 32)) << strip.name;
            EXPECT_NE(icon.pixmap(QSize(16, 16), 2.0).toImage(),
                      icon.pixmap(QSize(16, 16), 1.0).toImage().scaled(32, 32))
                << strip.name;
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

// Paths written with '/' here, in the system's separators.
std::string Native(std::string path)
{
    std::replace(path.begin(), path.end(), '/', platform::kPathSeparator);
    return path;
}

TEST(FileIconTest, OneIconPerType)
{
    EXPECT_FALSE(FileIcon(Native("/a/report.html")).isNull());
    EXPECT_EQ(FileIcon(Native("/a/report.html")).cacheKey(), FileIcon(Native("/b/other.HTML")).cacheKey());
    EXPECT_EQ(FileIcon(Native("/a/no-extension")).cacheKey(), FileIcon(Native("/a.dir/plain")).cacheKey());
    EXPECT_NE(FileIcon(Native("/a/report.html")).cacheKey(), FileIcon(Native("/a/plain")).cacheKey());
    EXPECT_FALSE(FolderIcon().isNull());
    EXPECT_FALSE(DriveIcon(Native("/")).isNull());
}

#ifdef _WIN32
QImage SmallImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The pictures come from the shell, under the offscreen platform too: files, the Windows
// folder and a drive each look like what they are.
TEST(FileIconTest, TheShellsPicturesOnWindows)
{
    const QImage file = SmallImage(FileIcon("C:\\a\\notes.txt"));
    EXPECT_EQ(file.size(), QSize(16, 16));
    EXPECT_NE(SmallImage(FolderIcon()), file);
    EXPECT_NE(SmallImage(DriveIcon("C:\\")), file);
    EXPECT_NE(SmallImage(DriveIcon("C:\\")), SmallImage(FolderIcon()));
}
#endif

}  // namespace
}  // namespace zwirnel
