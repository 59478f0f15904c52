/*
 * Paints the pages into a PDF held in memory, extends that PDF with a new information dictionary
 * and then sends the bytes to the caller's device. The painting must end before the buffer is
 * read, because the extension is built from the trailer at its end. A fault up to that point
 * returns a failure with nothing written to the device; a trailer of another shape only leaves the
 * PDF without the extension.
 */
#include "reportdoc/pdfwriter.h"

#include "reportdoc/ioutil.h"
#include "reportdoc/pagepainter.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtGlobal>

namespace reportdoc {

namespace {

// A PDF text string in UTF-16BE, which holds any title.
QByteArray pdfText(const QString& text) {
    // A hexadecimal string with a byte order mark first, then four digits per UTF-16 unit: "Aš"
    // gives FEFF00410161 between the angle brackets.
    QByteArray out = "<FEFF";
    for (const QChar ch : text)
        out += QByteArray::number(ch.unicode(), 16).rightJustified(4, '0').toUpper();
    out += '>';
    return out;
}

// The time is moved to UTC first, because the Z suffix says so: 14:30 at two hours ahead of UTC is
// written as 123000Z.
QByteArray pdfDate(const QDateTime& when) {
    return "(D:" + when.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
}

// The PDF writer sets title and creator only. A short update at the end of the file gives the
// document a new information dictionary with the author and subject as well.
void appendInformation(QByteArray& pdf, const ExportInfo& info) {
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    if (trailerAt < 0)
        return;
    // The end anchor ties the match to the last bytes of the file; the captures are the trailer's
    // dictionary and the offset of its cross-reference table.
    static const QRegularExpression trailerPattern(
        QStringLiteral(R"(trailer\s*<<(.*)>>\s*startxref\s*(\d+)\s*%%EOF\s*$)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression sizePattern(QStringLiteral(R"(/Size\s+(\d+))"));
    static const QRegularExpression rootPattern(QStringLiteral(R"(/Root\s+(\d+\s+\d+\s+R))"));
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt));
    const auto t = trailerPattern.match(trailer);
    if (!t.hasMatch())
        return;
    const auto size = sizePattern.match(t.captured(1));
    const auto root = rootPattern.match(t.captured(1));
    if (!size.hasMatch() || !root.hasMatch())
        return;
    // /Size is one above the highest object number, so it is also the first free one: with /Size
    // 42 the dictionary becomes object 42 and the new /Size is 43.
    const QByteArray object = size.captured(1).toLatin1();
    const QByteArray program = QByteArray(ProgramName);

    if (!pdf.endsWith('\n'))
        pdf += '\n';
    const qsizetype objectAt = pdf.size();
    pdf += object + " 0 obj\n<<\n/Title " + pdfText(info.title) + "\n/Author (" + program + ")\n/Creator (" + program +
           ")\n/Producer (" + program + " with Qt " + QByteArray(qVersion()) + ")\n/Subject (" + program +
           " PDF export)\n";
    if (info.created.isValid())
        pdf += "/CreationDate " + pdfDate(info.created) + "\n";
    pdf += ">>\nendobj\n";
    const qsizetype xrefAt = pdf.size();
    // Each entry must take exactly 20 bytes, hence the offset padded to ten digits and the blank
    // before the line end.
    pdf += "xref\n0 1\n0000000000 65535 f \n" + object + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') +
           " 00000 n \n";
    // /Prev points to the older table, whose offsets still hold because bytes are only appended.
    pdf += "trailer\n<<\n/Size " + QByteArray::number(object.toLongLong() + 1) + "\n/Root " +
           root.captured(1).toLatin1() + "\n/Info " + object + " 0 R\n/Prev " + t.captured(2).toLatin1() +
           "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
}

} // namespace

WriteResult writePdf(const std::vector<Page>& pages, QIODevice& out, const ExportInfo& info) {
    if (!out.isWritable())
        return WriteResult::failure(QCoreApplication::translate("reportdoc", "The file is not open for writing."));
    // The whole file is made in memory first: the PDF writer does not report a failing device.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        writer.setCreator(QString::fromLatin1(ProgramName));
        writer.setTitle(info.title);
        QPainter painter;
        if (!painter.begin(&writer))
            return WriteResult::failure(QCoreApplication::translate("reportdoc", "Could not start the PDF file."));
        const double dpi = writer.resolution();
        const QRectF paper(0, 0, PaperWidthMm / 25.4 * dpi, PaperHeightMm / 25.4 * dpi);
        PagePainter pagePainter;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0 && !writer.newPage())
                return WriteResult::failure(QCoreApplication::translate("reportdoc", "Could not start a new PDF page."));
            pagePainter.paint(painter, pages[i], paper);
        }
        painter.end();
    }
    QByteArray pdf = buffer.buffer();
    appendInformation(pdf, info);
    if (auto r = detail::writeAll(out, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size()))); !r)
        return r;
    return detail::finish(out);
}

} // namespace reportdoc
