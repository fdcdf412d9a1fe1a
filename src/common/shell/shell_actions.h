#pragma once

#include <string>

namespace zwirnel {

// Results of ShellOpen, numbered as the Windows shell numbers them: above 32 is success.
inline constexpr int kShellOpened = 42, kShellFileNotFound = 2, kShellNoAssociation = 31;

// Opens a folder in the file manager, a file with the default application of its type, or a
// web address in its handler. Windows hands `parameters` to the program a file opens with
// (not to Explorer for a folder); a Linux desktop handler has no use for them. Returns above
// 32 on success, else the reason: kShellFileNotFound for a missing path, kShellNoAssociation
// when nothing can open the target, or on Windows another of the shell's numbers.
int ShellOpen(const std::string& target, const std::string& parameters);

// Opens the file with its default application; a missing file gets a message box, a file
// that no application is associated with gets the chooser of OpenWith.
void OpenFile(const std::string& path);

// Lets the user choose the application for the file. Windows: the system's chooser. Linux:
// the desktop portal's chooser, else the file shown selected in the file manager, else its
// folder opened.
void OpenWith(const std::string& path);

// Shows the file's properties: the shell's property sheet on Windows; on Linux the file
// manager's window where one answers, else our own.
// False, and nothing shown, when the file is not present.
bool ShowProperties(const std::string& path);
// The same for the folder `folder` (with or without its trailing separator); false, and
// nothing shown, when it is no folder that is present.
bool ShowFolderProperties(const std::string& folder);

}  // namespace zwirnel
