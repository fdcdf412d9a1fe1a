#include "run_program.h"

#include "platform/win32/wide_text.h"

#include <windows.h>

#include <array>
#include <system_error>
#include <thread>
#include <utility>

namespace zwirnel::test {

namespace {

[[noreturn]] void Throw(const char* what)
{
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), what);
}

class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    Handle& operator=(Handle&&) = delete;
    ~Handle() { Close(); }

    HANDLE Get() const { return handle_; }
    void Close()
    {
        if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr)
            ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

struct Pipe {
    Handle read;
    Handle write;
};

// Only the write end is inherited, so that the child keeps just what it gets as its output.
Pipe MakePipe()
{
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!::CreatePipe(&read, &write, &inherited, 0))
        Throw("CreatePipe");
    Pipe pipe{Handle(read), Handle(write)};
    if (!::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0))
        Throw("SetHandleInformation");
    return pipe;
}

// One argument as the child's CommandLineToArgvW will read it back: quoted when it holds a
// blank or a quote, each quote and the backslashes before it escaped.
void AppendQuoted(std::wstring& line, const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

void ReadAll(HANDLE from, std::string& into)
{
    std::array<char, 4096> buffer{};
    DWORD count = 0;
    while (::ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr) && count > 0)
        into.append(buffer.data(), count);
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& argv)
{
    std::wstring commandLine;
    for (const std::string& argument : argv) {
        if (!commandLine.empty())
            commandLine += L' ';
        AppendQuoted(commandLine, platform::win32::WideFromNarrow(argument));
    }
    Pipe out = MakePipe();
    Pipe err = MakePipe();
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle input(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                               OPEN_EXISTING, 0, nullptr));
    if (input.Get() == INVALID_HANDLE_VALUE)
        Throw("NUL");

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.Get();
    startup.hStdOutput = out.write.Get();
    startup.hStdError = err.write.Get();
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &started))
        Throw(argv[0].c_str());
    const Handle process(started.hProcess);
    const Handle thread(started.hThread);
    // Only the child may hold the write ends now, or the reads below would never see the end.
    out.write.Close();
    err.write.Close();
    input.Close();

    // Both at once, so that a child filling one pipe never blocks while the other is read.
    ProgramResult result;
    std::thread errReader([&] { ReadAll(err.read.Get(), result.err); });
    ReadAll(out.read.Get(), result.out);
    errReader.join();

    DWORD status = 0;
    if (::WaitForSingleObject(process.Get(), INFINITE) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(process.Get(), &status))
        Throw("GetExitCodeProcess");
    result.status = static_cast<int>(status);
    return result;
}

}  // namespace zwirnel::test
