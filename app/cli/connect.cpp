/*
 * Opens the database connection for a command and turns what can go wrong into the command line's
 * two kinds of error. The options are checked first, so a bad --timeout ends in UsageError before
 * any connection is tried. During setup a notifier prints plain messages at once but keeps a
 * connection failure, which openConnection then throws as RuntimeError.
 */
#include "app/cli/connect.h"

#include "app/cli/terminal.h"
#include "app/shared/connectionproblem.h"
#include "app/shared/connectionsetup.h"
#include "app/shared/databaseerror.h"
#include "app/shared/platform.h"
#include "app/shared/serversettings.h"
#include "data/dberror.h"

#include <filesystem>
#include <optional>

namespace app::cli {

namespace {

class StderrNotifier : public SetupNotifier {
public:
    explicit StderrNotifier(std::filesystem::path configFile) : m_configFile(std::move(configFile)) {}
    void showMessage(const std::string& text) override {
        printLine(stderr, QStringLiteral("izvestai: ") + QString::fromStdString(text));
    }
    // Kept for the command's error: the failure message, the cause in one sentence with the
    // host and port, then the client library's text.
    void connectionFailed(const data::ConnectionParams& params, const std::string& clientMessage) override {
        failure = explainConnectionFailure(params, clientMessage, m_configFile);
    }
    // Nothing is ended from here: control returns to openConnection, which reports the failure by
    // throwing.
    void requestTermination() override {}

    // Empty until connectionFailed is called; openConnection chooses its error text by it.
    std::optional<ConnectionProblem> failure;

private:
    std::filesystem::path m_configFile;
};

} // namespace

OptionSpec timeoutOption() {
    return {"timeout", "SECONDS",
            QT_TRANSLATE_NOOP("app::cli::CommandLine",
                              "longest time one database statement may run, in seconds (default 300; 0: no limit)")};
}

ConnectionChoice readConnectionChoice(const Invocation& invocation) {
    ConnectionChoice choice;
    const std::optional<QString> file = invocation.value("config");
    choice.configFile = file ? std::filesystem::path(file->toStdU16String()) : platform::defaultConfigPath();
    // Without --timeout the choice stays empty, which is different from 0: an empty one leaves the
    // connection's own limit alone, while 0 is passed on.
    if (const std::optional<QString> seconds = invocation.value("timeout")) {
        bool ok = false;
        // toInt clears ok for text such as "1.5" or "abc". The upper bound of 86400 s is
        // 86,400,000 ms, below the 32-bit maximum of 2,147,483,647.
        const int value = seconds->toInt(&ok);
        // At most a day: the server keeps the limit in milliseconds in a 32-bit number.
        if (!ok || value < 0 || value > 86'400)
            throw UsageError{
                CommandLine::tr("--timeout takes a whole number of seconds from 0 to 86400, not '%1'.").arg(*seconds)};
        choice.timeoutSeconds = value;
    }
    return choice;
}

void openConnection(data::Connection& connection, const Invocation& invocation) {
    openConnection(connection, readConnectionChoice(invocation));
}

void openConnection(data::Connection& connection, const ConnectionChoice& choice) {
    const std::filesystem::path& config = choice.configFile;
    const std::optional<int> timeout = choice.timeoutSeconds;
    StderrNotifier notifier(config);
    const auto limits = [&](data::ConnectionParams& params) {
        if (timeout)
            params.statementTimeoutSeconds = *timeout;
    };
    if (setUpConnection(connection, config, notifier, limits))
        return;
    // Setup can fail without connectionFailed having been called; only the general message is left
    // then.
    if (!notifier.failure)
        throw RuntimeError{QString::fromUtf8(CannotConnectMessage)};
    // One line for what happened and why, one for the client library's own words.
    const QString text = notifier.failure->text.simplified();
    // simplified() folds line breaks into spaces, so each part stays on one line, and the second
    // line brings its own program prefix.
    throw RuntimeError{notifier.failure->details.isEmpty()
                           ? text
                           : text + QStringLiteral("\nizvestai: ") + notifier.failure->details.simplified()};
}

void warnAboutUnreadableText(data::Connection& connection) {
    if (const QString warning = unreadableTextWarning(connection.takeTextWarning()); !warning.isEmpty())
        printLine(stderr, CommandLine::tr("izvestai: warning: %1").arg(warning));
}

} // namespace app::cli
