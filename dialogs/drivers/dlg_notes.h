#pragma once
// The free-text notes of a driver (its comment lines), edited for the cutter, machine and
// postprocessor dialogs on their own working copy; the driver changes only when that dialog
// stores.

#include "ui/toolkit/dlg_base.h"

#include <string>
#include <vector>

class TextEditStdString;

namespace kelvora {

class DlgNotes : public DlgBase {
    Q_OBJECT

public:
    DlgNotes(const std::vector<std::string>& lines, const QString& helpTopic, QWidget* parent = nullptr);

    // out becomes the edited lines; true when they differ from the given ones.
    bool takeNotes(std::vector<std::string>& out) const;

    TextEditStdString* textEdit() const { return m_text; }

public slots:
    void accept() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<std::string> m_given;
    TextEditStdString* m_text = nullptr;
};

// Runs the notes dialog on a driver's notes: true when OK left other lines, which notes then
// holds; the caller marks its dialog modified.
bool editDriverNotes(std::vector<std::string>& notes, QWidget* parent);

} // namespace kelvora
