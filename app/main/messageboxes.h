#pragma once

#include "app/shared/usermessages.h"

class QWidget;

namespace app {

// Message boxes over a window. While that window is not on screen (during start-up, under the
// splash window) the boxes stand on their own and stay on top.
class MessageBoxes : public UserMessages {
public:
    explicit MessageBoxes(QWidget* window) : m_window(window) {}

    void information(const QString& text) override;
    void error(const QString& text, const QString& details = {}) override;
    bool question(const QString& text) override;

private:
    QWidget* m_window;
};

} // namespace app
