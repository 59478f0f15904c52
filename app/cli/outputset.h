#pragma once

#include "reportdoc/writeresult.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace app::cli {

// The files of one command, put in place all together or not at all. Each is written to a
// temporary file beside its destination first; commit() moves them all into place only when
// every one was written. Until then, and whenever anything fails (also part-way through the
// commit), every destination stays byte for byte as it was and no file or folder is left
// behind. A destination's folder must exist, unless it was named with createFolder().
class OutputSet {
    Q_DECLARE_TR_FUNCTIONS(app::cli::OutputSet)

public:
    using Writer = std::function<reportdoc::WriteResult(QIODevice&)>;

    OutputSet() = default;
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;
    // Removes the temporary files of a set that was not committed.
    ~OutputSet();

    // The folder (and the folders above it) will be made by commit() if missing, and removed
    // again if the commit fails.
    void createFolder(const QString& folder);

    // Writes one destination's contents to its temporary file. The message names the file.
    reportdoc::WriteResult add(const QString& destination, const Writer& writer);

    // Moves every file into place. On failure the destinations are as before and the message
    // names the file.
    reportdoc::WriteResult commit();

    // Drops every temporary file; the destinations stay as they are.
    void discard();

private:
    struct Pending {
        QString destination;
        QString temporary;
    };
    std::vector<Pending> m_pending;
    QStringList m_folders;
};

} // namespace app::cli
