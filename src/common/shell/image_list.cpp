#include "common/shell/image_list.h"

#include <QColor>
#include <QImage>

namespace zwirnel {

void LoadToolbarBitmap(ImageList* list, const QString& name)
{
    if (list == nullptr)
        return;
    list->images.clear();
    QImage strip(QStringLiteral(":/") + name);
    if (strip.isNull() || list->width <= 0 || list->height <= 0)
        return;
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    const QRgb fuchsia = qRgb(255, 0, 255);
    for (int y = 0; y < strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x) {
            if (line[x] == fuchsia)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    for (int left = 0; left + list->width <= strip.width(); left += list->width)
        list->images.append(QPixmap::fromImage(strip.copy(left, 0, list->width, list->height)));
}

}  // namespace zwirnel
