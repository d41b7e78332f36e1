#pragma once
// The problem report dialog: says what the archive will hold, takes the user's description of
// the problem, asks where to save and writes the archive (help/problem_report.h). Modal over
// the main window; the shell fills in what it knows of the project, screens and devices.

#include "help/problem_report.h"

#include <QDialog>

class QPlainTextEdit;

namespace kelvora {

class DlgFileBugReport : public QDialog {
    Q_OBJECT

public:
    DlgFileBugReport(ProblemReportInput input, QWidget* parent = nullptr);

    // Writes the archive with the description typed so far. True when written; a failure is
    // reported to the user.
    bool createReport(const QString& archivePath);
    QPlainTextEdit* descriptionEdit() const { return m_description; }

private slots:
    // Asks for the file, writes it and closes the dialog when that worked.
    void onCreate();

private:
    ProblemReportInput m_input;
    QPlainTextEdit* m_description = nullptr;
};

} // namespace kelvora
