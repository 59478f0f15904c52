#pragma once

#include "reportdoc/writeresult.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTemporaryFile;

namespace reportdoc {

// The files of one command or one export, put in place all together or not at all.
//
// An ordinary file, or a name that is free, is written to a temporary file beside it first;
// commit() moves them all into place only when every one was written. Until then, and whenever
// anything fails (also part-way through the commit), every destination stays byte for byte as
// it was and no file or folder is left behind.
//
// A destination that is not an ordinary file (a device such as /dev/null or a printer port, a
// named pipe) is never replaced: commit() writes into it directly, after the ordinary files
// are in place, and puts those back when that write fails. What went into a device cannot be
// taken back, so devices are written last.
//
// A file that is replaced is never missing from its name, also when the program is stopped
// part-way through the commit: the name holds the old file or the new one.
//
// A symbolic link stays a link: the file it points to is what is written (replaced when it is
// an ordinary file, made when it is missing, written into when it is a device).
//
// A destination's folder must exist, unless it was named with createFolder().
class OutputSet {
    Q_DECLARE_TR_FUNCTIONS(reportdoc::OutputSet)

public:
    using Writer = std::function<WriteResult(QIODevice&)>;

    OutputSet();
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;
    // Removes the temporary files of a set that was not committed.
    ~OutputSet();

    // The file a name stands for, the same text for every name of one file: "./x" and "x", a
    // link and the file it points to. For a file that does not exist yet, its folder's.
    static QString identity(const QString& path);

    // The folder (and the folders above it) will be made by commit() if missing, and removed
    // again if the commit fails.
    void createFolder(const QString& folder);

    // Writes one destination's contents to its temporary file. The message names the file.
    WriteResult add(const QString& destination, const Writer& writer);

    // Puts every file in place. On failure the ordinary files are as before and the message
    // names the file.
    WriteResult commit();

    // Drops every temporary file; the destinations stay as they are.
    void discard();

    // Called after each change commit() makes on the disk (a folder made, a file kept under a
    // second name, a file put in place), so that a test can stop the program there.
    void setStepHook(std::function<void()> hook);

private:
    struct Pending {
        QString destination; // the file that is replaced, or the device that is written into
        QString shownName;   // as the user named it, for messages
        QString temporary;   // beside an ordinary file
        std::unique_ptr<QTemporaryFile> spooled; // what goes into a device
    };
    WriteResult writeDirect(const Pending& p);
    std::vector<Pending> m_pending;
    QStringList m_folders;
    std::function<void()> m_stepHook;
};

} // namespace reportdoc
