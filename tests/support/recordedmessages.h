#pragma once

#include "app/shared/usermessages.h"

#include <QString>

#include <vector>

namespace testsupport {

// Keeps what the window would have said in a message box; questions get `answer`.
class RecordedMessages : public app::UserMessages {
public:
    void information(const QString& text) override { shown.push_back(text); }
    void error(const QString& text, const QString&) override { shown.push_back(text); }
    bool question(const QString& text) override {
        shown.push_back(text);
        return answer;
    }
    std::vector<QString> shown;
    bool answer = true;
};

} // namespace testsupport
