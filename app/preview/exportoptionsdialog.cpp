/*
 * Asks which pages to export and, for CSV, in which encoding. The constructor builds the controls
 * and keeps the two ends of the page range in order through their signals; options() then turns
 * the state of the controls into an ExportOptions. Nothing is stored on OK, so the caller reads
 * options() while the dialog still exists.
 */
#include "app/preview/exportoptionsdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace app {

namespace {

QString formatName(ExportFormat format) {
    switch (format) {
    case ExportFormat::Pdf:
        return QStringLiteral("PDF");
    case ExportFormat::Rtf:
        return QStringLiteral("RTF");
    case ExportFormat::Csv:
        return QStringLiteral("CSV");
    case ExportFormat::Xlsx:
        return QStringLiteral("Excel");
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn about a format without a case.
    return {};
}

} // namespace

// The current page counts from 1 and is handed back by options() as given, without a check against
// the page count.
ExportOptionsDialog::ExportOptionsDialog(ExportFormat format, int pageCount, int currentPage, QWidget* parent)
    : QDialog(parent), m_pageCount(pageCount), m_currentPage(currentPage) {
    setObjectName(QStringLiteral("exportOptions"));
    setWindowTitle(tr("Export to %1").arg(formatName(format)));

    auto* pages = new QGroupBox(tr("Pages"), this);
    // The three buttons share one parent, which is what makes them exclude each other.
    m_all = new QRadioButton(tr("&All"), pages);
    m_current = new QRadioButton(tr("&Current page"), pages);
    m_range = new QRadioButton(tr("&Pages"), pages);
    m_from = new QSpinBox(pages);
    m_to = new QSpinBox(pages);
    // A page count of 0 still gives the valid range 1 to 1.
    for (QSpinBox* box : {m_from, m_to})
        box->setRange(1, std::max(1, pageCount));
    m_from->setValue(1);
    m_to->setValue(std::max(1, pageCount));
    m_all->setChecked(true);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(m_range);
    rangeRow->addWidget(m_from);
    rangeRow->addWidget(new QLabel(tr("to"), pages));
    rangeRow->addWidget(m_to);
    rangeRow->addStretch();
    auto* pagesLayout = new QVBoxLayout(pages);
    pagesLayout->addWidget(m_all);
    pagesLayout->addWidget(m_current);
    pagesLayout->addLayout(rangeRow);
    auto enableRange = [this] {
        m_from->setEnabled(m_range->isChecked());
        m_to->setEnabled(m_range->isChecked());
    };
    connect(m_range, &QRadioButton::toggled, this, enableRange);
    // toggled() fires only on a change, so the initial state, with both boxes disabled, has to be
    // set by hand.
    enableRange();
    // With 3 to 6 chosen, raising the first page to 8 moves the last to 8, and lowering the last
    // to 2 moves the first to 2. The two handlers do not call each other endlessly, because
    // setting an unchanged value emits no signal.
    connect(m_from, &QSpinBox::valueChanged, this, [this](int v) { m_to->setValue(std::max(v, m_to->value())); });
    connect(m_to, &QSpinBox::valueChanged, this, [this](int v) { m_from->setValue(std::min(v, m_from->value())); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    // Made for CSV alone, which is why options() tests the pointer before using it.
    if (format == ExportFormat::Csv) {
        m_encoding = new QComboBox(this);
        m_encoding->setObjectName(QStringLiteral("encoding"));
        // The enumeration value travels as item data, so the order and translation of the entries
        // do not matter to options().
        m_encoding->addItem(tr("UTF-8 with byte order mark"), static_cast<int>(reportdoc::CsvEncoding::Utf8WithBom));
        m_encoding->addItem(tr("Windows-1251 (Cyrillic)"), static_cast<int>(reportdoc::CsvEncoding::Windows1251));
        m_encoding->addItem(tr("As stored (8-bit form texts)"), static_cast<int>(reportdoc::CsvEncoding::AsStored));
        auto* form = new QFormLayout;
        form->addRow(tr("&Encoding:"), m_encoding);
        layout->addLayout(form);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

ExportOptions ExportOptionsDialog::options() const {
    ExportOptions options;
    if (m_current->isChecked()) {
        options.firstPage = options.lastPage = m_currentPage;
    } else if (m_range->isChecked()) {
        options.firstPage = m_from->value();
        options.lastPage = m_to->value();
    } else {
        options.firstPage = 1;
        options.lastPage = m_pageCount;
    }
    // For the other formats the encoding keeps the default from ExportOptions.
    if (m_encoding)
        options.encoding = static_cast<reportdoc::CsvEncoding>(m_encoding->currentData().toInt());
    return options;
}

} // namespace app
