#pragma once
// The definition of one milling machine of the machine library: name and file, postprocessor,
// working area, feedrates, spindle speeds, tool changer and spindle dimensions, with the
// rotary, advanced, laser and hot-wire settings edited on a working copy. The machine is
// written only on OK; the library dialog that opened it writes the file.

#include "drivers/milling_machine.h"
#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/page_binding.h"

#include <string>
#include <vector>

class CheckBox;
class ComboBoxToolBase;
class LineEditDoubleDistance;
class LineEditDoubleFeedrate;
class LineEditFileTitle;
class LineEditInt;
class LineEditStdString;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kelvora {

class Library_MillingMachine;
class Library_PostProcessor;

class DlgMillingMachineSettings : public DlgBase {
    Q_OBJECT

public:
    // machine: not owned; fileTitle: in and out (set on OK for a new machine).
    DlgMillingMachineSettings(QWidget* parent, MillingMachine* machine, bool fileNameEditable, std::string* fileTitle);

    // The machine library whose names must stay unique (the application's when not set).
    void setLibrary(Library_MillingMachine* library) { m_library = library; }

    // The code of the last failed check (0 none).
    int lastCheck() const { return m_lastCheck; }
    MillingMachine& workingCopy() { return m_working; }

    LineEditStdString* nameEdit() const { return m_name; }
    LineEditFileTitle* fileNameEdit() const { return m_fileName; }
    ComboBoxToolBase* postProcessorCombo() const { return m_postProcessor; }
    LineEditDoubleDistance* xEdit() const { return m_x; }
    LineEditDoubleDistance* yEdit() const { return m_y; }
    LineEditDoubleDistance* zEdit() const { return m_z; }
    CheckBox* toolChangerBox() const { return m_toolChanger; }
    LineEditInt* numberOfToolsEdit() const { return m_tools; }
    LineEditDoubleFeedrate* feedrateEdit(int i) const { return m_feed[i]; }
    LineEditInt* spindlespeedEdit(int i) const { return m_speed[i]; }
    LineEditDoubleDistance* colletEdit() const { return m_collet; }
    CheckBox* motorBox() const { return m_motor; }
    LineEditDoubleDistance* motorDiameterEdit() const { return m_motorDiameter; }
    LineEditDoubleDistance* toolholderEdit() const { return m_toolholder; }
    QPushButton* rotaryButton() const { return m_rotary; }
    QPushButton* libraryButton() const { return m_libraryButton; }
    // The dialog's fields, each bound once to the machine.
    const PageBinding<MillingMachine>& fields() const { return m_fields; }

public slots:
    void onButtonNotes();
    void onComboChangePostProcessor(int index);
    void onButtonRotarySettings();
    void onButtonAdvancedSettings();
    void onButtonLaserSettings();
    void onButtonHotWireSettings();
    void onButtonLibrary();

protected:
    void updateControls() override;
    bool checkValues(bool showMessages) override;
    void storeData() override;

private:
    // The constructor's steps, in the order the widgets are made.
    QPushButton* buildNameRows(QVBoxLayout* layout);
    void buildWorkingArea(QVBoxLayout* column);
    void buildToolChanger(QVBoxLayout* column);
    void buildFeedsAndSpeeds(QVBoxLayout* column);
    void buildSpindle(QVBoxLayout* column);
    void buildSubDialogRow(QVBoxLayout* layout);
    void loadMachine(MillingMachine* machine, const std::string* fileTitle);
    void bindFields(const std::string* fileTitle);

    void updateFeedrateUnits();
    PostProcessor* comboPostProcessor() const;
    Library_MillingMachine* library() const;
    void copyRotarySettings();
    void copyAdvancedSettings();
    void copyLaserSettings();
    void copyHotWireSettings();

    PageBinding<MillingMachine> m_fields;
    MillingMachine* m_machine;
    MillingMachine m_working;
    std::string* m_fileTitle;
    bool m_fileNameEditable;
    std::vector<std::string> m_notes;
    Library_MillingMachine* m_library = nullptr;
    int m_lastCheck = 0;

    LineEditStdString* m_name = nullptr;
    LineEditFileTitle* m_fileName = nullptr;
    ComboBoxToolBase* m_postProcessor = nullptr;
    QPushButton* m_libraryButton = nullptr;
    LineEditDoubleDistance* m_x = nullptr;
    LineEditDoubleDistance* m_y = nullptr;
    LineEditDoubleDistance* m_z = nullptr;
    CheckBox* m_toolChanger = nullptr;
    LineEditInt* m_tools = nullptr;
    LineEditDoubleFeedrate* m_feed[3] = {};
    LineEditInt* m_speed[3] = {};
    LineEditDoubleDistance* m_collet = nullptr;
    QLabel* m_colletLabel = nullptr;
    CheckBox* m_motor = nullptr;
    LineEditDoubleDistance* m_motorDiameter = nullptr;
    QLabel* m_motorLabel = nullptr;
    LineEditDoubleDistance* m_toolholder = nullptr;
    QPushButton* m_rotary = nullptr;
};

} // namespace kelvora
