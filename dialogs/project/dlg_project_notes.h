#pragma once
// The project notes window: free text kept with a project item. It writes the text into the
// item whenever it is hidden or loses activation, so no confirmation is needed. The command
// controller keeps a floating one; the project dialog's "Notes..." runs a modal one.

#include "ui/toolkit/dlg_base.h"

#include <string>
#include <vector>

class QDialogButtonBox;
class TextEditStdString;

namespace kelvora {
class ProjectItem;
} // namespace kelvora

class DlgProjectNotes : public DlgBase {
    Q_OBJECT

public:
    DlgProjectNotes(QWidget* parent, bool modal);

    // Null empties the text.
    void setItem(kelvora::ProjectItem* item);
    kelvora::ProjectItem* item() const { return m_item; }
    void reload();
    void commit();
    TextEditStdString* editor() const { return m_editNotes; }

signals:
    void notesChanged();

public slots:
    void onButtonClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void hideAndCommit();

    kelvora::ProjectItem* m_item = nullptr; // not owned
    std::vector<std::string> m_lines;
    bool m_modal;
    QString m_geometryKey;
    TextEditStdString* m_editNotes = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
};
