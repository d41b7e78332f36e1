#pragma once
// The edit logic of a vector operation's controls, shared by the vector operation pages, the
// default tabs and dog-bone dialogs and the vector wizard: the curve selection of each kind of
// machining with its layer combo, the tab and dog-bone settings with their checks, and the
// start of the graphical editing of the operation's own tabs and dog-bones. The editor owns the
// controls and passes them in.

#include "model/vector/dogbones.h"
#include "model/vector/profiling_tabs.h"
#include "ui/toolkit/page_binding.h"

#include <QObject>

#include <functional>
#include <vector>

class CheckBox;
class ComboBox;
class LabelForCheckControl;
class LineEditDouble;
class LineEditInt;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QWidget;
class RadioButton;
class RadioGroup;

namespace kelvora {
class Cutter;
class KvProject;
class OperationBase;
class Part;
class VectorOperation;
} // namespace kelvora

// The curve-selection controls of a page. The editor keeps owning them.
struct CurveSelectionControls {
    RadioGroup* group = nullptr;
    QButtonGroup* buttons = nullptr; // gets the radios under their selection methods' ids
    RadioButton* noneRadio = nullptr;
    RadioButton* allRadio = nullptr;
    RadioButton* layerRadio = nullptr;
    RadioButton* customRadio = nullptr;
    RadioButton* firstOperationRadio = nullptr; // the first vector operation's selection; null when not offered
    ComboBox* layerCombo = nullptr;
    QWidget* selectButton = nullptr; // "Select..."; may be null
};

// The controls of one tab size (length, height or distance): a percentage or a fixed size.
struct TabSizeControls {
    RadioGroup* group = nullptr;
    QButtonGroup* buttons = nullptr;
    RadioButton* percentRadio = nullptr;
    LabelForCheckControl* percentLabel = nullptr;
    LineEditInt* percentEdit = nullptr;
    QWidget* percentUnitLabel = nullptr;
    RadioButton* fixedRadio = nullptr;
    LineEditDouble* fixedEdit = nullptr;
    QWidget* fixedUnitLabel = nullptr;
};

struct TabControls {
    TabSizeControls length;
    TabSizeControls height;
    TabSizeControls distance;
    CheckBox* useMinimumCheck = nullptr;
    LineEditInt* minimumEdit = nullptr;
    CheckBox* useMaximumCheck = nullptr;
    LineEditInt* maximumEdit = nullptr;
    CheckBox* includeXExtremesCheck = nullptr;
    CheckBox* includeYExtremesCheck = nullptr;
};

struct DogBoneControls {
    RadioGroup* boneTypeGroup = nullptr;
    QButtonGroup* boneTypeButtons = nullptr;
    QAbstractButton* tBoneRadio = nullptr;
    QAbstractButton* yBoneRadio = nullptr;
    QAbstractButton* hBoneRadio = nullptr;
    RadioGroup* slotSizeGroup = nullptr;
    QButtonGroup* slotSizeButtons = nullptr;
    RadioButton* ignoreRadio = nullptr;
    QAbstractButton* materialRadio = nullptr;
    RadioButton* customRadio = nullptr;
    QWidget* slotSizeGroupBox = nullptr; // a QGroupBox whose title names the slot size
    LineEditDouble* slotSizeEdit = nullptr;
    QWidget* slotSizeUnitLabel = nullptr;
    LineEditInt* toleranceEdit = nullptr;
    QLabel* toleranceLabel = nullptr;
    QWidget* toleranceUnitLabel = nullptr;
    LineEditDouble* minAngleEdit = nullptr;
    LineEditDouble* maxAngleEdit = nullptr;
};

class EditVectorOperationGui : public QObject {
    Q_OBJECT

public:
    // Curve-selection methods, the same for every kind of machining.
    enum SelectionMethod { kSelectNone = 0, kSelectCustom = 1, kSelectAll = 2, kSelectAsDefault = 3, kSelectLayer = 4 };

    // Without an operation (default settings) the project is the current one.
    explicit EditVectorOperationGui(kelvora::VectorOperation* operation = nullptr);

    kelvora::VectorOperation* operation() const { return m_operation; }

    // kind: 0 profiling, 1 pocketing, 2 V-carving, 3 drilling.
    void setupCurveSelection(int kind, const CurveSelectionControls& controls);
    void setupCurveSelection(int kind, RadioGroup* group, QButtonGroup* buttons, RadioButton* noneRadio,
                             RadioButton* allRadio, RadioButton* layerRadio, RadioButton* customRadio,
                             RadioButton* firstOperationRadio, ComboBox* layerCombo, QWidget* selectButton)
    {
        setupCurveSelection(kind, CurveSelectionControls{group, buttons, noneRadio, allRadio, layerRadio, customRadio,
                                                         firstOperationRadio, layerCombo, selectButton});
    }
    void setupLayerCombo(ComboBox* combo, QAbstractButton* layerRadio);
    void fillLayers();
    void updateLayerRequirement();
    void connectSignals();
    static void setupThreeButtonGroup(RadioGroup* group, QButtonGroup* buttons, QAbstractButton* first,
                                      QAbstractButton* second, QAbstractButton* third);

    void setupTabControls(const TabControls& controls);
    void loadTabSettings(const kelvora::ProfilingTabSettings& settings);
    void readTabSettings(kelvora::ProfilingTabSettings& settings) const;
    // Messages only with a parent.
    bool checkTabSettings(QWidget* parent, const kelvora::Cutter* cutter) const;
    // The graphical editor of an operation's own tabs or dog-bones: runs modally over parent
    // and answers whether the user accepted.
    using CurveSupportEditor = std::function<bool(QWidget* parent, kelvora::VectorOperation& operation)>;
    // Switches the operation to custom tabs (from positions) and runs editor; true when it was
    // accepted and changed the tabs. An empty editor edits nothing.
    static bool editCustomTabs(QWidget* parent, kelvora::VectorOperation* operation,
                               const std::vector<kelvora::TabRecord>& positions, const CurveSupportEditor& editor);

    void setupDogBoneControls(const DogBoneControls& controls);
    void loadDogBoneSettings(const kelvora::DogboneSettings& settings);
    void readDogBoneSettings(kelvora::DogboneSettings& settings) const;
    bool checkDogBoneSettings(QWidget* parent) const;
    // The same for dog-bones; false for an operation that is no vector operation.
    static bool editCustomDogBones(QWidget* parent, kelvora::OperationBase* operation,
                                   const std::vector<kelvora::DogboneRecord>& positions,
                                   const CurveSupportEditor& editor);

signals:
    void selectionLayerChanged();

public slots:
    void onChangeCurveSelection();
    void onChangeCurveSelectionLayer();

private:
    void bindTabFields();
    void bindDogBoneFields();
    kelvora::Part* part() const;
    kelvora::KvProject* project() const;
    int selectionMethod() const;
    double blockHeight() const;

    kelvora::VectorOperation* m_operation = nullptr;
    RadioGroup* m_selectionGroup = nullptr;
    ComboBox* m_layerCombo = nullptr;
    TabControls m_tabs;
    DogBoneControls m_dogBones;
    PageBinding<kelvora::ProfilingTabSettings> m_tabFields;
    PageBinding<kelvora::DogboneSettings> m_dogBoneFields;
};
