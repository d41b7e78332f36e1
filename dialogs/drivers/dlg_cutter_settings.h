/*
 * Declares a dialog that edits one Cutter through value copies held in the object, so the caller's
 * cutter and the copies can differ while it is open. Two binding tables tie widgets to cutter
 * fields, and the load and store methods move values between the controls and whichever Cutter
 * they are given. Checking is split in two: findCheck works out a code without changing the
 * dialog's members, and showCheckMessage takes such a code. The build methods make the widgets,
 * whose pointers are null until then.
 */
#pragma once
// The definition of one cutter of the cutter library: name and file, shape type, dimensions with
// a live outline and three calculators, speeds and tool number. The cutter is written only on
// OK; the library dialog that opened it writes the file.

#include "drivers/cutter.h"
#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/page_binding.h"

#include <string>
#include <vector>

class CheckBox;
class Label;
class LabelFeedrateUnit;
class LineEditDouble;
class LineEditDoubleDistance;
class LineEditDoubleFeedrate;
class LineEditFileTitle;
class LineEditInt;
class LineEditStdString;
class QButtonGroup;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QVBoxLayout;
class RadioGroup;

namespace kelvora {

class CutterView;
class KvProject;
class Library_Cutter;

// The codes of the value checks (their messages and focus fields go with them).
enum class CutterCheck {
    // Each number is written out and the sequence has gaps, 2 being followed by 5 and 12 by 15. A
    // new check can therefore take an unused number without shifting the others.
    None = 0,
    FileNameInUse = 1,
    NameInUse = 2,
    TipDiameter = 5,
    CuttingBeyondFree = 6,
    CuttingAngle = 7,
    ConeBeyondFlute = 8,
    SlopeZero = 10,
    SlopeRange = 11,
    FreeNotBeyondFlute = 12,
    CuttingBeyondFlute = 15,
    EqualDiameters = 16,
    AutoSpeedAboveMaximum = 21,
};

// Holds the cutter, the file name string, the library and the project as plain pointers, so their
// owners must keep them alive while the dialog uses them. The working and special cutters are
// members by value and last exactly as long as the dialog.
class DlgCutterSettings : public DlgBase {
    Q_OBJECT

public:
    // cutter: the library's cutter, not owned; fileName: in and out (set on OK for a new cutter).
    DlgCutterSettings(QWidget* parent, Cutter* cutter, bool fileNameEditable, std::string* fileName);

    // The library whose names must stay unique (the application's when not set), and the
    // project whose postprocessor shows the feedrate and whose simulation an edit may reset.
    void setLibrary(Library_Cutter* library) { m_library = library; }
    void setProject(KvProject* project);

    // The code the last check found.
    CutterCheck lastCheck() const { return m_lastCheck; }
    // Returns a reference to the member, not a snapshot: it shows later changes and dangles once
    // the dialog is destroyed. Copy the Cutter to keep its values. The next accessor works the
    // same way.
    const Cutter& workingCutter() const { return m_working; }
    const Cutter& specialSettings() const { return m_special; }
    bool isPreviewInvalid() const { return m_previewInvalid; }

    // The widget accessors return the member pointers as they are. The widgets stay the dialog's
    // own, so a caller may read or drive them but must not delete them.
    LineEditStdString* nameEdit() const { return m_name; }
    LineEditFileTitle* fileNameEdit() const { return m_fileName; }
    RadioGroup* typeGroup() const { return m_types; }
    CheckBox* multipleDiameterBox() const { return m_multiple; }
    LineEditDoubleDistance* freeLengthEdit() const { return m_freeLength; }
    LineEditDoubleDistance* shaftDiameterEdit() const { return m_shaft; }
    LineEditDouble* slopeAngleEdit() const { return m_slope; }
    LineEditDoubleDistance* fluteLengthEdit() const { return m_fluteLength; }
    LineEditDoubleDistance* fluteDiameterEdit() const { return m_fluteDiameter; }
    LineEditDoubleDistance* cuttingLengthEdit() const { return m_cuttingLength; }
    LineEditDoubleDistance* tipEdit() const { return m_tip; }
    LineEditDouble* cuttingAngleEdit() const { return m_angle; }
    Label* tipLabel() const { return m_tipLabel; }
    Label* cuttingLengthCalculator() const { return m_calcCuttingLength; }
    Label* tipCalculator() const { return m_calcTip; }
    Label* cuttingAngleCalculator() const { return m_calcAngle; }
    LineEditInt* maximumSpindlespeedEdit() const { return m_maxSpeed; }
    CheckBox* autoSpeedsBox() const { return m_autoSpeeds; }
    LineEditDoubleFeedrate* feedrateEdit() const { return m_feedrate; }
    LineEditInt* spindlespeedEdit() const { return m_spindle; }
    LineEditInt* toolNumberEdit() const { return m_toolNumber; }
    Label* maximumSpindlespeedLabel() const { return m_maxSpeedLabel; }
    Label* spindlespeedLabel() const { return m_spindleLabel; }
    Label* rpmLabel() const { return m_rpm1; }
    QPushButton* specialSettingsButton() const { return m_specialButton; }
    QGroupBox* dimensionsGroup() const { return m_dimensions; }
    CutterView* preview() const { return m_view; }
    // Whether the dialog's field tables bind this widget (or radio group).
    bool bindsWidget(const QObject* widget) const { return m_nameFields.isBound(widget) || m_fields.isBound(widget); }

public slots:
    void onButtonNotes();
    void onButtonSpecialType();
    void onRadioCutterType(QAbstractButton* button);
    void onChangePhysics();
    void onEditShaftDiameter();
    void onEditFluteDiameter();
    void onEditFreeLength();
    void onButtonAutoCalcCuttingLength();
    void onButtonAutoCalcTipDiameter();
    void onButtonAutoCalcCuttingAngle();

protected:
    void updateControls() override;
    bool checkValues(bool showMessages) override;
    bool confirmApply() override;
    void showWarnings() override;
    void storeData() override;

private:
    // The constructor's steps, in the order the widgets are made.
    QPushButton* buildNameRows(QVBoxLayout* layout);
    QButtonGroup* buildTypeGroup(QGridLayout* groups);
    void buildDimensionsGroup(QGridLayout* groups);
    void buildPreviewGroup(QGridLayout* groups);
    void buildSpeedsGroup(QGridLayout* groups);
    void buildToolChangeGroup(QGridLayout* groups);
    void setRanges();
    // The notes button, the type button group and the button box have no members of their own.
    // They are passed in here, which is why two of the build steps return a pointer instead of
    // void.
    void connectSignals(QPushButton* notes, QButtonGroup* buttonGroup, QDialogButtonBox* buttons);

