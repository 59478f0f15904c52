/*
 * Turns a prepared report into one JSON object and back. Saving builds the tree from the inside
 * out, cells into pages into the root. Loading narrows step by step: size, JSON syntax, format
 * name, version, then the fields through one Reader. The Reader remembers a fault instead of
 * throwing, and its methods go on with placeholder values, so nothing it returned may be handed on
 * until ok() has been asked at the end. The keys and the order inside arrays stand twice, in the
 * object builders and in the Reader, and must change together.
 */
#include "reportdoc/preparedfile.h"

#include "reportdoc/asciicase.h"
#include "reportdoc/ioutil.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <unordered_set>

namespace reportdoc {

namespace {

// Loading compares both exactly, so a change to either shuts out the files saved before it.
const QString FormatName = QStringLiteral("izvestai prepared report");
constexpr int FormatVersion = 1;

// Limits far above any form, so that a damaged or hostile file is refused before it asks for
// more memory or time than a form ever needs. A form has up to 13 pages of a few hundred cells
// on an A4 sheet (about 1123 x 794 units) with texts of a line or two.
constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
constexpr qsizetype MaxPages = 1000;
constexpr qsizetype MaxTextBytes = 64 * 1024; // names, faces and texts
// What one page may carry: several times what the fullest page of the forms carries when filled
// with the longest texts the runs write (647 cells, 4,922 bytes of text, frame lines 100,083
// units long together). The time to paint a page grows with each of them; within all three a
// page is painted in under a tenth of a second, so the preview never stalls on one.
constexpr qsizetype MaxCellsPerPage = 4000;
constexpr std::size_t MaxPageTextBytes = 16 * 1024;
constexpr double MaxPageFrameLength = 500'000;
constexpr double MaxPosition = 10000;       // units from the printable area's corner, either way
constexpr double MaxSize = 10000;           // widths, heights and the title band's height
constexpr double MaxMarginMm = 100;         // two margins always leave some of the sheet
constexpr int MaxFontHeight = 1000;         // pixels, either sign
constexpr qsizetype MaxAccountLines = 1000; // an account has a few dozen figures and sentences

// Stored texts are 8-bit; in JSON each byte is the character of the same code.
QJsonValue bytesValue(const std::string& s) {
    // Byte 0xE8 becomes the character U+00E8 whatever it means in its own code page, and
    // Reader::bytes turns it back. The length is passed along, so a zero byte does not end the
    // text.
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QJsonObject fontObject(const Font& f) {
    return QJsonObject{{QStringLiteral("face"), bytesValue(f.face)},
                       {QStringLiteral("height"), f.height},
                       {QStringLiteral("bold"), f.bold}};
}

// Left and bottom lines give "LB", no lines an empty string; the reader looks for each letter and
// does not depend on their order.
QString frameCode(const Frame& f) {
    QString code;
    if (f.left)
        code += QLatin1Char('L');
    if (f.right)
        code += QLatin1Char('R');
    if (f.top)
        code += QLatin1Char('T');
    if (f.bottom)
        code += QLatin1Char('B');
    return code;
}

// The alignments are stored as the numbers of their enumerators, so renumbering HAlign or VAlign
// would change the meaning of files already saved.
QJsonObject cellObject(const Cell& c) {
    QJsonObject o{{QStringLiteral("name"), bytesValue(c.name)},
                  {QStringLiteral("left"), c.left},
                  {QStringLiteral("top"), c.top},
                  {QStringLiteral("width"), c.width},
                  {QStringLiteral("height"), c.height},
                  {QStringLiteral("text"), bytesValue(c.text)},
                  {QStringLiteral("frame"), frameCode(c.frame)},
                  {QStringLiteral("halign"), static_cast<int>(c.halign)},
                  {QStringLiteral("valign"), static_cast<int>(c.valign)},
                  {QStringLiteral("titleBand"), c.inTitleBand}};
    if (c.encoding == TextEncoding::Utf8)
        o.insert(QStringLiteral("utf8"), true);
    // A cell without a font of its own gets no member, so that it comes back without one instead
    // of with a copy of the page's font.
    if (c.font)
        o.insert(QStringLiteral("font"), fontObject(*c.font));
    return o;
}

// Margins are known by position only: left, right, top, bottom, as Reader::page takes them.
QJsonObject pageObject(const Page& p) {
    QJsonArray cells;
    for (const Cell& c : p.cells)
        cells.append(cellObject(c));
    return QJsonObject{
        {QStringLiteral("name"), bytesValue(p.name)},
        {QStringLiteral("margins"), QJsonArray{p.marginLeft, p.marginRight, p.marginTop, p.marginBottom}},
        {QStringLiteral("font"), fontObject(p.defaultFont)},
        {QStringLiteral("titleBandHeight"), p.titleBandHeight},
        {QStringLiteral("cells"), cells}};
}

// The account's texts are Unicode strings of the JSON, unlike the stored texts of the cells.
QJsonValue textValue(const std::string& s) {
    // Bytes that are not valid UTF-8 become replacement characters here, so such a text does not
    // come back unchanged.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Each figure is an array of exactly two strings, caption first; the number is kept as text, not
// as a JSON number.
QJsonObject accountObject(const PreparedAccount& a) {
    QJsonArray figures;
    for (const auto& [caption, number] : a.figures)
        figures.append(QJsonArray{textValue(caption), textValue(number)});
    QJsonArray sentences;
    for (const std::string& sentence : a.sentences)
        sentences.append(textValue(sentence));
    return QJsonObject{{QStringLiteral("heading"), textValue(a.heading)},
                       {QStringLiteral("figures"), figures},
                       {QStringLiteral("sentences"), sentences}};
}

// Reading: every field must be there with its type; the first fault ends the load.
class Reader {
public:
    // An empty m_fault is the only sign of success, so a stored message must not be empty.
    bool ok() const { return m_fault.isEmpty(); }
    // Why the file is refused, in a sentence or two.
    QString message() const {
        return m_whole ? m_fault
                       : QCoreApplication::translate("reportdoc", "The saved report is damaged. %1").arg(m_fault);
    }

    // A missing key gives an undefined value, which is not a double, so absence and a wrong type
    // end in the same fault and the value 0.
    double number(const QJsonObject& o, const QString& key) {
        const QJsonValue v = o.value(key);
        if (!v.isDouble() || !std::isfinite(v.toDouble()))
            fail(key);
        return v.toDouble();
    }
    double number(const QJsonObject& o, const QString& key, double low, double high) {
        const double d = number(o, key);
        if (!(d >= low && d <= high))
            fail(key);
        return ok() ? d : 0;
    }
    // 12.5 is refused because its truncation is 12, and 2000000 because of the bound. The bound
    // also matters for the cast: a double beyond the range of int has no defined conversion, and
    // ok() keeps such a value from reaching it.
    int integer(const QJsonObject& o, const QString& key) {
        const double d = number(o, key);
        if (d != std::trunc(d) || std::abs(d) > 1e6)
            fail(key);
        return ok() ? static_cast<int>(d) : 0;
    }
    bool boolean(const QJsonObject& o, const QString& key) {
        const QJsonValue v = o.value(key);
        if (!v.isBool())
            fail(key);
        return v.toBool();
    }
    std::string bytes(const QJsonObject& o, const QString& key) {
        const QJsonValue v = o.value(key);
        if (!v.isString()) {
            fail(key);
            return {};
        }
        const QString s = v.toString();
        if (s.size() > MaxTextBytes) {
            fail(key);
            return {};
        }
        // toLatin1 cannot represent characters above 0xFF, such as š (U+0161), and would replace
        // them; refusing them keeps the rule that a loaded text has the very bytes that were
        // saved.
        for (const QChar ch : s) {
            if (ch.unicode() > 0xFF) {
                fail(key);
                return {};
            }
        }
        return s.toLatin1().toStdString();
    }
    // Takes the value itself because figures and sentences lie in arrays; key only names the place
    // in the fault. The length counts UTF-16 units, before the conversion to UTF-8.
    std::string text(const QJsonValue& v, const QString& key) {
        if (!v.isString() || v.toString().size() > MaxTextBytes) {
            fail(key);
            return {};
        }
        return v.toString().toUtf8().toStdString();
    }
    // With a wrong type the result is an empty object, so the caller can go on reading fields from
    // it without a test of its own.
    QJsonObject object(const QJsonObject& o, const QString& key) {
        const QJsonValue v = o.value(key);
        if (!v.isObject())
            fail(key);
        return v.toObject();
    }
    QJsonArray array(const QJsonObject& o, const QString& key) {
        const QJsonValue v = o.value(key);
        if (!v.isArray())
            fail(key);
        return v.toArray();
    }

    Font font(const QJsonObject& o) {
        Font f;
        f.face = bytes(o, QStringLiteral("face"));
        f.height = integer(o, QStringLiteral("height"));
        if (std::abs(f.height) > MaxFontHeight)
            fail(QStringLiteral("height"));
        f.bold = boolean(o, QStringLiteral("bold"));
        return f;
    }

    // The number becomes an enumerator even after a fault; loadPrepared then drops the document
    // that holds it. An enumerator above 2 would need a wider check.
    template <typename Enum> Enum alignment(const QJsonObject& o, const QString& key) {
        const int v = integer(o, key);
        if (v < 0 || v > 2)
            fail(key);
        return static_cast<Enum>(v);
    }

    Cell cell(const QJsonObject& o) {
        Cell c;
        c.name = bytes(o, QStringLiteral("name"));
        c.left = number(o, QStringLiteral("left"), -MaxPosition, MaxPosition);
        c.top = number(o, QStringLiteral("top"), -MaxPosition, MaxPosition);
        c.width = number(o, QStringLiteral("width"), 0, MaxSize);
        c.height = number(o, QStringLiteral("height"), 0, MaxSize);
        c.text = bytes(o, QStringLiteral("text"));
        const std::string frame = bytes(o, QStringLiteral("frame"));
        // Any order and repeated letters pass: "TL" gives left and top, while "X" is a fault.
        if (frame.find_first_not_of("LRTB") != std::string::npos)
            fail(QStringLiteral("frame"));
        c.frame = Frame{frame.find('L') != std::string::npos, frame.find('R') != std::string::npos,
                        frame.find('T') != std::string::npos, frame.find('B') != std::string::npos};
        c.halign = alignment<HAlign>(o, QStringLiteral("halign"));
        c.valign = alignment<VAlign>(o, QStringLiteral("valign"));
        c.inTitleBand = boolean(o, QStringLiteral("titleBand"));
        // Absent in files of cells that hold only stored texts.
        if (o.contains(QStringLiteral("utf8")) && boolean(o, QStringLiteral("utf8")))
            c.encoding = TextEncoding::Utf8;
        // Presence is asked first because a cell may go without a font, yet one that is there must
        // be an object with all three fields.
        if (o.contains(QStringLiteral("font")))
            c.font = font(object(o, QStringLiteral("font")));
        return c;
    }

    // place: the page's place in the file, from 1, as the user reads it.
    Page page(const QJsonObject& o, qsizetype place) {
        Page p;
        p.name = bytes(o, QStringLiteral("name"));
        const QJsonArray margins = array(o, QStringLiteral("margins"));
        // The return keeps the indexing below from running past the end of a short array.
        if (margins.size() != 4) {
            fail(QStringLiteral("margins"));
            return p;
        }
        for (const QJsonValue& m : margins) {
            if (!m.isDouble() || !(m.toDouble() >= 0 && m.toDouble() <= MaxMarginMm))
                fail(QStringLiteral("margins"));
        }
        p.marginLeft = margins[0].toDouble();
        p.marginRight = margins[1].toDouble();
        p.marginTop = margins[2].toDouble();
        p.marginBottom = margins[3].toDouble();
        p.defaultFont = font(object(o, QStringLiteral("font")));
        p.titleBandHeight = number(o, QStringLiteral("titleBandHeight"), 0, MaxSize);
        const QJsonArray cells = array(o, QStringLiteral("cells"));
        // Checked before the reserve, so that the file cannot make it ask for more than 4000
        // cells.
        if (cells.size() > MaxCellsPerPage) {
            refuse(QCoreApplication::translate(
                       "reportdoc", "The file is not a report as this program saves them: page %1 has more cells "
                                    "than any form.")
                       .arg(place));
            return p;
        }
        p.cells.reserve(static_cast<std::size_t>(cells.size()));
        std::size_t textBytes = 0;
        double frameLength = 0;
        for (const QJsonValue& c : cells) {
            if (!c.isObject())
                fail(QStringLiteral("cells"));
            if (!ok())
                break;
            p.cells.push_back(cell(c.toObject()));
            const Cell& added = p.cells.back();
            uniqueName(added.name);
            textBytes += added.text.size();
            // The flags count as 0 or 1: a cell of 100 x 20 units framed on all sides adds 2 * 20
            // + 2 * 100 = 240. A line shared by two neighbours counts twice if both have it.
            frameLength += (added.frame.left + added.frame.right) * added.height +
                           (added.frame.top + added.frame.bottom) * added.width;
        }
        if (ok() && textBytes > MaxPageTextBytes)
            refuse(QCoreApplication::translate(
                       "reportdoc", "The file is not a report as this program saves them: page %1 carries more text "
                                    "than any form.")
                       .arg(place));
        if (ok() && frameLength > MaxPageFrameLength)
            refuse(QCoreApplication::translate(
                       "reportdoc", "The file is not a report as this program saves them: page %1 draws more lines "
                                    "than any form.")
                       .arg(place));
        return p;
    }

    PreparedAccount account(const QJsonObject& o) {
        PreparedAccount a;
        a.heading = text(o.value(QStringLiteral("heading")), QStringLiteral("heading"));
        const QJsonArray figures = array(o, QStringLiteral("figures"));
        const QJsonArray sentences = array(o, QStringLiteral("sentences"));
        if (figures.size() > MaxAccountLines || sentences.size() > MaxAccountLines)
            fail(QStringLiteral("account"));
        for (const QJsonValue& f : figures) {
            const QJsonArray pair = f.toArray();
            if (!f.isArray() || pair.size() != 2)
                fail(QStringLiteral("figures"));
            // Must come before the indexing: toArray gives an empty array for anything that is not
            // one, and pair[0] needs an element.
            if (!ok())
                return {};
            a.figures.emplace_back(text(pair[0], QStringLiteral("figures")), text(pair[1], QStringLiteral("figures")));
        }
        for (const QJsonValue& sentence : sentences) {
            if (!ok())
                return {};
            a.sentences.push_back(text(sentence, QStringLiteral("sentences")));
        }
        return a;
    }

    // Cells are found by name regardless of letter case: two cells of one name would make
    // the document ambiguous.
    void uniqueName(const std::string& name) {
        // Unnamed cells may repeat. Other names are compared in lower case, so "Total" on page 1
        // and "TOTAL" on page 3 clash.
        if (!name.empty() && !m_names.insert(detail::lowerAscii(name)).second)
            m_fault =
                QCoreApplication::translate("reportdoc", "Two cells are named \"%1\".").arg(QString::fromLatin1(name));
    }

private:
    void fail(const QString& key) {
        // Keeps an earlier fault, because later ones often follow from it: the empty placeholder
        // for a missing object fails again for the fields read from it.
        if (ok())
            m_fault = QCoreApplication::translate("reportdoc", "The field \"%1\" is missing or wrong.").arg(key);
    }
    // A file that is well formed but holds more than any report this program makes.
    void refuse(const QString& sentence) {
        // Leaves the words about damage out of message(), because what is wrong is an amount, not
        // the form of a field.
        if (ok()) {
            m_fault = sentence;
            m_whole = true;
        }
    }
    QString m_fault;
    bool m_whole = false; // m_fault is the whole message
    // Lower-case names from all pages read so far, so a Reader must serve one file only.
    std::unordered_set<std::string> m_names;
};

} // namespace

// The JSON is complete in memory before the first byte goes out. A document without an account
// gets no such member, which loading turns back into an empty optional.
WriteResult savePrepared(const PreparedDocument& document, QIODevice& out) {
    QJsonArray pages;
    for (const Page& p : document.pages)
        pages.append(pageObject(p));
    QJsonObject root{{QStringLiteral("format"), FormatName},
                     {QStringLiteral("version"), FormatVersion},
                     {QStringLiteral("name"), bytesValue(document.name)},
                     {QStringLiteral("pages"), pages}};
    if (document.account)
        root.insert(QStringLiteral("account"), accountObject(*document.account));
    const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Compact);
    if (auto r = detail::writeAll(out, std::string_view(json.constData(), static_cast<std::size_t>(json.size()))); !r)
        return r;
    return detail::finish(out);
}

LoadResult loadPrepared(QIODevice& in) {
    if (!in.isReadable())
        return {std::nullopt, QCoreApplication::translate("reportdoc", "The file is not open for reading.")};
    const QString tooLarge = QCoreApplication::translate("reportdoc", "The file is too large to be a saved report.");
    // A sequential device cannot tell its size in advance, so the loop below counts as well and
    // stops at most one 1 MiB chunk past the limit.
    if (!in.isSequential() && in.size() - in.pos() > MaxFileBytes)
        return {std::nullopt, tooLarge};
    QByteArray bytes;
    for (QByteArray chunk; !(chunk = in.read(1024 * 1024)).isEmpty();) {
        bytes += chunk;
        if (bytes.size() > MaxFileBytes)
            return {std::nullopt, tooLarge};
    }
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return {std::nullopt, QCoreApplication::translate("reportdoc", "The file is not a saved report.")};
    const QJsonObject root = json.object();
    // A missing or non-string member reads as an empty string and so differs from the name. The
    // name is checked before the version, so that other JSON files are not reported as a wrong
    // version.
    if (root.value(QStringLiteral("format")).toString() != FormatName)
        return {std::nullopt, QCoreApplication::translate("reportdoc", "The file is not a saved report.")};
    // A version that is missing or not an integer gives -1, which does not match FormatVersion.
    const int version = root.value(QStringLiteral("version")).toInt(-1);
    if (version != FormatVersion) {
        return {std::nullopt,
                QCoreApplication::translate("reportdoc",
                                            "The report was saved in format version %1; this program reads version %2.")
                    .arg(version)
                    .arg(FormatVersion)};
    }

    Reader reader;
    PreparedDocument document;
    document.name = reader.bytes(root, QStringLiteral("name"));
    const QJsonArray pages = reader.array(root, QStringLiteral("pages"));
    if (pages.size() > MaxPages)
        return {std::nullopt,
                QCoreApplication::translate("reportdoc", "The saved report is damaged: it has too many pages.")};
    for (const QJsonValue& p : pages) {
        if (!reader.ok())
            break;
        if (!p.isObject())
            return {std::nullopt,
                    QCoreApplication::translate("reportdoc", "The saved report is damaged: a page is not an object.")};
        document.pages.push_back(reader.page(p.toObject(), static_cast<qsizetype>(document.pages.size()) + 1));
    }
    if (reader.ok() && root.contains(QStringLiteral("account")))
        document.account = reader.account(reader.object(root, QStringLiteral("account")));
    // This test guards the placeholders: it must stay between the last read and the return of the
    // document.
    if (!reader.ok())
        return {std::nullopt, reader.message()};
    return {std::move(document), {}};
}

} // namespace reportdoc
