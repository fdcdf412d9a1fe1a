#pragma once

#include <cstdint>

namespace zwirnel::platform {

// Owns one open file of the operating system and closes it when it goes.
class FileHandle {
public:
    using Native = std::intptr_t;

    FileHandle() = default;
    explicit FileHandle(Native native) : native_(native) {}
    FileHandle(FileHandle&& other) noexcept : native_(other.Release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    bool IsOpen() const { return native_ != kInvalid; }
    Native Get() const { return native_; }
    Native Release();
    void Close();

private:
    static constexpr Native kInvalid = -1;
    Native native_ = kInvalid;
};

}  // namespace zwirnel::platform
