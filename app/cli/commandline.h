#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace app::cli {

// Texts of the command line, translated in this context.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(app::cli::CommandLine)
};

// A usage error: exit status 2.
struct UsageError {
    QString message;
};

// A failure of a command that ran: exit status 1.
struct RuntimeError {
    QString message;
};

// One option of a command: --name, with a value when valueName is set. help is an English
// source text in the CommandLine context (mark it with QT_TRANSLATE_NOOP).
struct OptionSpec {
    const char* name;
    const char* valueName; // nullptr: a switch
    const char* help;
};

class Invocation;

// One command of the program: the words that name it ("report", "all"; none for the desktop
// program), its positional arguments, its options, and what runs it.
struct CommandSpec {
    QStringList words;
    const char* arguments = nullptr; // synopsis of the positional arguments, e.g. "FORM"
    int argumentCount = 0;           // exactly this many positional arguments
    const char* summary = nullptr;   // one line, CommandLine context
    std::vector<OptionSpec> options;
    // Whether the command paints (exports) and so needs a GUI application; nullptr: never.
    std::function<bool(const Invocation&)> needsGui;
    std::function<int(const Invocation&)> run;
};

// A command line parsed against one command's options.
class Invocation {
public:
    const CommandSpec& command() const { return *m_command; }
    bool isSet(const char* option) const;
    std::optional<QString> value(const char* option) const;
    const QStringList& arguments() const { return m_arguments; }
    bool helpRequested() const;

private:
    friend std::optional<Invocation> parseInvocation(const std::vector<CommandSpec>&, const QStringList&, QString*);
    const CommandSpec* m_command = nullptr;
    std::shared_ptr<QCommandLineParser> m_parser;
    QStringList m_arguments;
};

// The options every command takes besides its own: --help and --config FILE.
const std::vector<OptionSpec>& commonOptions();

// Picks the command whose words begin the arguments (the longest match; the command without
// words when no word matches and the first argument is an option or absent) and parses the
// rest with that command's options. On a usage error returns nullopt and sets *error.
// arguments excludes the program name.
std::optional<Invocation> parseInvocation(const std::vector<CommandSpec>& commands, const QStringList& arguments,
                                          QString* error);

// The help text of the whole program: every command's synopsis and options.
QString usageText(const std::vector<CommandSpec>& commands);

// The names of the commands, for a usage error ("report, report all, doctors").
QString commandNames(const std::vector<CommandSpec>& commands);

} // namespace app::cli
