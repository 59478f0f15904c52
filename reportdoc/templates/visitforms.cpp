/*
 * Builds the three one-page visits forms from constant tables of cells and lists, for each form,
 * the names of the cells a run writes. A form function hands its table to visitsForm, which puts
 * the shared header cells before it and converts each entry through toCell and frameOf into a cell
 * of the document. The name lists are joined separately by written() from a shared header part and
 * the form's counts. Tables and lists are tied together by cell names alone, so a cell renamed in
 * one must be renamed in the other.
 */
#include "reportdoc/templates/templates.h"
#include "reportdoc/templates/visitcells.h"

#include "reportdoc/templates/units.h"

#include <iterator>
#include <span>
#include <string_view>
#include <vector>

namespace reportdoc {
namespace {

using detail::makeCell;

// Which borders a cell gets; frameOf turns the value into a Frame. NoTop serves a heading whose
// upper side is meant to run into the blank space above it.
enum class Edges { None, All, NoTop };

// One cell of a visits form. A font height of 0 means the page's face.
struct VisitCell {
    // The key a run finds the cell by. Within a form the names are distinct: the form tables leave
    // out Memo2, Memo3 and Memo15, which the header cells use.
    std::string_view name;
    // Positions and sizes are in template units of 1/96 inch, rounded to a tenth. 10 mm is 10 * 96
    // / 25.4 = 37.795, written 37.8; 5 mm becomes 18.9.
    double left;
    double top;
    double width;
    double height;
    // Negative like the other font heights of the forms; the header cells use -13 and -16, the
    // titles -27.
    int fontHeight;
    // Has an effect only together with a font height. With height 0 the cell has no font of its
    // own and this flag is not read.
    bool bold;
    Edges edges;
    HAlign halign;
    VAlign valign;
    // Spelled for the MAC C face, in which some punctuation marks are drawn as Cyrillic letters,
    // as in "Izve{taj" or "Dano~en". Replacing such a mark changes the printed word. "\n" starts a
    // new line within the cell.
    std::string_view text;
};

// Short aliases keep each table entry on about one line. L and C align horizontally.
constexpr auto L = HAlign::Left;
constexpr auto C = HAlign::Center;
// T, M and B align vertically. M is the middle; it differs from C although both enums call their
// value Center, and the compiler rejects a mix-up because the types differ.
constexpr auto T = VAlign::Top;
constexpr auto M = VAlign::Center;
constexpr auto B = VAlign::Bottom;
constexpr auto None = Edges::None;
constexpr auto All = Edges::All;

// Used for the page's default font and for cells with a font of their own, so a visits form has a
// single typeface and varies only in height and weight.
constexpr std::string_view VisitFace = "MAC C Swiss";

// The institution block, the period and today's date, at the same places on all three forms.
const VisitCell HeaderCells[] = {
    {"naziv", 0, 0, 487.6, 18.9, -13, false, None, L, T, "Naziv na zdravstvenata ustanova: "},
    {"Memo15", 952.4, 0, 94.5, 18.9, -13, false, None, L, T, "Datum"},
    {"adresa", 0, 18.9, 487.6, 18.9, -13, false, None, L, T, "Adresa: "},
    {"datum", 952.4, 18.9, 94.5, 18.9, -13, false, None, L, T, ""},
    {"mesto", 0, 37.8, 487.6, 18.9, -13, false, None, L, T, "Mesto:"},
    {"danocenbroj", 0, 56.7, 487.6, 18.9, -13, false, None, L, T, "Dano~en broj:"},
    {"zirosmetka", 0, 75.6, 487.6, 18.9, -13, false, None, L, T, "@iro smetka:"},
    {"deponent", 0, 94.5, 487.6, 18.9, -13, false, None, L, T, "Deponent: "},
    {"Memo2", 0, 132.3, 90.7, 18.9, -16, true, None, L, T, "Datum od :"},
    {"datumod", 90.7, 132.3, 105.8, 18.9, -16, true, None, L, T, ""},
    {"Memo3", 0, 151.2, 90.7, 18.9, -16, true, None, L, T, "Datum do :"},
    {"datumdo", 90.7, 151.2, 105.8, 18.9, -16, true, None, L, T, ""},
};

// General medicine. Column headings come first, then the line of column numbers at 491.4, then
// GRAD, SELO and VKUPNO at 529.2, 567 and 604.8, each 37.8 high. Left plus width gives the next
// column's left: 113.4 + 79.4 = 192.8. Some neighbours differ by a few tenths (529.1 beside
// 529.2), so cells of one row cannot be matched by comparing tops exactly. Cells that
// OrdinacijaCounts does not name keep the text given here: "0" in the column of Memo52, Memo34 and
// Memo35, blank in the columns numbered 7 to 9.
const VisitCell OrdinacijaCells[] = {
    {"title", 138, 170.1, 771, 75.6, -27, true, None, C, T, "Izve{taj za poseta na ordinacija za op{ta medicina"},
    {"Memo1", 37.8, 283.5, 982.7, 37.8, 0, false, All, C, M, "POSETI "},
    {"Memo6", 37.8, 321.3, 75.6, 170.2, 0, false, All, C, B, "MESTO"},
    {"Memo31", 113.4, 321.3, 245.7, 37.8, 0, false, All, C, M, "VO ORDINACIJA"},
    {"Memo12", 359.1, 321.3, 170.1, 37.8, 0, false, All, C, M, "DOMA[NI"},
    {"Memo37", 529.1, 321.3, 491.3, 37.8, 0, false, All, C, M,
     "POSETI OD KOLONA 5 SPREMA KATEG. KORISIK NA ZDRAV. ZA[TITA"},
    {"Memo4", 113.4, 359.1, 151.2, 37.8, 0, false, All, C, M, "KAJ LEKAROT"},
    {"Memo11", 264.6, 359.3, 94.5, 132.1, 0, false, All, C, B, "Kaj ostanati medicinski rabotnici"},
    {"Memo13", 359.1, 359.3, 75.6, 132.1, 0, false, All, C, B, "Od lekarot"},
    {"Memo14", 434.6, 359.3, 94.5, 132.1, 0, false, All, C, B, "Ostanati medicinski rabotnici"},
    {"Memo5", 529.1, 359.5, 189, 57.7, 0, false, All, C, B, "Rabotnici vo zdr. trud i ~lenovi na nivnite semejstva"},
    {"Memo8", 718.1, 359.1, 94.5, 132.3, 0, false, All, C, B, "Voeni osiguren."},
    {"Memo24", 812.6, 359.1, 94.5, 132.3, 0, false, All, C, B, "Zemjodelci"},
    {"Memo25", 907.1, 359.1, 113.4, 132.3, 0, false, All, C, B, "Ostanati"},
    {"Memo7", 113.4, 397.6, 79.4, 93.2, 0, false, All, C, B, "Vkupno"},
    {"Memo32", 192.8, 397.6, 71.8, 93.2, 0, false, All, C, M, "Od toa prvi"},
    {"Memo16", 529.1, 417.4, 94.5, 74.1, 0, false, All, C, B, "SE"},
    {"Memo23", 623.1, 417, 95, 74.4, 0, false, All, C, M, "Od toa nositeli na pravoto na zdr. za{tita"},
    {"Memo9", 37.8, 491.4, 75.6, 37.8, 0, false, All, C, M, "4"},
    {"Memo10", 113.4, 491.4, 79.4, 37.8, 0, false, All, C, M, "5"},
    {"Memo17", 192.8, 491.4, 71.8, 37.8, 0, false, All, C, M, "6"},
    {"Memo18", 264.6, 491.4, 94.5, 37.8, 0, false, All, C, M, "7"},
    {"Memo19", 359.1, 491.4, 75.6, 37.8, 0, false, All, C, M, "8"},
    {"Memo20", 434.6, 491.4, 94.5, 37.8, 0, false, All, C, M, "9"},
    {"Memo21", 529.1, 491.4, 94.5, 37.8, 0, false, All, C, M, "10"},
    {"Memo22", 623.6, 491.4, 94.5, 37.8, 0, false, All, C, M, "11"},
    {"Memo26", 718.1, 491.3, 94.5, 37.8, 0, false, All, C, M, "12"},
    {"Memo27", 812.6, 491.3, 94.5, 37.8, 0, false, All, C, M, "13"},
    {"Memo33", 907.1, 491.3, 113.4, 37.8, 0, false, All, C, M, "14"},
    {"Memo28", 37.8, 529.2, 75.6, 37.8, 0, false, All, C, M, "GRAD"},
    {"vkupno_grad", 113.4, 529.2, 79.4, 37.8, 0, false, All, C, M, ""},
    {"prvi_grad", 192.8, 529.2, 71.8, 37.8, 0, false, All, C, M, ""},
    {"ff", 264.6, 529.2, 94.5, 37.8, 0, false, All, C, M, ""},
    {"od10_do14_grad", 359.1, 529.2, 75.6, 37.8, 0, false, All, C, M, ""},
    {"od15_do19_grad", 434.6, 529.2, 94.5, 37.8, 0, false, All, C, M, ""},
    {"se_grad", 529.1, 529.2, 94.5, 37.8, 0, false, All, C, M, ""},
    {"nositeli_grad", 623.6, 529.2, 94.5, 37.8, 0, false, All, C, M, ""},
    {"Memo52", 718.1, 529.1, 94.5, 37.8, 0, false, All, C, M, "0"},
    {"zemjodelci_grad", 812.6, 529.1, 94.5, 37.8, 0, false, All, C, M, ""},
    {"Memo36", 907.1, 529.1, 113.4, 37.8, 0, false, All, C, M, "0"},
    {"Memo29", 37.8, 567, 75.6, 37.8, 0, false, All, C, M, "SELO"},
    {"vkupno_selo", 113.4, 567, 79.4, 37.8, 0, false, All, C, M, ""},
    {"prvi_selo", 192.8, 567, 71.8, 37.8, 0, false, All, C, M, ""},
    {"od7_do9_selo", 264.6, 567, 94.5, 37.8, 0, false, All, C, M, ""},
    {"od10_do14_selo", 359.1, 567, 75.6, 37.8, 0, false, All, C, M, ""},
    {"od15_do19_selo", 434.6, 567, 94.5, 37.8, 0, false, All, C, M, ""},
    {"se_selo", 529.1, 567, 94.5, 37.8, 0, false, All, C, M, ""},
    {"nositeli_selo", 623.6, 567, 94.5, 37.8, 0, false, All, C, M, ""},
    {"Memo34", 718.1, 566.9, 94.5, 37.8, 0, false, All, C, M, "0"},
    {"zemjodelci_selo", 812.6, 566.9, 94.5, 37.8, 0, false, All, C, M, ""},
    {"Memo38", 907.1, 566.9, 113.4, 37.8, 0, false, All, C, M, "0"},
    {"Memo30", 37.8, 604.8, 75.6, 37.8, 0, false, All, C, M, "VKUPNO"},
    {"vkupno", 113.4, 604.8, 79.4, 37.8, 0, false, All, C, M, ""},
    {"prvi", 192.8, 604.8, 71.8, 37.8, 0, false, All, C, M, ""},
    {"od7_do9", 264.6, 604.8, 94.5, 37.8, 0, false, All, C, M, ""},
    {"od10_do14", 359.1, 604.8, 75.6, 37.8, 0, false, All, C, M, ""},
    {"Memo45", 434.6, 604.8, 94.5, 37.8, 0, false, All, C, M, ""},
    {"se", 529.1, 604.8, 94.5, 37.8, 0, false, All, C, M, ""},
    {"nositeli", 623.6, 604.8, 94.5, 37.8, 0, false, All, C, M, ""},
    {"Memo35", 718.1, 604.7, 94.5, 37.8, 0, false, All, C, M, "0"},
    {"zemjodelci", 812.6, 604.7, 94.5, 37.8, 0, false, All, C, M, ""},
    {"Memo39", 907.1, 604.7, 113.4, 37.8, 0, false, All, C, M, "0"},
};

// School children and youth. The age columns lie under the heading from 302.4 on, and their widths
// add up to that heading's: 75.6 + 4 * 56.7 + 52.9 = 355.3. Changing one width means moving the
// cells to its right in the heading, number and count rows alike. The counts under ">25" sit in
// Memo33, Memo34 and Memo35, which a run writes; the home visit cells, Memo52 to Memo57, are in no
// list and stay blank.
const VisitCell MladinaCells[] = {
    {"title", 164.4, 170.1, 718.1, 75.6, -27, true, None, C, T,
     "Izve{taj za poseta na ordinacija za\nu~ili{ni deca i mladina"},
    {"Memo1", 113.4, 283.5, 623.6, 37.8, 0, false, All, C, M, "POSETI VO ORDINACIJA"},
    {"Memo23", 737, 283.5, 170.1, 37.8, 0, false, All, C, M, "KU]NI POSETI"},
    {"Memo6", 113.4, 321.3, 75.6, 113.4, 0, false, All, C, B, "MESTO"},
    {"Memo4", 189, 321.3, 468.7, 37.8, 0, false, All, C, T, "KAJ LEKAROT"},
    {"Memo8", 657.6, 321.3, 79.4, 113.4, 0, false, All, C, M, "Kaj ostanati medicinski rabotnici"},
    {"Memo24", 737, 321.3, 75.6, 113.4, 0, false, All, C, M, "OD\nLEKAROT"},
    {"Memo25", 812.6, 321.3, 94.5, 113.4, 0, false, All, C, M, "OD\nLEKAROT"},
    {"Memo7", 189, 359.1, 113.4, 75.6, 0, false, All, C, T, "Vkupno"},
    {"Memo5", 302.4, 359.1, 355.3, 37.8, 0, false, All, C, T, "OD TOA PRVI PREMA VOZRAST"},
    {"Memo11", 302.4, 396.9, 75.6, 37.8, 0, false, All, C, T, "SE"},
    {"Memo12", 378, 396.9, 56.7, 37.8, 0, false, All, C, T, "7 - 9"},
    {"Memo13", 434.6, 396.9, 56.7, 37.8, 0, false, All, C, T, "10 - 14"},
    {"Memo14", 491.3, 396.9, 56.7, 37.8, 0, false, All, C, T, "15 - 19"},
    {"Memo16", 548, 396.9, 56.7, 37.8, 0, false, All, C, T, "20 - 24"},
    {"Memo31", 604.7, 396.9, 52.9, 37.8, 0, false, All, C, T, ">25"},
    {"Memo9", 113.4, 434.6, 75.6, 37.8, 0, false, All, C, M, "1"},
    {"Memo10", 189, 434.6, 113.4, 37.8, 0, false, All, C, M, "2"},
    {"Memo17", 302.4, 434.6, 75.6, 37.8, 0, false, All, C, M, "3"},
    {"Memo18", 378, 434.6, 56.7, 37.8, 0, false, All, C, M, "4"},
    {"Memo19", 434.6, 434.6, 56.7, 37.8, 0, false, All, C, M, "5"},
    {"Memo20", 491.3, 434.6, 56.7, 37.8, 0, false, All, C, M, "6"},
    {"Memo21", 548, 434.6, 56.7, 37.8, 0, false, All, C, M, "7"},
    {"Memo32", 604.7, 434.6, 52.9, 37.8, 0, false, All, C, M, "7"},
    {"Memo22", 657.6, 434.6, 79.4, 37.8, 0, false, All, C, M, "9"},
    {"Memo26", 737, 434.6, 75.6, 37.8, 0, false, All, C, M, "10"},
    {"Memo27", 812.6, 434.6, 94.5, 37.8, 0, false, All, C, M, "11"},
    {"Memo28", 113.4, 472.4, 75.6, 37.8, 0, false, All, C, M, "GRAD"},
    {"vkupno_grad", 189, 472.4, 113.4, 37.8, 0, false, All, C, M, ""},
    {"se_grad", 302.4, 472.4, 75.6, 37.8, 0, false, All, C, M, ""},
    {"od7_do9_grad", 378, 472.4, 56.7, 37.8, 0, false, All, C, M, ""},
    {"od10_do14_grad", 434.6, 472.4, 56.7, 37.8, 0, false, All, C, M, ""},
    {"od15_do19_grad", 491.3, 472.4, 56.7, 37.8, 0, false, All, C, M, ""},
    {"od20_do24_grad", 548, 472.4, 56.7, 37.8, 0, false, All, C, M, ""},
    {"Memo33", 604.7, 472.4, 52.9, 37.8, 0, false, All, C, M, ""},
    {"ostanati_grad", 657.6, 472.4, 79.4, 37.8, 0, false, All, C, M, ""},
    {"Memo52", 737, 472.4, 75.6, 37.8, 0, false, All, C, M, ""},
    {"Memo55", 812.6, 472.4, 94.5, 37.8, 0, false, All, C, M, ""},
    {"Memo29", 113.4, 510.2, 75.6, 37.8, 0, false, All, C, M, "SELO"},
    {"vkupno_selo", 189, 510.2, 113.4, 37.8, 0, false, All, C, M, ""},
    {"se_selo", 302.4, 510.2, 75.6, 37.8, 0, false, All, C, M, ""},
    {"od7_do9_selo", 378, 510.2, 56.7, 37.8, 0, false, All, C, M, ""},
    {"od10_do14_selo", 434.6, 510.2, 56.7, 37.8, 0, false, All, C, M, ""},
    {"od15_do19_selo", 491.3, 510.2, 56.7, 37.8, 0, false, All, C, M, ""},
    {"od20_do24_selo", 548, 510.2, 56.7, 37.8, 0, false, All, C, M, ""},
    {"Memo34", 604.7, 510.2, 52.9, 37.8, 0, false, All, C, M, ""},
    {"ostanati_selo", 657.6, 510.2, 79.4, 37.8, 0, false, All, C, M, ""},
    {"Memo53", 737, 510.2, 75.6, 37.8, 0, false, All, C, M, ""},
    {"Memo56", 812.6, 510.2, 94.5, 37.8, 0, false, All, C, M, ""},
    {"Memo30", 113.4, 548, 75.6, 37.8, 0, false, All, C, M, "VKUPNO"},
    {"vkupno", 189, 548, 113.4, 37.8, 0, false, All, C, M, ""},
    {"se", 302.4, 548, 75.6, 37.8, 0, false, All, C, M, ""},
    {"od7_do9", 378, 548, 56.7, 37.8, 0, false, All, C, M, ""},
    {"od10_do14", 434.6, 548, 56.7, 37.8, 0, false, All, C, M, ""},
    {"od15_do19", 491.3, 548, 56.7, 37.8, 0, false, All, C, M, ""},
    {"od20_do24", 548, 548, 56.7, 37.8, 0, false, All, C, M, ""},
    {"Memo35", 604.7, 548, 52.9, 37.8, 0, false, All, C, M, ""},
    {"ostanati", 657.6, 548, 79.4, 37.8, 0, false, All, C, M, ""},
    {"Memo54", 737, 548, 75.6, 37.8, 0, false, All, C, M, ""},
    {"Memo57", 812.6, 548, 94.5, 37.8, 0, false, All, C, M, ""},
};

// Children. The names do1, do2, do5 and do6 belong to the columns headed "0 god", "1 - 2", "3 - 5"
// and "6 god", so do1 is the age below one year. Memo7 has no top edge: between the heading that
// ends at 359.1 and its own top at 396.9 there is no cell, and the neighbours' edges at 113.4 and
// 226.8 close the sides, so the gap and the cell look like one tall box with VKUPNO at its foot.
// The columns from 529.1 on are not written by a run and stay blank.
const VisitCell DecaCells[] = {
    {"title", 164.4, 170.1, 718.1, 75.6, -27, true, None, C, T, "Izve{taj za poseta na ordinacija za deca "},
    {"Memo1", 37.8, 283.5, 585.8, 37.8, 0, false, All, C, M, "POSETI VO ORDINACIJA"},
    {"Memo23", 623.6, 283.5, 207.9, 37.8, 0, false, All, C, M, "KU]NI POSETI"},
    {"Memo58", 831.5, 283.5, 113.4, 151.2, 0, false, All, C, M, "VAKCINACII"},
    {"Memo6", 37.8, 321.3, 75.6, 113.4, 0, false, All, C, B, "MESTO"},
    {"Memo4", 113.4, 321.3, 415.7, 37.8, 0, false, All, C, M, "KAJ LEKAROT"},
    {"Memo8", 529.1, 321.3, 94.5, 113.4, 0, false, All, C, M, "Kaj ostanati medicinski rabotnici"},
    {"Memo24", 623.6, 321.3, 94.5, 113.4, 0, false, All, C, M, "OD\nLEKAROT"},
    {"Memo25", 718.1, 321.3, 113.4, 113.4, 0, false, All, C, M, "OD\nLEKAROT"},
    {"Memo5", 226.8, 359.1, 302.4, 37.8, 0, false, All, C, M, "OD TOA PRVI PREMA VOZRAST"},
    {"Memo7", 113.4, 396.9, 113.4, 37.8, 0, false, Edges::NoTop, C, B, "VKUPNO"},
    {"Memo11", 226.8, 396.9, 75.6, 37.8, 0, false, All, C, M, "SE"},
    {"Memo12", 302.4, 396.9, 56.7, 37.8, 0, false, All, C, M, "0 god"},
    {"Memo13", 359.1, 396.9, 56.7, 37.8, 0, false, All, C, M, "1 - 2"},
    {"Memo14", 415.7, 396.9, 56.7, 37.8, 0, false, All, C, M, "3 - 5"},
    {"Memo16", 472.4, 396.9, 56.7, 37.8, 0, false, All, C, M, "6 god"},
    {"Memo9", 37.8, 434.6, 75.6, 37.8, 0, false, All, C, M, "1"},
    {"Memo10", 113.4, 434.6, 113.4, 37.8, 0, false, All, C, M, "2"},
    {"Memo17", 226.8, 434.6, 75.6, 37.8, 0, false, All, C, M, "3"},
    {"Memo18", 302.4, 434.6, 56.7, 37.8, 0, false, All, C, M, "4"},
    {"Memo19", 359.1, 434.6, 56.7, 37.8, 0, false, All, C, M, "5"},
    {"Memo20", 415.7, 434.6, 56.7, 37.8, 0, false, All, C, M, "6"},
    {"Memo21", 472.4, 434.6, 56.7, 37.8, 0, false, All, C, M, "7"},
    {"Memo22", 529.1, 434.6, 94.5, 37.8, 0, false, All, C, M, "8"},
    {"Memo26", 623.6, 434.6, 94.5, 37.8, 0, false, All, C, M, "9"},
    {"Memo27", 718.1, 434.6, 113.4, 37.8, 0, false, All, C, M, "10"},
    {"Memo59", 831.5, 434.6, 113.4, 37.8, 0, false, All, C, M, "11"},
    {"Memo28", 37.8, 472.4, 75.6, 37.8, 0, false, All, C, M, "GRAD"},
    {"vkupno_grad", 113.4, 472.4, 113.4, 37.8, 0, false, All, C, M, ""},
    {"se_grad", 226.8, 472.4, 75.6, 37.8, 0, false, All, C, M, ""},
    {"do1_grad", 302.4, 472.4, 56.7, 37.8, 0, false, All, C, M, ""},
    {"do2_grad", 359.1, 472.4, 56.7, 37.8, 0, false, All, C, M, ""},
    {"do5_grad", 415.7, 472.4, 56.7, 37.8, 0, false, All, C, M, ""},
    {"do6_grad", 472.4, 472.4, 56.7, 37.8, 0, false, All, C, M, ""},
    {"Memo49", 529.1, 472.4, 94.5, 37.8, 0, false, All, C, M, ""},
    {"Memo52", 623.6, 472.4, 94.5, 37.8, 0, false, All, C, M, ""},
    {"Memo55", 718.1, 472.4, 113.4, 37.8, 0, false, All, C, M, ""},
    {"Memo60", 831.5, 472.4, 113.4, 37.8, 0, false, All, C, M, ""},
    {"Memo29", 37.8, 510.2, 75.6, 37.8, 0, false, All, C, M, "SELO"},
    {"vkupno_selo", 113.4, 510.2, 113.4, 37.8, 0, false, All, C, M, ""},
    {"se_selo", 226.8, 510.2, 75.6, 37.8, 0, false, All, C, M, ""},
    {"do1_selo", 302.4, 510.2, 56.7, 37.8, 0, false, All, C, M, ""},
    {"do2_selo", 359.1, 510.2, 56.7, 37.8, 0, false, All, C, M, ""},
    {"do5_selo", 415.7, 510.2, 56.7, 37.8, 0, false, All, C, M, ""},
    {"do6_selo", 472.4, 510.2, 56.7, 37.8, 0, false, All, C, M, ""},
    {"Memo50", 529.1, 510.2, 94.5, 37.8, 0, false, All, C, M, ""},
    {"Memo53", 623.6, 510.2, 94.5, 37.8, 0, false, All, C, M, ""},
    {"Memo56", 718.1, 510.2, 113.4, 37.8, 0, false, All, C, M, ""},
    {"Memo61", 831.5, 510.2, 113.4, 37.8, 0, false, All, C, M, ""},
    {"Memo30", 37.8, 548, 75.6, 37.8, 0, false, All, C, M, "VKUPNO"},
    {"vkupno", 113.4, 548, 113.4, 37.8, 0, false, All, C, M, ""},
    {"se", 226.8, 548, 75.6, 37.8, 0, false, All, C, M, ""},
    {"do1", 302.4, 548, 56.7, 37.8, 0, false, All, C, M, ""},
    {"do2", 359.1, 548, 56.7, 37.8, 0, false, All, C, M, ""},
    {"do5", 415.7, 548, 56.7, 37.8, 0, false, All, C, M, ""},
    {"do6", 472.4, 548, 56.7, 37.8, 0, false, All, C, M, ""},
    {"Memo51", 529.1, 548, 94.5, 37.8, 0, false, All, C, M, ""},
    {"Memo54", 623.6, 548, 94.5, 37.8, 0, false, All, C, M, ""},
    {"Memo57", 718.1, 548, 113.4, 37.8, 0, false, All, C, M, ""},
    {"Memo62", 831.5, 548, 113.4, 37.8, 0, false, All, C, M, ""},
};

// Maps the table's shorthand to the four flags of a Frame.
Frame frameOf(Edges edges) {
    switch (edges) {
    case Edges::None:
        return detail::NoFrame;
    case Edges::All:
        return detail::AllEdges;
    case Edges::NoTop:
        // The flags stand in the order left, right, top, bottom, so the third one leaves the top
        // open.
        return Frame{true, true, false, true};
    }
    // Reached only by a value outside the enumeration. The switch has no default, so that a
    // compiler can warn when a new enumerator is left out.
    return detail::NoFrame;
}

// Turns a table entry into a cell that owns its texts, since name and text are copied from the
// constant views into strings. The document can then be changed without touching the tables.
Cell toCell(const VisitCell& v) {
    // Left empty for font height 0, which makes the cell follow the page's default font; the
    // titles and header cells get a font of their own.
    std::optional<Font> font;
    if (v.fontHeight != 0)
        font = detail::face(VisitFace, v.fontHeight, v.bold);
    Cell c = makeCell(std::string(v.name), v.left, v.top, v.width, v.height, std::string(v.text), font,
                      frameOf(v.edges), v.halign, v.valign);
    // makeCell has no parameter for this, so it is set afterwards. Both the header and the form
    // cells pass through here, and none may be missed, as the page consists of its title band.
    c.inTitleBand = true;
    return c;
}

// All cells of a visits form stand in the title band of its only page.
Document visitsForm(std::string name, std::span<const VisitCell> table, double bandHeight) {
    Page page;
    page.name = "Page1";
    // The same margin on all four sides, for all three forms.
    page.marginLeft = page.marginRight = page.marginTop = page.marginBottom = 10;
    // Applies to the table cells with font height 0, which is how the grid of headings and counts
    // gets its type size.
    page.defaultFont = detail::face(VisitFace, -13);
    // Has to reach below the lowest cell of the table; nothing here works it out from the cells,
    // so a row added to a table may call for a larger value in the form function.
    page.titleBandHeight = bandHeight;
    // The header goes first, so its cells precede the form's own in the page. Its last line ends
    // at 151.2 + 18.9 = 170.1, exactly where each form's title begins.
    for (const VisitCell& v : HeaderCells)
        page.cells.push_back(toCell(v));
    for (const VisitCell& v : table)
        page.cells.push_back(toCell(v));
    // Filled by push_back so that the page can be moved in; a braced list would copy it with its
    // cells.
    std::vector<Page> pages;
    pages.push_back(std::move(page));
    return Document(std::move(name), std::move(pages));
}

// The order is that of writing, not of HeaderCells, and callers may rely on it. The three header
// cells not named here, Memo15, Memo2 and Memo3, are captions that keep their text.
constexpr std::string_view WrittenHeader[] = {"datumod", "datumdo",     "datum",      "naziv",   "adresa",
                                              "mesto",   "danocenbroj", "zirosmetka", "deponent"};

// Pairs of GRAD and SELO for each column, then the six totals of the VKUPNO row. memo36, memo38
// and memo39 are the cells of column 14; the table spells them with a capital, so they match only
// if case is ignored. They hold "0" in the template until a run writes them.
constexpr std::string_view OrdinacijaCounts[] = {
    "vkupno_grad",     "vkupno_selo",   "prvi_grad",
    "prvi_selo",       "se_grad",       "se_selo",
    "nositeli_grad",   "nositeli_selo", "zemjodelci_grad",
    "zemjodelci_selo", "memo36",        "memo38",
    "vkupno",          "prvi",          "se",
    "nositeli",        "zemjodelci",    "memo39",
};

// Goes row by row, unlike the general medicine list: eight names for GRAD, eight for SELO, eight
// for the totals. In each row the ">25" cell, known only by its memo number, stands before the
// "ostanati" one, as it does on the form.
constexpr std::string_view MladinaCounts[] = {
    "vkupno_grad",    "se_grad",        "od7_do9_grad", "od10_do14_grad", "od15_do19_grad", "od20_do24_grad",
    "memo33",         "ostanati_grad",  "vkupno_selo",  "se_selo",        "od7_do9_selo",   "od10_do14_selo",
    "od15_do19_selo", "od20_do24_selo", "memo34",       "ostanati_selo",  "vkupno",         "se",
    "od7_do9",        "od10_do14",      "od15_do19",    "od20_do24",      "memo35",         "ostanati",
};

// Also row by row, with six names each for GRAD, SELO and the totals.
constexpr std::string_view DecaCounts[] = {
    "vkupno_grad", "se_grad",  "do1_grad", "do2_grad", "do5_grad", "do6_grad", "vkupno_selo", "se_selo", "do1_selo",
    "do2_selo",    "do5_selo", "do6_selo", "vkupno",   "se",       "do1",      "do2",         "do5",     "do6",
};

// Puts the nine shared names before the form's counts, so general medicine and children have 9 +
// 18 = 27 names and school children 9 + 24 = 33. Copying the views is enough, because they point
// to string literals that last as long as the program.
std::vector<std::string_view> written(std::span<const std::string_view> counts) {
    std::vector<std::string_view> names(std::begin(WrittenHeader), std::end(WrittenHeader));
    names.insert(names.end(), counts.begin(), counts.end());
    return names;
}

} // namespace

// Each call builds a new document, so filling one does not affect the next. The lowest row ends at
// 604.8 + 37.8 = 642.6, within the band of 692.7.
Document frxPosetaOrdinacija() {
    return visitsForm("frxPosetaOrdinacija", OrdinacijaCells, 692.7);
}
// The table's last row ends at 548 + 37.8 = 585.8, within the band height of 661.4.
Document frxPosetaMladina() {
    return visitsForm("frxPosetaMladina", MladinaCells, 661.4);
}
// Its rows stand at the same heights as those of the school children's form, hence the same band
// height.
Document frxPosetaDeca() {
    return visitsForm("frxPosetaDeca", DecaCells, 661.4);
}

// The list is built on the first call and kept in a static, because the returned span does not own
// the names: with an ordinary local vector it would point to freed memory. Initialisation of a
// local static is thread-safe, and the vector is const, so later calls return the same names and
// callers may keep the span.
std::span<const std::string_view> frxPosetaOrdinacijaWrittenCells() {
    static const std::vector<std::string_view> names = written(OrdinacijaCounts);
    return names;
}

// Keeps its own static list, built when this form is first asked for, so the span stays valid here
// too.
std::span<const std::string_view> frxPosetaMladinaWrittenCells() {
    static const std::vector<std::string_view> names = written(MladinaCounts);
    return names;
}

// Built once in the same way; the names must match DecaCells, and nothing in this function checks
// that they do.
std::span<const std::string_view> frxPosetaDecaWrittenCells() {
    static const std::vector<std::string_view> names = written(DecaCounts);
    return names;
}

} // namespace reportdoc
