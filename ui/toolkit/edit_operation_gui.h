#pragma once
// The edit logic that every operation editor shares (the operation pages, the vector operation
// pages, the machining wizards): which cutters the cutter combo offers, the precision combos,
// the speed controls and their checks against the machine, the roughing and ramping controls
// and the collision checks. The editor owns the controls and passes them in; these objects
// own no widget.

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class CheckBox;
class ComboBoxPrecision;
class ComboBoxToolBase;
class IControl;
class Label;
class LabelFeedrateUnit;
class LineEdit;
class LineEditDouble;
class LineEditDoubleFeedrate;
class LineEditInt;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QWidget;
class RadioButton;
class RadioGroup;

namespace kelvora {
class Cutter;
class Observer_Cutter;
class MillingMachine;
class OperationBase;
class Part;
class PostProcessor;
} // namespace kelvora

class EditOperationCutterGui : public QObject {
    Q_OBJECT

public:
    EditOperationCutterGui() = default;
    EditOperationCutterGui(kelvora::OperationBase* operation, kelvora::Part* part);
    ~EditOperationCutterGui() override;

    void setOperation(kelvora::OperationBase* operation);
    void setupCutterCombo(ComboBoxToolBase* combo, bool allowSpecial, bool hotWireOnly, bool laserOnly);
    void setupCutterComboForTypes(ComboBoxToolBase* combo, const std::vector<int>& types);
    void setupConicalCutterCombo(ComboBoxToolBase* combo) { setupCutterComboForTypes(combo, {1, 2, 5}); }
    void setupFlatCutterCombo(ComboBoxToolBase* combo) { setupCutterComboForTypes(combo, {0}); }
    // Refills from the library and reselects the cutter of that name: a cutter the library
    // window deleted or replaced is never reached through a kept pointer.
    void refillCutterCombo(const std::string& cutterName);
    void refillCutterCombo();
    void reapplyFilter();
    kelvora::Cutter* currentCutter() const;
    // Whether the flag filter offers the cutter to this operation.
    bool isCutterOffered(const kelvora::Cutter& cutter) const;
    // The Library... button of both operation dialogs: shows the cutter library on the chosen
    // cutter while observer hears of its edits, then refills the combo with the cutter of that
    // name, holding the combo's signals back when quiet. Returns the cutter chosen before,
    // which may no longer exist: compare it, never reach through it.
    kelvora::Cutter* runCutterLibrary(kelvora::Observer_Cutter* observer, QWidget* parent, bool quiet);

private:
    void fill();
    void applyFlagFilter();
    void applyTypeFilter();

    kelvora::Part* m_part = nullptr;
    kelvora::OperationBase* m_operation = nullptr;
    ComboBoxToolBase* m_combo = nullptr;
    // Observed by m_observer while the library window is open.
    kelvora::Cutter* m_observed = nullptr;
    kelvora::Observer_Cutter* m_observer = nullptr;
    bool m_allowSpecial = true;
    bool m_hotWireOnly = false;
    bool m_laserOnly = false;
    std::vector<int> m_allowedTypes;
};

class EditOperationGui : public QObject {
    Q_OBJECT

public:
    EditOperationGui() = default;
    EditOperationGui(kelvora::OperationBase* operation, kelvora::Part* part);

    kelvora::OperationBase* operation() const { return m_operation; }
    kelvora::Part* part() const { return m_part; }

    // A precision combo, its followers and what its entries derive from.
    struct PrecisionCombo {
        bool useCuttingWidth = true; // distances between toolpaths; false: step sizes along them
        ComboBoxPrecision* combo = nullptr;
        QLabel* label = nullptr;           // follows the combo; may be null
        QWidget* unitLabel = nullptr;      // follows the combo; may be null
        kelvora::Cutter* cutter = nullptr; // null: the entries stay as they are
        double offset = 0.0;               // mm left on each side of the cut (skin allowance)
        double hotWireWidth = 0.0;         // mm cut across by a hot-wire or horizontal cutter
        bool laser = false;
        bool laserMultiples = false;
    };

