/*
 * Turns text from outside the program into a file name or a one-line title, working character by
 * character on a copy.
 */
#include "app/preview/filenames.h"

namespace app {

QString safeFileName(const QString& text) {
    QString name = text;
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (slash >= 0)
        name = name.mid(slash + 1);
    QString kept;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || QStringLiteral(":*?\"<>|").contains(c))
            kept += QLatin1Char('_');
        else
            kept += c;
    }
    while (kept.startsWith(QLatin1Char('.')))
        kept.remove(0, 1);
    kept = kept.left(120);
    // Runs after the cut to 120, which may itself leave a dot or blank at the end: "..a:b. "
    // becomes "a_b".
    while (kept.endsWith(QLatin1Char('.')) || kept.endsWith(QLatin1Char(' ')))
        kept.chop(1);
    return kept.trimmed().isEmpty() ? QStringLiteral("report") : kept;
}

QString displayTitle(const QString& text) {
    QString title;
    for (const QChar c : text)
        title += c.category() == QChar::Other_Control ? QLatin1Char(' ') : c;
    return title.simplified().left(200);
}

} // namespace app
