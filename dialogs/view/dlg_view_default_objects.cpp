/*
 * Edits one set of visibility settings that serves all view scenes of the borrowed part. The form
 * is loaded from the first scene, may be reset from a newly built one, and is written to every
 * existing scene only when storeData runs.
 */
#include "dialogs/view/dlg_view_default_objects.h"

#include "dialogs/view/view_items_form.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/part/part.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

struct ViewDefaultObjectsText {
    Q_DECLARE_TR_FUNCTIONS(DlgViewDefaultObjects)
};

} // namespace

DlgViewDefaultObjects::DlgViewDefaultObjects(Part& defaultPart, QWidget* parent) : DlgBase(parent), m_part(defaultPart)
{
    setHelpTopic(QStringLiteral("hidd_default_items_visible.htm"));
    setObjectName(QStringLiteral("DlgViewDefaultObjects"));
    setWindowTitle(ViewDefaultObjectsText::tr("Default Items Visible"));
    setMinimumSize(700, 360);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    m_form = std::make_unique<ViewItemsForm>(this, grid, true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help
                                             | QDialogButtonBox::RestoreDefaults,
                                         this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    m_restore = buttons->button(QDialogButtonBox::RestoreDefaults);
    layout->addWidget(buttons);
    // At least the nominal size; wider where the texts and their pictures need it.
    resize(sizeHint().expandedTo(QSize(700, 360)));

    // Only the first scene fills the form, so settings in which the other scenes differ are
    // replaced by these in storeData. If there is no first scene the form keeps its initial state.
    if (const Drawing_Scene* first = m_part.scene(0))
        m_form->load(first->viewSettings());
    connectButtonBox(buttons);
    connect(m_restore, &QPushButton::clicked, this, &DlgViewDefaultObjects::onRestoreDefaults);
}

DlgViewDefaultObjects::~DlgViewDefaultObjects() = default;

void DlgViewDefaultObjects::onRestoreDefaults()
{
    // A temporary scene supplies the initial settings; it is dropped on return and the part's own
    // scenes stay as they are.
    const Drawing_ViewScene fresh(m_part);
    m_form->load(fresh.viewSettings());
}

void DlgViewDefaultObjects::storeData()
{
    // Every view gets the same items; each keeps its own camera and size.
    for (int view = 0; view < Part::kSceneCount; ++view) {
        Drawing_Scene* scene = m_part.scene(view);
        if (!scene)
            continue;
        // Starts from the scene's own settings and lets the form write over them, so values the
        // form does not hold survive.
        SceneViewSettings settings = scene->viewSettings();
        m_form->store(settings);
        scene->setViewSettings(settings);
    }
}

} // namespace kelvora
