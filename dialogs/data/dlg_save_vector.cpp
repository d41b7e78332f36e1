#include "dialogs/data/dlg_save_vector.h"

#include "model/part.h"
#include "vector/vector_settings.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace kelvora {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(DlgSaveVector)
};

} // namespace

DlgSaveVector::DlgSaveVector(const Part* part, QWidget* parent)
    : DlgSaveOptions(Text::tr("Save Vector Data Options"),
                     Text::tr("By default Kelvora will save your vector data without the Part transformations. The "
                              "vector transformations on project level will be applied anyway.\n\nHowever, you can "
                              "choose to apply one or more of the transformations in your currently active part "
                              "while saving."),
                     Text::tr("Include the following:"),
                     Text::tr("Including the translation is possible only if the transformations (if any) are "
                              "included as well."),
                     QStringLiteral("DlgSaveVector"), parent)
{
    setHelpTopic(QStringLiteral("hidd_save_vectordata.htm"));
    const VectorSettings& settings = part->vectorSettings();
    // The Z translation plays no part in a 2D file.
    const bool translates = part->translationMethodX() != 0 || part->translationMethodY() != 0;
    m_scale = addTransformation(Text::tr("Scale"), 0, 0, settings.hasScale());
    m_rotation = addTransformation(Text::tr("Rotation"), 1, 0, settings.hasRotation());
    m_mirror = addTransformation(Text::tr("Mirror"), 2, 0, settings.hasMirror());
    m_panning = addTransformation(Text::tr("Panning"), 0, 1, settings.hasPan());
    m_translation = addDependent(Text::tr("Translation (only X and Y)"), 1, 1, translates);
    finish();
}

DlgSaveVector::~DlgSaveVector() = default;

void DlgSaveVector::storeData()
{
    m_includePanning = m_panning->isChecked();
    m_includeMirror = m_mirror->isChecked();
    m_includeRotation = m_rotation->isChecked();
    m_includeScale = m_scale->isChecked();
    m_includeTranslation = isIncluded(m_translation);
}

} // namespace kelvora
