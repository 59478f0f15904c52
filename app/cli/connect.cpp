#include "app/cli/connect.h"

#include "app/cli/terminal.h"
#include "app/main/connectionsetup.h"
#include "app/main/serversettings.h"
#include "data/dberror.h"

namespace app::cli {

namespace {

class StderrNotifier : public SetupNotifier {
public:
    void showMessage(const std::string& text) override {
        printLine(stderr, QStringLiteral("izvestai: ") + QString::fromStdString(text));
    }
    void requestTermination() override {}
};

} // namespace

OptionSpec timeoutOption() {
    return {"timeout", "SECONDS",
            QT_TRANSLATE_NOOP("app::cli::CommandLine",
                              "longest time one database statement may run, in seconds (default 300; 0: no limit)")};
}

void openConnection(data::Connection& connection, const Invocation& invocation) {
    const std::optional<QString> file = invocation.value("config");
    const std::filesystem::path config = file ? std::filesystem::path(file->toStdU16String()) : defaultConfigPath();
    std::optional<int> timeout;
    if (const std::optional<QString> seconds = invocation.value("timeout")) {
        bool ok = false;
        const int value = seconds->toInt(&ok);
        // At most a day: the server keeps the limit in milliseconds in a 32-bit number.
        if (!ok || value < 0 || value > 86'400)
            throw UsageError{
                CommandLine::tr("--timeout takes a whole number of seconds from 0 to 86400, not '%1'.").arg(*seconds)};
        timeout = value;
    }
    StderrNotifier notifier;
    const auto limits = [&](data::ConnectionParams& params) {
        if (timeout)
            params.statementTimeoutSeconds = *timeout;
    };
    if (setUpConnection(connection, config, notifier, limits))
        return;
    // A second attempt gives the client library's own text.
    try {
        connection.open(connection.params());
    } catch (const data::DbError& e) {
        throw RuntimeError{QString::fromUtf8(e.what())};
    }
}

void warnAboutUnreadableText(data::Connection& connection) {
    const data::TextWarning warning = connection.takeTextWarning();
    if (warning.replaced > 0)
        printLine(stderr, CommandLine::tr("izvestai: warning: characters of the database's text that could not be "
                                          "read in its encoding (%1) show as a replacement mark in the forms.")
                              .arg(warning.replaced));
}

} // namespace app::cli
