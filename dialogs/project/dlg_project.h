#pragma once
// The tabbed dialog of a project's own settings: its parts, machine and notes, the chains of
// operations across parts and the project's switched-off messages. It also edits the default
// project, in defaults mode.

#include "ui/toolkit/dlg_property_page.h"

class DlgProjectAdvanced;
class DlgProjectBitmap;
class DlgProjectChaining;
class DlgProjectGeneral;
class DlgProjectGeometry;
class DlgProjectVector;

namespace kelvora {
class KvProject;
} // namespace kelvora

class DlgProject : public DlgPropertyPageTabs {
    Q_OBJECT

public:
    DlgProject(kelvora::KvProject* project, bool defaultsMode, QWidget* parent);
    ~DlgProject() override;

    kelvora::KvProject* project() const { return m_project; }
    DlgProjectGeneral* generalPage() const { return m_general; }
    DlgProjectVector* vectorPage() const { return m_vector; }
    DlgProjectGeometry* geometryPage() const { return m_geometry; }
    DlgProjectBitmap* bitmapPage() const { return m_bitmap; }
    DlgProjectChaining* chainingPage() const { return m_chaining; }
    DlgProjectAdvanced* advancedPage() const { return m_advanced; }

    void createPages() override;
    void restoreDefaults() override;

signals:
    void committed(kelvora::KvProject* project);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool confirmApply() override;
    void apply(bool closing) override;
    void applied() override;

private:
    kelvora::KvProject* m_project; // not owned
    DlgProjectGeneral* m_general = nullptr;
    DlgProjectVector* m_vector = nullptr;
    DlgProjectGeometry* m_geometry = nullptr;
    DlgProjectBitmap* m_bitmap = nullptr;
    DlgProjectChaining* m_chaining = nullptr;
    DlgProjectAdvanced* m_advanced = nullptr;
};
