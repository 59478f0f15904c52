/*
 * Builds a read-only panel from an AccountView: a bold heading, a grid of captions and numbers,
 * and the explanations, each under a rule. The constructor does all of it once, so a changed view
 * needs a new panel.
 */
#include "app/explain/accountpanel.h"

#include <QGridLayout>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app::explain {

AccountPanel::AccountPanel(const AccountView& view, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("accountPanel"));
    // Made without a parent, since the scroll area takes ownership of it in setWidget below.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* heading = new QLabel(view.heading);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    // A caption wraps within its column, however narrow the panel; its number stays beside its
    // first line.
    auto* figures = new QGridLayout;
    // The caption column takes the spare width, so the numbers stay at the right edge.
    figures->setColumnStretch(0, 1);
    int row = 0;
    for (const auto& [caption, number] : view.figures) {
        auto* label = new QLabel(caption);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* value = new QLabel(number);
        value->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // Selectable, so that a number can be copied out.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        figures->addWidget(label, row, 0);
        figures->addWidget(value, row, 1, Qt::AlignRight | Qt::AlignTop);
        ++row;
    }
    layout->addLayout(figures);

    for (const QString& sentence : view.explanations) {
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        layout->addWidget(line);
        auto* text = new QLabel(sentence);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(text);
    }
    // Takes up the spare height, so a short account stays at the top.
    layout->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    // Lets the content follow the panel's width; without it the labels would not wrap anew on
    // resizing.
    scroll->setWidgetResizable(true);
    // The texts wrap to the panel's width; only the height scrolls.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    setMinimumWidth(260);
}

} // namespace app::explain
