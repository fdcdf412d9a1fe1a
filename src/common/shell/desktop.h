#pragma once

#include "common/shell/scoped_replacement.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <optional>

// Everything the shell helpers start on the desktop goes through this one interface, so that
// tests can put a recorder in its place and nothing is started.
namespace zwirnel {

struct DBusCall {
    QString service;
    QString path;
    QString interface;
    QString method;
    QVariantList arguments;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // Hands the address to its default handler (file manager, browser, viewer).
    virtual bool OpenUrl(const QUrl& url) = 0;
    // The desktop file of the default application for a MIME type: empty when there is none,
    // nothing when the desktop cannot tell.
    virtual std::optional<QString> DefaultApplication(const QString& mimeType) = 0;
    // True when the session bus name has an owner or can be started on demand.
    virtual bool ServiceAvailable(const QString& service) = 0;
    // True when the call was answered without an error.
    virtual bool Call(const DBusCall& call) = 0;
};

// The desktop the helpers use: the real session unless a ScopedDesktop has put another in place.
Desktop& CurrentDesktop();

// Puts a desktop in place of the real one until the object is destroyed.
using ScopedDesktop = ScopedReplacement<Desktop>;

}  // namespace zwirnel
