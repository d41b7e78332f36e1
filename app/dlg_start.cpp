/*
 * Builds the start screen, on which the choices are labels holding links, and records which one
 * was taken. Activating a link passes its key to onLinkActivated: three keys open web pages and
 * leave the dialog open, while any other is stored in m_selectedAction and accepts the dialog.
 * Return and Enter take the same way out with the wizard's key. The recent projects are filled in
 * from the main window's actions when the dialog is shown. Callers go through runStartScreen,
 * where an installed runner can replace exec().
 */
#include "app/dlg_start.h"

#include "app/kv_main_window.h"
#include "foundation/core/product_version.h"
#include "help/maker_site.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/text_fitting.h"
#include "ui/toolkit/txt.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace.
struct DlgStartText {
    Q_DECLARE_TR_FUNCTIONS(DlgStart)
};

// Shared by the read in the constructor and the write on each click; both must use the same key
// for the choice to be found again.
const char* const kShowOnStartupKey = "ShowStartScreenOnStartup";

// The label's present text becomes the visible part of the link, so it must be final before this
// call. The key is what linkActivated later delivers.
void makeLink(QLabel* label, const QString& key)
{
    label->setText(::Txt::getHtmlLink(label->text(), key, QStringLiteral("black")));
}

// The object name is more than a tag: showEvent uses the names of the recent labels as their link
// keys.
QLabel* addLabel(QVBoxLayout* layout, const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    layout->addWidget(label);
    return label;
}

Label* addGreyLabel(QVBoxLayout* layout, const char* name, const QString& text, QWidget* parent)
{
    auto* label = new Label(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setColour(QColor(119, 119, 119));
    layout->addWidget(label);
    return label;
}

// Returns the inner layout because callers only add to it. Labels are created with the dialog as
// parent, and adding them to this layout moves them under the panel widget.
QVBoxLayout* panel(QHBoxLayout* row, const char* name, const char* layoutName, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(widget);
    layout->setObjectName(QString::fromLatin1(layoutName));
    layout->setSpacing(9);
    layout->setContentsMargins(9, 9, 9, 9);
    row->addWidget(widget);
    return layout;
}

// A function-local static is built on first use, so a runner can be installed at any time, even
// during static initialisation.
StartScreenRunner& startScreenRunner()
{
    static StartScreenRunner runner;
    return runner;
}

} // namespace

void setStartScreenRunner(StartScreenRunner runner)
{
    // Stays in force for later start screens until replaced; passing an empty runner brings back
    // the dialog's own exec().
    startScreenRunner() = std::move(runner);
}

int runStartScreen(DlgStart& dialog)
{
    return startScreenRunner() ? startScreenRunner()(dialog) : dialog.exec();
}

