/*
 * Turns the raw arguments into one parsed command and builds the help and error texts from the
 * same command table. parseInvocation picks the table entry, feeds the remaining arguments to a
 * QCommandLineParser set up with that entry's options, then checks the count of positional
 * arguments. The resulting Invocation points into the table, so the table must outlive it and must
 * not be resized meanwhile.
 */
#include "app/cli/commandline.h"

namespace app::cli {

namespace {

bool isOption(const QString& argument) {
    return argument.startsWith(u'-');
}

QString dashed(const char* name) {
    return QStringLiteral("--") + QString::fromLatin1(name);
}

// The command whose words begin the arguments; the one without words when the arguments begin
// with an option or are empty.
const CommandSpec* findCommand(const std::vector<CommandSpec>& commands, const QStringList& arguments) {
    const CommandSpec* best = nullptr;
    for (const CommandSpec& c : commands) {
        if (c.words.size() > arguments.size())
            continue;
        bool matches = true;
        for (qsizetype i = 0; i < c.words.size() && matches; ++i)
            matches = c.words[i] == arguments[i];
        // The longest match wins wherever it stands in the table: for "report all", an entry
        // "report" gives way to "report all". Between equally long matches the earlier entry
        // stays.
        if (!matches || (best && best->words.size() >= c.words.size()))
            continue;
        // An entry without words matches anything, so it is held back when the first argument is a
        // plain word; otherwise a mistyped command would run it instead of being refused.
        if (c.words.isEmpty() && !arguments.isEmpty() && !isOption(arguments.first()))
            continue;
        best = &c;
    }
    return best;
}

void addOptions(QCommandLineParser& parser, const std::vector<OptionSpec>& options) {
    for (const OptionSpec& o : options) {
        QCommandLineOption option(QString::fromLatin1(o.name));
        if (o.valueName)
            option.setValueName(QString::fromLatin1(o.valueName));
        parser.addOption(option);
    }
}

QString synopsis(const CommandSpec& c) {
    QString line = QStringLiteral("izvestai");
    for (const QString& word : c.words)
        line += u' ' + word;
    if (c.arguments)
        line += u' ' + QString::fromLatin1(c.arguments);
    return line;
}

} // namespace

bool Invocation::isSet(const char* option) const {
    return m_parser->isSet(QString::fromLatin1(option));
}

std::optional<QString> Invocation::value(const char* option) const {
    const QString name = QString::fromLatin1(option);
    // nullopt keeps an option that was not given apart from one given with an empty value. A
    // repeated option yields its last value.
    if (!m_parser->isSet(name))
        return std::nullopt;
    return m_parser->value(name);
}

bool Invocation::helpRequested() const {
    return isSet("help");
}

const std::vector<OptionSpec>& commonOptions() {
    // help must stay first: parseInvocation skips the first entry because it registers help
    // itself, together with -h.
    static const std::vector<OptionSpec> options = {
        {"help", nullptr, QT_TRANSLATE_NOOP("app::cli::CommandLine", "show this text")},
        {"config", "FILE", QT_TRANSLATE_NOOP("app::cli::CommandLine", "read the database host from FILE")},
    };
    return options;
}

std::optional<Invocation> parseInvocation(const std::vector<CommandSpec>& commands, const QStringList& arguments,
                                          QString* error) {
    const CommandSpec* command = findCommand(commands, arguments);
    // For empty arguments the table needs an entry without words, so that this branch is reached
    // only with a first word to name.
    if (!command) {
        *error = CommandLine::tr("Unknown command '%1'. The commands are: %2.")
                     .arg(arguments.first(), commandNames(commands));
        return std::nullopt;
    }
    // QCommandLineParser cannot be copied; holding it by shared pointer keeps Invocation copyable.
    auto parser = std::make_shared<QCommandLineParser>();
    // -h is the one short option; single-dash words are long options, so that "-from" is refused
    // by its name rather than taken apart into letters.
    parser->setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser->addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    addOptions(*parser, {commonOptions().begin() + 1, commonOptions().end()});
    addOptions(*parser, command->options);
    // QCommandLineParser expects the program's name first.
    QStringList parsed = arguments.mid(command->words.size());
    parsed.prepend(QStringLiteral("izvestai"));
    // parse() hands a failure back to be reported here, whereas process() would end the program
    // itself.
    if (!parser->parse(parsed)) {
        const QString commandName = command->words.join(u' ');
        *error = commandName.isEmpty() ? parser->errorText() : commandName + QStringLiteral(": ") + parser->errorText();
        *error += u' ' + CommandLine::tr("The commands are: %1.").arg(commandNames(commands));
        return std::nullopt;
    }
    Invocation invocation;
    invocation.m_command = command;
    invocation.m_parser = parser;
    invocation.m_arguments = parser->positionalArguments();
    // Help is let through before the positional arguments are counted, so a command that needs one
    // accepts --help alone.
    if (invocation.helpRequested())
        return invocation;
    const qsizetype given = invocation.m_arguments.size();
    // argumentCount is also the index of the first surplus argument: with 1 expected and 2 given,
    // at(1) names the second.
    if (given > command->argumentCount) {
        *error = CommandLine::tr("Unexpected argument '%1'. The commands are: %2.")
                     .arg(invocation.m_arguments.at(command->argumentCount), commandNames(commands));
        return std::nullopt;
    }
    if (given < command->argumentCount) {
        *error =
            CommandLine::tr("%1: which %2?").arg(command->words.join(u' '), QString::fromLatin1(command->arguments));
        return std::nullopt;
    }
    return invocation;
}

QString usageText(const std::vector<CommandSpec>& commands) {
    QString text = CommandLine::tr("usage:") + u'\n';
    for (const CommandSpec& c : commands) {
        text += QStringLiteral("  ") + synopsis(c) + u'\n';
        if (c.summary)
            text += QStringLiteral("      ") + CommandLine::tr(c.summary) + u'\n';
        for (const OptionSpec& o : c.options) {
            QString name = dashed(o.name);
            if (o.valueName)
                name += u' ' + QString::fromLatin1(o.valueName);
            // The negative width pads on the right: names shorter than 22 characters are filled up
            // so that the help texts line up, and longer ones are kept whole.
            text += QStringLiteral("      %1  %2\n").arg(name, -22).arg(CommandLine::tr(o.help));
        }
    }
    text += CommandLine::tr("Every command takes:") + u'\n';
    for (const OptionSpec& o : commonOptions()) {
        QString name = dashed(o.name);
        if (o.valueName)
            name += u' ' + QString::fromLatin1(o.valueName);
        text += QStringLiteral("      %1  %2\n").arg(name, -22).arg(CommandLine::tr(o.help));
    }
    return text;
}

QString commandNames(const std::vector<CommandSpec>& commands) {
    QStringList names;
    for (const CommandSpec& c : commands) {
        if (!c.words.isEmpty())
            names << c.words.join(u' ');
    }
    return names.join(QStringLiteral(", "));
}

} // namespace app::cli
