#include "app/load/save_options_dialogs.h"

#include "model/part.h"
#include "model/part_geometry_settings.h"
#include "vector/vector_settings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include <vector>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(SaveOptionsDialogs)
};

// A dialog of check boxes, one per transformation; those the part does not use are disabled.
class ChoiceDialog : public QDialog {
public:
    ChoiceDialog(QWidget* parent, const QString& title, const QString& text) : QDialog(parent)
    {
        setWindowTitle(title);
        m_layout = new QVBoxLayout(this);
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        m_layout->addWidget(label);
    }
    QCheckBox* add(const QString& text, bool available)
    {
        auto* box = new QCheckBox(text, this);
        box->setEnabled(available);
        box->setChecked(available);
        m_layout->addWidget(box);
        return box;
    }
    bool run()
    {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        m_layout->addWidget(buttons);
        return exec() == QDialog::Accepted;
    }

private:
    QVBoxLayout* m_layout;
};

// Translation (and support tabs) are offered only together with every transformation the part
// uses: a translated but otherwise unplaced part would be misleading.
void enableWhenAllIncluded(const std::vector<QCheckBox*>& transforms, const std::vector<QCheckBox*>& dependants)
{
    const auto update = [transforms, dependants] {
        bool all = true;
        for (const QCheckBox* box : transforms)
            all = all && (!box->isEnabled() || box->isChecked());
        for (QCheckBox* box : dependants) {
            box->setEnabled(all);
            if (!all)
                box->setChecked(false);
        }
    };
    for (QCheckBox* box : transforms)
        QObject::connect(box, &QCheckBox::toggled, box, update);
    update();
}

} // namespace

std::optional<SaveGeometryChoices> askSaveGeometryChoices(const Part& part, QWidget* parent)
{
    const PartGeometrySettings& s = part.geometrySettings();
    ChoiceDialog dialog(parent, Text::tr("Save 3D Geometry"),
                        Text::tr("Choose the transformations of the part that are built into the saved geometry. "
                                 "Translation and support tabs need every transformation included."));
    QCheckBox* center = dialog.add(Text::tr("Center"), true);
    center->setChecked(false);
    QCheckBox* mirror = dialog.add(Text::tr("Mirror"), s.isMirrored());
    QCheckBox* rotation = dialog.add(Text::tr("Rotation"), s.isRotated());
    QCheckBox* scale = dialog.add(Text::tr("Scale"), s.isScaled());
    QCheckBox* translation = dialog.add(Text::tr("Translation"), true);
    QCheckBox* supports = dialog.add(Text::tr("Support tabs"), part.hasActiveTabs());
    const bool tabs = part.hasActiveTabs();
    enableWhenAllIncluded({mirror, rotation, scale}, {translation});
    if (!tabs)
        supports->setEnabled(false);
    else
        enableWhenAllIncluded({mirror, rotation, scale, translation}, {supports});
    if (!dialog.run())
        return std::nullopt;
    return SaveGeometryChoices{center->isChecked(),      mirror->isChecked(),      rotation->isChecked(),
                               scale->isChecked(),       translation->isChecked(), supports->isChecked()};
}

std::optional<SaveVectorChoices> askSaveVectorChoices(const Part& part, QWidget* parent)
{
    const VectorSettings& s = part.vectorSettings();
    ChoiceDialog dialog(parent, Text::tr("Save Vectordata"),
                        Text::tr("Choose the transformations of the part that are built into the saved vector data."));
    QCheckBox* panning = dialog.add(Text::tr("Panning"), s.hasPan());
    QCheckBox* mirror = dialog.add(Text::tr("Mirror"), s.hasMirror());
    QCheckBox* rotation = dialog.add(Text::tr("Rotation"), s.hasRotation());
    QCheckBox* scale = dialog.add(Text::tr("Scale"), s.hasScale());
    QCheckBox* translation = dialog.add(Text::tr("Translation (only X and Y)"), true);
    if (!dialog.run())
        return std::nullopt;
    return SaveVectorChoices{panning->isChecked(), mirror->isChecked(), rotation->isChecked(), scale->isChecked(),
                             translation->isChecked()};
}

} // namespace kelvora
