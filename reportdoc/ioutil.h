#pragma once

#include "reportdoc/writeresult.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QIODevice>

#include <string_view>

// Shared by the writers of this folder; not part of the library's interface.
namespace reportdoc::detail {

inline WriteResult writeFailure(const QIODevice& out) {
    QString why = out.errorString();
    if (why.isEmpty() || why == QStringLiteral("Unknown error"))
        why = QCoreApplication::translate("reportdoc", "the device accepted only part of the data");
    return WriteResult::failure(QCoreApplication::translate("reportdoc", "Could not write the file: %1").arg(why));
}

// Writes all of the bytes or says why not.
inline WriteResult writeAll(QIODevice& out, std::string_view bytes) {
    if (!out.isWritable())
        return WriteResult::failure(QCoreApplication::translate("reportdoc", "The file is not open for writing."));
    if (bytes.empty())
        return {};
    const qint64 size = static_cast<qint64>(bytes.size());
    if (out.write(bytes.data(), size) != size)
        return writeFailure(out);
    return {};
}

// A file keeps part of what was written in its buffer: push it out, so that a full disk shows
// here rather than going unnoticed when the caller closes the file.
inline WriteResult finish(QIODevice& out) {
    if (auto* file = qobject_cast<QFileDevice*>(&out); file && !file->flush())
        return writeFailure(out);
    return {};
}

} // namespace reportdoc::detail
