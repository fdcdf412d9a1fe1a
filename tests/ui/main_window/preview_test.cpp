// The preview pane beside the result list: what it shows of the focused entry, read off the
// user's thread, and what it says when the file is no longer the one listed.
#include "file_commands_harness.h"

#include "support/temp_tree.h"
#include "ui/dialogs/status_form.h"
#include "ui/main_window/preview_pane.h"
#include "ui/main_window/preview_reader.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QThread>

#include <chrono>
#include <future>
#include <string>

namespace zwirnel::test {
namespace {

// Checks the text decoder directly on byte strings, and the pane through a real scan of a
// temporary tree. The fixture stores each sample twice so that the scan lists it as a set, then
// switches the pane on. Focusing an entry starts a reading on another thread whose result comes
// back through the event loop, so a test waits until Reading() is false before it looks at the
// content, facts or notice.
TEST(PreviewText, IsUtf8WhereValidElseLatin1)
{
    struct Case {
        const char* bytes;
        const char* shown;  // UTF-8
    };
    // The last two cases share the bytes E2 82: at the very end they count as an unfinished
    // character and are dropped, but followed by a space they are invalid UTF-8, so the whole text
    // is read as Latin-1 and E2 becomes C3 A2, 82 becomes C2 82.
    for (const Case& c : {Case{"Gr\xc3\xb6\xc3\x9f" "e", "Größe"}, Case{"Gr\xf6\xdf" "e", "Größe"},
                          Case{"cut \xe2\x82", "cut "},  // a sequence cut at the end of what was read
                          Case{"\xe2\x82 x", "\xc3\xa2\xc2\x82 x"}}) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(DecodePreviewText(QByteArrayView(c.bytes)).toStdString(), c.shown);
    }
}

// A wide image, 40 × 20, written as `format`; turned a quarter where the writer can record that.
QByteArray WideImage(const char* format, bool turned)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (turned)
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// The answer depends on the image plugin in use. Entries() and the orientation test both ask it,
// so the turned file is in the tree exactly when the test looks for it.
bool WriterRecordsTurns(const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return QImageWriter(&buffer, format).supportsOption(QImageIOHandler::ImageTransformation);
}

// A file alone would not be listed, so each sample goes into two folders. Contents must differ
// between samples, or their sets would merge.
std::string Twice(const std::string& name, const std::string& content, std::vector<TreeEntry>& entries)
{
    entries.push_back(File("a/" + name, content));
    entries.push_back(File("b/" + name, content));
    return "a/" + name;
}

class PreviewTest : public FileCommandsTest {
protected:
    // Entries() runs before tree_ exists, so it must not use that member.
    PreviewTest() : tree_(Entries()) {}

    std::vector<TreeEntry> Entries()
    {
        std::vector<TreeEntry> entries;
        const QByteArray png = WideImage("png", false);
        Twice("bild.png", png.toStdString(), entries);
        if (WriterRecordsTurns("jpeg")) {
            const QByteArray jpeg = WideImage("jpeg", true);
            Twice("gedreht.jpg", jpeg.toStdString(), entries);
        }
        Twice("utf8.txt", "Gr\xc3\xb6\xc3\x9f" "e\n", entries);
        Twice("latin1.txt", "Gr\xf6\xdf" "e!\n", entries);
        // The length is given because the bytes hold zeros; without it the string would end after
        // four.
        Twice("daten.bin", std::string("\x7f" "ELF\0\0\1", 7), entries);
        Twice("weg.txt", "bald weg\n", entries);
        return entries;
    }

    void SetUp() override
    {
        FileCommandsTest::SetUp();
        ScanThroughDialog(tree_.Root());
        windows.StatusForm->close();
        Main().MPreview->setChecked(true);
        QTest::qWait(1);
    }

    PreviewPane& Pane() { return *Main().Preview; }
    std::string Path(const std::string& relative) const { return tree_.Path(relative); }

    // Focuses the entry and waits until the pane shows what the worker read of it.
    const PreviewContent& Preview(const std::string& relative)
    {
        Pick(IndexAt(Path(relative)));
        // A timeout is reported but the content is still returned, as ASSERT needs a void
        // function. The result is a reference: read it before focusing another entry.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Pane().Reading(); }, 10000));
        return Pane().Content();
    }

