#pragma once
// The graphics card information dialog: what the OpenGL driver of the views' context says it
// is (vendor, renderer, version, shading language version, extensions), with a Copy button for
// a problem report or a forum question. Modal; the caller makes the views' context current.

#include <QDialog>
#include <QString>
#include <QStringList>

namespace kelvora {

struct OpenGLDriverInfo {
    QString vendor;
    QString renderer;
    QString version;
    QString shadingLanguageVersion;
    QStringList extensions; // sorted
};

// Of the current OpenGL context; all empty without one.
OpenGLDriverInfo currentOpenGLDriverInfo();
// The text the Copy button puts on the clipboard: one "name: value" line each, then the
// extensions one a line.
QString openGLDriverInfoText(const OpenGLDriverInfo& info);

class DlgGraphicsCard : public QDialog {
    Q_OBJECT

public:
    // Reads the current context's driver.
    explicit DlgGraphicsCard(QWidget* parent = nullptr);

    const OpenGLDriverInfo& info() const { return m_info; }

private:
    void onCopy();

    OpenGLDriverInfo m_info;
};

} // namespace kelvora
