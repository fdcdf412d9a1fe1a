#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

namespace zwirnel {

struct ImageList {
    int width = 16;
    int height = 16;
    QList<QPixmap> images;
};

// Replaces the list's images by the bitmap strip ":/<name>" cut into images of the list's
// size, fuchsia (255, 0, 255) made transparent. A missing resource leaves the list empty.
void LoadToolbarBitmap(ImageList* list, const QString& name);

}  // namespace zwirnel
