/*
 * Carries out the Desktop interface on the running session: addresses go through Qt, the default
 * application is asked of the xdg-mime tool, and services are reached over the session bus.
 * CurrentDesktop hands out one shared object unless a replacement is in force. Queries and calls
 * block the calling thread while they wait.
 */
#include "common/shell/desktop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QProcess>

namespace zwirnel {
namespace {

// A D-Bus answer that takes longer than this counts as no answer.
constexpr int kCallTimeoutMs = 5000;
constexpr int kQueryTimeoutMs = 3000;

class SessionDesktop : public Desktop {
public:
    bool OpenUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }

    std::optional<QString> DefaultApplication(const QString& mimeType) override
    {
        QProcess query;
        query.start(QStringLiteral("xdg-mime"),
                    {QStringLiteral("query"), QStringLiteral("default"), mimeType});
        // A tool that is missing, too slow, crashed or failing gives no value, which stays
        // distinct from the empty string of a type without a default application.
        if (!query.waitForFinished(kQueryTimeoutMs) || query.exitStatus() != QProcess::NormalExit ||
            query.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    }

    bool ServiceAvailable(const QString& service) override
    {
        const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        if (bus == nullptr)
            return false;
        // The activatable names are fetched only when the name has no owner yet.
        return bus->isServiceRegistered(service).value() ||
               bus->activatableServiceNames().value().contains(service);
    }

    bool Call(const DBusCall& call) override
    {
        QDBusMessage message =
            QDBusMessage::createMethodCall(call.service, call.path, call.interface, call.method);
        message.setArguments(call.arguments);
        const QDBusMessage reply = QDBusConnection::sessionBus().call(message, QDBus::Block, kCallTimeoutMs);
        // An error, a timeout included, arrives as a different message type.
        return reply.type() == QDBusMessage::ReplyMessage;
    }
};

}  // namespace

Desktop& CurrentDesktop()
{
    static SessionDesktop session;
    return ScopedDesktop::InForce(session);
}

}  // namespace zwirnel
