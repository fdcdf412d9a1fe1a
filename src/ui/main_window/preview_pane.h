#pragma once

#include "platform/platform.h"
#include "ui/main_window/preview_reader.h"

#include <QThreadPool>
#include <QWidget>

#include <atomic>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace zwirnel {

// The pane beside the result list that shows the focused entry: its facts at once, and for a
// file its picture or the beginning of its text as soon as a worker has read it. A reading
// that ends after the focus moved on is dropped.
class PreviewPane : public QWidget {
    Q_OBJECT
public:
    PreviewPane(platform::Platform& platform, QWidget* parent);
    ~PreviewPane() override;

    // Shows `facts` (lines of the entry's name, size, type and dates) and, for a file, what
    // it holds.
    void Show(const QString& facts, std::optional<platform::RecordedFile> file);

    // What the pane shows now; for the tests.
    QString Facts() const;
    QString Notice() const;
    const PreviewContent& Content() const { return content_; }
    bool Reading() const { return reading_; }

signals:
    // A reading's content is on the pane.
    void ContentShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowContent(PreviewContent content);
    void FitImage();
    // Where an image is to fit, in the screen's pixels.
    QSize ImageRoom() const;

    platform::Platform& platform_;
    QLabel* facts_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* image_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    PreviewContent content_;
    bool reading_ = false;
    // Counts the entries shown: a reading for any but the last is dropped, and one still
    // waiting to start is not begun.
    std::atomic<quint64> shown_ = 0;
    QThreadPool readers_;
};

}  // namespace zwirnel
