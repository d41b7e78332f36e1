/*
 * Keeps a working set of curves, tab records and dog-bone records next to the radio groups and
 * buttons that change it. Slots take the user's choices, and const getters hand the current state
 * out. Other pages reach those getters through the base class, which asks the dialog for this
 * page, and the same route brings cutter changes in through reapplySupportMethods().
 */
#pragma once
// The Profiling page of the vector operation dialog: the profiling curve selection, the side
// of the curve and the cutting direction, support tabs and dog-bones (none, placed from the
// default settings, or custom per curve). In defaults mode the "Set..." beside Default edits the
// process-wide default tab and dog-bone settings, written when the dialog stores.

#include "dialogs/vector_operation/dlg_2d_operation_property_page.h"
#include "dialogs/vector_operation/vector_page_widgets.h"

#include "model/vector/dogbones.h"
#include "model/vector/profiling_tabs.h"
#include "vector/extra_curves.h"

#include <vector>

// Pointer members need no complete type, so these declarations are enough here; a source file that
// calls into one of the classes must include its header.
class LabelForCheckControl;
class LineEditInt;
class PushButtonSmall9;
class QButtonGroup;
class QGroupBox;
class QStackedWidget;
class QTabWidget;
class RadioGroup;

class Dlg2DOperationProfilingPage : public Dlg2DOperationPropertyPage {
    Q_OBJECT

public:
    explicit Dlg2DOperationProfilingPage(Dlg2DOperation* dialog);

    // Feeds profilingCurveCount() of the base class, so other pages see the count of the selection
    // being edited and not that of the stored operation.
    int curveCount() const;
    bool hasCurves() const { return curveCount() > 0; }
    bool isSelectionNone() const;
    bool isSelectionCustom() const;
    // This is the test behind isProfilingOnCurve() of the base class, not isOnCurve(). Without a
    // profiling page that method demands a selection other than none as well as the on-curve
    // strategy.
    bool isSelectedOnCurve() const;
    bool isOnCurve() const;
    bool isTabsCustom() const;
    bool isDogbonesCustom() const;
    int direction() const;
    bool areDogbonesPossible() const;
    int shownDogboneCount() const;
    // These getters return references to the page's own vectors, not copies. They follow later
    // changes and must not be kept beyond the life of the page; copy the vector if a snapshot is
    // needed.
    const std::vector<kelvora::Polyline*>& curves() const { return m_curves; }
    const std::vector<kelvora::TabRecord>& customTabs() const { return m_customTabs; }
    const std::vector<kelvora::DogboneRecord>& customDogbones() const { return m_customDogbones; }
    // The general page chose a cutter of another diameter: default tabs and bones are placed again.
    void reapplySupportMethods();

    bool showWarnings() override;
    void store(bool closing) override;
    bool checkAfterStore() override;
    void setupControls() override;
    void connectSignals() override;
    // Public because updateProfilingPage() calls it on behalf of other pages, so it can run at
    // times when nothing on this page has changed.
    void updateControls() override;

public slots:
    void onChangeCurveSelection();
    void onButtonSelectCurves();
    void onRadioChangeStrategy();
    void onRadioChangeTabs();
    void onRadioChangeBones();
    void onButtonSetTabsDefault();
    void onButtonSetTabsCustom();
    void onButtonSetBonesDefault();
    void onButtonSetBonesCustom();

private:
    // The profile stays above the tabs' top: the tabs placed would not be machined at all.
    bool tabsEndBelowCut() const;
    void warnTabsEndBelowCut();
    void bindFields();
    void storeTabsAndDogbones(kelvora::VectorOperation& target);
    void buildForm();
    void loadOperationLists();
    void rememberCurveSelection();
    bool isCurveSelectionChanged() const;
    void onCurvesChanged();
    std::vector<kelvora::Polyline*> collectCurvesWithExtras() const;
    void applyTabsMethod();
    void applyDogbonesMethod();
    void generateDefaultTabs(const kelvora::ProfilingTabSettings& settings);
    void generateDefaultDogbones(const kelvora::DogboneSettings& settings);
    void updateSelectionDependentControls();
    void updateDogboneControls();
    void showCurveCount();
    void updateStrategyControls();
    void updateDirectionStack();
    void showTabCount();
    void showDogboneCount();

    // Unlike the widget pointers further down, these six have no initializer and hold no usable
    // value until they are assigned.
    RadioGroup* m_selectionGroup;
    RadioGroup* m_directionOffCurveGroup;
    RadioGroup* m_directionOnCurveGroup;
    RadioGroup* m_strategyGroup;
    RadioGroup* m_tabsGroup;
    RadioGroup* m_bonesGroup;
    // Plain pointers: clearing or replacing the vector frees no polyline, and a polyline destroyed
    // elsewhere leaves a dangling entry.
    std::vector<kelvora::Polyline*> m_curves;
    kelvora::ExtraCurves m_selection;
    std::vector<kelvora::Polyline*> m_previousCurves;
    kelvora::ExtraCurves m_previousSelection;
    kelvora::ProfilingTabSettings m_defaultTabSettings;
    kelvora::ProfilingTabSettings m_tabSettings;
    std::vector<kelvora::TabRecord> m_customTabs;
    kelvora::DogboneSettings m_defaultDogboneSettings;
    kelvora::DogboneSettings m_dogboneSettings;
    std::vector<kelvora::DogboneRecord> m_customDogbones;

    SelectionGroupWidgets m_select;
    QGroupBox* groupStrategy = nullptr;
    QButtonGroup* radioGroupStrategy = nullptr;
    RadioButton* radioStrategyOutsideLeft = nullptr;
    RadioButton* radioStrategyInsideRight = nullptr;
    RadioButton* radioStrategyOnCurve = nullptr;
    QStackedWidget* stackDirection = nullptr;
    QGroupBox* groupDirectionOffCurve = nullptr;
    QGroupBox* groupDirectionOnCurve = nullptr;
    QButtonGroup* radioGroupDirectionOffCurve = nullptr;
    QButtonGroup* radioGroupDirectionOnCurve = nullptr;
    QTabWidget* tabWidget = nullptr;
    QWidget* tabTabs = nullptr;
    QWidget* tabBones = nullptr;
    QButtonGroup* radioGroupTabs = nullptr;
    QButtonGroup* radioGroupBones = nullptr;
    RadioButton* radioTabsCustom = nullptr;
    RadioButton* radioBonesDefault = nullptr;
    RadioButton* radioBonesCustom = nullptr;
    PushButtonSmall9* btnTabsDefaults = nullptr;
    PushButtonSmall9* btnTabsCustom = nullptr;
    PushButtonSmall9* btnBonesDefaults = nullptr;
    PushButtonSmall9* btnBonesCustom = nullptr;
    LineEditInt* textNumTabs = nullptr;
    LineEditInt* textNumBones = nullptr;
    // The empty braces set all three entries to null, so an entry can be tested before its button
    // exists.
    RadioButton* m_tabRadios[3] = {};
    RadioButton* m_boneRadios[3] = {};
};
