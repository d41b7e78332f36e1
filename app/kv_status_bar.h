#pragma once
// The main window's status bar: the status tip or the measured distances, two fields about
// the item selected in the project tree, and the mouse position in the view under it. Names
// and paths are shown as plain text, so "&" or "<" in a file name shows as written.

#include "foundation/math/point3d.h"

#include <QPointer>
#include <QStatusBar>
#include <QString>

#include <cfloat>

class Label;
class LabelCoord;

namespace kelvora {

class ProjectItem;

class KvStatusBar final : public QStatusBar {
    Q_OBJECT

public:
    explicit KvStatusBar(QWidget* parent = nullptr);

    // Rereads the user's distance unit.
    void updateUnits();

    QString messageText() const;
    QString mainInfoText() const;
    QString extraInfoText() const;
    // The X, Y and Z read-outs.
    QString coordinateText(int axis) const;
    // "mm" or "inch".
    static QString unitName(bool inch);

public slots:
    void onChangedProjectItem(kelvora::ProjectItem* pItem);
    void onChangedCoordinates(bool validXYZ, bool validX, bool validY, bool validZ, kelvora::Point3D coordinates,
                              double minViewSizeInMM);
    void onMessageChanged(QString message);
    void onViewMeasurementToolStarted();
    void onViewMeasurementToolStopped();
    void onViewMeasurementStarted();
    void onViewMeasurementTaken(int horPX, int verPX, double horMM, double verMM, double xMM, double yMM, double zMM);
    void onViewMeasurementStopped();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initTexts();
    void refreshTexts();
    void showItemInfo();
    void updateCoordinates();
    QString dataFilesText() const;
    QString lengthText(double mm, const QString& prefix, const QString& suffix, bool otherUnit) const;

    Label* m_message = nullptr;
    Label* m_mainInfo = nullptr;
    Label* m_extraInfo = nullptr;
    LabelCoord* m_x = nullptr;
    LabelCoord* m_y = nullptr;
    LabelCoord* m_z = nullptr;
    // The tree's current item; it may go (a dialog removed it) before the tree says so.
    QPointer<ProjectItem> m_item;
    Point3D m_coordinates;
    Point3D m_partReference;
    bool m_validXYZ = false;
    bool m_validX = false;
    bool m_validY = false;
    bool m_validZ = false;
    double m_minViewSize = DBL_MAX;
    bool m_inch = false;
    double m_factor = 1.0;
    int m_decimals = 2;
    double m_otherFactor = 1.0 / 25.4;
    int m_otherDecimals = 4;
    bool m_measuring = false;
    QString m_unitName;
    QString m_otherUnitName;
    QString m_horizontalText;
    QString m_verticalText;
    QString m_pixelsText;
    QString m_defaultMessage;
};

} // namespace kelvora