    TempTree tree_;
};

TEST_F(PreviewTest, TheToggleInTheViewMenuShowsAndHidesThePane)
{
    EXPECT_EQ(Main().MPreview->text(), "&Vorschau");
    EXPECT_TRUE(Main().MView->actions().contains(Main().MPreview));

    EXPECT_TRUE(Pane().isVisible());
    Main().MPreview->setChecked(false);
    EXPECT_FALSE(Pane().isVisible());
}

TEST_F(PreviewTest, AnImageIsScaledToThePaneKeepingItsAspect)
{
    const PreviewContent& content = Preview("a/bild.png");
    ASSERT_EQ(content.kind, PreviewContent::Kind::Image);
    EXPECT_EQ(content.image.size(), QSize(40, 20));  // smaller than the pane: as it is
    EXPECT_TRUE(Pane().Facts().contains(QString::fromUtf8("Größe: 1")));

    const TreeNode& node = *NodeAt(Path("a/bild.png"));
    const platform::RecordedFile file{.path = Path("a/bild.png"), .identity = node.identity, .size = node.data.Size};
    // Reads on the test's own thread into a 10 × 10 box: the width limits, 40 to 10 is a quarter,
    // and 20 becomes 5.
    EXPECT_EQ(ReadPreview(platform, file, QSize(10, 10)).image.size(), QSize(10, 5));
}

// The pixels are stored 40 × 20 with a quarter turn recorded beside them; a reader that applies it
// yields 20 × 40.
TEST_F(PreviewTest, AnImageIsTurnedByItsOrientationTag)
{
    if (!WriterRecordsTurns("jpeg"))
        GTEST_SKIP() << "Qt's JPEG writer records no orientation here";
    const PreviewContent& content = Preview("a/gedreht.jpg");
    ASSERT_EQ(content.kind, PreviewContent::Kind::Image);
    EXPECT_EQ(content.image.size(), QSize(20, 40));
}

TEST_F(PreviewTest, ATextIsShownAsUtf8OrLatin1)
{
    EXPECT_EQ(Preview("a/utf8.txt").text, QString::fromUtf8("Größe\n"));
    EXPECT_EQ(Preview("a/latin1.txt").text, QString::fromUtf8("Größe!\n"));
    EXPECT_EQ(Pane().findChild<QPlainTextEdit*>("PreviewText")->toPlainText(), QString::fromUtf8("Größe!\n"));
}

TEST_F(PreviewTest, ABinaryFileAndASetHeaderShowTheirFactsOnly)
{
    const PreviewContent& content = Preview("a/daten.bin");
    EXPECT_EQ(content.kind, PreviewContent::Kind::Facts);
    EXPECT_TRUE(Pane().Notice().isEmpty());
    const QString facts = Pane().Facts();
    EXPECT_TRUE(facts.startsWith("daten.bin\n")) << facts.toStdString();
    EXPECT_TRUE(facts.contains(QString::fromUtf8("Größe: 7 Byte"))) << facts.toStdString();
    EXPECT_TRUE(facts.contains(QString::fromUtf8("Geändert: "))) << facts.toStdString();
    EXPECT_TRUE(facts.contains("Typ: ")) << facts.toStdString();

    // A set header has no file to read, so nothing is waited for here; its facts count the two
    // copies.
    Pick(Main().ListModel->IndexOf(NodeAt(Path("a/daten.bin"))->Parent()));
    EXPECT_FALSE(Pane().Reading());
    EXPECT_TRUE(Pane().Facts().startsWith("Dateien: 2\n")) << Pane().Facts().toStdString();
}

TEST_F(PreviewTest, AFileGoneOrChangedSinceTheScanSaysSoAndShowsNothingElse)
{
    ASSERT_TRUE(QFile::remove(QString::fromStdString(Path("a/weg.txt"))));
    EXPECT_EQ(Preview("a/weg.txt").kind, PreviewContent::Kind::Vanished);
    EXPECT_EQ(Pane().Notice(), "Die Datei ist nicht mehr vorhanden.");

    // utf8.txt grows from 8 bytes to 19. latin1.txt keeps its 7 bytes, with E for e, so its size
    // cannot give the change away.
    struct Case {
        const char* file;
        const char* content;
    };
    // Another size; the same size, written later.
    for (const Case& c : {Case{"a/utf8.txt", "anders und länger\n"}, Case{"b/latin1.txt", "Gr\xf6\xdf" "E!\n"}}) {
        SCOPED_TRACE(c.file);
        QTest::qWait(20);  // a modification time of its own even on coarse clocks
        QFile file(QString::fromStdString(Path(c.file)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        const PreviewContent& content = Preview(c.file);
        EXPECT_EQ(content.kind, PreviewContent::Kind::Changed);
        EXPECT_TRUE(content.text.isEmpty());
        EXPECT_EQ(Pane().Notice(), QString::fromUtf8("Die Datei wurde seit der Suche verändert."));
    }
}

TEST_F(PreviewTest, ANewScanLeavesNothingOfTheOldListOnThePane)
{
    ASSERT_EQ(Preview("a/utf8.txt").kind, PreviewContent::Kind::Text);
    ScanThroughDialog(tree_.Root());
    EXPECT_EQ(Pane().Facts(), QString::fromUtf8("Kein Eintrag ausgewählt."));
    EXPECT_EQ(Pane().Content().kind, PreviewContent::Kind::Facts);
}

TEST_F(PreviewTest, AFastChangeOfFocusShowsTheLastFocusedFileOnly)
{
    // The reading of the first file waits, after it has opened the file, until the focus has
    // moved to the second.
    std::promise<void> started;
    std::promise<void> moved;
    std::shared_future<void> movedSeen = moved.get_future().share();
    bool first = true;
    platform.onLook = [&] {
        // Looks on the main thread pass at once, since that thread has to fulfil the promise
        // waited for below; they return without touching `first`. Later looks pass too, as a
        // promise can be set only once.
        if (QThread::currentThread() == Main().thread() || !first)
            return;
        first = false;
        started.set_value();
        movedSeen.wait_for(std::chrono::seconds(10));
    };
    QSignalSpy shown(&Pane(), &PreviewPane::ContentShown);
    Pick(IndexAt(Path("a/latin1.txt")));
    ASSERT_EQ(started.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The focus moves before the first reading is released; the other way round it could finish
    // while its file was still the focused one.
    Pick(IndexAt(Path("a/utf8.txt")));
    moved.set_value();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Pane().Reading(); }, 10000));
    // The hook refers to locals of this test and must be gone before they are.
    platform.onLook = nullptr;
    // Two files were focused, but only the second one's content may reach the pane.
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(Pane().Content().text, QString::fromUtf8("Größe\n"));
    EXPECT_TRUE(Pane().Facts().startsWith("utf8.txt\n"));
}

}  // namespace
}  // namespace zwirnel::test
