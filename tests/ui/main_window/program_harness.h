#pragma once

#include "platform/platform.h"
#include "ui/app/start_windows.h"

#include <QModelIndex>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QTimer>

namespace zwirnel::test {

// The machine's platform with a clock that runs 60 ms per reading, so that the engine lets
// window messages run at every step of a scan and a test can step in at a chosen point.
class FastClockPlatform : public platform::Platform {
public:
    bool DirectoryIdentity(const std::string& path, platform::FileIdentity& identity) override;
    bool ListDirectory(const std::string& dir, platform::DirListing& listing) override;
    platform::FileHandle OpenDirectory(const platform::FileHandle& parent, std::string_view name,
                                       const std::string& dir) override;
    bool ListOpenDirectory(const platform::FileHandle& folder, const std::string& dir,
                           platform::DirListing& listing) override;
    std::unordered_set<std::uint64_t> PseudoFileSystemDevices() override;
    platform::OpenResult OpenForCompare(const std::string& path, std::int64_t expectedSize) override;
    bool DeleteUnchangedFile(const std::string& path, const platform::FileIdentity& identity,
                             std::int64_t expectedSize) override;
    bool IsUnchangedFile(const std::string& path, const platform::FileIdentity& identity,
                         std::int64_t expectedSize) override;
    LinkResult ReplaceByHardLink(const std::string& path, const platform::FileIdentity& identity,
                                 const std::string& target, const platform::FileIdentity& targetIdentity,
                                 std::int64_t expectedSize) override;
    std::int64_t ReadAt(const platform::FileHandle& file, std::int64_t offset,
                        std::span<std::byte> buffer) override;
    std::int64_t ReadCachedAt(const platform::FileHandle& file, std::int64_t offset,
                              std::span<std::byte> buffer) override;
    void RaiseOpenFileLimit() override;
    std::int64_t OpenFileLimit() override;
    bool IsRotational(std::uint64_t device) override;

    std::uint64_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override;
    void LowerProcessPriority() override;

private:
    std::atomic<std::uint64_t> now_ = 1000;
};

// The program's windows as the entry routine makes them, with the main window shown.
class ProgramTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    ProgramTest();

    // Through the search dialog, as a person does it: "Suchen...", the folder page, the
    // folder, OK. Returns when the scan is over.
    void ScanThroughDialog(const std::string& folder);
    // Runs `step` each time the scan lets messages run, until it returns true.
    void DuringScan(std::function<bool()> step);

    QModelIndex Row(int row, const QModelIndex& parent = {}) const;
    QString Text(const QModelIndex& index, int column) const;
    void ClickHeader(int column);

    FastClockPlatform platform;
    StartWindows windows{platform};

private:
    std::unique_ptr<QTimer> duringScan_;
};

}  // namespace zwirnel::test
