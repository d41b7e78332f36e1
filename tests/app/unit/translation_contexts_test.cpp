// Texts are found at run time under the contexts the committed translation source holds them
// in: with a translation built from that .ts, the texts of every layer show translated. The
// table mixes the ways texts are marked: tr() of a class context helper, explicit contexts,
// tables marked for lupdate and translated later (the window's form, the shared texts, the
// serial port names).

#include "app/action_states.h"
#include "app/load/cad_open_dialogs.h"
#include "app/main_control.h"
#include "app/opengl_checks.h"
#include "app/main_window_form.h"
#include "app/ncoutput/nc_result_messages.h"
#include "app/startup_opengl.h"
#include "dialogs/ncoutput/dlg_com_port_settings.h"
#include "drawing/render/render_control.h"
#include "foundation/core/com_port_settings.h"
#include "support/marked_translation.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/menus.h"
#include "ui/toolkit/txt.h"

#include <QMainWindow>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>

namespace kelvora {
namespace {

struct ShownText {
    const char* context; // where the .ts holds the texts
    std::function<QString()> show;
    QString expected; // a piece of the shown text, translations in brackets
};

TEST(TranslationContexts, TextsOfEveryLayerAreFoundUnderTheContextsOfTheTranslationSource)
{
    const ShownText cases[] = {
        {"MainWindowClass",
         [] {
             QMainWindow window;
             MainWindowForm form;
             form.setupUi(&window);
             return form.menuViewpoint->title() + form.actionProject_Open->statusTip();
         },
         "[&Viewpoint][Open an existing project]"},
        {"KvMainWindow", [] { return sendActionTips(ActionStateInput{}).first; },
         "[Send Toolpaths to [Machine]][ (needs to be enabled in the Preferences)]"},
        {"MainControl",
         [] {
             return openGLVersionWarningText({1, 1}, true);
         },
         "\n - [Poor performance]\n"},
        {"WriteNcControl", [] { return ncResultCaption(); }, "[NC-Program Error]"},
        {"CadOpenDialogs", [] { return zValuesQuestionText("a.dxf"); },
         "[In vector file 'a.dxf' Z-values are present."},
        {"RenderControl",
         [] {
             RenderControl::retranslateLabels();
             return RenderControl::labelText(1);
         },
         "[On your machine]"},
        {"Txt", [] { return QString::fromStdString(::Txt::getProgressCaption(Txt::CalculatingZGrid)); },
         "[Calculating Z-Grid...]"},
        {"DlgComPortSettings",
         [] {
             SerialPortSettings settings;
             DlgComPortSettings dialog(nullptr, &settings);
             return dialog.windowTitle() + dialog.comboParity()->itemText(0);
         },
         "[COM Port Settings][Even]"},
    };
    {
        test::MarkedTranslation translation;
        ASSERT_TRUE(translation.installed());
        for (const ShownText& c : cases) {
            const QString shown = c.show();
            EXPECT_TRUE(shown.contains(c.expected)) << c.context << ": " << shown.toStdString();
        }
    }
    // The view labels keep their translation until asked again.
    RenderControl::retranslateLabels();
}

} // namespace
} // namespace kelvora
