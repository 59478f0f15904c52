// izvestai doctors: the active doctors' codes, for --doctor.
#include "app/cli/commands.h"
#include "app/cli/connect.h"
#include "app/cli/terminal.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"

namespace app::cli {

namespace {

// Prints one doctor per line, code and name separated by a tab. Errors from openConnection pass
// through to the caller as exceptions.
int runDoctors(const Invocation& invocation) {
    data::Connection connection;
    openConnection(connection, invocation);
    data::QueryCatalogue catalogue;
    for (const data::Doctor& d : data::loadDoctors(connection, catalogue.qLekar))
        printLine(stdout, QString::fromStdString(d.lekar_s) + u'\t' + terminalText(d.ime, reportdoc::TextEncoding::Utf8));
    // Asked for after the loop, because it concerns text that has been read by then. It goes to
    // standard error, so the list on standard output stays free of it.
    warnAboutUnreadableText(connection);
    return 0;
}

} // namespace

CommandSpec doctorsCommand() {
    CommandSpec c;
    c.words = {QStringLiteral("doctors")};
    c.summary = QT_TRANSLATE_NOOP("app::cli::CommandLine", "lists the active doctors: code and name");
    c.options = {timeoutOption()};
    c.run = runDoctors;
    return c;
}

} // namespace app::cli
