#pragma once

// What the preview window's parts share: a document as it is shown, and small helpers.
#include "app/preview/previewwindow.h"

#include <QDir>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app {

// One document of the preview as it is shown.
struct PreviewWindow::Shown {
    QString title;
    QString baseFileName;
    std::vector<reportdoc::Page> pages;
    std::function<void(const QString&)> onCellActivated;
    std::function<QString(const QString&)> cellTip;
    std::optional<reports::forms::FilledForm> filled;
    std::function<std::optional<explain::AccountView>()> account;
    QSet<QString> highlighted;
    QWidget* sidePanel = nullptr;
    int current = 0;
    // The last hit of findNext: page and cell index.
    int foundPage = -1;
    int foundCell = -1;
};

inline QString latin1(const char* text) {
    return QString::fromLatin1(text);
}

inline QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace app
