#pragma once
// The Movement page: the cutting movement's command words and the number format of the five
// coordinates, with the example line that also gives the Hot Wire page its example.

#include "dialogs/postprocessor/dlg_post_processor_property_page.h"
#include "drivers/post_processor_settings.h"
#include "ui/toolkit/page_binding.h"

#include <array>
#include <string>

class ComboBoxWithIDs;
class QCheckBox;
class QLabel;

namespace kelvora {

// What the Movement page edits: the movement, the five axes' formats, the coordinate options
// and the order of the words.
struct PostProcessorMovementRecords {
    PostProcessorMovement movement;
    std::array<PostProcessorAxisFormat, 5> axes;
    PostProcessorCoordinateOptions coordinates;
    std::string order;
};

class DlgPostProcessorMovementPage : public DlgPostProcessorRecordPage<PostProcessorMovementRecords> {
    Q_OBJECT

public:
    DlgPostProcessorMovementPage(DlgPostProcessor* dialog, PostProcessor* postProcessor);

    void setupControls() override;
    void loadData() override;
    bool checkValues(bool showMessages, bool onTabChange) override;
    void store(bool closing) override;
    void updateExample() override;

    // The quoted example line with the values X 1, Y 2, Z 3, A 4, B 5; the hot-wire form writes
    // Z with zCharacter and adds the slave words. Empty while the order is invalid.
    QString buildMovementExample(bool hotWire, const std::string& zCharacter, const std::string& xSlaveCharacter,
                                 const std::string& zSlaveCharacter) const;
    // One coordinate as the page's current settings write it.
    std::string formatCoordinate(double value, int positions, int decimals, double factor) const;
    bool isStartCommandLinear() const;
    QLabel* exampleLabel() const { return m_example; }

private:
    void bindFields();
    // The page's records as the postprocessor holds them.
    PostProcessorMovementRecords records() const;

    std::string word(int axis, double value) const;

    LineEditStdString* m_startCommand = nullptr;
    QCheckBox* m_onlyForFirst = nullptr;
    LineEditStdString* m_endCommand = nullptr;
    std::array<LineEditStdString*, 5> m_axisStart{};
    std::array<LineEditInt*, 5> m_positions{};
    std::array<LineEditInt*, 5> m_decimals{};
    std::array<LineEditDouble*, 5> m_factors{};
    std::array<LineEditStdString*, 5> m_axisEnd{};
    std::array<LineEditStdString*, 5> m_defaults{};
    QCheckBox* m_onlyIfChanged = nullptr;
    QCheckBox* m_signPositive = nullptr;
    QCheckBox* m_skipZeroes = nullptr;
    LineEditStdString* m_separator = nullptr;
    LineEditStdString* m_order = nullptr;
    ComboBoxWithIDs* m_distanceUnit = nullptr;
    ComboBoxWithIDs* m_angleUnit = nullptr;
    QLabel* m_example = nullptr;
};

} // namespace kelvora
