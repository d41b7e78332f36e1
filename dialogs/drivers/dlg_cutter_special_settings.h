/*
 * Declares a dialog that keeps a choice of kind, two pages of size edits and a borrowed Cutter in
 * step. A binding table carries values between the edits and the cutter, while the two slots react
 * to a new kind or a typed diameter and end in updateControls. Prototypes, pictures and texts are
 * held per kind, so a switch needs nothing from outside.
 */
#pragma once
// The kind and the few sizes of a special cutter (saws, disc cutters, hot wire, laser,
// horizontal cutter), edited on the cutter settings dialog's private copy.

#include "drivers/cutter.h"
#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/page_binding.h"

#include <QPixmap>

#include <array>
#include <map>

class CheckBox;
class Label;
class LineEditDoubleDistance;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QStackedWidget;
class RadioGroup;

namespace kelvora {

// The cutter must outlive the dialog's use of it: it is read again at each change of kind, not
// just on loading and storing.
class DlgCutterSpecialSettings : public DlgBase {
    Q_OBJECT

public:
    // cutter: not owned; written on OK.
    DlgCutterSpecialSettings(QWidget* parent, Cutter* cutter);

    RadioGroup* kindGroup() const { return m_kinds; }
    // Page 0 holds the milling sizes and page 1 those of the laser.
    QStackedWidget* pages() const { return m_pages; }
    LineEditDoubleDistance* diameterEdit() const { return m_diameter; }
    LineEditDoubleDistance* widthEdit() const { return m_width; }
    LineEditDoubleDistance* layerHeightEdit() const { return m_layerHeight; }
    CheckBox* swapBox() const { return m_swap; }
    QLabel* widthLabel() const { return m_widthLabel; }
    LineEditDoubleDistance* nozzleDiameterEdit() const { return m_nozzleDiameter; }
    LineEditDoubleDistance* nozzleSlopeEdit() const { return m_nozzleSlope; }
    LineEditDoubleDistance* nozzleTipEdit() const { return m_nozzleTip; }
    LineEditDoubleDistance* beamLengthEdit() const { return m_beamLength; }
    LineEditDoubleDistance* beamWidthEdit() const { return m_beamWidth; }
    // The dialog's fields, each bound once to the cutter.
    const PageBinding<Cutter>& fields() const { return m_fields; }

public slots:
    void onRadioGroupType(QAbstractButton* button, bool checked);
    void onEditSize();

protected:
    void updateControls() override;
    void storeData() override;

private:
    // The constructor's steps, in the order the widgets are made.
    void setKindTexts();
    QButtonGroup* buildTypeGroup(QGridLayout* layout);
    void buildDetailsGroup(QGridLayout* layout);
    void buildCutterPage();
    void buildLaserPage();
    void buildWarning(QGridLayout* layout);
    void bindFields();

    SpecialCutterKind checkedKind() const;
    void loadLaser(const Cutter& source);

    PageBinding<Cutter> m_fields;
    Cutter* m_cutter;
    // Indexed by the integer value of the kind, so the entries must stand in the order of the
    // enum's values. This is not the order of the radio buttons, where the horizontal cutter comes
    // before hot wire and laser.
    std::array<Cutter, 6> m_prototypes{Cutter(SpecialCutterKind::Chainsaw),    Cutter(SpecialCutterKind::Disc),
                                       Cutter(SpecialCutterKind::RoundedDisc), Cutter(SpecialCutterKind::HotWire),
                                       Cutter(SpecialCutterKind::Laser),       Cutter(SpecialCutterKind::HorCutter)};
    // Both maps use the integer value of the kind as their key and are filled before the widgets
    // are built.
    std::map<int, QPixmap> m_pictures;
    std::map<int, QString> m_usageTexts;
    // The two texts that m_widthLabel alternates between.
    QString m_widthText;
    QString m_lengthText;

    RadioGroup* m_kinds = nullptr;
    QLabel* m_picture = nullptr;
    QStackedWidget* m_pages = nullptr;
    LineEditDoubleDistance* m_diameter = nullptr;
    LineEditDoubleDistance* m_width = nullptr;
    LineEditDoubleDistance* m_layerHeight = nullptr;
    QLabel* m_widthLabel = nullptr;
    CheckBox* m_swap = nullptr;
    QLabel* m_usage = nullptr;
    LineEditDoubleDistance* m_nozzleDiameter = nullptr;
    LineEditDoubleDistance* m_nozzleSlope = nullptr;
    LineEditDoubleDistance* m_nozzleTip = nullptr;
    LineEditDoubleDistance* m_beamLength = nullptr;
    LineEditDoubleDistance* m_beamWidth = nullptr;
    QLabel* m_laserUsage = nullptr;
};

} // namespace kelvora
