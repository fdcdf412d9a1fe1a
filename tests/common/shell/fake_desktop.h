/*
 * Stands in for the desktop in tests: requests are recorded, and the public flags and tables, set
 * beforehand, decide the answers.
 */
#pragma once

#include "common/shell/desktop.h"

#include <QMap>
#include <QSet>

#include <vector>

namespace zwirnel::test {

// Records what the shell helpers would start and answers as it is told.
class FakeDesktop : public Desktop {
public:
    bool OpenUrl(const QUrl& url) override
    {
        openedUrls.push_back(url);
        return openSucceeds;
    }
    std::optional<QString> DefaultApplication(const QString& mimeType) override
    {
        if (!knowsDefaults)
            return std::nullopt;
        // A type missing from the table gives a null string, unlike the nullopt for unknown
        // defaults.
        return defaults.value(mimeType);
    }
    bool ServiceAvailable(const QString& service) override { return services.contains(service); }
    bool Call(const DBusCall& call) override
    {
        calls.push_back(call);
        return callsSucceed;
    }

    // Counts attempts, so requests told to fail are included.
    std::size_t Started() const { return openedUrls.size() + calls.size(); }

    bool openSucceeds = true;
    bool knowsDefaults = true;
    QMap<QString, QString> defaults;  // MIME type -> desktop file
    QSet<QString> services;
    bool callsSucceed = true;

    std::vector<QUrl> openedUrls;
    std::vector<DBusCall> calls;

private:
    // Declared last, so it is built after the members above and destroyed before them.
    ScopedDesktop scope_{*this};
};

}  // namespace zwirnel::test