DlgStart::DlgStart(KvMainWindow* window) : DlgBase(window), m_window(window)
{
    setObjectName(QStringLiteral("DlgStart"));
    // Qt tells the main Return key from Enter on the keypad, so each needs its own shortcut.
    m_return = new QShortcut(QKeySequence(Qt::Key_Return), this);
    m_enter = new QShortcut(QKeySequence(Qt::Key_Enter), this);
    setHelpTopic(QStringLiteral("hidd_startscreen.htm"));
    setWindowTitle(DlgStartText::tr("Start - Choose an action!"));
    // The background picture is optional: without it the dialog keeps the style's colour.
    if (QFile::exists(QStringLiteral(":/gfx/main/kvdialogbg.png")))
        setStyleSheet(QStringLiteral("QDialog { background-image: url(:/gfx/main/kvdialogbg.png); "
                                     "background-repeat: no-repeat; }"));

    auto* top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout"));
    top->setSpacing(6);
    top->setContentsMargins(9, 9, 9, 9);
    top->addStretch();
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("label"));
    const QPixmap logoPicture(QStringLiteral(":/gfx/main/KelvoraTextLogo.png"));
    // Scaled to fit within 450 by 78 with its proportions kept: a picture of 900 by 100 becomes
    // 450 by 50. If the picture is missing, the label simply stays empty.
    if (!logoPicture.isNull())
        logo->setPixmap(logoPicture.scaled(450, 78, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    top->addWidget(logo);
    top->addStretch();
    auto* versionPanel = new QWidget(this);
    versionPanel->setObjectName(QStringLiteral("widget"));
    auto* versionLayout = new QVBoxLayout(versionPanel);
    auto* labelVersion = addLabel(versionLayout, "labelVersion",
                                  QString::fromStdString(ProductVersion::current().toString()), versionPanel);
    // Keeps QLabel from reading the version string as rich text.
    labelVersion->setTextFormat(Qt::PlainText);
    top->addWidget(versionPanel);
    top->addStretch();

    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout2"));
    row->setSpacing(10);
    row->setContentsMargins(0, 0, 0, 0);
    top->addLayout(row);

    QVBoxLayout* newProject = panel(row, "widgetNewProject", "verticalLayout_3", this);
    QLabel* labelStartNewProject =
        addLabel(newProject, "labelStartNewProject", DlgStartText::tr("Start new project"), this);
    auto* wizardRow = new QHBoxLayout;
    wizardRow->setObjectName(QStringLiteral("horizontalLayout"));
    auto* labelWizard = new QLabel(DlgStartText::tr("Use wizard"), this);
    labelWizard->setObjectName(QStringLiteral("labelWizard"));
    auto* labelEnter = new QLabel(QStringLiteral("\u21b5"), this);
    labelEnter->setObjectName(QStringLiteral("labelEnter"));
    QFont enterFont = labelEnter->font();
    // Shrinks the arrow relative to the current font instead of setting a fixed size: 8.25 points
    // give 7, and 16.5 give 14.
    enterFont.setPointSizeF(enterFont.pointSizeF() * 7.0 / 8.25);
    enterFont.setStyleStrategy(QFont::PreferAntialias);
    labelEnter->setFont(enterFont);
    wizardRow->addWidget(labelWizard);
    wizardRow->addWidget(labelEnter);
    newProject->addLayout(wizardRow);
    addGreyLabel(newProject, "labelUseDialogs", DlgStartText::tr("Use dialogs:"), this);
    QLabel* labelVectorProject =
        addLabel(newProject, "labelVectorProject", DlgStartText::tr("Vector project (2D)"), this);
    QLabel* labelGeometryProject =
        addLabel(newProject, "labelGeometryProject", DlgStartText::tr("Geometry project (3D)"), this);
    QLabel* labelBitmapProject =
        addLabel(newProject, "labelBitmapProject", DlgStartText::tr("Bitmap project (relief)"), this);
    newProject->addStretch();
    m_checkUseSamples = new QCheckBox(DlgStartText::tr("Use samples folder"), this);
    m_checkUseSamples->setObjectName(QStringLiteral("checkUseSamples"));
    newProject->addWidget(m_checkUseSamples);

    QVBoxLayout* recent = panel(row, "widgetRecentProject", "verticalLayout_2", this);
    QLabel* labelOpenExisting = addLabel(recent, "labelOpenExisting", DlgStartText::tr("Open existing project"), this);
    QLabel* labelOpenProject = addLabel(recent, "labelOpenProject", DlgStartText::tr("Open project"), this);
    addGreyLabel(recent, "labelRecentProject", DlgStartText::tr("Recent projects:"), this)
        ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The labels are named recent1, recent2 and so on, one above their index, and start without
    // text; showEvent gives them their links.
    for (std::size_t i = 0; i < m_recent.size(); ++i) {
        // Kept in a local variable because addLabel receives a pointer into its buffer.
        const QByteArray name = "recent" + QByteArray::number(int(i) + 1);
        m_recent[i] = addLabel(recent, name.constData(), QString(), this);
    }
    recent->addStretch();

    QVBoxLayout* other = panel(row, "widgetOtherTasks", "verticalLayout_4", this);
    QLabel* labelOtherTasks = addLabel(other, "labelOtherTasks", DlgStartText::tr("Other tasks"), this);
    QLabel* labelOpenSampleProject =
        addLabel(other, "labelOpenSampleProject", DlgStartText::tr("Open sample project"), this);
    addGreyLabel(other, "labelVisitWebsite", DlgStartText::tr("Visit website:"), this);
    QLabel* labelReadTutorial = addLabel(other, "labelReadTutorial", DlgStartText::tr("Read tutorial (web)"), this);
    QLabel* labelViewTutorial =
        addLabel(other, "labelViewTutorial", DlgStartText::tr("View tutorial videos (web)"), this);
    QLabel* labelUserForum = addLabel(other, "labelUserForum", DlgStartText::tr("Visit user forum (web)"), this);
    other->addStretch();

    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->setObjectName(QStringLiteral("horizontalLayout_2"));
    bottom->setContentsMargins(9, 0, 9, 0);
    m_checkShowOnStartup = new QCheckBox(DlgStartText::tr("Show this start screen on startup"), this);
    m_checkShowOnStartup->setObjectName(QStringLiteral("checkShowOnStartup"));
    bottom->addWidget(m_checkShowOnStartup);
    top->addLayout(bottom);

    // The size is fixed, so the stretches added above share out whatever height the panels leave.
    setFixedSize(500, 485);
    setLabelsBlack();
    // Restoring the state does not write it back: the handler connected below listens to clicked,
    // which setChecked does not emit.
    m_checkShowOnStartup->setChecked(Messenger::readAlwaysShowFlag(QString::fromLatin1(kShowOnStartupKey)));
    createCloseButton();
    QFont bold = labelOtherTasks->font();
    bold.setBold(true);
    for (QLabel* heading : {labelStartNewProject, labelOpenExisting, labelOtherTasks}) {
        heading->setFont(bold);
        heading->setAlignment(Qt::AlignCenter);
    }
    // These keys are the contract with whoever reads m_selectedAction, so changing one means
    // changing its reader too. The last three are matched in onLinkActivated and never reach
    // m_selectedAction.
    const std::pair<QLabel*, const char*> links[] = {
        {labelOpenProject, "openproject"},
        {labelWizard, "wizard"},
        {labelGeometryProject, "geometryProject"},
        {labelVectorProject, "vectorProject"},
        {labelBitmapProject, "bitmapProject"},
        {labelOpenSampleProject, "sampleProject"},
        {labelReadTutorial, "readTutorial"},
        {labelViewTutorial, "viewTutorial"},
        {labelUserForum, "userForum"},
    };
    for (const auto& [label, key] : links) {
        // Done after the headings and links have their translated texts, since the link is made
        // from the label's text.
        makeLink(label, QString::fromLatin1(key));
        connect(label, &QLabel::linkActivated, this, &DlgStart::onLinkActivated);
    }
    // The recent labels have no link yet, but can be connected now because the signal belongs to
    // the label and not to its text.
    for (QLabel* label : m_recent)
        connect(label, &QLabel::linkActivated, this, &DlgStart::onLinkActivated);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    // Saved at the click, so the choice holds however the dialog is left afterwards.
    connect(m_checkShowOnStartup, &QCheckBox::clicked, this,
            [](bool checked) { Messenger::writeAlwaysShowFlag(QString::fromLatin1(kShowOnStartupKey), checked); });
    connect(m_return, &QShortcut::activated, this, &DlgStart::onEnter);
    connect(m_enter, &QShortcut::activated, this, &DlgStart::onEnter);
}

bool DlgStart::useSamplesFolder() const
{
    return m_checkUseSamples->isChecked();
}

// Reads the recent projects here and not in the constructor, so that each showing picks up the
// main window's current actions.
void DlgStart::showEvent(QShowEvent* event)
{
    DlgBase::showEvent(event);
    for (std::size_t i = 0; i < m_recent.size(); ++i) {
        // Without a main window every action is null and no recent project is filled in.
        const QAction* action = m_window ? m_window->recentFileAction(int(i)) : nullptr;
        // A missing or hidden action means there is no project for this slot, so its label is
        // passed over.
        if (!action || !action->isVisible())
            continue;
        QLabel* label = m_recent[i];
        // All entries are shortened to the width and font of the first label, which gives the
        // column one common limit. Only the shown text is shortened; the link's key is the label's
        // name, so the entry at index 2 reports recent3.
        const QString shown = compactPath(m_recent[0]->width(), m_recent[0]->font(), action->data().toString());
        // The link escapes the text: a path with "&" or "<" shows as written.
        label->setText(::Txt::getHtmlLink(shown, label->objectName(), QStringLiteral("black")));
    }
    // Comes after the texts are set, because they can change the layout that the centring
    // measures.
    centreOnWindow();
}

// Centres on the top-level window that holds the parent, even if the parent is a child widget;
// with no parent the position is left alone.
void DlgStart::centreOnWindow()
{
    // Placed before its layout had its final size the screen would sit off the window's middle;
    // without a frame there is nothing to drag it back by.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner)
        return;
    // Applies pending layout changes now, so that the frame size read below is the final one.
    if (layout())
        layout()->activate();
    // Subtracts the dialog's own centre from the window's. For a dialog of 500 by 485 that centre
    // is (249, 242), so a window centred at (800, 500) puts its top left corner at (551, 258).
    move(owner->frameGeometry().center() - QRect(QPoint(0, 0), frameGeometry().size()).center());
}

// Handles the links of all labels, fixed and recent alike, and tells them apart by key alone.
void DlgStart::onLinkActivated(const QString& key)
{
    // The maker's pages on its one site; a translation may point to localised ones.
    const struct {
        const char* key;
        QString address;
    } pages[] = {
        {"readTutorial", makerSitePage(DlgStartText::tr("/download/manuals.php"))},
        {"viewTutorial", makerSitePage(DlgStartText::tr("/support/videos.php"))},
        {"userForum", makerSitePage(DlgStartText::tr("/forum/forum.php"))},
    };
    // Web keys are looked for first; a key that matches none of them counts as an action for the
    // caller.
    for (const auto& page : pages)
        if (key == QLatin1String(page.key)) {
            // Returns without accepting, so the user can read the page and still choose an action
            // here; m_selectedAction keeps its value.
            QDesktopServices::openUrl(QUrl(page.address));
            return;
        }
    // Stored before accept(), which ends the modal loop and lets the caller read it.
    m_selectedAction = key;
    accept();
}

void DlgStart::onEnter()
{
    // The same key as the wizard link, so the caller handles the keyboard and the mouse alike.
    m_selectedAction = QStringLiteral("wizard");
    accept();
}

} // namespace kelvora
