#include "dialogs/data/dlg_save_vector.h"

#include "model/part/part.h"
#include "vector/vector_settings.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace kelvora {

namespace {

struct SaveVectorText {
    Q_DECLARE_TR_FUNCTIONS(DlgSaveVector)
};

} // namespace

DlgSaveVector::DlgSaveVector(const Part* part, QWidget* parent)
    : DlgSaveOptions(
        SaveVectorText::tr("Save Vector Data Options"),
        SaveVectorText::tr("By default Kelvora will save your vector data without the Part transformations. The "
                           "vector transformations on project level will be applied anyway.\n\nHowever, you can "
                           "choose to apply one or more of the transformations in your currently active part "
                           "while saving."),
        SaveVectorText::tr("Include the following:"),
        SaveVectorText::tr("Including the translation is possible only if the transformations (if any) are "
                           "included as well."),
        QStringLiteral("DlgSaveVector"), parent)
{
    setHelpTopic(QStringLiteral("hidd_save_vectordata.htm"));
    const VectorSettings& settings = part->vectorSettings();
    // The Z translation plays no part in a 2D file.
    const bool translates = part->translationMethodX() != 0 || part->translationMethodY() != 0;
    addScaleRotationMirror(settings.hasScale(), settings.hasRotation(), settings.hasMirror());
    m_panning = addTransformation(SaveVectorText::tr("Panning"), 0, 1, settings.hasPan());
    addTranslation(SaveVectorText::tr("Translation (only X and Y)"), 1, translates);
    finish();
}

DlgSaveVector::~DlgSaveVector() = default;

void DlgSaveVector::storeData()
{
    DlgSaveOptions::storeData();
    m_includePanning = m_panning->isChecked();
}

} // namespace kelvora
