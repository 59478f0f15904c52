#include "reportdoc/outputset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace reportdoc {

namespace {

// The nearest folder on the way up from path's own folder that exists.
QString existingFolder(const QString& path) {
    QString folder = QFileInfo(path).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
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
        const QString name = QStringLiteral("%1/.%2.%3.part")
                                 .arg(folder, baseName)
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        file.setFileName(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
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
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            break;
        folder = parent;
    }
    return missing;
}

// Where a name leads once every symbolic link on the way is followed, also when the last one
// points to nothing yet.
QString linkTarget(const QString& path) {
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    for (int hops = 0; hops < 40 && info.isSymbolicLink(); ++hops)
        info.setFile(info.symLinkTarget());
    return QDir::cleanPath(info.absoluteFilePath());
}

// A device, a named pipe, a socket: something that is there and is neither a file nor a folder.
// Links are followed, so that /dev/stdout counts as what it stands for.
bool isSpecial(const QFileInfo& info) {
    return info.exists() && !info.isFile() && !info.isDir();
}

// Puts `from` in the place of `to` in one step, replacing a file that is there: `to` names the
// old file until the moment it names the new one.
bool replaceFile(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(QFileInfo(from).filesystemAbsoluteFilePath(), QFileInfo(to).filesystemAbsoluteFilePath(),
                            error);
    return !error;
}

// A second name beside the file for the same file (a hard link), so that the file outlives its
// own name being given to another. Where the file system has no hard links (FAT, some network
// shares) the second name is a copy with the same bytes and permissions: slower, and the copy
// is what is put back, but the first name is never left empty either way. Empty on failure,
// with *error set.
QString keepAside(const QString& path, QString* error) {
    QFile name;
    const QString aside = createUnique(QFileInfo(path).absolutePath(), QFileInfo(path).fileName(), name, error);
    if (aside.isEmpty())
        return {};
    name.close();
    QFile::remove(aside);
    std::error_code linkError;
    std::filesystem::create_hard_link(QFileInfo(path).filesystemAbsoluteFilePath(),
                                      QFileInfo(aside).filesystemAbsoluteFilePath(), linkError);
    if (!linkError)
        return aside;
    QFile original(path);
    if (original.copy(aside))
        return aside;
    *error = original.errorString();
    QFile::remove(aside);
    return {};
}

} // namespace

OutputSet::OutputSet() = default;

QString OutputSet::identity(const QString& path) {
    const QFileInfo info(path);
    if (const QString canonical = info.canonicalFilePath(); !canonical.isEmpty())
        return canonical;
    const QFileInfo target(linkTarget(path));
    const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? target.absolutePath() : folder) + u'/' + target.fileName();
}

OutputSet::~OutputSet() {
    discard();
}

void OutputSet::discard() {
    for (const Pending& p : m_pending) {
        if (!p.temporary.isEmpty())
            QFile::remove(p.temporary);
    }
    m_pending.clear();
}

