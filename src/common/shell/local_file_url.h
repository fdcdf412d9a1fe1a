#pragma once

#include <QUrl>

#include <string>

namespace zwirnel {

// A file:// address for the path's bytes, made absolute against the working folder. Bytes
// that are not UTF-8 stay percent-encoded, so the address names the very same file.
QUrl LocalFileUrl(const std::string& path);

}  // namespace zwirnel
