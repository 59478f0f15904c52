#pragma once

#include "reportdoc/document.h"

namespace reportdoc {

// The six report forms, as the templates that a run fills by cell name. Every call builds a
// fresh document with the template texts: count cells empty (or "0" where the form prints it),
// headings, labels and row numbers as printed.

// Morbidity forms: general medicine (13 pages), school children and youth (13 pages),
// children (10 pages).
Document frxDeca();
Document frxMladina();
Document frxDeca1();

// Visits forms, one page each: general medicine, school children and youth, children.
Document frxPosetaOrdinacija();
Document frxPosetaMladina();
Document frxPosetaDeca();

} // namespace reportdoc
