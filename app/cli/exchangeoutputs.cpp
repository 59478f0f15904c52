// The forms as the regional institute's aggregate reporting imports them (ADX, DHIS2), and
// izvestai mapping-template FORM.
#include "app/cli/exchangeoutputs.h"

#include "app/cli/commands.h"
#include "app/cli/reportchoices.h"
#include "app/shared/exchangemapping.h"
#include "app/programversion.h"
#include "exchange/adxwriter.h"
#include "exchange/dhis2writer.h"
#include "exchange/exchangeerror.h"
#include "exchange/exchangeperiod.h"

#include <QDateTime>

#include <cstdio>
#include <filesystem>

namespace app::cli {

namespace {

// Turns a failed result into a RuntimeError, so that callers can add files one after another
// without checking each.
void add(OutputSet& outputs, const QString& file, const OutputSet::Writer& writer) {
    const reportdoc::WriteResult result = outputs.add(file, writer);
    if (!result.ok)
        throw RuntimeError{result.message};
}

// Collects the whole template in memory before choosing where it goes, so an unknown form or a
// failure while building it leaves no partial output.
int runMappingTemplate(const Invocation& invocation) {
    QByteArray text;
    // "all" is tested before the form lookup and so is reserved: it can't serve as the name of a
    // form here. first() relies on the command's argumentCount of 1, which parseInvocation
    // enforces.
    if (invocation.arguments().first() == QLatin1String("all")) {
        // The second argument is true only while nothing has been collected yet: true for the
        // first form, false once its text has been added.
        for (const FormChoice& choice : forms())
            text += exchange::mappingTemplate(*reports::forms::formNamed(choice.name), text.isEmpty());
    } else {
        // The inner lookup takes the word the user typed, and the name it yields is the key for
        // the outer one.
        text = exchange::mappingTemplate(
            *reports::forms::formNamed(formNamed(invocation.arguments().first()).name));
    }
    const std::optional<QString> out = invocation.value("out");
    if (!out) {
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
        std::fflush(stdout);
        return 0;
    }
    OutputSet outputs;
    add(outputs, *out, [&](QIODevice& device) {
        // write() returns the number of bytes taken, or -1; a count short of the full size is a
        // failure too.
        return device.write(text) == text.size() ? reportdoc::WriteResult{}
                                                 : reportdoc::WriteResult::failure(device.errorString());
    });
    const reportdoc::WriteResult committed = outputs.commit();
    if (!committed.ok)
        throw RuntimeError{committed.message};
    return 0;
}

} // namespace

// An empty refusal means the period is acceptable. Call this before reading data, so that the
// command stops with a usage error and no work done.
void checkExchangePeriod(const data::Period& period) {
    const QString refusal = exchange::periodRefusal(period);
    if (!refusal.isEmpty())
        throw UsageError{refusal};
}

std::optional<exchange::Mapping> mappingFor(const std::optional<QString>& given,
                                            const std::filesystem::path& configFile,
                                            const reports::forms::FormId& form) {
    try {
        // A file given on the command line wins outright; the configuration is not consulted then.
        // Both ways stay inside the try, so a mapping that does not fit is a usage error whichever
        // source it came from.
        if (given)
            return exchange::Mapping::readFile(*given, form);
        return configuredMapping(configFile, form);
    } catch (const exchange::ExchangeError& e) {
        throw UsageError{e.message()};
    }
}

void checkMappingsTogether(const std::vector<exchange::MappedForm>& forms, data::Settlement settlement) {
    try {
        // checkDistinct reports a clash by throwing; returning normally means that none was found.
        exchange::checkDistinct(forms, settlement);
    } catch (const exchange::ExchangeError& e) {
        throw UsageError{e.message()};
    }
}

void addExchangeFiles(OutputSet& outputs, const reports::forms::FilledForm& filled, const ExchangeFiles& files,
                      const exchange::Mapping* mapping, std::optional<std::int64_t> recordId) {
    // With no file asked for, the form is not even converted, so one that cannot be exported
    // causes no error in a run that does not export it.
    if (!files.any())
        return;
    exchange::ExchangeForm form;
    try {
        form = exchange::ExchangeForm::of(filled, mapping);
    } catch (const exchange::ExchangeError& e) {
        // A runtime error here, unlike in mappingFor: the command line was accepted and it is the
        // filled form that cannot be written.
        throw RuntimeError{e.message()};
    }
    // Made once, so that both files carry the same time and record number.
    const exchange::Provenance provenance{programVersion(), QDateTime::currentDateTime(), recordId};
    if (files.adx)
        add(outputs, *files.adx, [&](QIODevice& out) { return exchange::writeAdx(form, provenance, out); });
    if (files.dhis2)
        add(outputs, *files.dhis2, [&](QIODevice& out) { return exchange::Dhis2::write(form, provenance, out); });
}

// The option names are the same for one form and for several, but their shape differs: for several
// forms adx and dhis2 are switches without a value, so they are to be queried with isSet, not for
// a file name.
std::vector<OptionSpec> exchangeOptions(bool oneForm) {
    if (!oneForm)
        return {
            {"adx", nullptr, QT_TRANSLATE_NOOP("app::cli::CommandLine", "write the forms as ADX for the institute")},
            {"dhis2", nullptr,
             QT_TRANSLATE_NOOP("app::cli::CommandLine", "write the forms as DHIS2 data value sets (JSON)")},
            {"mapping", "FILE",
             QT_TRANSLATE_NOOP("app::cli::CommandLine",
                               "the institute's identifiers of the six forms' cells, a column 'form' naming each "
                               "line's form (see mapping-template all)")},
        };
    return {
        {"adx", "FILE", QT_TRANSLATE_NOOP("app::cli::CommandLine", "write the filled form as ADX for the institute")},
        {"dhis2", "FILE",
         QT_TRANSLATE_NOOP("app::cli::CommandLine",
                           "write the filled form as a DHIS2 data value set (JSON)")},
        {"mapping", "FILE",
         QT_TRANSLATE_NOOP("app::cli::CommandLine",
                           "the institute's identifiers of the cells for --adx and --dhis2 (see mapping-template)")},
    };
}

CommandSpec mappingTemplateCommand() {
    CommandSpec c;
    c.words = {QStringLiteral("mapping-template")};
    c.arguments = "FORM|all";
    c.argumentCount = 1;
    c.summary = QT_TRANSLATE_NOOP("app::cli::CommandLine",
                                  "writes a mapping file of the form's cells (or of all six forms) for the institute "
                                  "to fill in");
    c.options = {{"out", "FILE", QT_TRANSLATE_NOOP("app::cli::CommandLine", "write it to FILE, not to the output")}};
    c.run = runMappingTemplate;
    return c;
}

} // namespace app::cli
