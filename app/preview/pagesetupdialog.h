#pragma once

#include "app/preview/previewdialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;

namespace app {

// Page set-up for the forms: only what has an effect on them, the printer, its paper source
// and fitting the page to the printable area. The forms are A4 landscape; the dialog says so.
class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    PageSetupDialog(QPrinter& printer, const PrintChoices& choices, QWidget* parent);

    // Sets the chosen printer and paper source on the printer; the choices to keep.
    PrintChoices apply();

private:
    void listPaperSources();

    QPrinter& m_printer;
    QComboBox* m_printerBox;
    QComboBox* m_sourceBox;
    QLabel* m_sourceLabel;
    QCheckBox* m_fit;
};

// The box on the print dialog's options for the forms: fitting and the fixed orientation.
QWidget* makePrintOptions(bool fitToPrintableArea);
// What the box made by makePrintOptions says now.
bool fitChosenIn(const QWidget* options);

} // namespace app
