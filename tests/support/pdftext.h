#pragma once

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace izv::test {

// A PDF read back as poppler's tools (pdftotext, pdfinfo) read it. Pages count from 1; a tool that
// cannot be run or fails gives nothing (no words, no text, -1 pages).

inline QString popplerOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a page in reading order.
inline QString pdfPageText(const QString& pdf, int page) {
    const QString number = QString::number(page);
    return popplerOutput(QStringLiteral("pdftotext"),
                         {QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf, QStringLiteral("-")});
}

// Every word of a page with its box in points from the sheet's top-left corner.
struct PdfWord {
    QString text;
    QRectF box;
};
inline std::vector<PdfWord> pdfWords(const QString& pdf, int page = 1) {
    const QString number = QString::number(page);
    const QString html =
        popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), number,
                                                    QStringLiteral("-l"), number, pdf, QStringLiteral("-")});
    std::vector<PdfWord> words;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

inline int pdfPageCount(const QString& pdf) {
    for (const QString& line : popplerOutput(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

} // namespace izv::test
