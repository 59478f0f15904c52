/*
 * Checks how a Document finds cells by name, replaces their text and hands out copies of its
 * pages. The tests build their pages from small helpers and compare cell addresses or texts after
 * lookups, writes, copies and calls to prepare.
 */
#include "reportdoc/document.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace reportdoc;

namespace {

Cell cell(std::string name, std::string text = {}) {
    Cell c;
    c.name = std::move(name);
    c.text = std::move(text);
    return c;
}

// Both pages hold an unnamed cell, so building this document also shows that empty names do not
// clash the way two equal names do.
Document twoPages() {
    Page p1;
    p1.name = "Page1";
    p1.cells = {cell("Memo70"), cell("lekar"), cell("")};
    Page p2;
    p2.name = "Page2";
    p2.cells = {cell("Memo36", "0"), cell("", "label")};
    return Document("frxTest", {p1, p2});
}

} // namespace

TEST(Document, FindsCellsWhateverTheLetterCase) {
    Document d = twoPages();
    // Comparing addresses shows that the lookup returns the document's own cell and not an equal
    // copy of it.
    for (const char* name : {"Memo70", "memo70", "MEMO70", "mEmO70"})
        EXPECT_EQ(d.findCell(name), &d.pages()[0].cells[0]) << name;
    EXPECT_EQ(d.findCell("memo36"), &d.pages()[1].cells[0]) << "cells on later pages";
    EXPECT_EQ(d.findCell("Memo71"), nullptr);
    EXPECT_EQ(d.findCell(""), nullptr) << "unnamed cells are not addressable";
}

TEST(Document, SetTextReplacesTheWholeTextAndThrowsForUnknownNames) {
    Document d = twoPages();
    d.setText("MEMO36", "12");
    EXPECT_EQ(d.findCell("Memo36")->text, "12");
    EXPECT_THROW(d.setText("Memo9999", "1"), std::logic_error);
    EXPECT_THROW(d.setText("", "1"), std::logic_error);
}

TEST(Document, TwoNamesDifferingOnlyInCaseAreAFaultOfTheTemplate) {
    Page p;
    p.cells = {cell("lekar"), cell("Lekar")};
    EXPECT_THROW(Document("frxBad", {p}), std::logic_error);
}

TEST(Document, EachPrepareIsAFreshCopyWithTheTextsAsSet) {
    Document d = twoPages();
    d.setText("lekar", "first run");
    const std::vector<Page> first = d.prepare();
    d.setText("lekar", "second run");
    const std::vector<Page> second = d.prepare();
    EXPECT_EQ(first[0].cells[1].text, "first run") << "an earlier preview is not touched";
    EXPECT_EQ(second[0].cells[1].text, "second run");
    EXPECT_EQ(second[1].cells[0].text, "0") << "unwritten cells keep their template text";
}

TEST(Document, ACopyHasItsOwnCells) {
    const Document original = twoPages();
    Document copy = original;
    // If the copy still pointed into the original's cells, this write would land there and the
    // last check would find "copy" instead of an empty text.
    copy.setText("lekar", "copy");
    EXPECT_EQ(copy.findCell("lekar")->text, "copy");
    EXPECT_EQ(original.findCell("lekar")->text, "");
}
