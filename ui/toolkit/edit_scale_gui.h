#pragma once
// The scale controls that the part's transform page, the transform dialogs, the default project
// and the wizards share: factors or the resulting dimensions, per axis or uniform. The editor
// owns the controls and passes them in; this object owns only the mode group.

#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/scaling_values.h"

#include "foundation/math/box3d.h"

#include <QObject>
#include <QString>

#include <array>

class CheckBox;
class Label;
class LineEditDouble;
class QAbstractButton;
class QButtonGroup;
class QLabel;

class EditScaleGui : public QObject {
    Q_OBJECT

public:
    EditScaleGui();

    // The controls an editor hands over, per axis X, Y, Z; the editor keeps owning them. Any
    // label may be null, and so may the Z edit when threeD is off.
    struct Controls {
        QString labelText; // names the edits in range messages
        CheckBox* uniform = nullptr;
        std::array<LineEditDouble*, 3> edits{};
        std::array<QLabel*, 3> labels{}; // follow their edit's enabled state
        std::array<Label*, 3> unitLabels{};
        QButtonGroup* buttons = nullptr;            // the mode radios' group; null keeps the mode at factors
        QAbstractButton* factorsRadio = nullptr;    // id 0
        QAbstractButton* dimensionsRadio = nullptr; // id 1
        bool threeD = true;                         // off: the Z controls are hidden
        bool defaultsMode = false;                  // no data box, only factors are edited
    };

    void setupControls(const Controls& controls);
    void setupControls(const QString& labelText, CheckBox* uniform, LineEditDouble* editX, LineEditDouble* editY,
                       LineEditDouble* editZ, QLabel* labelX, QLabel* labelY, QLabel* labelZ, Label* unitLabelX,
                       Label* unitLabelY, Label* unitLabelZ, QButtonGroup* buttons, QAbstractButton* factorsRadio,
                       QAbstractButton* dimensionsRadio, bool threeD, bool defaultsMode)
    {
        setupControls(Controls{labelText,
                               uniform,
                               {editX, editY, editZ},
                               {labelX, labelY, labelZ},
                               {unitLabelX, unitLabelY, unitLabelZ},
                               buttons,
                               factorsRadio,
                               dimensionsRadio,
                               threeD,
                               defaultsMode});
    }
    void connectSignals();

    // The data box in mm and the current factors.
    void setScaling(const kelvora::Box3D& dataBox, double fx, double fy, double fz, bool dimensionsMode);
    // Factors that turn before into after (1 where the sizes agree).
    void setScalingFromBoxes(const kelvora::Box3D& before, const kelvora::Box3D& after, bool dimensionsMode);
    void showValues(double fx, double fy, double fz, bool dimensionsMode);

    void getScaleFactors(double& fx, double& fy, double& fz, bool mirrorX, bool mirrorY, bool mirrorZ);
    // In mm.
    void getDimensions(double& dx, double& dy, double& dz);
    bool isDimensionsMode() const;
    bool hasScaling() const;
    void setScalingMode(int id);
    void updateControls();

    const ScalingValues& values() const { return m_values; }
    RadioGroup& modeGroup() { return m_modeGroup; }

signals:
    void scalingChanged();

public slots:
    void onScalingXChange(const double& value);
    void onScalingYChange(const double& value);
    void onScalingZChange(const double& value);
    void onCheckUniform();
    void onRadioChangeScalingMode();

private:
    // Dimension display: the dimension radio is checked outside the default project.
    bool showsDimensions() const;
    void showRecord();
    void onDimensionChange(int axis);

    CheckBox* m_uniformCheck = nullptr;
    LineEditDouble* m_editX = nullptr;
    LineEditDouble* m_editY = nullptr;
    LineEditDouble* m_editZ = nullptr;
    Label* m_unitLabelX = nullptr;
    Label* m_unitLabelY = nullptr;
    Label* m_unitLabelZ = nullptr;
    QAbstractButton* m_dimensionsRadio = nullptr;
    RadioGroup m_modeGroup;
    bool m_threeD = true;
    bool m_defaultsMode = false;
    ScalingValues m_values{1.0, 1.0, 1.0, 0, kelvora::Box3D::emptyBox()};
    kelvora::Box3D m_dataBox = kelvora::Box3D::emptyBox();
};
