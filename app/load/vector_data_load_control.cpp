#include "app/load/vector_data_load_control.h"

#include "app/load/cad_load_report.h"
#include "app/load/cad_open_dialogs.h"
#include "app/progress_handler.h"
#include "foundation/text/path_utils.h"
#include "model/settings/application_context.h"
#include "model/settings/context_access.h"
#include "model/settings/default_project.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"
#include "vector/io/vector_data_load.h"
#include "vector/vector_data.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct VectorDataLoadControlText {
    Q_DECLARE_TR_FUNCTIONS(VectorDataLoadControl)
};

// Yes when the default project uses vector Z values.
bool defaultProjectUsesZValues()
{
    const ApplicationContext* context = ApplicationContext::instance();
    DefaultProject* defaults = context ? context->defaultProject() : nullptr;
    const KvProject* project = defaults ? defaults->project() : nullptr;
    return project && project->useVectorDataZValues();
}

} // namespace

VectorDataLoadControl::VectorDataLoadControl(QWidget* parent)
    : m_load(std::make_unique<VectorDataLoad>()), m_parent(parent)
{
}

VectorDataLoadControl::~VectorDataLoadControl() = default;

void VectorDataLoadControl::setFilePath(const std::string& path)
{
    m_load->setFileName(path);
}

std::string VectorDataLoadControl::filePath() const
{
    return m_load->getFileName();
}

bool VectorDataLoadControl::selectFile()
{
    setFilePath(vectorOpenDialog(m_parent).toStdString());
    return !filePath().empty();
}

LoadResult VectorDataLoadControl::loadVectorData(std::unique_ptr<VectorData>* result, bool preserveCurveDirection,
                                                 const VectorDataCollection* loaded, const std::string& idText)
{
    LoadResult loadResult = LoadResult::ExceptionInLoadControl;
    // The file's numbers are in the user's unit, as a project reads its data files and as an
    // export writes them.
    m_load->setInch(usesInchUnits());
    {
        ProgressHandler handler(m_parent);
        // The handler carries the result as its number.
        loadResult = static_cast<LoadResult>(handler.run(
            [&] { return loadResultCode(m_load->load(handler, result, preserveCurveDirection, loaded, idText)); },
            false));
    }
    // What the read left out, before the data are used: nobody should machine a drawing that
    // lost part of itself without a word.
    if (*result && (loadResult == LoadResult::Loaded || loadResult == LoadResult::UnreadablePartialKept))
        showCadLoadWarnings(m_parent, m_load->warnings(), filePath(), CadReportKind::Vector);
    return loadResult;
}

LoadResult VectorDataLoadControl::result() const
{
    return m_load->getResult();
}

void VectorDataLoadControl::showLoadResult()
{
    const LoadResult r = result();
    QString text = ::Txt::getVectorFileErrorAt(loadResultCode(r), m_load->stopElement(), m_load->stopLine());
    // A file whose every shape was left out says why it is empty.
    if (r == LoadResult::Empty)
        for (const std::string& warning : m_load->warnings())
            text += QStringLiteral("\n") + QString::fromStdString(warning);
    showCadLoadResult(m_parent, r, text, filePath(), CadReportKind::Vector);
}

QString VectorDataLoadControl::fileName() const
{
    return QString::fromStdString(toUtf8String(toPath(filePath()).filename()));
}

bool VectorDataLoadControl::promptUseZValues(bool* doNotWrap)
{
    Messenger::ExtraCheckBox doNotWrapCheck;
    doNotWrapCheck.flag = doNotWrap;
    doNotWrapCheck.text = VectorDataLoadControlText::tr("For rotary parts do NOT wrap around cylinder");
    doNotWrapCheck.explanation = VectorDataLoadControlText::tr(
        "For rotary parts vector data will be wrapped around a cylinder by default. Which means that these "
        "Z-values will be used as radius values in the toolpath.");
    return Messenger::questionOptional(
        m_parent, QStringLiteral("PromptUseZValues"),
        {.text = zValuesQuestionText(fileName()),
         .helpTopic = QStringLiteral("hidd_warning_use_z_values.htm"),
         .defaultButton = defaultProjectUsesZValues() ? QMessageBox::Yes : QMessageBox::No,
         .extra = doNotWrapCheck});
}

void VectorDataLoadControl::warnNotUseZValues()
{
    Messenger::warningOptional(m_parent, QStringLiteral("WarnNotUseZValues"),
                               VectorDataLoadControlText::tr(
                                   "In vector file '%1' Z-values are present.\n\nThe Basic Vector machining wizard "
                                   "will ignore these vector Z-values.\n\nIf needed you can change this setting later "
                                   "at the project parameters.")
                                   .arg(fileName()));
}

} // namespace kelvora
