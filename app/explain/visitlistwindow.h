#pragma once

#include "app/audit/compactlist.h"
#include "app/audit/visitlists.h"
#include "reportdoc/writeresult.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace app::explain {

class VisitListModel;

// A window of visits: the visits behind a cell, or the records a data check names. Sorted by a
// click on a column's header, narrowed by a search over every column, saved as CSV or as a
// workbook (the rows as shown, written whole or not at all) into the folder exports were last
// saved in, and printed. Esc or "Close" closes it; it opens as large as it was last left, or wide
// enough for its columns. In the data check's list the personal number comes first and a long
// problem text ends in "…" (its tooltip shows it whole).
class VisitListWindow : public QWidget {
    Q_OBJECT

public:
    // baseFileName: the proposed name of the saved file, without folder and ending.
    VisitListWindow(const QString& title, std::shared_ptr<const audit::CompactList> list, const QString& baseFileName,
                    QWidget* parent = nullptr);
    ~VisitListWindow() override;

    // The rows as shown, as values: in the current order, only those the search matches.
    audit::VisitTable shownRows() const;

    // Writes the rows as shown into the file, whole or not at all. The message names the file.
    reportdoc::WriteResult saveCsv(const QString& file) const;
    reportdoc::WriteResult saveXlsx(const QString& file) const;

    // The name of the workbook's sheet; the visits behind a cell's by default.
    void setSheetName(const QString& name) { m_sheetName = name; }

    // Asks where to save (caption, proposed path, filter); an empty answer saves nothing. A file
    // dialog unless replaced.
    using FileQuestion = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    void setFileQuestion(FileQuestion question) { m_askFile = std::move(question); }

    QTableView* view() const { return m_view; }
    VisitListModel* model() const { return m_model; }
    QLineEdit* searchField() const { return m_search; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* saveXlsxButton() const { return m_saveXlsx; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* statusLabel() const { return m_status; }
    // Where the last saved file went.
    QLabel* savedLabel() const { return m_saved; }

    // The settings key under which the size of a list with these headers is kept.
    static QString sizeKey(const QStringList& headers);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void askAndSave(bool xlsx);
    void print();
    reportdoc::WriteResult save(const QString& file, bool xlsx) const;
    void updateStatus();
    QSize wideEnough() const;

    std::shared_ptr<const audit::CompactList> m_list;
    audit::VisitLists::Columns m_columns;
    QString m_baseFileName;
    QString m_sheetName;
    FileQuestion m_askFile;
    VisitListModel* m_model;
    QTableView* m_view;
    QLineEdit* m_search;
    QPushButton* m_save;
    QPushButton* m_saveXlsx;
    QPushButton* m_print;
    QPushButton* m_close;
    QLabel* m_status;
    QLabel* m_saved;
};

} // namespace app::explain
