#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>
#include <vector>

namespace app::explain {

// What the account panel shows: its figures (caption and number) and one sentence for each
// number that does not add up to the cells.
struct AccountView {
    QString heading;
    std::vector<std::pair<QString, QString>> figures;
    QStringList explanations;
};

// The account of a run beside the form: the visits read, counted and left out, and why the
// totals differ from the visits counted.
class AccountPanel : public QWidget {
    Q_OBJECT

public:
    explicit AccountPanel(const AccountView& view, QWidget* parent = nullptr);
};

} // namespace app::explain
