#pragma once
// The runner that shows message box requests as widgets and waits for the user.

#include "ui/toolkit/message_box_request.h"

#include <memory>
#include <utility>
#include <vector>

class QAbstractButton;
class QCheckBox;

class WidgetMessageBoxRunner : public IMessageBoxRunner {
public:
    // A request built into its widget, not yet shown; the check boxes are null when absent.
    struct Built {
        std::unique_ptr<QMessageBox> box;
        QCheckBox* alwaysShow = nullptr;
        QCheckBox* extra = nullptr;
        // The buttons of the request's choices and the answer each gives.
        std::vector<std::pair<QAbstractButton*, QMessageBox::StandardButton>> choices;
    };
    static Built build(QWidget* parent, const MessageBoxRequest& request);

    MessageBoxAnswer run(QWidget* parent, const MessageBoxRequest& request) override;
};
