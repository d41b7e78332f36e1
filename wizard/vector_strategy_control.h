#pragma once
// The vector operation step's two-level strategy choice: a main strategy (profiling, pocketing
// or V-carving) on three radio buttons, and a sub-strategy in a combo box whose entries follow
// the main one, with its picture and, for pocketing and V-carving, a stepover in percent. It
// translates between that choice and a vector operation's parameters; the page owns the widgets.

#include <QObject>
#include <QString>

#include <map>
#include <vector>

class ComboBoxWithIDs;
class LineEditInt;
class QAbstractButton;
class QLabel;
class QWidget;
class RadioGroup;

namespace kelvora {

class VectorOperation;

class VectorStrategyControl : public QObject {
    Q_OBJECT

public:
    enum Main { Profiling = 0, Pocketing = 1, VCarving = 2 };
    enum Sub {
        OutsideLeft = 0,
        InsideRight = 1,
        OnCurve = 2,
        PocketParallel = 3,
        PocketOffset = 4,
        BlockBottomDepth = 5,
        MachiningDepth = 6,
    };

    // The default sub-strategies come from the default project's vector operation.
    explicit VectorStrategyControl(VectorOperation* operation, QObject* parent = nullptr);

    // The page's strategy widgets; the page keeps owning them.
    struct Widgets {
        RadioGroup* group = nullptr;          // gets a button group of its own when it has none
        QAbstractButton* profiling = nullptr; // the main strategies' buttons
        QAbstractButton* pocketing = nullptr;
        QAbstractButton* vCarving = nullptr;
        ComboBoxWithIDs* combo = nullptr;    // the sub-strategies of the main one
        QLabel* image = nullptr;             // the sub-strategy's picture
        QWidget* stepoverLabel = nullptr;    // a QLabel's text names the edit in range messages
        LineEditInt* stepoverEdit = nullptr; // percent
        QWidget* stepoverUnit = nullptr;
    };

    void setupWidgets(const Widgets& widgets);
    void setupWidgets(RadioGroup* group, QAbstractButton* profiling, QAbstractButton* pocketing,
                      QAbstractButton* vCarving, ComboBoxWithIDs* combo, QLabel* image, QWidget* stepoverLabel,
                      LineEditInt* stepoverEdit, QWidget* stepoverUnit)
    {
        setupWidgets(
            Widgets{group, profiling, pocketing, vCarving, combo, image, stepoverLabel, stepoverEdit, stepoverUnit});
    }
    void connectSignals();

    int mainStrategy() const;
    int subStrategy() const;
    void setPocketingEnabled(bool enabled);
    void setVCarvingEnabled(bool enabled);
    // Selection methods 2 (all usable curves) choose the main strategy; stepover in percent.
    void setFromOperation(int profilingMethod, int pocketingMethod, int profilingStrategy, int pocketingStrategy,
                          bool useMaxDepth, int stepover);

    int profilingSelectionMethod() const;
    int pocketingSelectionMethod() const;
    int vCarveSelectionMethod() const;
    int profilingStrategy() const;
    int pocketingStrategy() const;
    int useVCarveMaxDepth() const;
    int stepover() const;

    // The image resource of a sub-strategy.
    static QString imagePath(int sub);

signals:
    void mainStrategyChanged();
    void subStrategyChanged();

public slots:
    void onMainStrategyChanged();
    void onSubStrategyChanged();

private:
    void fillSubStrategies();
    void setButtonEnabled(QAbstractButton* button, int main, bool enabled);

    VectorOperation* m_operation;
    RadioGroup* m_mainGroup = nullptr;
    QAbstractButton* m_profilingButton = nullptr;
    QAbstractButton* m_pocketingButton = nullptr;
    QAbstractButton* m_vCarvingButton = nullptr;
    ComboBoxWithIDs* m_subCombo = nullptr;
    QLabel* m_imageLabel = nullptr;
    QWidget* m_stepoverLabel = nullptr;
    LineEditInt* m_stepoverEdit = nullptr;
    QWidget* m_stepoverUnit = nullptr;
    QString m_stepoverText;
    std::map<int, std::vector<std::pair<int, QString>>> m_subLists;
    std::map<int, int> m_defaultSub;
};

} // namespace kelvora
