#include "app/explain/accountpanel.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app::explain {

AccountPanel::AccountPanel(const AccountView& view, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("accountPanel"));
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* heading = new QLabel(view.heading);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    auto* figures = new QFormLayout;
    figures->setRowWrapPolicy(QFormLayout::WrapLongRows);
    for (const auto& [caption, number] : view.figures) {
        auto* value = new QLabel(number);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* label = new QLabel(caption);
        label->setWordWrap(true);
        figures->addRow(label, value);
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
    layout->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    setMinimumWidth(260);
}

} // namespace app::explain
