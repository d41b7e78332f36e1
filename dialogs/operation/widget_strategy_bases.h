#pragma once
// The strategy widgets of the operation dialog's Strategy page: the protocol the page drives
// (create, load, check, store, reset) and the bases the eight families share: the centre of
// the round strategies, the surface sampling refinement of the square ones and the angle of the
// parallel ones.

#include "ui/toolkit/page_binding.h"

#include <QString>
#include <QWidget>

#include <initializer_list>
#include <vector>

class CheckBox;
class DlgOperationStrategyPage;
class Label;
class LineEditDouble;
class LineEditDoubleDistance;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class RadioButton;
class RadioGroup;

namespace kelvora {
class Operation;
class OperationBase;
class Part;
} // namespace kelvora

class WidgetBase : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual bool checkValues(bool /*showMessage*/) { return true; }
    // False stops the apply.
    virtual bool showWarnings() { return true; }
    virtual void store(bool /*closing*/) {}
    virtual bool checkAfterStore() { return true; }
};

class WidgetBaseOperation : public WidgetBase {
    Q_OBJECT

public:
    explicit WidgetBaseOperation(DlgOperationStrategyPage* page);

    DlgOperationStrategyPage* page() const { return m_page; }
    kelvora::Operation* operation() const { return m_operation; }
    kelvora::Part* part() const { return m_part; }
    // Marks the page and the dialog modified, for changes no control signal reports.
    void setModified();

private:
    DlgOperationStrategyPage* m_page;
    kelvora::Operation* m_operation;
    kelvora::Part* m_part;
};

class WidgetBaseOperationStrategy : public WidgetBaseOperation {
    Q_OBJECT

public:
    WidgetBaseOperationStrategy(int mainStrategyType, DlgOperationStrategyPage* page);

    int mainStrategyType() const { return m_mainStrategyType; }
    RadioGroup* strategyGroup() const { return m_strategyGroup; }

    // The fields the widget loads, stores and resets; each level adds its own as it sets up.
    const PageBinding<kelvora::Operation>& fields() const { return m_fields; }
    virtual void setDefaults();
    void store(bool closing) override;
    // The StrategyType the widget stands for; -1 without a checked variant.
    virtual int strategyType() const;
    virtual void refresh() { updateControls(); }
    virtual void setupControls() = 0;
    virtual void loadData();
    virtual void connectSignals() {}
    virtual void updateControls() {}

protected:
    void showEvent(QShowEvent* event) override;
    // Builds each concrete widget: its form, its values, its signals.
    void build();
    // A picture beside a button: a click on it clicks the button.
    Label* addPicture(QAbstractButton* button, const QString& resource);
    // One button of a choice of directions: id -1 lets the group number it.
    struct DirectionRow {
        int id;
        QString text;
        const char* name;
        const char* picture;
    };
    // The buttons of rows in buttons, one a row of grid from row first on, each with its picture
    // in the last column; answers them in the rows' order.
    std::vector<RadioButton*> addDirections(QGridLayout* grid, int first, QButtonGroup* buttons,
                                            std::initializer_list<DirectionRow> rows,
                                            Qt::Alignment pictureAlignment = {});
    bool m_useRotationAxis;
    bool m_useTiltOption;
    PageBinding<kelvora::Operation> m_fields;

private:
    void checkFamilyDefault();

    int m_mainStrategyType;
    RadioGroup* m_strategyGroup;
};

class WidgetBaseOperationStrategyRound : public WidgetBaseOperationStrategy {
    Q_OBJECT

public:
    WidgetBaseOperationStrategyRound(int mainStrategyType, DlgOperationStrategyPage* page);

    // The centre controls the concrete widget builds and keeps owning; none may be null.
    struct CentreControls {
        CheckBox* machineCorners = nullptr;
        QButtonGroup* centreButtons = nullptr; // gets the method buttons as ids 0, 1 and 2
        QAbstractButton* ofPart = nullptr;
        QAbstractButton* ofOperation = nullptr;
        RadioButton* custom = nullptr; // enables the X and Y edits
        LineEditDoubleDistance* editX = nullptr;
        QLabel* labelX = nullptr;
        QWidget* unitX = nullptr;
        LineEditDoubleDistance* editY = nullptr;
        QLabel* labelY = nullptr;
        QWidget* unitY = nullptr;
        QPushButton* setCentre = nullptr;
        QCheckBox* translated = nullptr; // shows the centre in translated coordinates
    };

