#pragma once

#include "app/explain/visittable.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace app::explain {

// A window of visits: the visits behind a cell, or the records a data check names. Sorted by a
// click on a column's header, narrowed by a search over every column, saved as CSV or as a
// workbook (the rows as shown, written whole or not at all).
class VisitListWindow : public QWidget {
    Q_OBJECT

public:
    // baseFileName: the proposed name of the saved file, without folder and ending.
    VisitListWindow(const QString& title, const VisitTable& table, const QString& baseFileName,
                    QWidget* parent = nullptr);

    // The rows as shown: in the current order, only those the search matches.
    VisitTable shownRows() const;

    // Writes the rows as shown into the file, whole or not at all. The message names the file.
    reportdoc::WriteResult saveCsv(const QString& file) const;
    reportdoc::WriteResult saveXlsx(const QString& file) const;

    // The name of the workbook's sheet; the visits behind a cell's by default.
    void setSheetName(const QString& name) { m_sheetName = name; }

    QTableView* view() const { return m_view; }
    QLineEdit* searchField() const { return m_search; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* saveXlsxButton() const { return m_saveXlsx; }
    QLabel* statusLabel() const { return m_status; }

private:
    void askAndSave(bool xlsx);
    reportdoc::WriteResult save(const QString& file, bool xlsx) const;
    void updateStatus();

    QStringList m_headers;
    QString m_baseFileName;
    QString m_sheetName;
    QStandardItemModel* m_model;
    QSortFilterProxyModel* m_proxy;
    QTableView* m_view;
    QLineEdit* m_search;
    QPushButton* m_save;
    QPushButton* m_saveXlsx;
    QLabel* m_status;
};

} // namespace app::explain
