#pragma once

#include <QWidget>

class QLineEdit;

namespace app {

// The bar under the pages in which the user types a text to find. Enter or the button asks for
// the next hit; Esc or the close button closes the bar (and only the bar).
class FindBar : public QWidget {
    Q_OBJECT
public:
    explicit FindBar(QWidget* parent = nullptr);

    QString text() const;
    // Shows the bar with the field focused and its text selected.
    void open();

signals:
    void findNext(const QString& text);
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void closeBar();

    QLineEdit* m_text;
};

} // namespace app
