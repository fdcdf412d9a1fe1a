/*
 * Shows one entry at a time: its facts at once, then for a file the content a pool thread has
 * read. Show raises shown_ and hands the new value to the reading, which compares it before it
 * begins and again back on the pane's thread, so that only the newest entry's content is put up.
 * Each change of content, the emptying included, goes through ShowContent. Widgets, content_ and
 * reading_ belong to the pane's thread; shown_ is atomic because the worker reads it too.
 */
#include "ui/main_window/preview_pane.h"

#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zwirnel {

namespace {

// Empty for the other kinds, by which ShowContent knows to hide the label.
QString NoticeOf(PreviewContent::Kind kind)
{
    switch (kind) {
    case PreviewContent::Kind::Vanished:
        return QString::fromUtf8("Die Datei ist nicht mehr vorhanden.");
    case PreviewContent::Kind::Changed:
        return QString::fromUtf8("Die Datei wurde seit der Suche verändert.");
    case PreviewContent::Kind::Unreadable:
        return QString::fromUtf8("Die Datei kann nicht gelesen werden.");
    default:
        return {};
    }
}

}  // namespace

PreviewPane::PreviewPane(platform::Platform& platform, QWidget* parent) : QWidget(parent), platform_(platform)
{
    setObjectName("PreviewPane");
    // One reader: a focus that moves fast leaves readings waiting, which are then skipped.
    readers_.setMaxThreadCount(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    facts_ = new QLabel(this);
    facts_->setObjectName("PreviewFacts");
    facts_->setTextFormat(Qt::PlainText);
    facts_->setWordWrap(true);
    facts_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    facts_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notice_ = new QLabel(this);
    notice_->setObjectName("PreviewNotice");
    notice_->setWordWrap(true);
    notice_->hide();
    image_ = new QLabel(this);
    image_->setObjectName("PreviewImage");
    image_->setAlignment(Qt::AlignCenter);
    image_->setMinimumSize(1, 1);
    // The label takes whatever room is left, so a picture's own size does not push the layout.
    image_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    image_->installEventFilter(this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("PreviewText");
    text_->setReadOnly(true);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    column->addWidget(facts_);
    column->addWidget(notice_);
    column->addWidget(image_, 1);
    column->addWidget(text_, 1);
    text_->hide();
}

PreviewPane::~PreviewPane()
{
    // The readers post to this pane; none may outlive it.
    ++shown_;
    // Drops the readings not yet begun, then waits for the one underway, which still uses
    // platform_ and this pane.
    readers_.clear();
    readers_.waitForDone();
}

void PreviewPane::Show(const QString& facts, std::optional<platform::RecordedFile> file)
{
    const quint64 reading = ++shown_;
    facts_->setText(facts);
    ShowContent({});
    reading_ = file.has_value();
    if (!file)
        return;
    // Measured here because the worker may not touch widgets, and after the facts are set, as
    // their height counts.
    const QSize box = ImageRoom();
    readers_.start([this, reading, box, file = std::move(*file)] {
        if (shown_ != reading)
            return;
        PreviewContent content = ReadPreview(platform_, file, box);
        QMetaObject::invokeMethod(this, [this, reading, content = std::move(content)]() mutable {
            // Asked again: another entry may have been shown during the reading or while this call
            // was queued.
            if (shown_ != reading)
                return;
            // Cleared before the signal, so that its receivers find Reading() false.
            reading_ = false;
            ShowContent(std::move(content));
            emit ContentShown();
        });
    });
}

void PreviewPane::ShowContent(PreviewContent content)
{
    content_ = std::move(content);
    const QString notice = NoticeOf(content_.kind);
    notice_->setText(notice);
    notice_->setVisible(!notice.isEmpty());
    text_->setVisible(content_.kind == PreviewContent::Kind::Text);
    text_->setPlainText(content_.text);
    // Without an image the label stays, blank, and fills the space below the facts.
    image_->setVisible(content_.kind != PreviewContent::Kind::Text);
    FitImage();
}

QSize PreviewPane::ImageRoom() const
{
    // The label itself may not be laid out yet (hidden behind a text until now): the pane
    // below the facts.
    constexpr QSize kSmallest(64, 64);
    // A pane of 308 by 412 with facts 100 high leaves 300 by 300, which is 600 by 600 pixels at a
    // ratio of 2.
    const QSize room(width() - 8, height() - facts_->sizeHint().height() - 12);
    return room.expandedTo(kSmallest) * devicePixelRatioF();
}

void PreviewPane::FitImage()
{
    if (content_.image.isNull()) {
        image_->clear();
        return;
    }
    // Never larger than read: the reader scaled it down to the pane as it was then.
    const QSize room = image_->size() * devicePixelRatioF();
    // Starts from the image as read each time, so repeated resizing does not blur it further.
    QImage shown = content_.image;
    if (shown.width() > room.width() || shown.height() > room.height())
        shown = shown.scaled(room.expandedTo({1, 1}), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(shown);
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    image_->setPixmap(pixmap);
}

bool PreviewPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == image_ && event->type() == QEvent::Resize)
        FitImage();
    return QWidget::eventFilter(watched, event);
}

QString PreviewPane::Facts() const
{
    return facts_->text();
}

QString PreviewPane::Notice() const
{
    return notice_->text();
}

}  // namespace zwirnel
