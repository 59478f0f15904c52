/*
 * Fills six report forms with long texts and checks that the texts still fit: in the painter's
 * layout, through a save and load, and in a PDF read back by pdftotext. A table pairs the name of
 * each form with a function that builds and fills it. The three tests walk this table and take
 * their pages from prepare, so they all work on the same filled forms.
 */
#include "reportdoc/pagepainter.h"
#include "reportdoc/pdfwriter.h"
#include "reportdoc/preparedfile.h"
#include "reportdoc/templates/morbiditycells.h"
#include "reportdoc/templates/templates.h"
#include "reportdoc/templates/visitcells.h"
#include "tools.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace reportdoc;

namespace {

// The longest texts the runs write: seven-digit counts, four-digit years, and the
// institution's particulars at the full width of their database columns.
const std::string Count = "8888888";
const std::string Date = "28.12.2026";

// Doubles the text until it is long enough, then cuts it to exactly width bytes: the 35 bytes
// behind Naziv become 70 and are cut to 50. The text must not be empty, since doubling nothing
// would never end the loop.
std::string filled(std::string text, std::size_t width) {
    while (text.size() < width)
        text += text;
    text.resize(width);
    return text;
}

const std::string Naziv = filled("PZU OP[TA MEDICINA D-R @IVKOVSKA - ", 50);

// setText throws for a name the document lacks, so a form passed here needs the five text cells
// below as well as the cells its own list names.
void fillMorbidity(Document& doc, const MorbidityCells& cells) {
    for (const std::string& name : cells.all())
        doc.setText(name, Count);
    doc.setText("GradSelo", "Grad i Selo");
    doc.setText("lekar", filled("D-R BLAGORODNA STEFANOVSKA-@IVKOVSKA ", 40));
    doc.setText("pzu", Naziv);
    doc.setText("dataod", Date);
    doc.setText("datado", Date);
}

void fillVisits(Document& doc, std::span<const std::string_view> written) {
    for (std::string_view name : written)
        doc.setText(name, Count);
    doc.setText("datumod", Date);
    doc.setText("datumdo", Date);
    doc.setText("datum", Date);
    // setText replaces the whole text of a cell, so the label has to be written again in front of
    // the value. Both count towards the fit: here 32 characters of label and 50 of name.
    doc.setText("naziv", "Naziv na zdravstvena ustanova : " + Naziv);
    doc.setText("adresa", "Adresa : " + filled("BUL. PARTIZANSKI ODREDI BR. 12 ", 30));
    doc.setText("mesto", "Mesto : " + filled("KRIVA PALANKA ", 20));
    doc.setText("danocenbroj", "Dano~en broj : 4030999123456");
    doc.setText("zirosmetka", "@iro smetka : 210-0123456789012-34");
    doc.setText("deponent", "Deponent : " + filled("KOMERCIJALNA BANKA AD SKOPJE FILIJALA ", 40));
}

struct FilledForm {
    const char* name;
    std::function<Document()> make;
};

// Holds functions and not documents, so a form is built and filled afresh whenever a test calls
// make, and no template is built during static initialisation.
const FilledForm Forms[] = {
    {"frxDeca",
     [] {
         Document d = frxDeca();
         fillMorbidity(d, frxDecaCells());
         return d;
     }},
    {"frxMladina",
     [] {
         Document d = frxMladina();
         fillMorbidity(d, frxMladinaCells());
         return d;
     }},
    {"frxDeca1",
     [] {
         Document d = frxDeca1();
         fillMorbidity(d, frxDeca1Cells());
         return d;
     }},
    {"frxPosetaOrdinacija",
     [] {
         Document d = frxPosetaOrdinacija();
         fillVisits(d, frxPosetaOrdinacijaWrittenCells());
         return d;
     }},
    {"frxPosetaMladina",
     [] {
         Document d = frxPosetaMladina();
         fillVisits(d, frxPosetaMladinaWrittenCells());
         return d;
     }},
    {"frxPosetaDeca",
     [] {
         Document d = frxPosetaDeca();
         fillVisits(d, frxPosetaDecaWrittenCells());
         return d;
     }},
};

// Every text of the six forms, with the longest texts the runs write, is laid out whole inside
// its cell: none is clipped and none reaches past its cell's edges.
TEST(FormFit, NoTextOfTheSixFormsIsClipped) {
    PagePainter painter;
    for (const FilledForm& form : Forms) {
        const Document doc = form.make();
        for (const Page& page : doc.prepare()) {
            for (const PlacedText& text : painter.layout(page)) {
                // A placed text can come from several cells, kept as indexes into page.cells; the
                // first of them names the text in a failure message.
                const Cell& first = page.cells[text.cells.front()];
                SCOPED_TRACE(std::string(form.name) + " " + page.name + " " + first.name + " \"" +
                             text.fit.text().toStdString() + "\"");
                EXPECT_FALSE(text.fit.clipped);
                // The tiny allowance only absorbs floating-point rounding, so that a text exactly
                // as wide or as high as its box still passes.
                EXPECT_LE(text.fit.drawnWidth(), text.box.width() + 1e-6);
                EXPECT_LE(text.fit.drawnHeight(), text.box.height() + 1e-6);
            }
        }
    }
}

// The limits of a saved report leave room for every form with the longest texts.
TEST(FormFit, EveryFilledFormSavesAndOpensAgain) {
    for (const FilledForm& form : Forms) {
        const PreparedDocument prepared{form.name, form.make().prepare()};
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        ASSERT_TRUE(savePrepared(prepared, buffer).ok) << form.name;
        // Saving leaves the buffer's position behind the last byte written; without going back to
        // the start, the load would find nothing to read.
        buffer.seek(0);
        const LoadResult loaded = loadPrepared(buffer);
        ASSERT_TRUE(loaded.document.has_value()) << form.name << ": " << loaded.message.toStdString();
        EXPECT_EQ(*loaded.document, prepared) << form.name;
    }
}

// The same forms as a PDF, read by another program: every word stands inside the cell of its
// text, on every page.
TEST(FormFit, EveryWordOfThePdfInsideItsCell) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PagePainter painter;
    // The first four groups capture the edges of a word's box in points, the fifth its text, which
    // is used only in failure messages.
    static const QRegularExpression pattern(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // A point is 1/72 inch and a page unit 1/96, so a word edge at 36 points lies at 36 / 0.75 =
    // 48 units.
    constexpr double PointsPerUnit = 72.0 / 96;
    // pdftotext rounds its boxes and takes a face's full ascent and descent as a word's height.
    constexpr double SlackX = 0.3;
    constexpr double SlackY = 1.5;
    for (const FilledForm& form : Forms) {
        const std::vector<Page> pages = form.make().prepare();
        const QString pdf = dir.filePath(QString::fromLatin1(form.name) + QStringLiteral(".pdf"));
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(writePdf(pages, file, {}).ok);
        // pdftotext opens the file by its name from another process, so buffered bytes must have
        // reached the file before it runs.
        file.close();
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const Page& page = pages[p];
            std::vector<QRectF> boxes;
            // The layout's boxes leave out the page margins, while pdftotext measures from the
            // edge of the paper. Each box is therefore moved by the margins, converted from
            // millimetres to units.
            for (const PlacedText& text : painter.layout(page))
                boxes.push_back(text.cellBox.translated(page.marginLeft * UnitsPerMm, page.marginTop * UnitsPerMm));
            // pdftotext counts pages from 1, so p + 1 as both first and last page gives the words
            // of this page alone; the final "-" sends them to standard output.
            const QString html = runTool(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(p + 1),
                                          QStringLiteral("-l"), QString::number(p + 1), pdf, QStringLiteral("-")});
            int words = 0;
            for (auto it = pattern.globalMatch(html); it.hasNext(); ++words) {
                const auto m = it.next();
                const QRectF word(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) / PointsPerUnit,
                                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) / PointsPerUnit);
                SCOPED_TRACE(std::string(form.name) + " " + page.name + " \"" + m.captured(5).toStdString() + "\"");
                // The cell is chosen by the middle of the word, so a word that sticks out over an
                // edge still finds its cell and then fails the edge checks below.
                const auto owner = std::find_if(boxes.begin(), boxes.end(),
                                                [&](const QRectF& box) { return box.contains(word.center()); });
                ASSERT_NE(owner, boxes.end()) << "a word outside every text's cell";
                EXPECT_GE(word.left(), owner->left() - SlackX);
                EXPECT_LE(word.right(), owner->right() + SlackX);
                EXPECT_GE(word.top(), owner->top() - SlackY);
                EXPECT_LE(word.bottom(), owner->bottom() + SlackY);
            }
            // A page on which the pattern matched nothing would otherwise pass without a single
            // check having run.
            EXPECT_GT(words, 0) << page.name;
        }
    }
}

} // namespace
