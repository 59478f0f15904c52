/*
 * Writes a group of files so that they appear together or not at all. add has each file written in
 * full under a temporary name and leaves the destination untouched; commit then creates the noted
 * folders and renames the files into place, undoing its steps if one fails. createFolder must come
 * before add for a destination whose folder does not exist yet. Temporaries that were never
 * committed are removed when the set is destroyed.
 */
#include "app/cli/outputset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace app::cli {

namespace {

// The nearest folder on the way up from path's own folder that exists.
QString existingFolder(const QString& path) {
    QString folder = QFileInfo(path).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        // The root is its own parent; without this the loop would not end when no folder on the
        // way exists.
        if (parent == folder)
            break;
        folder = parent;
    }
    return folder;
}

// A file name beside (or above) the destination that does not exist yet; the file is created
// empty with the platform's default permissions. Empty on failure, with *error set.
QString createUnique(const QString& folder, const QString& baseName, QFile& file, QString* error) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        // The random number becomes eight hex digits with leading zeros: 42 for a.pdf gives
        // ".a.pdf.0000002a.part".
        const QString name = QStringLiteral("%1/.%2.%3.part")
                                 .arg(folder, baseName)
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        file.setFileName(name);
        // NewOnly makes the check and the creation one step, so a file that already has this name
        // is not overwritten. The file is left open for the caller.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        // No file of that name exists, so the name was not the obstacle and another one would not
        // help.
        if (!QFileInfo::exists(name)) {
            *error = file.errorString();
            return {};
        }
    }
    *error = file.errorString();
    return {};
}

// Whether anything (also a dangling link) has this name.
bool occupied(const QString& path) {
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// The folders from the first missing one down to this one, outermost first.
QStringList missingFolders(QString folder) {
    QStringList missing;
    while (!QFileInfo(folder).exists()) {
        // Prepending puts parents first, as mkdir creates one level at a time: with only /a
        // present, /a/b/c gives /a/b, then /a/b/c.
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            break;
        folder = parent;
    }
    return missing;
}

} // namespace

OutputSet::~OutputSet() {
    discard();
}

void OutputSet::discard() {
    for (const Pending& p : m_pending)
        QFile::remove(p.temporary);
    m_pending.clear();
}

void OutputSet::createFolder(const QString& folder) {
    // Only noted here and created by commit. The absolute, cleaned form is what add compares with,
    // so "x/" and "x" count as the same folder.
    m_folders << QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

reportdoc::WriteResult OutputSet::add(const QString& destination, const Writer& writer) {
    const QFileInfo info(destination);
    if (info.isDir())
        return reportdoc::WriteResult::failure(tr("%1 is a folder.").arg(destination));
    if (!QFileInfo(info.absolutePath()).isDir() && !m_folders.contains(QDir::cleanPath(info.absolutePath())))
        return reportdoc::WriteResult::failure(tr("%1: the folder does not exist.").arg(destination));
    QFile file;
    QString error;
    const QString temporary = createUnique(existingFolder(destination), info.fileName(), file, &error);
    if (temporary.isEmpty())
        return reportdoc::WriteResult::failure(tr("%1: %2").arg(destination, error));
    reportdoc::WriteResult written = writer(file);
    // Buffered data may fail to reach the disk only at flush or close, so both are checked after
    // the writer reports success.
    if (written.ok && !file.flush())
        written = reportdoc::WriteResult::failure(file.errorString());
    file.close();
    if (written.ok && file.error() != QFileDevice::NoError)
        written = reportdoc::WriteResult::failure(file.errorString());
    if (!written.ok) {
        // Not in m_pending yet, so discard would not find it.
        QFile::remove(temporary);
        return reportdoc::WriteResult::failure(tr("%1: %2").arg(destination, written.message));
    }
    // A file that is replaced keeps its permissions.
    if (info.exists())
        QFile::setPermissions(temporary, QFile::permissions(destination));
    m_pending.push_back({info.absoluteFilePath(), temporary});
    return {};
}

reportdoc::WriteResult OutputSet::commit() {
    struct Done {
        QString destination;
        QString previous; // where the file it replaced waits; empty when there was none
    };
    std::vector<Done> done;
    QStringList createdFolders;

    auto rollBack = [&](const QString& message) {
        // Newest first, so that a destination added twice gets its original file back. The new
        // file goes first because QFile::rename does not overwrite.
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            QFile::remove(it->destination);
            if (!it->previous.isEmpty())
                QFile::rename(it->previous, it->destination);
        }
        // Innermost first, since rmdir removes only empty folders.
        for (auto it = createdFolders.crbegin(); it != createdFolders.crend(); ++it)
            QDir().rmdir(*it);
        discard();
        return reportdoc::WriteResult::failure(message);
    };

    for (const QString& wanted : m_folders) {
        for (const QString& folder : missingFolders(wanted)) {
            if (!QDir().mkdir(folder))
                return rollBack(tr("%1: the folder cannot be created.").arg(folder));
            createdFolders << folder;
        }
    }
    for (const Pending& p : m_pending) {
        Done step{p.destination, {}};
        if (occupied(p.destination)) {
            // The file being replaced steps aside under a free name until every file is in place.
            QFile aside;
            QString error;
            step.previous = createUnique(QFileInfo(p.destination).absolutePath(), QFileInfo(p.destination).fileName(),
                                         aside, &error);
            if (step.previous.isEmpty())
                return rollBack(tr("%1: %2").arg(p.destination, error));
            aside.close();
            // createUnique left an empty file under this name, and the rename needs the name free.
            QFile::remove(step.previous);
            if (!QFile::rename(p.destination, step.previous))
                return rollBack(tr("%1: the file cannot be replaced.").arg(p.destination));
        }
        if (!QFile::rename(p.temporary, p.destination)) {
            // This step is not in done yet, so rollBack would not restore its file.
            if (!step.previous.isEmpty())
                QFile::rename(step.previous, p.destination);
            return rollBack(tr("%1: the file cannot be written.").arg(p.destination));
        }
        done.push_back(step);
    }
    // The replaced files are deleted only now that no rename can fail any more; until here they
    // are what rollBack restores from.
    for (const Done& d : done) {
        if (!d.previous.isEmpty())
            QFile::remove(d.previous);
    }
    m_pending.clear();
    return {};
}

} // namespace app::cli
