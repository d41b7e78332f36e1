// The main window under Xvfb: it opens titled for an untitled project, its OpenGL view paints
// the active part's scene (a cube added to the project shows in the model colour on the
// background), and screenshots of the window after start and with the File menu open are
// saved under the build tree for a look by eye.

#include "gl_window_fixture.h"
#include "app/kv_main_window.h"
#include "app/unit/main_window_fixture.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/core/product_version.h"
#include "foundation/preferences/preferences.h"
#include "geometry/graphics_data.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/part/scene_factory.h"
#include "ui/toolkit/menus.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <functional>
#include <memory>

namespace kelvora {
namespace {

using test::artefactPath;
using test::settle;
using test::waitFor;

const Rgba kBackground{0, 0, 64, 255};
const Rgba kModel{40, 220, 40, 255};

int countPixels(const QImage& image, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

bool isModelColour(QRgb pixel)
{
    // Lit green: red and blue stay in the model's proportion to green.
    return qGreen(pixel) > 80 && qRed(pixel) * 220 <= qGreen(pixel) * 40 + 220 * 3
           && qBlue(pixel) * 220 <= qGreen(pixel) * 40 + 220 * 3;
}

bool isBackground(QRgb pixel)
{
    return qRed(pixel) < 12 && qGreen(pixel) < 12 && std::abs(qBlue(pixel) - 64) < 12;
}

class MainWindowGl : public test::GlWindowFixture {
protected:
    void SetUp() override
    {
        GlWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        context->preferences().setBackgroundColor(kBackground);
        context->preferences().setGeometryRenderedColor(kModel);
    }
};

TEST_F(MainWindowGl, OpensWithAnUntitledProjectAndPaintsTheActivePartsScene)
{
    KvMainWindow window;
    int initialized = 0;
    QObject::connect(&window, &KvMainWindow::initialized, [&] { ++initialized; });
    window.show();
    ASSERT_TRUE(waitFor([&] { return initialized == 1; })) << "initialized() after the first show";
    ASSERT_NE(window.drawViewSet(), nullptr) << "Xvfb offers OpenGL: the view area holds the OpenGL views";
    KvDrawView* view = window.drawViewSet()->view(0);
    ASSERT_TRUE(waitFor([&] { return view->isValid(); })) << "the first view has painted";
    ASSERT_NE(graphicsHooks(), nullptr) << "the first view hands loaded data a way to the graphics card";

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Untitled - ") + QString::fromStdString(productNameWithVersion()));
    MainControl& control = window.mainControl();
    ASSERT_NE(control.project(), nullptr);
    ASSERT_NE(control.activeScene(), nullptr) << "the untitled project's part has its view scenes";
    EXPECT_EQ(view->scene(), control.activeScene());

    const QImage empty = view->grabShownFrame();
    ASSERT_FALSE(empty.isNull());
    EXPECT_GT(countPixels(empty, isBackground), empty.width() * empty.height() / 2)
        << "the preferences' background fills the empty view";
    EXPECT_EQ(countPixels(empty, isModelColour), 0);
    EXPECT_TRUE(window.grab().save(artefactPath("main_window_start.png")));

    // A cube enters the project with the view's context current, as a load's upload would.
    view->makeCurrent();
    control.project()->addGeometry(test::makeCube(40.0f));
    view->doneCurrent();
    control.refreshAfterDataChange();
    EXPECT_EQ(window.windowTitle().front(), QLatin1Char('*')) << "the data change marked the title";
    settle(100);
    const QImage cube = view->grabShownFrame();
    cube.save(artefactPath("main_window_cube.png"));
    EXPECT_GT(countPixels(cube, isModelColour), 2000) << "the cube is drawn in the model colour";
    EXPECT_EQ(control.project()->geometryCollection().get(0)->getBufferChunks(), 1)
        << "its triangles went into buffer objects";
}

TEST_F(MainWindowGl, ScreenshotWithTheFileMenuOpen)
{
    KvMainWindow window;
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(
        waitFor([&] { return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed(); }));
    window.activateWindow();
    settle(200);

    QMenuBar* bar = window.menuBar();
    QMenu* file = window.form().menuFile;
    ASSERT_TRUE(bar && file);
    bar->setActiveAction(file->menuAction());
    ASSERT_TRUE(waitFor([&] { return file->isVisible(); })) << "the File menu opens from the menu bar";
    settle(200);
    // The menu is a window of its own: the screen holds both.
    const QRect area = window.frameGeometry().united(file->geometry());
    const QPixmap shot = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    EXPECT_TRUE(shot.save(artefactPath("main_window_menu_open.png")));
    const QImage image = shot.toImage();
    const QRect menuRect = file->geometry().translated(-area.topLeft());
    EXPECT_GT(countPixels(image.copy(menuRect), [](QRgb p) { return qGray(p) > 200; }),
              menuRect.width() * menuRect.height() / 3)
        << "the open menu shows as a light panel over the window";
    file->close();
}

} // namespace
} // namespace kelvora
