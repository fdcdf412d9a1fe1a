#pragma once

#include <string>

namespace zwirnel {

// Results of ShellOpen, numbered as the Windows shell numbers them: above 32 is success.
inline constexpr int kShellOpened = 42, kShellFileNotFound = 2, kShellNoAssociation = 31;

// Opens a folder in the file manager, a file with the default application of its type, or a
// web address in its handler. `parameters` has no meaning for a desktop handler and is
// ignored. Returns kShellOpened, kShellFileNotFound for a missing path, or kShellNoAssociation
// when nothing can open the target.
int ShellOpen(const std::string& target, const std::string& parameters);

// Opens the file with its default application; a missing file gets a message box, a file
// that no application is associated with gets the chooser of OpenWith.
void OpenFile(const std::string& path);

// Lets the user choose the application for the file: the desktop portal's chooser, else the
// file shown selected in the file manager, else its folder opened.
void OpenWith(const std::string& path);

// Shows the file's properties: the file manager's window where one answers, else our own.
// False, and nothing shown, when the file is not present.
bool ShowProperties(const std::string& path);

}  // namespace zwirnel
