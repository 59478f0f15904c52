#include "app/explain/visitlistwindow.h"

#include "app/audit/visitlistxlsx.h"
#include "app/shared/dates.h"
#include "reportdoc/outputset.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace app::explain {

namespace {

// The value a row keeps, so that days and numbers sort as days and numbers.
constexpr int ValueRole = Qt::UserRole;

// What a cell shows and the search finds: days as the forms write them, 16.09.2026, whatever the
// computer's short date format.
QString shown(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate)
        return dayText(value.toDate());
    return value.toString();
}

} // namespace

VisitListWindow::VisitListWindow(const QString& title, const VisitTable& table, const QString& baseFileName,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), m_headers(table.headers), m_baseFileName(baseFileName),
      m_model(
          new QStandardItemModel(static_cast<int>(table.rows.size()), static_cast<int>(table.headers.size()), this)),
      m_proxy(new QSortFilterProxyModel(this)), m_view(new QTableView(this)), m_search(new QLineEdit(this)),
      m_save(new QPushButton(tr("Save as CSV..."), this)), m_saveXlsx(new QPushButton(tr("Save as Excel..."), this)),
      m_status(new QLabel(this)) {
    m_sheetName = audit::VisitLists::additionsSheetName();
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    m_model->setHorizontalHeaderLabels(table.headers);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const QVariantList& row = table.rows[r];
        for (qsizetype c = 0; c < row.size() && c < table.headers.size(); ++c) {
            auto* item = new QStandardItem(shown(row[c]));
            item->setData(row[c], ValueRole);
            item->setEditable(false);
            m_model->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(ValueRole);
    m_proxy->setFilterKeyColumn(-1);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_view->setModel(m_proxy);
    m_view->setSortingEnabled(true);
    m_view->sortByColumn(-1, Qt::AscendingOrder);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_view->verticalHeader()->setVisible(false);

    m_search->setPlaceholderText(tr("Search in every column"));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_proxy->setFilterFixedString(text);
        updateStatus();
    });
    connect(m_save, &QPushButton::clicked, this, [this] { askAndSave(false); });
    connect(m_saveXlsx, &QPushButton::clicked, this, [this] { askAndSave(true); });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Search:"), this));
    top->addWidget(m_search, 1);
    top->addWidget(m_save);
    top->addWidget(m_saveXlsx);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_status);
    updateStatus();
    resize(900, 500);
}

VisitTable VisitListWindow::shownRows() const {
    VisitTable shown{m_headers, {}};
    shown.rows.reserve(static_cast<std::size_t>(m_proxy->rowCount()));
    for (int r = 0; r < m_proxy->rowCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < m_proxy->columnCount(); ++c)
            row << m_proxy->index(r, c).data(ValueRole);
        shown.rows.push_back(row);
    }
    return shown;
}

reportdoc::WriteResult VisitListWindow::saveCsv(const QString& file) const {
    return save(file, false);
}

reportdoc::WriteResult VisitListWindow::saveXlsx(const QString& file) const {
    return save(file, true);
}

reportdoc::WriteResult VisitListWindow::save(const QString& file, bool xlsx) const {
    const VisitTable shown = shownRows();
    reportdoc::OutputSet outputs;
    const reportdoc::WriteResult written = outputs.add(file, [&](QIODevice& out) {
        return xlsx ? audit::writeVisitXlsx(shown, out, m_sheetName) : writeVisitCsv(shown, out);
    });
    if (!written.ok)
        return written;
    return outputs.commit();
}

void VisitListWindow::askAndSave(bool xlsx) {
    const QString file =
        xlsx ? QFileDialog::getSaveFileName(this, tr("Save the list as an Excel workbook"),
                                            QDir::home().filePath(m_baseFileName + QStringLiteral(".xlsx")),
                                            tr("Excel workbooks (*.xlsx)"))
             : QFileDialog::getSaveFileName(this, tr("Save the list as CSV"),
                                            QDir::home().filePath(m_baseFileName + QStringLiteral(".csv")),
                                            tr("CSV files (*.csv)"));
    if (file.isEmpty())
        return;
    const reportdoc::WriteResult saved = save(file, xlsx);
    if (!saved.ok)
        QMessageBox::warning(this, windowTitle(), tr("The list was not saved.") + u'\n' + saved.message);
}

void VisitListWindow::updateStatus() {
    const int shown = m_proxy->rowCount();
    const int all = m_model->rowCount();
    m_status->setText(shown == all ? tr("Visits: %1").arg(all) : tr("Shown %1 of %2 visits").arg(shown).arg(all));
}

} // namespace app::explain
