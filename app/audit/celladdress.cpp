/*
 * Describes a count cell of a form in words, from the headings printed on the form itself.
 * CellAddress::of() first asks the form's own module whether the cell holds a count and returns an
 * empty text if not. A visits form then takes the row's caption and the column headings from its
 * template, while a morbidity form takes the row from its diagnosis table and only the age band
 * from the template.
 */
#include "app/audit/celladdress.h"

#include "app/audit/accounttext.h"
#include "reportdoc/cellheadings.h"
#include "reportdoc/templates/templates.h"

#include <string>

namespace app::audit {

namespace {

using reports::morbidity::MorbidityForm;

// The form's template, whose headings name its cells' rows and columns.
const reportdoc::Document& templateOf(const FormId& form) {
    // All six templates are made on the first call, whichever form it asks for, and live until the
    // program ends, so the returned reference stays valid.
    static const reportdoc::Document deca = reportdoc::frxDeca();
    static const reportdoc::Document mladina = reportdoc::frxMladina();
    static const reportdoc::Document deca1 = reportdoc::frxDeca1();
    static const reportdoc::Document ordinacija = reportdoc::frxPosetaOrdinacija();
    static const reportdoc::Document posetaMladina = reportdoc::frxPosetaMladina();
    static const reportdoc::Document posetaDeca = reportdoc::frxPosetaDeca();
    if (const auto* m = std::get_if<MorbidityForm>(&form)) {
        switch (*m) {
        case MorbidityForm::Deca: return deca;
        case MorbidityForm::Mladina: return mladina;
        case MorbidityForm::PolDeca: return deca1;
        }
    }
    // A MorbidityForm value without a case above would arrive here and make std::get throw, so a
    // new form needs its case and template.
    switch (std::get<reports::visits::VisitsForm>(form)) {
    case reports::visits::VisitsForm::PosetaOrdinacija: return ordinacija;
    case reports::visits::VisitsForm::PosetaMladina: return posetaMladina;
    case reports::visits::VisitsForm::PosetaDeca: return posetaDeca;
    }
    return ordinacija;
}

// A printed text of the form: Cyrillic for the MAC C face, as stored otherwise.
QString printed(const reports::morbidity::TextPiece& piece) {
    // Only the MAC C face draws Latin codes as Cyrillic; mapping a piece in another face would
    // change letters that print as they are.
    return piece.face == reports::morbidity::Typeface::MacCSwiss
               ? audit::storedText(piece.text)
               : QString::fromLatin1(piece.text.data(), static_cast<qsizetype>(piece.text.size()));
}

QString joined(std::span<const reports::morbidity::TextPiece> pieces) {
    QStringList texts;
    for (const auto& piece : pieces)
        texts << printed(piece).simplified();
    // Simplified again after joining, because an empty piece leaves two spaces: "A00", "" and
    // "A09" end as "A00 A09".
    return texts.join(u' ').simplified();
}

} // namespace

QString CellAddress::of(const FormId& form, const QString& cell) {
    const auto* morbidity = std::get_if<MorbidityForm>(&form);
    if (!morbidity) {
        const auto v = std::get<reports::visits::VisitsForm>(form);
        if (!reports::visits::countCell(v, cell.toStdString()))
            return {};
        // The row's caption, then the headings over the column from the top.
        const reportdoc::CellHeadings headings = reportdoc::headingsOf(templateOf(form), cell.toStdString());
        QStringList words = {audit::storedText(headings.row).simplified()};
        for (const std::string& heading : headings.columns)
            words << audit::storedText(heading).simplified();
        // Drops empty captions and headings, which would otherwise leave commas with nothing
        // between them.
        words.removeAll(QString());
        return words.join(QStringLiteral(", "));
    }
    const auto found = reports::morbidity::countCell(*morbidity, cell.toStdString());
    if (!found)
        return {};
    const reports::morbidity::DiagnosisGroupTable& table = reports::morbidity::groupTable(*morbidity);
    QString row;
    switch (found->kind) {
    case reports::morbidity::CountCell::Kind::Row: {
        const reports::morbidity::GroupRow& r = table.row(found->row);
        row = tr("row %1 %2").arg(audit::storedText(r.number), joined(r.codeLabel));
        break;
    }
    case reports::morbidity::CountCell::Kind::Subtotal: {
        // first and last are the rows the subtotal covers. The first arg() call fills the caption
        // and the numeral together, and the next two the row numbers.
        const reports::morbidity::ChapterRange& c = table.chapters[found->chapter];
        // The chapter's Roman numeral is printed in a Latin face beside the MAC C caption.
        row = tr("%1 %2 (rows %3 to %4)")
                  .arg(audit::storedText(c.caption).simplified(),
                       QString::fromLatin1(c.numeral.data(), static_cast<qsizetype>(c.numeral.size())).simplified())
                  .arg(c.first)
                  .arg(c.last);
        break;
    }
    case reports::morbidity::CountCell::Kind::Total:
        row = tr("grand total");
        break;
    }
    // Columns come in pairs from 4 on, male first: column 4 gives 0 and is male, column 5 gives 1
    // and is female, column 10 gives 6 % 2 = 0 and is male again.
    const bool female = (found->column - 4) % 2 == 1;
    // The band's heading over the grand total of the column (the sex below it is said in words).
    const reportdoc::CellHeadings headings =
        reportdoc::headingsOf(templateOf(form), "v" + std::to_string(found->column));
    // The band is looked up at the total cell, "v5" for column 5, whichever row was asked for,
    // since a column has the same band all the way down. The first heading is the topmost.
    const QString band = headings.columns.empty() ? QString() : audit::storedText(headings.columns.front()).simplified();
    return tr("%1, %2, %3").arg(row.simplified(), band, female ? tr("female") : tr("male"));
}

} // namespace app::audit
