// The command line of 'report FORM' and 'report all', read once into a request and checked whole.
#include "app/cli/reportrequest.h"

#include "app/cli/exchangeoutputs.h"
#include "app/cli/registerfile.h"
#include "app/shared/exchangemapping.h"
#include "reportdoc/outputset.h"
#include "reports/forms/formfiles.h"

#include <array>
#include <utility>

namespace app::cli {

namespace {

// The outputs of a form, by option name, and the file ending 'report all' gives each.
constexpr std::array<std::pair<const char*, const char*>, 8> OutputKinds = {{
    {"cells", ".json"},
    {"pdf", ".pdf"},
    {"rtf", ".rtf"},
    {"csv", ".csv"},
    {"xlsx", ".xlsx"},
    {"audit", "_audit.json"},
    {"adx", "_adx.xml"},
    {"dhis2", "_dhis2.json"},
}};

// A file with the option that named it, written as the user typed it ("--pdf"), so that an error
// can say which two options collide.
struct NamedFile {
    QString option;
    QString file;
};

// Two outputs in one file would leave only the last, and an output over a file the run reads
// would destroy it (the register turned into a PDF): refused before the server is asked. Names
// are compared as the files they stand for, so "./x" and "x" are one file.
void refuseSharedFiles(const std::vector<NamedFile>& written, const std::vector<NamedFile>& read) {
    // The pointers lead into the two vectors passed in, which are not changed here, so they stay
    // valid throughout.
    std::vector<std::pair<QString, const NamedFile*>> seen;
    const auto refuse = [](const NamedFile& a, const NamedFile& b) {
        return UsageError{CommandLine::tr("%1 and %2 name the same file %3; each output needs a file of its own.")
                              .arg(a.option, b.option, b.file)};
    };
    // The files read are not compared with each other: the six forms of 'report all' may all use
    // one mapping file, which is then listed here several times.
    for (const NamedFile& r : read)
        seen.emplace_back(reportdoc::OutputSet::identity(r.file), &r);
    for (const NamedFile& w : written) {
        const QString identity = reportdoc::OutputSet::identity(w.file);
        for (const auto& [other, named] : seen) {
            if (other == identity)
                throw refuse(*named, w);
        }
        // Added after the comparison, so that a file does not collide with itself, while the
        // outputs that follow are checked against it.
        seen.emplace_back(identity, &w);
    }
}

QString pathText(const std::filesystem::path& path) {
    // Going through UTF-16 keeps Cyrillic letters in a path whatever the system's 8-bit encoding
    // is.
    return QString::fromStdU16String(path.u16string());
}

} // namespace

bool ReportRequest::audited() const {
    // The first form speaks for all: an output option applies to each form of the run alike. The
    // same holds for exchanged().
    return !files.empty() && files.front().count("audit") > 0;
}

bool ReportRequest::exchanged() const {
    return !files.empty() && (files.front().count("adx") > 0 || files.front().count("dhis2") > 0);
}

// Reads the choices and forms, then the connection, the output files, the register and last the
// mappings. The lists files and mappings get one entry per form, in the order of forms, and
// callers index them together.
ReportRequest readReportRequest(const Invocation& invocation, bool allForms) {
    ReportRequest request;
    request.choices = readChoices(invocation);
    if (allForms) {
        requireDoctorChoice(request.choices);
        request.outDir = invocation.value("out");
        if (!request.outDir || request.outDir->isEmpty())
            throw UsageError{CommandLine::tr("report all: --out DIR is required")};
        for (const FormChoice& form : forms())
            request.forms.push_back(&form);
    } else {
        request.forms.push_back(&formNamed(invocation.arguments().first()));
        checkChoicesFor(*request.forms.front(), request.choices);
    }
    request.connection = readConnectionChoice(invocation);

    std::vector<NamedFile> written;
    for (const FormChoice* form : request.forms) {
        std::map<std::string, QString> files;
        // The path without its ending; the endings differ even among the JSON files, so a base
        // "out/x" gives "out/x.json" for the cells and "out/x_audit.json" for the account.
        const QString base =
            allForms ? *request.outDir + u'/' +
                           QString::fromStdString(reports::forms::formFileName(
                               *reports::forms::formNamed(form->name), request.choices.doctor,
                               request.choices.settlement.value_or(data::Settlement::GradSelo), request.choices.from,
                               request.choices.to))
                     : QString();
        for (const auto& [kind, ending] : OutputKinds) {
            // A kind that was not asked for gets no entry in the map, which is how the writers
            // know to leave it out.
            if (!invocation.isSet(kind))
                continue;
            files[kind] = allForms ? base + QLatin1String(ending) : *invocation.value(kind);
            written.push_back({QStringLiteral("--") + QLatin1String(kind), files[kind]});
        }
        request.files.push_back(std::move(files));
    }

    // The configuration is guarded in each run, the register and the mappings only when they are
    // used.
    std::vector<NamedFile> read{{QStringLiteral("--config"), pathText(request.connection.configFile)}};
    if (invocation.isSet("record")) {
        request.record = true;
        request.registerFile = registerPath(invocation);
        read.push_back({QStringLiteral("--register"), pathText(request.registerFile)});
    } else if (invocation.isSet("register")) {
        throw UsageError{CommandLine::tr("--register names the register that --record writes to: add --record")};
    }

    if (request.exchanged()) {
        checkExchangePeriod({request.choices.from, request.choices.to});
        const std::optional<QString> given = invocation.value("mapping");
        std::vector<exchange::MappedForm> together;
        for (const FormChoice* form : request.forms) {
            // An entry is added even when the form has no mapping, so that the index still matches
            // the form.
            request.mappings.push_back(
                mappingFor(given, request.connection.configFile, *reports::forms::formNamed(form->name)));
            if (!request.mappings.back())
                continue;
            // One file for the six forms of 'report all' says which form each line is for.
            if (allForms && given && !request.mappings.back()->namesForms())
                throw UsageError{CommandLine::tr("%1 names no form: a mapping for all the forms has a column 'form' "
                                                 "naming each line's form (izvestai mapping-template all writes one).")
                                     .arg(*given)};
            read.push_back({QStringLiteral("--mapping"), request.mappings.back()->fileName()});
        }
        // The pointers are taken in a second loop, after mappings has its final size: growing the
        // vector could move its elements and leave earlier pointers dangling.
        for (std::size_t f = 0; f < request.forms.size(); ++f)
            together.push_back({*reports::forms::formNamed(request.forms[f]->name),
                                request.mappings[f] ? &*request.mappings[f] : nullptr});
        checkMappingsTogether(together, request.choices.settlement.value_or(data::Settlement::GradSelo));
    } else {
        // Without exchange files each form still gets an empty entry, because runReport reads
        // mappings.front() and runReportAll reads mappings[f] without asking.
        request.mappings.resize(request.forms.size());
    }
    // Comes last because the list of files read is complete only once the mappings are known.
    refuseSharedFiles(written, read);
    return request;
}

} // namespace app::cli