    void bindFields();
    void loadControls(const Cutter& cutter, bool keepNames);
    // Const, with the result going only into target: the controls can be read into any Cutter, for
    // instance a scratch one, without touching the dialog's own copies.
    void storeControls(Cutter& target) const;
    void loadDimensions(const Cutter& cutter);
    void storeDimensions(Cutter& target) const;
    void updateControlStates();
    double tipDiameterFromControls() const;
    void warnAtTip(const QString& text);
    bool checkTipDiameter();
    CutterType checkedType() const;
    // Being const, this can set neither m_lastCheck nor m_previewInvalid. It hands back the code
    // as its result and the preview state through the reference, and the caller has to keep both.
    CutterCheck findCheck(bool& previewInvalid) const;
    void showCheckMessage(CutterCheck code);
    // Use this instead of reading m_library directly, because that field stays null until
    // setLibrary is called.
    Library_Cutter* library() const;

    // The names have a table apart from the other fields, so the two groups can be loaded
    // separately, as the keepNames parameter of loadControls calls for. A widget counts as bound
    // when either table knows it.
    PageBinding<Cutter> m_nameFields;
    PageBinding<Cutter> m_fields;
    Cutter* m_cutter;
    // A full Cutter of its own, so changing it leaves *m_cutter as it was.
    Cutter m_working;
    Cutter m_special;
    std::vector<std::string> m_notes;
    // Points at the caller's string, which must still exist when the dialog is accepted.
    std::string* m_fileNameOut;
    bool m_fileNameEditable;
    bool m_previewInvalid = false;
    // Has no default value here, unlike the flag above it, so the constructor must set it before
    // anything reads it.
    bool m_openedAsSpecial;
    CutterCheck m_lastCheck = CutterCheck::None;
    Library_Cutter* m_library = nullptr;
    KvProject* m_project = nullptr;
    QString m_tipText;
    QString m_maxSpeedText;
    QString m_spindleText;
    QString m_rpmText;

    LineEditStdString* m_name = nullptr;
    LineEditFileTitle* m_fileName = nullptr;
    RadioGroup* m_types = nullptr;
    QPushButton* m_specialButton = nullptr;
    CheckBox* m_multiple = nullptr;
    QGroupBox* m_dimensions = nullptr;
    QGroupBox* m_previewGroup = nullptr;
    LineEditDoubleDistance* m_freeLength = nullptr;
    LineEditDoubleDistance* m_shaft = nullptr;
    LineEditDouble* m_slope = nullptr;
    LineEditDoubleDistance* m_fluteLength = nullptr;
    LineEditDoubleDistance* m_fluteDiameter = nullptr;
    LineEditDoubleDistance* m_cuttingLength = nullptr;
    LineEditDoubleDistance* m_tip = nullptr;
    LineEditDouble* m_angle = nullptr;
    Label* m_tipLabel = nullptr;
    Label* m_calcCuttingLength = nullptr;
    Label* m_calcTip = nullptr;
    Label* m_calcAngle = nullptr;
    CutterView* m_view = nullptr;
    LineEditInt* m_maxSpeed = nullptr;
    Label* m_maxSpeedLabel = nullptr;
    Label* m_rpm1 = nullptr;
    CheckBox* m_autoSpeeds = nullptr;
    LineEditDoubleFeedrate* m_feedrate = nullptr;
    LabelFeedrateUnit* m_feedrateUnit = nullptr;
    LineEditInt* m_spindle = nullptr;
    Label* m_spindleLabel = nullptr;
    Label* m_rpm2 = nullptr;
    LineEditInt* m_toolNumber = nullptr;
};

} // namespace kelvora
