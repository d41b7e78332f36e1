#pragma once
// The start screen: a frameless dialog of links to the usual first actions (a wizard, a new
// project of one kind, open a project, one of the five most recent projects, the sample
// project). It only records the chosen action's key; the command controller carries it out.

#include "ui/toolkit/dlg_base.h"

#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QShortcut;
class Label;

namespace kelvora {

class KvMainWindow;

class DlgStart final : public DlgBase {
    Q_OBJECT

public:
    // window: where the recent projects come from (its recent files menu); may be null.
    explicit DlgStart(KvMainWindow* window);

    // The chosen key ("wizard", "vectorProject", "geometryProject", "bitmapProject",
    // "openproject", "recent1" to "recent5", "sampleProject"); empty until one is chosen.
    QString selectedAction() const { return m_selectedAction; }
    bool useSamplesFolder() const;
    QLabel* recentLabel(int row) const { return m_recent[std::size_t(row)]; }
    QCheckBox* showOnStartupBox() const { return m_checkShowOnStartup; }

public slots:
    void onLinkActivated(const QString& key);
    void onEnter();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Moves the screen to the middle of the window it belongs to.
    void centreOnWindow();

    KvMainWindow* m_window;
    QString m_selectedAction;
    std::array<QLabel*, 5> m_recent{};
    QCheckBox* m_checkUseSamples = nullptr;
    QCheckBox* m_checkShowOnStartup = nullptr;
    QShortcut* m_return = nullptr;
    QShortcut* m_enter = nullptr;
};

// Runs the start screen modally and gives its result; the program's end-to-end runs replace it
// to answer in place of a person. An empty function restores exec.
using StartScreenRunner = std::function<int(DlgStart& dialog)>;
void setStartScreenRunner(StartScreenRunner runner);
int runStartScreen(DlgStart& dialog);

} // namespace kelvora
