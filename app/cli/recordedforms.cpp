// Recording the forms a command makes in the register of forms made, and the files they went to.
#include "app/cli/recordedforms.h"

#include "app/cli/registerfile.h"
#include "app/cli/terminal.h"
#include "app/records/recordtexts.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>

namespace app::cli {

std::optional<registry::FormRegister> openRegisterToWrite(const std::filesystem::path& file) {
    try {
        return std::optional<registry::FormRegister>(std::in_place, file, registry::FormRegister::Access::Write);
    } catch (const registry::RegisterError& e) {
        throw RuntimeError{registerFailure(file, e)};
    }
}

// Adds the forms to the register before their files are written, so that the files can name their
// record, and says which records they got.
std::vector<std::int64_t> recordForms(registry::FormRegister& reg, const std::vector<registry::RecordedForm>& made,
                                      const data::ConnectionParams& params) {
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<registry::Record> all;
    for (const registry::RecordedForm& form : made)
        all.push_back(records::makeRecord(form, params, now));
    // The forms of one run are recorded together or not at all.
    std::vector<std::int64_t> ids;
    try {
        ids = reg.addAll(all);
    } catch (const registry::RegisterError& e) {
        throw RuntimeError{CommandLine::tr("the forms were not recorded and no file was written: %1")
                               .arg(registerFailure(reg.file(), e))};
    }
    printLine(stderr, CommandLine::tr("izvestai: recorded as %1 in %2")
                          .arg(records::recordNumbers(ids), QString::fromStdU16String(reg.file().u16string())));
    return ids;
}

// Adds the files each recorded form goes to, before they are put in place: a file that then fails
// stays listed with its record, and the register's list says it is not on the disk.
void noteExports(registry::FormRegister& reg, const std::vector<std::int64_t>& ids,
                 const std::vector<std::map<std::string, QString>>& files) {
    const std::string now = records::isoMoment(QDateTime::currentDateTime());
    try {
        for (std::size_t f = 0; f < ids.size(); ++f) {
            for (const auto& [kind, file] : files[f])
                reg.addExport(ids[f], {QFileInfo(file).absoluteFilePath().toStdString(), kind, now});
        }
    } catch (const registry::RegisterError& e) {
        throw RuntimeError{CommandLine::tr("the forms are recorded, but the register cannot list their files, and "
                                           "no file was written: %1")
                               .arg(registerFailure(reg.file(), e))};
    }
}

void addRecordOptions(CommandSpec& c) {
    c.options.push_back({"record", nullptr,
                         QT_TRANSLATE_NOOP("app::cli::CommandLine",
                                           "record the form as handed in, with the visits it read, in the register")});
    c.options.push_back(registerOption());
}

} // namespace app::cli
