#include "app/cli/batch.h"

#include "app/audit/accounttext.h"
#include "app/cli/commands.h"
#include "app/cli/display.h"
#include "app/cli/terminal.h"
#include "app/language.h"
#include "app/shared/databaseerror.h"
#include "app/shared/platform.h"
#include "app/shared/serversettings.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <memory>

namespace app::cli {

namespace {

// The application object a batch command needs, when there is none yet: painting (the exports)
// needs a GUI application, drawn off screen since a batch command shows no window.
std::unique_ptr<QCoreApplication> makeApplication(bool gui) {
    if (QCoreApplication::instance())
        return nullptr;
    static int qtArgc = 1;
    static char qtName[] = "izvestai";
    static char* qtArgv[] = {qtName, nullptr};
    std::unique_ptr<QCoreApplication> application;
    if (gui) {
        // Where windows need a display server, one that may be missing, painting goes off screen.
        // Windows' own platform needs none and has the system's faces, which the off-screen one
        // lacks there.
        if (platform::windowNeedsDisplayServer())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
    } else {
        application = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
    }
    installTranslators(*application);
    return application;
}

QString helpText(const std::vector<CommandSpec>& commands) {
    return usageText(commands) + u'\n' +
           CommandLine::tr(
               "FORM is one of\n"
               "  morbidity-general    diseases and conditions by age and sex, general medicine\n"
               "  morbidity-school     the same, school children and youth\n"
               "  morbidity-children   the same, children\n"
               "  visits-general       visits to the surgery, general medicine\n"
               "  visits-school        the same, school children and youth\n"
               "  visits-children      the same, children\n"
               "\n"
               "The period runs from --from to --to, both days included; ages are taken at the --to day.\n"
               "Morbidity forms need --doctor CODE (the code of an active doctor, see 'izvestai doctors') or\n"
               "--all-doctors; --settlement chooses urban (grad), rural (selo) or both (gradselo, the default).\n"
               "Visits forms take no doctor or settlement: they always show urban and rural side by side.\n"
               "'report all' fills the six forms from one read of the period's visits; the doctor and\n"
               "settlement apply to the morbidity forms.\n"
               "The files of a command are written all together or not at all: when anything fails, files\n"
               "that were there before stay as they were.\n"
               "\n"
               "The database host is read from the configuration file (default %1, section [server],\n"
               "key IP; another file with --config).\n"
               "Exit status: 0 done, 1 failed (database, data, files), 2 usage error.")
               .arg(QString::fromStdU16String(platform::defaultConfigPath().u16string()));
}

// What a command wrote on standard output sits partly in the stream's buffer: pushed out here,
// so that a full disk or a closed pipe is a failure rather than a silent loss.
int withStandardOutputChecked(int status) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return status;
    std::clearerr(stdout);
    printLine(stderr, CommandLine::tr("izvestai: the standard output could not be written; what it holds is "
                                      "incomplete."));
    return 1;
}

int runDesktop(const Invocation& invocation, const DesktopStarter& startDesktop) {
    if (!missingDisplay().isEmpty()) {
        // Made again once the application object can translate it; no window toolkit starts.
        const std::unique_ptr<QCoreApplication> application = makeApplication(false);
        printLine(stderr, missingDisplay());
        return 1;
    }
    guardDisplayStart();
    const std::optional<QString> config = invocation.value("config");
    return startDesktop(config ? std::filesystem::path(config->toStdU16String()) : platform::defaultConfigPath());
}

} // namespace

CommandSpec desktopCommand(const DesktopStarter& startDesktop) {
    CommandSpec c;
    c.summary = QT_TRANSLATE_NOOP("app::cli::CommandLine", "the desktop program");
    c.run = [startDesktop](const Invocation& invocation) { return runDesktop(invocation, startDesktop); };
    return c;
}

std::vector<CommandSpec> commandTable(const DesktopStarter& startDesktop) {
    return {reportCommand(),          reportAllCommand(),    doctorsCommand(),      checkCommand(),
            explainCommand(),         compareCommand(),      registerListCommand(), registerDiffCommand(),
            mappingTemplateCommand(), desktopCommand(startDesktop)};
}

int runCommandLine(int argc, char** argv, const DesktopStarter& startDesktop) {
    const std::vector<CommandSpec> commands = commandTable(startDesktop);
    platform::prepareStandardStreams();
    platform::keepSettingsInDataFolder();
    const QStringList arguments = platform::commandArguments(argc, argv);

    QString error;
    const std::optional<Invocation> first = parseInvocation(commands, arguments, &error);
    if (first && first->command().words.isEmpty() && !first->helpRequested())
        return first->command().run(*first);

    const bool gui = first && first->command().needsGui && first->command().needsGui(*first);
    const std::unique_ptr<QCoreApplication> application = makeApplication(gui);
    try {
        // Parsed again now that messages can be translated.
        const std::optional<Invocation> invocation = parseInvocation(commands, arguments, &error);
        if (!invocation)
            throw UsageError{error};
        if (invocation->helpRequested()) {
            printLine(stdout, helpText(commands));
            return withStandardOutputChecked(0);
        }
        return withStandardOutputChecked(invocation->command().run(*invocation));
    } catch (const UsageError& e) {
        printLine(stderr, e.message);
        printLine(stderr, CommandLine::tr("(izvestai --help describes the command line)"));
        return 2;
    } catch (const reports::UnreadableSexDigits& e) {
        printLine(stderr, QStringLiteral("izvestai: ") + audit::AccountText::unreadableSexDigits(e));
        return 1;
    } catch (const RuntimeError& e) {
        printLine(stderr, QStringLiteral("izvestai: ") + e.message);
        return 1;
    } catch (const data::DbError& e) {
        // What happened and what to do, then the server's own words.
        printLine(stderr, QStringLiteral("izvestai: ") + databaseErrorText(e));
        printLine(stderr, QStringLiteral("  ") + databaseErrorDetail(e));
        return 1;
    } catch (const std::exception& e) {
        // Database and conversion errors carry their own message; anything else says what it is.
        printLine(stderr, QStringLiteral("izvestai: ") + QString::fromUtf8(e.what()));
        return 1;
    } catch (...) {
        printLine(stderr, CommandLine::tr("izvestai: the command failed for an unknown reason"));
        return 1;
    }
}

} // namespace app::cli
