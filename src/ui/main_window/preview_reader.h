#pragma once

#include "platform/platform.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace zwirnel {

// What the preview found in a listed file.
struct PreviewContent {
    enum class Kind {
        Image,       // `image`, turned upright and at most the box asked for
        Text,        // `text`, the file's beginning
        Facts,       // neither: the entry's facts say all there is
        Vanished,    // no file at the path any more
        Changed,     // another file, or this one written to, since the list was made
        Unreadable,  // the file could not be opened or read
    };
    Kind kind = Kind::Facts;
    QImage image;
    QString text;
};

// How much of a text file the preview reads.
inline constexpr std::int64_t kPreviewTextBytes = 64 * 1024;
// The most an image may take in memory while it is read, in megabytes.
inline constexpr int kPreviewImageMegabytes = 128;

// Reads what the preview shows of `file`: opened read-only through its own path, without
// following a final link, and only while it is still the file the list recorded. An image is
// read scaled down to fit `box` (aspect kept), a text's first kPreviewTextBytes. Blocks: meant
// for a worker thread.
PreviewContent ReadPreview(platform::Platform& platform, const platform::RecordedFile& file, QSize box);

// The beginning of a text file as text: UTF-8 where the bytes are valid UTF-8 (a sequence cut
// at the end counts as valid), else Latin-1.
QString DecodePreviewText(QByteArrayView bytes);

}  // namespace zwirnel
