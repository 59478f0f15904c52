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

void openConnection(data::Connection& connection, const Invocation& invocation) {
    const std::optional<QString> file = invocation.value("config");
    const std::filesystem::path config = file ? std::filesystem::path(file->toStdU16String()) : defaultConfigPath();
    StderrNotifier notifier;
    if (setUpConnection(connection, config, notifier))
        return;
    // A second attempt gives the client library's own text.
    try {
        connection.open(connection.params());
    } catch (const data::DbError& e) {
        throw RuntimeError{QString::fromUtf8(e.what())};
    }
}

} // namespace app::cli
