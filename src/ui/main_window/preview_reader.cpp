#include "ui/main_window/preview_reader.h"

#include <QIODevice>
#include <QImageReader>
#include <QStringDecoder>

#include <algorithm>
#include <span>

namespace zwirnel {

namespace {

// An opened file read through the platform, so that the image reader reads the very file
// that was checked, and never more of it than it asks for.
class OpenedFileDevice : public QIODevice {
public:
    OpenedFileDevice(platform::Platform& platform, const platform::FileHandle& file, std::int64_t size)
        : platform_(platform), file_(file), size_(size)
    {
        open(QIODevice::ReadOnly);
    }

    qint64 size() const override { return size_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const std::int64_t wanted = std::clamp<std::int64_t>(size_ - pos(), 0, maxSize);
        return platform_.ReadAt(file_, pos(),
                                std::span(reinterpret_cast<std::byte*>(data), static_cast<std::size_t>(wanted)));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    platform::Platform& platform_;
    const platform::FileHandle& file_;
    std::int64_t size_;
};

bool KnownAndDifferent(const platform::FileTimes& recorded, const platform::FileTimes& now)
{
    const bool both = (recorded.known & now.known & platform::FileTimes::kModified) != 0;
    return both && recorded.modifiedNs != now.modifiedNs;
}

// The image scaled to fit `box` as it is read, turned by its orientation tag; a null image
// when the file holds none Qt reads.
QImage ReadImage(QIODevice& device, QSize box)
{
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kPreviewImageMegabytes);
    if (!reader.canRead())
        return {};
    QSize stored = reader.size();
    if (stored.isValid() && box.isValid()) {
        // The box as the file stores the image, before the tag turns it.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            box.transpose();
        if (stored.width() > box.width() || stored.height() > box.height())
            reader.setScaledSize(stored.scaled(box, Qt::KeepAspectRatio).expandedTo({1, 1}));
    }
    return reader.read();
}

PreviewContent Only(PreviewContent::Kind kind)
{
    PreviewContent content;
    content.kind = kind;
    return content;
}

}  // namespace

QString DecodePreviewText(QByteArrayView bytes)
{
    // Not flushed: a sequence cut by the end of what was read is no error.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

PreviewContent ReadPreview(platform::Platform& platform, const platform::RecordedFile& file, QSize box)
{
    using Kind = PreviewContent::Kind;
    platform::OpenResult opened = platform.OpenForCompare(file.path, file.size);
    switch (opened.status) {
    case platform::OpenStatus::Opened:
        break;
    case platform::OpenStatus::Vanished:
        return Only(Kind::Vanished);
    case platform::OpenStatus::Changed:
        return Only(Kind::Changed);
    default:
        return Only(Kind::Unreadable);
    }
    // What was opened must be what the list shows: the same file, unchanged since.
    if (KnownAndDifferent(file.identity.times, opened.times) || !platform.IsUnchangedFile(file))
        return Only(Kind::Changed);

    OpenedFileDevice device(platform, opened.handle, file.size);
    if (QImage image = ReadImage(device, box); !image.isNull())
        {
        PreviewContent content = Only(Kind::Image);
        content.image = std::move(image);
        return content;
    }

    QByteArray bytes(static_cast<qsizetype>(std::min(file.size, kPreviewTextBytes)), Qt::Uninitialized);
    const std::int64_t read =
        platform.ReadAt(opened.handle, 0, std::as_writable_bytes(std::span(bytes.data(), bytes.size())));
    if (read < 0)
        return Only(Kind::Unreadable);
    bytes.truncate(static_cast<qsizetype>(read));
    // A zero byte marks a file no text reader would show.
    if (bytes.isEmpty() || bytes.contains('\0'))
        return Only(Kind::Facts);
    PreviewContent content = Only(Kind::Text);
    content.text = DecodePreviewText(bytes);
    return content;
}

}  // namespace zwirnel
