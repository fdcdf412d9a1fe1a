/*
 * Cuts horizontal bitmap strips from the resources into icons that hold one pixmap per scale.
 * LoadToolbarBitmap takes kStripScales in order: the plain strip creates the images and fixes
 * their number, and the larger strips add pixmaps to them. So 1.0 has to stay the first scale.
 */
#include "common/shell/image_list.h"

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <cmath>

namespace zwirnel {

namespace {

// The strip's resource at `scale`: the plain name at 1, else the name with the height it has
// at that scale.
QString StripName(const QString& name, double scale, int height)
{
    if (scale == 1.0)
        return QStringLiteral(":/") + name;
    // A list height of 16 at scale 1.5 gives the suffix _24.
    return QStringLiteral(":/%1_%2").arg(name).arg(std::lround(height * scale));
}

QImage TransparentStrip(const QString& resource)
{
    QImage strip(resource);
    if (strip.isNull())
        return strip;
    // The loop below reads each scan line as 32-bit QRgb values and needs an alpha channel to
    // clear.
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    const QRgb fuchsia = qRgb(255, 0, 255);
    for (int y = 0; y < strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x) {
            if (line[x] == fuchsia)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return strip;
}

}  // namespace

void LoadToolbarBitmap(ImageList* list, const QString& name)
{
    if (list == nullptr)
        return;
    list->images.clear();
    // A width of zero would keep the cutting loop below from ever advancing.
    if (list->width <= 0 || list->height <= 0)
        return;
    for (const double scale : kStripScales) {
        const QImage strip = TransparentStrip(StripName(name, scale, list->height));
        if (strip.isNull()) {
            // Without the plain strip there are no images to add to; a missing larger strip costs
            // only its own scale.
            if (scale == 1.0)
                return;
            continue;
        }
        const int width = static_cast<int>(std::lround(list->width * scale));
        const int height = static_cast<int>(std::lround(list->height * scale));
        // A remainder narrower than one image is dropped: at width 16, a strip 40 pixels wide
        // gives two images.
        for (int left = 0, image = 0; left + width <= strip.width() && strip.height() >= height;
             left += width, ++image) {
            // The larger strips only add pictures to the images the plain one has.
            if (scale == 1.0)
                list->images.append(QIcon());
            else if (image >= list->images.size())
                break;
            list->images[image].addPixmap(QPixmap::fromImage(strip.copy(left, 0, width, height)));
        }
    }
}

QIcon WithModePictures(QIcon icon, const QIcon& look, QIcon::Mode mode)
{
    for (const QSize& size : look.availableSizes())
        icon.addPixmap(look.pixmap(size, 1.0), mode);
    return icon;
}

}  // namespace zwirnel
