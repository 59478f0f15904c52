/*
 * Lets the user type a text and reports each request to find it through signals; the search itself
 * is left to whoever connects to them. Enter and the button both send findNext with the field's
 * current text, even when it is empty. Esc and the close button both go through closeBar().
 */
#include "app/preview/findbar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace app {

FindBar::FindBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("findBar"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("findText"));
    m_text->setPlaceholderText(tr("Text to find"));
    auto* label = new QLabel(tr("&Find:"), this);
    label->setBuddy(m_text);
    auto* next = new QPushButton(tr("Find &next"), this);
    next->setObjectName(QStringLiteral("findButton"));
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("closeFindBar"));
    close->setText(QStringLiteral("\u00d7"));
    close->setToolTip(tr("Close the find bar (Esc)"));
    close->setAccessibleName(tr("Close the find bar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
    layout->addWidget(m_text, 1);
    layout->addWidget(next);
    layout->addWidget(close);
    connect(m_text, &QLineEdit::returnPressed, this, [this] { emit findNext(m_text->text()); });
    connect(next, &QPushButton::clicked, this, [this] { emit findNext(m_text->text()); });
    connect(close, &QToolButton::clicked, this, &FindBar::closeBar);
    // A child widget is otherwise shown together with its parent; the bar waits for open().
    hide();
}

QString FindBar::text() const {
    return m_text->text();
}

void FindBar::open() {
    show();
    m_text->setFocus();
    // Typing at once replaces the previous text, while Enter repeats it.
    m_text->selectAll();
}

// Hides before it emits, so receivers of closed() find the bar already hidden.
void FindBar::closeBar() {
    hide();
    emit closed();
}

void FindBar::keyPressEvent(QKeyEvent* event) {
    // Esc reaches the bar from its field: it closes the bar, not the window around it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeBar();
        event->accept();
        return;
    }
    // Other keys, and Esc with a modifier, take the usual way on to the parent.
    QWidget::keyPressEvent(event);
}

} // namespace app
