#include "common/shell/windows_shell.h"

#include "common/shell/shell_actions.h"
#include "platform/com_apartment.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

namespace zwirnel {
namespace {

class SystemShell : public WindowsShell {
public:
    int Execute(const ShellExecution& execution) override
    {
        const platform::ComApartment apartment;
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        // No message box from the shell: a file without an associated program gets the chooser
        // instead, and every other failure passes silently.
        info.fMask = execution.mask | SEE_MASK_FLAG_NO_UI;
        info.lpVerb = execution.verb.c_str();
        info.lpFile = execution.file.c_str();
        info.lpParameters = execution.parameters.empty() ? nullptr : execution.parameters.c_str();
        info.nShow = execution.show;
        const bool succeeded = ::ShellExecuteExW(&info) != FALSE;
        const DWORD error = succeeded ? ERROR_SUCCESS : ::GetLastError();
        return ShellExecuteResult(succeeded, reinterpret_cast<std::intptr_t>(info.hInstApp), error);
    }

    bool OpenWithDialog(const std::wstring& file) override
    {
        const platform::ComApartment apartment;
        OPENASINFO info{};
        info.pcszFile = file.c_str();
        info.oaifInFlags = OAIF_ALLOW_REGISTRATION | OAIF_EXEC;
        return SUCCEEDED(::SHOpenWithDialog(nullptr, &info));
    }
};

}  // namespace

int ShellExecuteResult(bool succeeded, std::intptr_t instance, unsigned long lastError)
{
    // hInstApp is not an instance: it holds a number, above 32 after success, and after a
    // failure the SE_ERR_* reason, where the shell has set it at all.
    if (succeeded)
        return instance > 32 ? static_cast<int>(instance) : kShellOpened;
    if (instance > 0 && instance <= 32)
        return static_cast<int>(instance);
    switch (lastError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_ACCESS_DENIED:
        return static_cast<int>(lastError);  // ShellExecute's numbers 2, 3 and 5 are the same
    case ERROR_NO_ASSOCIATION:
        return kShellNoAssociation;
    default:
        return 0;  // ShellExecute's answer when the system lacks what the action needs
    }
}

WindowsShell& CurrentWindowsShell()
{
    static SystemShell system;
    return ScopedWindowsShell::InForce(system);
}

}  // namespace zwirnel
