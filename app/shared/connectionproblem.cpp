/*
 * Turns the client library's connection error text into sentences the user can act on. The raw
 * message is first matched against known phrases to get a ConnectionFault; connectionFailureCause
 * picks the sentence for that fault and fills in host, port, database and user.
 * explainConnectionFailure puts the general message before it, adds a line when the configuration
 * file is missing or unreadable, and keeps the raw message apart as details. Warnings sent while
 * the session starts take a separate path through startupWarningText. No state is kept between
 * calls.
 */
#include "app/shared/connectionproblem.h"

#include "app/shared/connectionsetup.h"

#include <QCoreApplication>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>

namespace app {

namespace {

bool mentions(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Trimmed because the library's messages usually end in a newline, which would show as an empty
// line in the details.
QString clientText(std::string_view clientMessage) {
    return QString::fromUtf8(clientMessage.data(), static_cast<qsizetype>(clientMessage.size())).trimmed();
}

} // namespace

// The first match wins, so the order of the tests decides a text that holds several phrases: when
// one address timed out and another gave "Connection refused", the result is TimedOut, not
// Unreachable. The comparison is case-sensitive and on fixed English phrases; a text with none of
// them ends as Other.
ConnectionFault classifyConnectionFailure(std::string_view m) {
    if (mentions(m, "password authentication failed") || mentions(m, "no password supplied") ||
        mentions(m, "SCRAM authentication") || mentions(m, "authentication failed"))
        return ConnectionFault::WrongPassword;
    // Both parts are needed: "does not exist" alone would also match a missing role.
    if (mentions(m, "database \"") && mentions(m, "does not exist"))
        return ConnectionFault::DatabaseMissing;
    if (mentions(m, "timeout expired") || mentions(m, "timed out"))
        return ConnectionFault::TimedOut;
    // The prefix must stand at the very start, because connectionFailureCause cuts the version out
    // by position.
    if (m.starts_with("PostgreSQL ") && mentions(m, " is older than 9.6"))
        return ConnectionFault::OldServer;
    if (mentions(m, "the database system is shutting down") || mentions(m, "the database system is starting up") ||
        mentions(m, "the database system is in recovery mode") ||
        mentions(m, "the database system is not yet accepting connections"))
        return ConnectionFault::NotReady;
    // "No such file or directory" is what a missing Unix socket gives, so it belongs with the
    // servers that do not answer.
    if (mentions(m, "Connection refused") || mentions(m, "could not translate host name") ||
        mentions(m, "No route to host") || mentions(m, "Network is unreachable") ||
        mentions(m, "No such file or directory") || mentions(m, "could not connect to server") ||
        mentions(m, "Name or service not known"))
        return ConnectionFault::Unreachable;
    return ConnectionFault::Other;
}

QString startupWarningText(std::string_view serverWarning) {
    std::string lower(serverWarning);
    // Lowered on a copy, so that "MD5" and "md5" both match while the server's words quoted below
    // keep their case. The unsigned char parameter keeps bytes above 127 in the range std::tolower
    // accepts.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (mentions(lower, "md5"))
        return QCoreApplication::translate(
            "app::ConnectionProblem",
            "The database server accepted the password but warns that it is stored the old way (MD5), which its "
            "later versions refuse: ask the server's administrator to set the password again.");
    return QCoreApplication::translate("app::ConnectionProblem", "The database server warned on connecting: %1")
        .arg(QString::fromUtf8(serverWarning.data(), static_cast<qsizetype>(serverWarning.size())));
}

ConfigFileState configFileState(const std::filesystem::path& file) {
    std::error_code error;
    // With an error code the call does not throw; a path that cannot be examined gives false and
    // so counts as Missing.
    if (!std::filesystem::exists(file, error))
        return ConfigFileState::Missing;
    std::ifstream in(file, std::ios::binary);
    // On some systems a directory opens as a stream without an error, so it is ruled out
    // separately. An empty file counts as Read.
    return in.good() && !std::filesystem::is_directory(file, error) ? ConfigFileState::Read
                                                                    : ConfigFileState::Unreadable;
}

QString connectionFailureCause(const data::ConnectionParams& params, std::string_view clientMessage) {
    const QString host = params.host.empty() ? QCoreApplication::translate("app::ConnectionProblem", "this computer")
                                             : QString::fromStdString(params.host);
    const QString port = QString::fromStdString(params.port);
    // The markers are filled by replace, not by arg, which fills the lowest marker left: in the
    // WrongPassword sentence, which has no %3, the database name would land in %4, the place of
    // the user.
    QString cause;
    switch (classifyConnectionFailure(clientMessage)) {
    case ConnectionFault::Unreachable:
        cause = QCoreApplication::translate(
            "app::ConnectionProblem",
            "No database server answers at %1, port %2: check that the server is running and that this "
            "computer reaches it.");
        break;
    case ConnectionFault::NotReady:
        cause = QCoreApplication::translate(
            "app::ConnectionProblem",
            "The database server at %1, port %2, is shutting down or starting up: try again in a minute.");
        break;
    case ConnectionFault::WrongPassword:
        cause = QCoreApplication::translate(
            "app::ConnectionProblem",
            "The server at %1, port %2, refused the login of user %4: the password set for this "
            "installation is wrong or missing.");
        break;
    case ConnectionFault::DatabaseMissing:
        cause = QCoreApplication::translate("app::ConnectionProblem",
                                            "The server at %1, port %2, has no database named %3.");
        break;
    case ConnectionFault::TimedOut:
        cause = QCoreApplication::translate(
            "app::ConnectionProblem",
            "The server at %1, port %2, did not answer in time: check the network and try again.");
        break;
    case ConnectionFault::OldServer: {
        // "PostgreSQL " is 11 characters long, so the version starts at 11 and runs to the next
        // space: in "PostgreSQL 9.5.1 is older than 9.6" that space is at 16, which gives 5
        // characters, "9.5.1". The classification has already made sure of the prefix and of a
        // later space.
        const std::string_view version = clientMessage.substr(11, clientMessage.find(' ', 11) - 11);
        cause = QCoreApplication::translate("app::ConnectionProblem",
                                            "The server at %1, port %2, is PostgreSQL %5; the program needs 9.6 or "
                                            "later.")
                    .replace(QStringLiteral("%5"),
                             QString::fromUtf8(version.data(), static_cast<qsizetype>(version.size())));
        break;
    }
    case ConnectionFault::Other:
        cause = QCoreApplication::translate("app::ConnectionProblem",
                                            "The server at %1, port %2, did not accept the connection.");
        break;
    }
    // Not every sentence names all four.
    return cause.replace(QStringLiteral("%1"), host)
        .replace(QStringLiteral("%2"), port)
        .replace(QStringLiteral("%3"), QString::fromStdString(params.database))
        .replace(QStringLiteral("%4"), QString::fromStdString(params.user));
}

ConnectionProblem explainConnectionFailure(const data::ConnectionParams& params, std::string_view clientMessage,
                                           const std::filesystem::path& configFile) {
    const QString cause = connectionFailureCause(params, clientMessage);
    QString text = QString::fromUtf8(CannotConnectMessage) + QStringLiteral("\n\n") + cause;
    const QString file = QString::fromStdU16String(configFile.u16string());
    // The file is examined only now, after the attempt failed; a readable one adds nothing to the
    // text.
    switch (configFileState(configFile)) {
    case ConfigFileState::Read:
        break;
    case ConfigFileState::Missing:
        text +=
            QStringLiteral("\n") + QCoreApplication::translate(
                                       "app::ConnectionProblem",
                                       "The configuration file %1 was not found, so the server's address is not known.")
                                       .arg(file);
        break;
    case ConfigFileState::Unreadable:
        text += QStringLiteral("\n") +
                QCoreApplication::translate(
                    "app::ConnectionProblem",
                    "The configuration file %1 cannot be read, so the server's address is not known.")
                    .arg(file);
        break;
    }
    return {text, clientText(clientMessage)};
}

} // namespace app
