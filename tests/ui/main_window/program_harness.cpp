#include "program_harness.h"

#include "ui/app/application_setup.h"
#include "ui/dialogs/search_form.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace zwirnel::test {

namespace {

platform::Platform& Native()
{
    return platform::NativePlatform();
}

}  // namespace

bool FastClockPlatform::DirectoryIdentity(const std::string& path, platform::FileIdentity& identity)
{
    return Native().DirectoryIdentity(path, identity);
}

bool FastClockPlatform::ListDirectory(const std::string& dir, platform::DirListing& listing)
{
    return Native().ListDirectory(dir, listing);
}

platform::FileHandle FastClockPlatform::OpenDirectory(const platform::FileHandle& parent,
                                                      std::string_view name, const std::string& dir)
{
    return Native().OpenDirectory(parent, name, dir);
}

bool FastClockPlatform::ListOpenDirectory(const platform::FileHandle& folder, const std::string& dir,
                                          platform::DirListing& listing)
{
    return Native().ListOpenDirectory(folder, dir, listing);
}

std::unordered_set<std::uint64_t> FastClockPlatform::PseudoFileSystemDevices()
{
    return Native().PseudoFileSystemDevices();
}

platform::OpenResult FastClockPlatform::OpenForCompare(const std::string& path, std::int64_t expectedSize)
{
    return Native().OpenForCompare(path, expectedSize);
}

bool FastClockPlatform::DeleteUnchangedFile(const std::string& path, const platform::FileIdentity& identity,
                                            std::int64_t expectedSize)
{
    return Native().DeleteUnchangedFile(path, identity, expectedSize);
}

bool FastClockPlatform::IsUnchangedFile(const std::string& path, const platform::FileIdentity& identity,
                                        std::int64_t expectedSize)
{
    return Native().IsUnchangedFile(path, identity, expectedSize);
}

platform::Platform::LinkResult
FastClockPlatform::ReplaceByHardLink(const std::string& path, const platform::FileIdentity& identity,
                                     const std::string& target, const platform::FileIdentity& targetIdentity,
                                     std::int64_t expectedSize)
{
    return Native().ReplaceByHardLink(path, identity, target, targetIdentity, expectedSize);
}

std::int64_t FastClockPlatform::ReadAt(const platform::FileHandle& file, std::int64_t offset,
                                       std::span<std::byte> buffer)
{
    return Native().ReadAt(file, offset, buffer);
}

std::int64_t FastClockPlatform::ReadCachedAt(const platform::FileHandle& file, std::int64_t offset,
                                             std::span<std::byte> buffer)
{
    return Native().ReadCachedAt(file, offset, buffer);
}

void FastClockPlatform::RaiseOpenFileLimit()
{
    Native().RaiseOpenFileLimit();
}

std::int64_t FastClockPlatform::OpenFileLimit()
{
    return Native().OpenFileLimit();
}

bool FastClockPlatform::IsRotational(std::uint64_t device)
{
    return Native().IsRotational(device);
}

std::uint64_t FastClockPlatform::TickCount()
{
    return now_.fetch_add(60) + 60;
}

void FastClockPlatform::Sleep(std::uint32_t milliseconds)
{
    now_ += milliseconds;
}

// The test process keeps its priority.
void FastClockPlatform::LowerProcessPriority() {}

void ProgramTest::SetUpTestSuite()
{
    PrepareApplication(*qApp);
}

ProgramTest::ProgramTest()
{
    windows.MainForm->show();
    QCoreApplication::processEvents();
}

void ProgramTest::ScanThroughDialog(const std::string& folder)
{
    windows.MainForm->MScan->trigger();
    ASSERT_TRUE(windows.SearchForm->isVisible());
    windows.SearchForm->PageControl->setCurrentIndex(1);
    windows.SearchForm->SetSelectedFolder(folder);
    QTest::mouseClick(windows.SearchForm->ButtonOK, Qt::LeftButton);
    duringScan_.reset();
}

void ProgramTest::DuringScan(std::function<bool()> step)
{
    duringScan_ = std::make_unique<QTimer>();
    QObject::connect(duringScan_.get(), &QTimer::timeout, duringScan_.get(), [this, step = std::move(step)] {
        if (step())
            duringScan_->stop();
    });
    duringScan_->start(0);
}

QModelIndex ProgramTest::Row(int row, const QModelIndex& parent) const
{
    return windows.MainForm->ListModel->index(row, 0, parent);
}

QString ProgramTest::Text(const QModelIndex& index, int column) const
{
    return index.siblingAtColumn(column).data().toString();
}

void ProgramTest::ClickHeader(int column)
{
    QHeaderView* header = windows.MainForm->ListView->header();
    const QPoint point(header->sectionViewportPosition(column) + 8, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
}

}  // namespace zwirnel::test
