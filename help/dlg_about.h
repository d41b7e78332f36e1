#pragma once
// The about box: the program's name, release and revision, its maker with the web address,
// and the Qt it runs on. Modal over the main window.

#include <QDialog>

namespace kelvora {

class DlgAbout : public QDialog {
    Q_OBJECT

public:
    explicit DlgAbout(QWidget* parent = nullptr);

    // "Version 8.1 (revision: 12966)": what users quote when they report a problem.
    static QString versionText();
};

} // namespace kelvora
