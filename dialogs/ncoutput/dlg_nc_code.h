#pragma once
// Edits an operation's own NC commands (lines joined by "{N}") and on request shows what the
// machine's postprocessor would write for them with the operation's values.

#include "ui/toolkit/dlg_base.h"

#include <string>
#include <vector>

class LineEditStdString;
class NCCodeTextEditStdString;
class QPushButton;

namespace kelvora {

class OperationBase;

// The lines of a command text: split at each "{N}"; an empty text has none.
std::vector<std::string> splitNcCommandLines(const std::string& commands);

class DlgNCCode : public DlgBase {
    Q_OBJECT

public:
    // operation (not owned, may be null) gives the example's machine; feedRate (mm/s) and
    // spindleSpeed are the example's values.
    DlgNCCode(const std::string& commands, const OperationBase* operation, double feedRate, int spindleSpeed,
              QWidget* parent = nullptr);

    // The edited lines joined by "{N}".
    std::string commands() const;
    NCCodeTextEditStdString* editor() const { return m_editor; }
    QPushButton* exampleButton() const { return m_showExample; }

    // Opens the dialog on the edit's value; on OK with a changed text the edit takes it
    // (without its edit signal) and the result is true.
    static bool editCommandText(LineEditStdString& edit, const OperationBase* operation, double feedRate,
                                int spindleSpeed, QWidget* parent);

public slots:
    void accept() override { DlgBase::accept(); }
    void showExample(bool show);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_showExampleText;
    std::string m_commands;
    NCCodeTextEditStdString* m_editor = nullptr;
    QPushButton* m_showExample = nullptr;
};

} // namespace kelvora
