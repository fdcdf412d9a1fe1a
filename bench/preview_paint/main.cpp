// Times the preview's first paint in the desktop program (offscreen): a folder with a photo
// (WIDTH × HEIGHT pixels, default 6000 × 4000, as JPEG) and a text (1 MB), each twice, is
// scanned; then the focus moves ROUNDS times (default 20) between photo and text. Prints the
// time from the focus to the pane painted with the picture or text, the first and the median
// of each.
#include "platform/platform.h"
#include "ui/app/start_windows.h"
#include "ui/app/zwirnel_application.h"
#include "ui/dialogs/search_form.h"
#include "ui/dialogs/status_form.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/preview_pane.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// An unset variable gives the fallback, but one that is set without a leading number gives 0, as
// atoi does.
int Setting(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

// Writes the same photo and the same text below a/ and b/, so that the scan finds each as a pair
// of duplicates.
void MakeFiles(const QDir& folder, int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    QPainter painter(&photo);
    painter.fillRect(photo.rect(), QLinearGradient(0, 0, width, height));
    // Each line runs through the middle of the picture; at a height of 4000 the step of 37 gives
    // 109 of them.
    for (int line = 0; line < height; line += 37)
        painter.drawLine(0, line, width, height - line);
    painter.end();
    QByteArray text;
    // Stops at the first whole line that reaches 1,048,576 bytes, so the text runs over by less
    // than one line.
    while (text.size() < (1 << 20))
        text += "Eine Zeile Text, wie sie in Notizen steht: äöü ß 0123456789\n";
    for (const char* copy : {"a", "b"}) {
        folder.mkpath(copy);
        // Encoding the same pixels with the same quality gives the same bytes in both folders.
        photo.save(folder.filePath(QString("%1/foto.jpg").arg(copy)), "jpeg", 90);
        QFile file(folder.filePath(QString("%1/notiz.txt").arg(copy)));
        file.open(QIODevice::WriteOnly);
        // The file is flushed and closed when it goes out of scope at the end of the round, before
        // the scan reads it.
        file.write(text);
    }
}

// Focuses the entry and waits for the pane to have painted what was read of it.
qint64 FirstPaint(zwirnel::TMainForm& main, const zwirnel::TreeNode* node)
{
    QElapsedTimer clock;
    clock.start();
    main.ListView->setCurrentIndex(main.ListModel->IndexOf(node));
    // Sleeps until an event arrives instead of spinning; if nothing is being read, the loop is
    // skipped.
    while (main.Preview->Reading())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Paints at once, whereas update() would only queue the paint and leave it out of the measured
    // time.
    main.Preview->repaint();
    return clock.elapsed();
}

// Walks the tree in its own order and returns the first node of that name, or null; both copies
// share a name, so the other one is not reached.
const zwirnel::TreeNode* Named(const zwirnel::TMainForm& main, const std::string& name)
{
    for (const zwirnel::TreeNode* node = main.Tree.GetFirst(); node; node = main.Tree.GetNext(node)) {
        if (node->data.Name == name)
            return node;
    }
    return nullptr;
}

// Needs at least one time. The first is taken before sorting loses the order of the rounds; of 20
// times the median is the one at index 10, the upper of the middle two.
void Print(const char* what, std::vector<qint64> times)
{
    const qint64 first = times.front();
    std::sort(times.begin(), times.end());
    std::printf("%s: first %lld ms, median %lld ms, slowest %lld ms\n", what, static_cast<long long>(first),
                static_cast<long long>(times.at(times.size() / 2)), static_cast<long long>(times.back()));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int width = Setting("WIDTH", 6000);
    const int height = Setting("HEIGHT", 4000);
    // At least one round, since Print reads the front of both lists.
    const int rounds = std::max(Setting("ROUNDS", 20), 1);
    zwirnel::ZwirnelApplication application(argc, argv);
    QTemporaryDir folder;
    MakeFiles(QDir(folder.path()), width, height);

    zwirnel::StartWindows windows(zwirnel::platform::NativePlatform());
    zwirnel::TMainForm& main = *windows.MainForm;
    main.resize(1200, 800);
    main.show();
    windows.SearchForm->PageControl->setCurrentIndex(1);
    windows.SearchForm->SetSelectedFolder(folder.path().toStdString());
    windows.SearchForm->FindClick();
    windows.StatusForm->close();
    main.MPreview->setChecked(true);
    // Handles the events pending from the scan and the opened pane now, so that they don't count
    // towards the first photo.
    QApplication::processEvents();
    const zwirnel::TreeNode* photo = Named(main, "foto.jpg");
    const zwirnel::TreeNode* text = Named(main, "notiz.txt");
    if (!photo || !text) {
        std::fprintf(stderr, "the scan found no copies\n");
        return EXIT_FAILURE;
    }
    std::vector<qint64> photoTimes;
    std::vector<qint64> textTimes;
    // Alternating makes every focus a real change of the current entry; setting the same index
    // again would start no new preview.
    for (int round = 0; round < rounds; ++round) {
        photoTimes.push_back(FirstPaint(main, photo));
        textTimes.push_back(FirstPaint(main, text));
    }
    std::printf("pane %dx%d\n", main.Preview->width(), main.Preview->height());
    Print(QString("photo %1x%2 JPEG").arg(width).arg(height).toUtf8().constData(), photoTimes);
    Print("text 1 MB, first 64 KB shown", textTimes);
    return EXIT_SUCCESS;
}
