#pragma once
// Extra NC output around one operation: before and after it, a free command, moves of single
// axes (Z, Y, X, A, B) to fixed positions and a second free command. The dialog edits its
// opener's working copy of the operation's record in place; OK stores, Cancel writes nothing.

#include "ui/toolkit/dlg_base.h"

#include <array>

class CheckBox;
class LabelDistanceUnit;
class LineEditDouble;
class LineEditStdString;
class QGroupBox;
class QLabel;
class QToolButton;

namespace kelvora {
class MillingMachine;
class NcCommandSet;
class OperationBase;
class OperationStartEndCommands;
} // namespace kelvora

class DlgOperationStartEndCommands : public DlgBase {
    Q_OBJECT

public:
    // The axis rows in the order shown.
    enum Axis { Z, Y, X, A, B, AxisCount };

    // One group of the form: the commands of one side of the operation.
    struct Group {
        QGroupBox* box = nullptr;
        CheckBox* checkUserDefinedPre = nullptr;
        LineEditStdString* editUserDefinedPre = nullptr;
        QToolButton* btnEditPre = nullptr;
        std::array<CheckBox*, AxisCount> checkMove{};
        std::array<LineEditDouble*, AxisCount> editMove{};
        std::array<QLabel*, AxisCount> unit{};
        std::array<CheckBox*, AxisCount> checkRapid{};
        CheckBox* checkUserDefinedPost = nullptr;
        LineEditStdString* editUserDefinedPost = nullptr;
        QToolButton* btnEditPost = nullptr;
    };

    // operation and record are not owned; feedRate (mm/s) and spindleSpeed feed the NC code
    // editor's example. In defaults mode rotary moves are neither shown nor changed.
    DlgOperationStartEndCommands(kelvora::OperationBase* operation, bool defaultsMode,
                                 kelvora::OperationStartEndCommands* record, double feedRate, int spindleSpeed,
                                 QWidget* parent);

    bool singleAxisMovesPossible() const { return m_singleAxisMovesPossible; }
    bool rotaryMovesAllowed() const { return !m_defaultsMode; }
    bool isAMovePossible() const;
    bool isBMovePossible() const;

    Group& startGroup() { return m_start; }
    Group& endGroup() { return m_end; }

    void editCommandText(LineEditStdString* edit);

protected:
    void storeData() override;

private:
    void checkSingleAxisMoves();
    void setupControls();
    void setupGroup(Group& group);
    void loadData();
    void loadGroup(Group& group, const kelvora::NcCommandSet& set);
    void storeGroup(const Group& group, kelvora::NcCommandSet& set) const;
    void connectSignals();
    QGroupBox* buildGroup(Group& group, const QString& title, const QString& side, const QString& letter);
    bool isAxisShown(int axis) const;

    kelvora::OperationBase* m_operation;
    const kelvora::MillingMachine* m_machine = nullptr;
    kelvora::OperationStartEndCommands* m_record;
    bool m_singleAxisMovesPossible = false;
    bool m_defaultsMode;
    double m_feedRate;
    int m_spindleSpeed;
    Group m_start;
    Group m_end;
};