    void setupPrecisionCombo(const PrecisionCombo& setup);
    void setupPrecisionCombo(bool useCuttingWidth, ComboBoxPrecision* combo, QLabel* label, QWidget* unitLabel,
                             kelvora::Cutter* cutter, double offset, double hotWireWidth, bool laser,
                             bool laserMultiples)
    {
        setupPrecisionCombo(PrecisionCombo{useCuttingWidth, combo, label, unitLabel, cutter, offset, hotWireWidth,
                                           laser, laserMultiples});
    }
    void setupFeedControls(LineEditDoubleFeedrate* feedEdit, QLabel* feedLabel, LabelFeedrateUnit* feedUnitLabel,
                           LineEditInt* spindleEdit, QLabel* spindleLabel, QWidget* spindleUnitLabel);
    void updateSpindleControl(LineEdit* spindleEdit, const kelvora::Cutter* cutter);
    void setupRoughingLayerControls(IControl* useLayers, QWidget* layerPanel, RadioGroup* group, QButtonGroup* buttons,
                                    QAbstractButton* fromCutterRadio, RadioButton* customRadio,
                                    LineEditDouble* heightEdit, QLabel* heightLabel);
    void setupRampingControls(CheckBox* useRamping, LineEditDouble* angleEdit, QWidget* unitLabel, Label* image);
    // The roughing layer height of a page that uses layers; the generic walk skipped the edit,
    // disabled under the cutter's maximum (method 0). A maximum of zero, a cutter that allows no
    // layers, shows noLayersText and lets the user only leave the page; any other invalid height
    // stops.
    // Asks before an edited operation that the simulation shows is applied, which resets the
    // simulation; true to apply (also when nothing was edited or the operation is not simulated).
    static bool confirmSimulationReset(QWidget* dialog, bool modified, const kelvora::OperationBase* operation,
                                       const QString& question);
    static bool checkRoughingLayerHeight(QWidget* page, const CheckBox* useLayers, LineEditDouble* heightEdit,
                                         const RadioGroup* method, bool showMessage, bool leavingPage,
                                         const QString& noLayersText);
    static void setupRadioGroup(RadioGroup* group, QButtonGroup* buttons, QAbstractButton* first,
                                QAbstractButton* second, QAbstractButton* third);

    bool checkSpeeds(QWidget* parent, LineEditDoubleFeedrate* feedEdit, LineEditInt* spindleEdit,
                     const kelvora::MillingMachine* machine, const kelvora::Cutter* cutter, bool showMessage);
    bool checkFeedrate(QWidget* parent, LineEditDoubleFeedrate* feedEdit, const kelvora::MillingMachine* machine,
                       bool showMessage);
    bool checkSpindleSpeed(QWidget* parent, LineEditInt* spindleEdit, const kelvora::MillingMachine* machine,
                           const kelvora::Cutter* cutter, bool showMessage);
    static bool checkOperationNameUnique(kelvora::OperationBase* operation, const std::string& name, QWidget* parent,
                                         bool namedCaption);

    void setupCollisionChecks(QWidget* group, CheckBox* shaft, CheckBox* collet, CheckBox* motor, bool vectorOperation);
    void loadCollisionChecks();
    void setCollisionDefaults();
    void updateCollisionChecks(const kelvora::Cutter* cutter, bool projected);
    void storeCollisionChecks(kelvora::OperationBase* operation, const kelvora::Cutter* cutter, bool projected);

private:
    const kelvora::PostProcessor* postProcessor() const;
    const kelvora::MillingMachine* machine() const;

    kelvora::Part* m_part = nullptr;
    kelvora::OperationBase* m_operation = nullptr;
    QWidget* m_collisionGroup = nullptr;
    CheckBox* m_shaftCheck = nullptr;
    CheckBox* m_colletCheck = nullptr;
    CheckBox* m_motorCheck = nullptr;
    bool m_vectorOperation = false;
    QString m_colletText;
};
