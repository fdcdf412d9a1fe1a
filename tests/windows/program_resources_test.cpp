/*
 * Reads the version details and the icon out of the two built programs and compares them with what
 * the build should have put in. The programs are opened as files and never started. Their paths
 * come from build macros and are turned into Windows paths before the tests run. VersionResource
 * serves the first test, while the second asks the Windows icon functions directly.
 */
#include "zwirnel_version.h"

#include <windows.h>

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The programs' Linux paths, as Wine's drive Z: shows them.
std::wstring WindowsPath(const char* linuxPath)
{
    // For example, /build/a.exe becomes Z:\build\a.exe.
    std::string path = std::string("Z:") + linuxPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return {path.begin(), path.end()};  // the build's paths are ASCII
}

const std::wstring kGui = WindowsPath(ZWIRNEL_GUI_PROGRAM);
const std::wstring kCli = WindowsPath(ZWIRNEL_CLI_PROGRAM);

// Holds a copy of one program's version block. The queries return pointers into data_, so both
// readers copy the result into a string of their own. Check Present before relying on the texts.
class VersionResource {
public:
    explicit VersionResource(const std::wstring& program)
    {
        const DWORD size = ::GetFileVersionInfoSizeW(program.c_str(), nullptr);
        data_.resize(size);
        // A size of 0 means there is no version block, and the second call is then skipped.
        present_ = size > 0 && ::GetFileVersionInfoW(program.c_str(), 0, size, data_.data());
    }
    bool Present() const { return present_; }
    std::wstring Text(const std::wstring& name) const
    {
        void* value = nullptr;
        UINT length = 0;
        // The eight hex digits choose the string table by language and code page: 0407 is German,
        // 04B0 is Unicode. A text filed under any other table is reported as "(none)".
        const std::wstring key = L"\\StringFileInfo\\040704B0\\" + name;
        if (!::VerQueryValueW(data_.data(), key.c_str(), &value, &length) || length == 0)
            return L"(none)";
        return static_cast<const wchar_t*>(value);
    }
    std::wstring FixedVersion() const
    {
        void* value = nullptr;
        UINT length = 0;
        if (!::VerQueryValueW(data_.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
            return L"(none)";
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        return std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
               std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
               std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." +
               std::to_wstring(LOWORD(fixed->dwFileVersionLS));
    }

private:
    std::vector<char> data_;
    bool present_ = false;
};

TEST(ProgramResourcesTest, BothProgramsNameTheProjectsVersion)
{
    const std::string version = ZWIRNEL_VERSION;
    const std::wstring wideVersion(version.begin(), version.end());
    for (const auto& [program, file] :
         {std::pair{kGui, L"zwirnel.exe"}, std::pair{kCli, L"zwirnel-cli.exe"}}) {
        const VersionResource resource(program);
        ASSERT_TRUE(resource.Present()) << file;
        EXPECT_EQ(resource.FixedVersion(), wideVersion) << file;
        EXPECT_EQ(resource.Text(L"FileVersion"), wideVersion) << file;
        EXPECT_EQ(resource.Text(L"ProductVersion"), wideVersion) << file;
        EXPECT_EQ(resource.Text(L"ProductName"), L"Zwirnel") << file;
        EXPECT_EQ(resource.Text(L"OriginalFilename"), file);
        EXPECT_EQ(resource.Text(L"CompanyName"), L"Q57") << file;
        EXPECT_EQ(resource.Text(L"LegalCopyright"), L"\u00A9 2008 Q57") << file;
        EXPECT_NE(resource.Text(L"FileDescription").find(L"doppelte Dateien"), std::wstring::npos) << file;
    }
}

// The icon Explorer and the task bar take from the file: the first in it, at every size
// they ask for, with a transparent corner around the opaque picture.
TEST(ProgramResourcesTest, TheDesktopProgramCarriesItsIcon)
{
    // With index -1 and no arrays to fill, the call only returns the number of icons in the file.
    EXPECT_EQ(::ExtractIconExW(kCli.c_str(), -1, nullptr, nullptr, 0), 0u);
    ASSERT_EQ(::ExtractIconExW(kGui.c_str(), -1, nullptr, nullptr, 0), 1u);
    // Mapped as data, the program runs no code and needs none of its DLLs.
    HMODULE module =
        ::LoadLibraryExW(kGui.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    for (const int size : {16, 32, 48, 256}) {
        // Loaded without LR_SHARED, so each icon belongs to the test and has to be destroyed in
        // every round.
        auto* icon = static_cast<HICON>(::LoadImageW(module, L"ZWIRNEL", IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        // The image has its own pixels, so the icon can go before they are checked.
        const QImage image = QImage::fromHICON(icon).convertToFormat(QImage::Format_ARGB32);
        ::DestroyIcon(icon);
        EXPECT_EQ(image.size(), QSize(size, size));
        // The bottom left corner and the centre: at size 16 these are the pixels (0, 15) and (8,
        // 8).
        EXPECT_EQ(qAlpha(image.pixel(0, size - 1)), 0) << size;
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
    }
    ::FreeLibrary(module);
}

}  // namespace
