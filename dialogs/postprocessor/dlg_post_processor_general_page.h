#pragma once
// The General page: name, file title and notes of the postprocessor, line numbering, the NC
// file's size limit, extension, line end bytes and decimal character, with the checks of
// these values against each other, the Start/End page and the library.

#include "dialogs/postprocessor/dlg_post_processor_property_page.h"
#include "drivers/post_processor_settings.h"
#include "ui/toolkit/page_binding.h"

#include <string>
#include <vector>

class CheckBox;
class LineEditFileTitle;
class QGroupBox;
class QLabel;
class QPushButton;
class RadioGroup;

namespace kelvora {

// What the General page edits: the name, the file title and two records of the postprocessor.
struct PostProcessorGeneralRecords {
    std::string name;
    std::string fileTitle;
    PostProcessorGeneral general;
    PostProcessorLineNumbering numbering;
};

class DlgPostProcessorGeneralPage : public DlgPostProcessorRecordPage<PostProcessorGeneralRecords> {
    Q_OBJECT

public:
    DlgPostProcessorGeneralPage(DlgPostProcessor* dialog, PostProcessor* postProcessor, bool isNew,
                                std::string* fileTitle);

    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void updateControls() override;
    bool checkValues(bool showMessages, bool onTabChange) override;
    void store(bool closing) override;

    // 46 for '.', 44 for ',', -1 while none is chosen.
    int decimalCharacterId() const;
    // The number of the first check that fails (1 .. 6), 0 when all pass.
    int lastFailedCheck() const { return m_lastCheck; }

public slots:
    void onButtonNotes();
    void onCheckUseLineNumbering();
    void onCheckMaxSize();

private:
    void bindFields();
    // The page's records as the postprocessor and the file title hold them.
    PostProcessorGeneralRecords records() const;

    std::string* m_fileTitle;
    bool m_isNew;
    std::vector<std::string> m_notes;
    int m_lastCheck = 0;

    LineEditStdString* m_name = nullptr;
    LineEditFileTitle* m_fileTitleEdit = nullptr;
    QPushButton* m_notesButton = nullptr;
    QGroupBox* m_lineNumbering = nullptr;
    std::vector<QWidget*> m_lineNumberingWidgets;
    LineEditInt* m_startAtLine = nullptr;
    LineEditStdString* m_startCommand = nullptr;
    LineEditStdString* m_endCommand = nullptr;
    LineEditInt* m_startValue = nullptr;
    LineEditInt* m_increment = nullptr;
    LineEditInt* m_leadingZeroes = nullptr;
    LineEditInt* m_stopAtLine = nullptr;
    CheckBox* m_maxSize = nullptr;
    LineEditInt* m_maxSizeValue = nullptr;
    QLabel* m_maxSizeUnit = nullptr;
    LineEditStdString* m_extension = nullptr;
    LineEditInt* m_newLine[4] = {};
    RadioGroup* m_decimalGroup = nullptr;
};

} // namespace kelvora
