#include "dialogs/data/dlg_save_geometry.h"

#include "geometry/geometry_collection.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace kelvora {

namespace {

struct SaveGeometryText {
    Q_DECLARE_TR_FUNCTIONS(DlgSaveGeometry)
};

} // namespace

DlgSaveGeometry::DlgSaveGeometry(const Part* part, QWidget* parent)
    : DlgSaveOptions(
        SaveGeometryText::tr("Save Geometry Data Options"),
        SaveGeometryText::tr("By default Kelvora will save your geometry without the Part transformations. The "
                             "geometry transformations on project level will be applied anyway.\n\nHowever, you can "
                             "choose to apply one or more of the transformations in your currently active part "
                             "while saving."),
        SaveGeometryText::tr("Include the following:"),
        SaveGeometryText::tr("Including the support tabs and translation is possible only if the transformations "
                             "(if any) are included as well."),
        QStringLiteral("DlgSaveGeometry"), parent)
{
    setHelpTopic(QStringLiteral("hidd_save_geometry.htm"));
    const PartGeometrySettings& settings = part->geometrySettings();
    const bool translates =
        part->translationMethodX() != 0 || part->translationMethodY() != 0 || part->translationMethodZ() != 0;
    addScaleRotationMirror(settings.isScaled(), settings.isRotated(), settings.isMirrored());
    m_center = addTransformation(SaveGeometryText::tr("Center geometry"), 0, 1, settings.centeringGeometry());
    m_supportTabs = addDependent(SaveGeometryText::tr("Support tabs"), 1, 1, part->geometryTabs().count() > 0);
    addTranslation(SaveGeometryText::tr("Translation"), 2, translates);
    finish();
}

DlgSaveGeometry::~DlgSaveGeometry() = default;

void DlgSaveGeometry::storeData()
{
    DlgSaveOptions::storeData();
    m_includeCenter = m_center->isChecked();
    m_includeSupportTabs = isIncluded(m_supportTabs);
}

} // namespace kelvora
