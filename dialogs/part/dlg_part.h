#pragma once
// The tabbed dialog in which one part is edited: its name and operations, the placement of the
// design data, material block, support, ambient level, zero point and simulation. Each data
// kind has its own tab set; with more than one kind shown a row of radio buttons switches
// between the sets. Every created page takes part in every apply step, also the pages of the
// sets that are not shown.

#include "ui/toolkit/dlg_property_page.h"
#include "ui/toolkit/radio_group.h"

#include <memory>
#include <string>
#include <vector>

class DlgBitmapSettingsXYPage;
class DlgBitmapSettingsZPage;
class DlgPartAmbient;
class DlgPartGeneral;
class DlgPartSegment;
class DlgPartSimulationPage;
class DlgPartSupport;
class DlgPartTransform;
class DlgPartTranslate;
class DlgVectorSettingsTransformPage;
class QButtonGroup;
class QRadioButton;

namespace kelvora {
class Part;
} // namespace kelvora

class DlgPart : public DlgPropertyPageTabs {
    Q_OBJECT

public:
    enum TabSet : int { NoSet = -1, VectorSet = 0, GeometrySet = 1, BitmapSet = 2 };

    DlgPart(kelvora::Part* part, bool defaultsMode, QWidget* parent);
    ~DlgPart() override;

    kelvora::Part* part() const { return m_part; }

    // Null for a page the dialog did not create.
    DlgPartGeneral* generalPage() const { return m_general; }
    DlgPartSegment* segmentPage() const { return m_segment; }
    DlgPartTranslate* translatePage() const { return m_translate; }
    DlgPartSimulationPage* simulationPage() const { return m_simulation; }
    DlgPartTransform* transformPage() const { return m_transform; }
    DlgPartSupport* supportPage() const { return m_support; }
    DlgPartAmbient* ambientPage() const { return m_ambient; }
    DlgBitmapSettingsXYPage* bitmapXYPage() const { return m_bitmapXY; }
    DlgBitmapSettingsZPage* bitmapZPage() const { return m_bitmapZ; }
    DlgVectorSettingsTransformPage* vectorTransformPage() const { return m_vectorTransform; }

    bool showsVectorSettings() const;
    bool showsGeometrySettings() const;
    bool showsBitmapSettings() const;

    void setTitleFromPart(const std::string& name);
    void setSimulationPageEnabled(bool enabled);
    bool isSimulationPageEnabled() const { return m_simulationEnabled; }
    QButtonGroup* tabSetButtons() const { return m_buttonGroup; }

    // The tab set the next part dialog opens with; shared by all part dialogs of the run.
    static int rememberedTabSet();
    static void setRememberedTabSet(int set);

    void createPages() override;
    void restoreDefaults() override;
    std::vector<DlgPropertyPage*> pages() const override { return m_allPages; }

signals:
    void committed(kelvora::Part* part);

public slots:
    void onRadioButtonChecked(int id);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool confirmApply() override;
    void apply(bool closing) override;
    void applied() override;

private:
    // Of the pages, only the zero point's was changed since the last apply.
    bool onlyZeroPointChanged() const;
    void chooseTabSet(int shownKinds);
    void buildSelector();
    void rememberPageSizes();
    void showTabSet(int set, DlgPropertyPage* current);
    template <typename Page>
    Page* create(Page*& slot);

    kelvora::Part* m_part;
    DlgPartGeneral* m_general = nullptr;
    DlgPartSegment* m_segment = nullptr;
    DlgPartTranslate* m_translate = nullptr;
    DlgPartSimulationPage* m_simulation = nullptr;
    DlgPartTransform* m_transform = nullptr;
    DlgPartSupport* m_support = nullptr;
    DlgPartAmbient* m_ambient = nullptr;
    DlgBitmapSettingsXYPage* m_bitmapXY = nullptr;
    DlgBitmapSettingsZPage* m_bitmapZ = nullptr;
    DlgVectorSettingsTransformPage* m_vectorTransform = nullptr;
    std::vector<DlgPropertyPage*> m_allPages;
    DlgPropertyPage* m_lastPageOfSet[3] = {nullptr, nullptr, nullptr};
    QButtonGroup* m_buttonGroup = nullptr;
    QRadioButton* m_setButtons[3] = {nullptr, nullptr, nullptr};
    RadioGroup m_setGroup;
    bool m_simulationEnabled = true;
};
