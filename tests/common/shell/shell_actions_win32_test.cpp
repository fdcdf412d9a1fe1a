/*
 * Most tests here put a RecordingWindowsShell in place of the system's shell for as long as the
 * object lives, call a helper and compare the recorded executions and chooser requests with the
 * exact ones expected. What the recorder answers is set beforehand through executeResult and
 * chooserShown. The last two tests do without it: one feeds the function that turns a shell
 * outcome into a number, the other asks the shell that is current when no recorder stands in.
 */
#include "common/shell/shell_actions.h"

#include "answer_modal.h"
#include "common/shell/windows_shell.h"
#include "platform/wide_names.h"
#include "recording_windows_shell.h"
#include "support/temp_tree.h"

#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

namespace zwirnel {
namespace {

using platform::WideName;
using test::File;
using test::Folder;
using test::ModalAnswerer;
using test::RecordingWindowsShell;
using test::TempTree;

TEST(ShellOpenTest, FolderGoesToExplorerWhateverTheParameters)
{
    TempTree tree({File("notes.txt", "x"), Folder("some folder")});
    const std::wstring folder = WideName(tree.Path("some folder"));
    const std::wstring root = WideName(tree.Root());  // ends with its backslash
    const std::wstring notes = WideName(tree.Path("notes.txt"));
    // A target and its parameters as the caller gives them, and the one request that must reach
    // the shell.
    struct Case {
        std::string target;
        std::string parameters;
        ShellExecution expected;
    };
    // A folder is passed to explorer.exe as a quoted argument, which keeps the space in its name
    // together, and the caller's parameters are dropped. A file is itself the thing to open and
    // keeps its parameters. The missing file is still handed over, so that the shell decides on
    // the answer, and the address arrives unchanged with its & intact.
    const Case cases[] = {
        {tree.Path("some folder"),
         "/select,x",
         {L"open", L"explorer.exe", L"\"" + folder + L"\"", 0, SW_SHOW}},
        {tree.Root(), "", {L"open", L"explorer.exe", L"\"" + root + L"\"", 0, SW_SHOW}},
        {tree.Path("notes.txt"), "/p", {L"open", notes, L"/p", 0, SW_SHOW}},
        {tree.Path("gone.txt"), "", {L"open", WideName(tree.Path("gone.txt")), L"", 0, SW_SHOW}},
        {"https://example.org/zwirnel?a=1&b",
         "",
         {L"open", L"https://example.org/zwirnel?a=1&b", L"", 0, SW_SHOW}},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that its list holds this case's request alone.
        RecordingWindowsShell shell;
        // Differs from the recorder's preset 42, so the value can only have come through from
        // here.
        shell.executeResult = 33;
        EXPECT_EQ(ShellOpen(c.target, c.parameters), 33) << c.target;  // the shell's own number
        EXPECT_EQ(shell.executions, std::vector<ShellExecution>{c.expected}) << c.target;
        EXPECT_TRUE(shell.chooserFiles.empty());
    }
}

TEST(OpenFileTest, OnlyAFileWithoutAssociatedProgramBringsUpTheChooser)
{
    TempTree tree({File("data.zwirnel-unknown", "x")});
    const std::string path = tree.Path("data.zwirnel-unknown");
    const std::wstring wide = WideName(path);
    // One success and four failures; only the missing association may lead on to the chooser.
    for (const int result : {42, kShellFileNotFound, 5, 0, kShellNoAssociation}) {
        RecordingWindowsShell shell;
        shell.executeResult = result;
        ModalAnswerer answerer([](QWidget* modal) { modal->close(); });
        OpenFile(path);
        EXPECT_EQ(answerer.Answered(), 0) << result;  // failures pass silently
        // The round brackets around the list keep the preprocessor from taking its commas for
        // further macro arguments.
        EXPECT_EQ(shell.executions, std::vector<ShellExecution>({{L"open", wide, L"", 0, SW_SHOW}}))
            << result;
        const std::vector<std::wstring> chosen =
            result == kShellNoAssociation ? std::vector<std::wstring>{wide} : std::vector<std::wstring>{};
        EXPECT_EQ(shell.chooserFiles, chosen) << result;
    }
}

TEST(OpenWithTest, WithoutTheChooserDialogTheShellsOwnChooserGetsTheFile)
{
    // A name that a command line pasted together from it would split and run.
    TempTree tree({File("a b & calc.txt", "x")});
    const std::wstring wide = WideName(tree.Path("a b & calc.txt"));
    RecordingWindowsShell shell;
    // The dialog is asked for and recorded, but reports that it was not shown, which sends the
    // helper on to the verb "openas".
    shell.chooserShown = false;
    OpenWith(tree.Path("a b & calc.txt"));
    EXPECT_EQ(shell.chooserFiles, std::vector<std::wstring>{wide});
    // The name travels whole in the file field and the parameters stay empty, so no command line
    // is built from it.
    EXPECT_EQ(shell.executions, std::vector<ShellExecution>({{L"openas", wide, L"", 0, SW_SHOW}}));
}

TEST(ShowPropertiesTest, PropertySheetOnlyForAPresentFile)
{
    TempTree tree({File("report.html", "<html>"), Folder("folder")});
    RecordingWindowsShell shell;
    EXPECT_FALSE(ShowProperties(tree.Path("missing.html")));
    EXPECT_FALSE(ShowProperties(tree.Path("missing folder/report.html")));
    EXPECT_FALSE(ShowProperties(tree.Path("folder")));
    // Started() adds up both lists, so neither a property sheet nor a chooser was requested.
    EXPECT_EQ(shell.Started(), 0u);

    shell.executeResult = 0;  // not examined
    EXPECT_TRUE(ShowProperties(tree.Path("report.html")));
    // The mask lets the shell find "properties" among the verbs of the file's context menu, where
    // it is not a registered command.
    EXPECT_EQ(shell.executions,
              std::vector<ShellExecution>(
                  {{L"properties", WideName(tree.Path("report.html")), L"", SEE_MASK_INVOKEIDLIST, 0}}));
}

TEST(ShellExecuteResultTest, GivesTheNumbersOfShellExecute)
{
    struct Case {
        bool succeeded;
        std::intptr_t instance;
        unsigned long lastError;
        int result;
    };
    // On success the instance number counts, unless it is 0. On failure a number known to the
    // shell wins: access denied gives 5 although the last error says success. With 0 or an unknown
    // number such as 1234 the last error decides, so a path not found gives 3 and a cancelled
    // request 0.
    const Case cases[] = {
        {true, 42, ERROR_SUCCESS, 42},
        {true, 0, ERROR_SUCCESS, kShellOpened},  // the shell need not fill it in on success
        {false, SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, kShellNoAssociation},
        {false, 0, ERROR_NO_ASSOCIATION, kShellNoAssociation},
        {false, SE_ERR_ACCESSDENIED, ERROR_SUCCESS, 5},
        {false, 0, ERROR_FILE_NOT_FOUND, kShellFileNotFound},
        {false, 0, ERROR_PATH_NOT_FOUND, 3},
        {false, 0, ERROR_CANCELLED, 0},
        {false, 1234, ERROR_NO_ASSOCIATION, kShellNoAssociation},  // no number of the shell's
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShellExecuteResult(c.succeeded, c.instance, c.lastError), c.result)
            << c.instance << ' ' << c.lastError;
}

TEST(SystemShellTest, AnswersWithoutStartingAnythingForWhatCannotBeOpened)
{
    TempTree tree({File("data.zwirnel-unknown", "x")});
    // No recorder is alive here, so these requests reach the real system. Both targets are chosen
    // so that nothing can start: one file is absent, the other has an ending no program is
    // expected to claim.
    WindowsShell& shell = CurrentWindowsShell();
    EXPECT_EQ(shell.Execute({L"open", WideName(tree.Path("gone.txt")), L"", 0, SW_SHOW}), kShellFileNotFound);
    EXPECT_EQ(shell.Execute({L"open", WideName(tree.Path("data.zwirnel-unknown")), L"", 0, SW_SHOW}),
              kShellNoAssociation);
}

}  // namespace
}  // namespace zwirnel