void OutputSet::createFolder(const QString& folder) {
    m_folders << QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

WriteResult OutputSet::add(const QString& destination, const Writer& writer) {
    const QFileInfo named(destination);
    if (named.isDir())
        return WriteResult::failure(tr("%1 is a folder.").arg(destination));
    const QString identity = OutputSet::identity(destination);
    for (const Pending& p : m_pending) {
        if (identity == OutputSet::identity(p.destination))
            return WriteResult::failure(tr("%1 and %2 are the same file.").arg(p.shownName, destination));
    }

    if (isSpecial(named)) {
        auto spool = std::make_unique<QTemporaryFile>();
        if (!spool->open())
            return WriteResult::failure(tr("%1: %2").arg(destination, spool->errorString()));
        WriteResult written = writer(*spool);
        if (written.ok && !spool->flush())
            written = WriteResult::failure(spool->errorString());
        if (!written.ok)
            return WriteResult::failure(tr("%1: %2").arg(destination, written.message));
        m_pending.push_back({named.absoluteFilePath(), destination, {}, std::move(spool)});
        return {};
    }

    // A link is kept; the file it points to is replaced.
    const QFileInfo info(linkTarget(destination));
    if (!QFileInfo(info.absolutePath()).isDir() && !m_folders.contains(QDir::cleanPath(info.absolutePath())))
        return WriteResult::failure(tr("%1: the folder does not exist.").arg(destination));
    QFile file;
    QString error;
    const QString temporary = createUnique(existingFolder(info.absoluteFilePath()), info.fileName(), file, &error);
    if (temporary.isEmpty())
        return WriteResult::failure(tr("%1: %2").arg(destination, error));
    WriteResult written = writer(file);
    if (written.ok && !file.flush())
        written = WriteResult::failure(file.errorString());
    file.close();
    if (written.ok && file.error() != QFileDevice::NoError)
        written = WriteResult::failure(file.errorString());
    if (!written.ok) {
        QFile::remove(temporary);
        return WriteResult::failure(tr("%1: %2").arg(destination, written.message));
    }
    // A file that is replaced keeps its permissions.
    if (info.exists())
        QFile::setPermissions(temporary, QFile::permissions(info.absoluteFilePath()));
    m_pending.push_back({info.absoluteFilePath(), destination, temporary, nullptr});
    return {};
}

WriteResult OutputSet::writeDirect(const Pending& p) {
    QFile device(p.destination);
    // Never made: a device that went away is a failure, not a new ordinary file.
    if (!device.open(QIODevice::WriteOnly | QIODevice::ExistingOnly))
        return WriteResult::failure(tr("%1: %2").arg(p.shownName, device.errorString()));
    p.spooled->seek(0);
    for (QByteArray chunk; !(chunk = p.spooled->read(64 * 1024)).isEmpty();) {
        if (device.write(chunk) != chunk.size())
            return WriteResult::failure(tr("%1: %2").arg(p.shownName, device.errorString()));
    }
    if (p.spooled->error() != QFileDevice::NoError)
        return WriteResult::failure(tr("%1: %2").arg(p.shownName, p.spooled->errorString()));
    if (!device.flush())
        return WriteResult::failure(tr("%1: %2").arg(p.shownName, device.errorString()));
    device.close();
    if (device.error() != QFileDevice::NoError)
        return WriteResult::failure(tr("%1: %2").arg(p.shownName, device.errorString()));
    return {};
}

WriteResult OutputSet::commit() {
    struct Done {
        QString destination;
        QString previous; // a second name of the file it replaced; empty when there was none
    };
    std::vector<Done> done;
    QStringList createdFolders;

    auto rollBack = [&](const QString& message) {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (it->previous.isEmpty())
                QFile::remove(it->destination);
            else
                replaceFile(it->previous, it->destination);
        }
        for (auto it = createdFolders.crbegin(); it != createdFolders.crend(); ++it)
            QDir().rmdir(*it);
        discard();
        return WriteResult::failure(message);
    };
    auto stepDone = [this] {
        if (m_stepHook)
            m_stepHook();
    };

    for (const QString& wanted : m_folders) {
        for (const QString& folder : missingFolders(wanted)) {
            if (!QDir().mkdir(folder))
                return rollBack(tr("%1: the folder cannot be created.").arg(folder));
            createdFolders << folder;
            stepDone();
        }
    }
    for (const Pending& p : m_pending) {
        if (p.spooled)
            continue;
        Done step{p.destination, {}};
        if (occupied(p.destination)) {
            // The file being replaced keeps a second name until every file is in place, while its
            // own name goes straight from it to the new file: a program stopped at any moment
            // leaves the one or the other under the name, never neither.
            QString error;
            step.previous = keepAside(p.destination, &error);
            if (step.previous.isEmpty())
                return rollBack(error.isEmpty() ? tr("%1: the file cannot be replaced.").arg(p.shownName)
                                                : tr("%1: %2").arg(p.shownName, error));
            stepDone();
        }
        if (!replaceFile(p.temporary, p.destination)) {
            if (!step.previous.isEmpty())
                QFile::remove(step.previous);
            return rollBack(tr("%1: the file cannot be written.").arg(p.shownName));
        }
        done.push_back(step);
        stepDone();
    }
    for (const Pending& p : m_pending) {
        if (p.spooled) {
            if (WriteResult written = writeDirect(p); !written.ok)
                return rollBack(written.message);
        }
    }
    for (const Done& d : done) {
        if (!d.previous.isEmpty())
            QFile::remove(d.previous);
    }
    m_pending.clear();
    return {};
}

void OutputSet::setStepHook(std::function<void()> hook) {
    m_stepHook = std::move(hook);
}

} // namespace reportdoc