    void setupCentreControls(const CentreControls& controls);
    void setupCentreControls(CheckBox* machineCorners, QButtonGroup* centreButtons, QAbstractButton* ofPart,
                             QAbstractButton* ofOperation, RadioButton* custom, LineEditDoubleDistance* editX,
                             QLabel* labelX, QWidget* unitX, LineEditDoubleDistance* editY, QLabel* labelY,
                             QWidget* unitY, QPushButton* setCentre, QCheckBox* translated)
    {
        setupCentreControls(CentreControls{machineCorners, centreButtons, ofPart, ofOperation, custom, editX, labelX,
                                           unitX, editY, labelY, unitY, setCentre, translated});
    }
    void setDefaults() override;
    void loadData() override;
    void connectSignals() override;
    void updateControls() override;

    CheckBox* machineCornersBox() const { return m_machineCorners; }
    RadioGroup* centreGroup() const { return m_centreGroup; }
    LineEditDoubleDistance* centreXEdit() const { return m_editX; }
    LineEditDoubleDistance* centreYEdit() const { return m_editY; }

protected:
    // The upper rows of a round widget: its two directions, the widget's strategy group, and
    // "Also machine corners" below them; answers the grid.
    QGridLayout* buildDirectionRows(const QString& title, std::initializer_list<DirectionRow> directions,
                                    CheckBox*& machineCorners);

public slots:
    void onButtonSetCentre();
    void onCheckTranslateCoords();
    void onRadioChangeCentreMethod();
    void onEditCentre();

private:
    void updateRoundControls();
    void updateCentreValues();
    void updateMachineCornersCheck();

    RadioGroup* m_centreGroup;
    CheckBox* m_machineCorners = nullptr;
    LineEditDoubleDistance* m_editX = nullptr;
    LineEditDoubleDistance* m_editY = nullptr;
    QPushButton* m_setCentre = nullptr;
    QCheckBox* m_translated = nullptr;
};

class WidgetBaseOperationStrategySquare : public WidgetBaseOperationStrategy {
    Q_OBJECT

public:
    WidgetBaseOperationStrategySquare(int mainStrategyType, DlgOperationStrategyPage* page);

    void setupSubsamplingControls(CheckBox* box, QPushButton* button);
    int defaultSubsampling() const;
    // The factor a calculation would use: the kept one while the box is checked, else the default.
    int subsampling() const;
    int keptSubsampling() const { return m_factor; }
    bool isDefaultSubsampling() const { return m_factor == defaultSubsampling(); }
    void updateSubsamplingCheck();
    void resetSubsampling();
    CheckBox* subsamplingBox() const { return m_box; }

    void loadData() override;
    void connectSignals() override;
    void updateControls() override;

public slots:
    void onButtonSubsampling();

private:
    int m_factor = 1;
    CheckBox* m_box = nullptr;
    QPushButton* m_button = nullptr;
};

class WidgetBaseOperationStrategySquareParallel : public WidgetBaseOperationStrategySquare {
    Q_OBJECT

public:
    WidgetBaseOperationStrategySquareParallel(int mainStrategyType, DlgOperationStrategyPage* page);

    void setupParallelAngleControls(LineEditDouble* edit, QLabel* label, QLabel* unitLabel, QLabel* picture);
    // The angle row and the refinement row below a direction choice, set up together.
    void addAngleAndRefinementRows(QGridLayout* grid);
    double parallelAngle() const;
    LineEditDouble* angleEdit() const { return m_angleEdit; }

    bool checkValues(bool showMessage) override;
    void connectSignals() override;

public slots:
    void onEditParallelAngle(const QString& text);

protected:
    QLabel* angleLabel() const { return m_angleLabel; }

private:
    LineEditDouble* m_angleEdit = nullptr;
    QLabel* m_angleLabel = nullptr;
};
