#pragma once

#include "app/preview/exportoptions.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class QSpinBox;

namespace app {

// The options of one export: which pages (all, the current one or a range) and, for CSV, the
// encoding of the file.
class ExportOptionsDialog : public QDialog {
    Q_OBJECT
public:
    ExportOptionsDialog(ExportFormat format, int pageCount, int currentPage, QWidget* parent);

    ExportOptions options() const;

private:
    int m_pageCount;
    int m_currentPage;
    QRadioButton* m_all;
    QRadioButton* m_current;
    QRadioButton* m_range;
    QSpinBox* m_from;
    QSpinBox* m_to;
    QComboBox* m_encoding = nullptr;
};

} // namespace app
