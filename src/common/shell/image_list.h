#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace zwirnel {

// Images of one size on screen, each drawn at every scale there is a strip for.
struct ImageList {
    int width = 16;
    int height = 16;
    QList<QIcon> images;
};

// The scales of the strips: ":/<name>" at the list's size, ":/<name>_24" and ":/<name>_32" at
// 1.5 and 2 times it (the suffix names the height at 16 pixels).
inline constexpr double kStripScales[] = {1.0, 1.5, 2.0};

// Replaces the list's images by the bitmap strip ":/<name>" cut into images of the list's
// size, fuchsia (255, 0, 255) made transparent; each image also carries its pictures from the
// larger strips that exist, so that Qt draws it sharp at every scale. A missing resource
// leaves the list empty.
void LoadToolbarBitmap(ImageList* list, const QString& name);

// `icon` with the pictures of `look` for `mode` (the disabled look of a toolbar button).
QIcon WithModePictures(QIcon icon, const QIcon& look, QIcon::Mode mode);

}  // namespace zwirnel
