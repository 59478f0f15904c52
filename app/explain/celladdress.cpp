/*
 * Puts the name of a form's cell into words that can be matched against the printed page. A visits
 * form gets just the cell's name. For a morbidity form the cell is looked up first, its row is
 * then worded by kind (one row, a subtotal or the grand total), and its column is split into age
 * band and sex. The answer is an empty string when the form has no such count cell.
 */
#include "app/explain/celladdress.h"

#include "app/audit/accounttext.h"

#include <array>
#include <string_view>

namespace app::explain {

namespace {

using reports::morbidity::MorbidityForm;

// The forms' column headings over the band pairs, as they print them (MAC C), from the totals on.
std::span<const std::string_view> bandHeadings(MorbidityForm form) {
    // The arrays are static because the returned span refers to them and is read after this
    // function has ended.
    static constexpr std::array<std::string_view, 8> deca = {"Vkupno",   "20-24g.",  "25-34 g.", "35-44 g.",
                                                             "45-54 g.", "55-64 g.", "65-74 g.", "75i pove}e"};
    static constexpr std::array<std::string_view, 7> mladina = {"Vkupno",   "do 7 g.",  "7-9 g.",       "10-14 g.",
                                                                "15-19 g.", "20-24 g.", "25g. i pove}e"};
    static constexpr std::array<std::string_view, 7> deca1 = {"Vkupno",   "do 2 mes.", "3-5 mes.", "6-11 mes.",
                                                              "1-2 god.", "3-4 god.",  "5-6 god."};
    switch (form) {
    case MorbidityForm::Deca:
        return deca;
    case MorbidityForm::Mladina:
        return mladina;
    case MorbidityForm::PolDeca:
        return deca1;
    }
    // A value outside the cases gives an empty span, which leaves the band blank in the address.
    return {};
}

// A printed text of the form: Cyrillic for the MAC C face, as stored otherwise.
QString printed(const reports::morbidity::TextPiece& piece) {
    return piece.face == reports::morbidity::Typeface::MacCSwiss
               ? audit::storedText(piece.text)
               : QString::fromLatin1(piece.text.data(), static_cast<qsizetype>(piece.text.size()));
}

QString joined(std::span<const reports::morbidity::TextPiece> pieces) {
    QStringList texts;
    for (const auto& piece : pieces)
        texts << printed(piece).simplified();
    // An empty piece leaves two spaces side by side after the join; this second clean-up closes
    // them.
    return texts.join(u' ').simplified();
}

} // namespace

QString CellAddress::of(const FormId& form, const QString& cell) {
    const auto* morbidity = std::get_if<MorbidityForm>(&form);
    if (!morbidity) {
        const auto v = std::get<reports::visits::VisitsForm>(form);
        return reports::visits::countCell(v, cell.toStdString()) ? tr("cell %1").arg(cell) : QString();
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
        const reports::morbidity::ChapterRange& c = table.chapters[found->chapter];
        // The two texts go in together; the numbers then take the lowest markers left, %3 and %4.
        row = tr("%1 %2 (rows %3 to %4)")
                  .arg(audit::storedText(c.caption).simplified(), audit::storedText(c.numeral).simplified())
                  .arg(c.first)
                  .arg(c.last);
        break;
    }
    case reports::morbidity::CountCell::Kind::Total:
        row = tr("grand total");
        break;
    }
    // Count columns start at 4, two to a band with the male one first. Column 9 lies 5 past the
    // start: pair 2, female, which on the Deca form is the band "25-34 g.".
    const int pair = (found->column - 4) / 2;
    const bool female = (found->column - 4) % 2 == 1;
    const std::span<const std::string_view> bands = bandHeadings(*morbidity);
    const QString band = pair >= 0 && static_cast<std::size_t>(pair) < bands.size()
                             ? audit::storedText(bands[static_cast<std::size_t>(pair)])
                             : QString();
    // One call fills all three markers, so a per cent sign in a row's label is not taken for a
    // marker.
    return tr("%1, %2, %3").arg(row.simplified(), band, female ? tr("female") : tr("male"));
}

} // namespace app::explain
