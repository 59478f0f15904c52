/*
 * Asks for the printer, its paper source and the fitting of pages, and also builds the smaller
 * options box for the print dialog. The constructor only reads the printer; apply() is what writes
 * the choices to it, so a dialog that is cancelled and not applied leaves it unchanged. Changing
 * the printer refills the paper sources through listPaperSources(). The free text functions are
 * shared by the dialog and the box, which keeps their wording the same.
 */
#include "app/preview/pagesetupdialog.h"

#include "app/shared/papersources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

namespace app {

namespace {

// Stands in for tr() outside the class. The context must equal the one in the QT_TRANSLATE_NOOP
// marks, or the translation is not found.
QString translated(const char* text) {
    return QCoreApplication::translate("app::PageSetupDialog", text);
}

QString orientationNote() {
    return translated(QT_TRANSLATE_NOOP("app::PageSetupDialog",
                                        "The forms are A4 in landscape orientation and always print that way."));
}

QString fitText() {
    return translated(QT_TRANSLATE_NOOP("app::PageSetupDialog", "&Fit the page to the printable area"));
}

QString fitTip() {
    return translated(QT_TRANSLATE_NOOP("app::PageSetupDialog",
                                        "Scales the page down where the printer cannot print as close to the "
                                        "edge of the paper as the form's margins, so that nothing is cut."));
}

QString sourceName(QPrinter::PaperSource source) {
    switch (source) {
    case QPrinter::Auto:
        return translated(QT_TRANSLATE_NOOP("app::PageSetupDialog", "Automatic"));
    case QPrinter::OnlyOne:
        return translated(QT_TRANSLATE_NOOP("app::PageSetupDialog", "The only tray"));
    case QPrinter::Lower:
        return translated(QT_TRANSLATE_NOOP("app::PageSetupDialog", "Lower tray"));
    case QPrinter::Middle:
        return translated(QT_TRANSLATE_NOOP("app::PageSetupDialog", "Middle tray"));
    case QPrinter::Manual:
        return translated(QT_TRANSLATE_NOOP("app::PageSetupDialog", "Manual feed"));
    case QPrinter::LargeCapacity:
        return translated(QT_TRANSLATE_NOOP("app::PageSetupDialog", "Large capacity tray"));
    // Sources without a name of their own here are still told apart by their number.
    default:
        return translated(QT_TRANSLATE_NOOP("app::PageSetupDialog", "Paper source %1")).arg(int(source));
    }
}

} // namespace

PageSetupDialog::PageSetupDialog(QPrinter& printer, const PrintChoices& choices, QWidget* parent)
    : QDialog(parent), m_printer(printer) {
    setObjectName(QStringLiteral("pageSetup"));
    setWindowTitle(tr("Page setup"));
    m_printerBox = new QComboBox(this);
    m_printerBox->setObjectName(QStringLiteral("printer"));
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    m_printerBox->addItems(printers);
    if (printers.isEmpty())
        m_printerBox->addItem(tr("No printer is installed"));
    // A disabled box marks that no printer exists: listPaperSources() and apply() test it so that
    // the placeholder text is never taken for a printer name.
    m_printerBox->setEnabled(!printers.isEmpty());
    // When the printer's name is not in the list, indexOf gives -1 and the first entry stays
    // selected.
    const int current = printers.indexOf(printer.printerName());
    if (current >= 0)
        m_printerBox->setCurrentIndex(current);
    m_sourceBox = new QComboBox(this);
    m_sourceBox->setObjectName(QStringLiteral("paperSource"));
    m_fit = new QCheckBox(fitText(), this);
    m_fit->setObjectName(QStringLiteral("fitToPrintableArea"));
    m_fit->setToolTip(fitTip());
    m_fit->setChecked(choices.fitToPrintableArea);
    auto* note = new QLabel(orientationNote(), this);
    note->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(tr("&Printer:"), m_printerBox);
    m_sourceLabel = new QLabel(tr("Paper &source:"), this);
    m_sourceLabel->setBuddy(m_sourceBox);
    form->addRow(m_sourceLabel, m_sourceBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_fit);
    layout->addWidget(note);
    layout->addWidget(buttons);

    // Connected only after the box is filled and preselected, so that setting it up does not list
    // the sources; the call below then does it once, when the source box and its label exist.
    connect(m_printerBox, &QComboBox::currentIndexChanged, this, [this] { listPaperSources(); });
    listPaperSources();
}

void PageSetupDialog::listPaperSources() {
    m_sourceBox->clear();
    // Offered only where the printing system takes the paper source from the program.
    const QList<QPrinter::PaperSource> sources = m_printerBox->isEnabled()
                                                     ? platform::choosablePaperSources(m_printerBox->currentText())
                                                     : QList<QPrinter::PaperSource>();
    // The label is hidden along with its box, or it would stand alone in the form.
    m_sourceBox->setVisible(!sources.isEmpty());
    m_sourceLabel->setVisible(!sources.isEmpty());
    for (const QPrinter::PaperSource source : sources)
        m_sourceBox->addItem(sourceName(source), int(source));
    // Preselects the source set on the printer, not one picked earlier in this dialog. If the
    // newly chosen printer does not offer it, the first entry stays current.
    const int current = m_sourceBox->findData(int(m_printer.paperSource()));
    if (current >= 0)
        m_sourceBox->setCurrentIndex(current);
}

// Meant to be called once the dialog is accepted. The printer is set before the source because the
// listed sources belong to the chosen printer.
PrintChoices PageSetupDialog::apply() {
    if (m_printerBox->isEnabled())
        m_printer.setPrinterName(m_printerBox->currentText());
    // An empty box means that no source was offered; the printer then keeps the one it has.
    if (m_sourceBox->count() > 0)
        m_printer.setPaperSource(static_cast<QPrinter::PaperSource>(m_sourceBox->currentData().toInt()));
    return PrintChoices{m_fit->isChecked()};
}

// The widget is made without a parent, so the caller has to see to its ownership; the controls
// inside are its children and go with it.
QWidget* makePrintOptions(bool fitToPrintableArea) {
    auto* options = new QWidget;
    options->setObjectName(QStringLiteral("formPrintOptions"));
    // Serves as the tab's label when a QPrintDialog takes the widget as an option tab.
    options->setWindowTitle(translated(QT_TRANSLATE_NOOP("app::PageSetupDialog", "Form")));
    auto* fit = new QCheckBox(fitText(), options);
    fit->setObjectName(QStringLiteral("fitToPrintableArea"));
    fit->setToolTip(fitTip());
    fit->setChecked(fitToPrintableArea);
    auto* note = new QLabel(orientationNote(), options);
    note->setObjectName(QStringLiteral("orientationNote"));
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(options);
    layout->addWidget(fit);
    layout->addWidget(note);
    layout->addStretch();
    return options;
}

// Finds the check box by the object name given in makePrintOptions(), so the two names must stay
// equal. Without such a box the answer is false; options itself must not be null.
bool fitChosenIn(const QWidget* options) {
    const auto* fit = options->findChild<QCheckBox*>(QStringLiteral("fitToPrintableArea"));
    return fit && fit->isChecked();
}

} // namespace app
