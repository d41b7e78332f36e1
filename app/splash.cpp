/*
 * Builds the splash window and holds it up until a deadline. The GUI thread shows the window and
 * starts a timer thread, which sleeps until the deadline, sets a flag under the mutex and wakes
 * the waiter. Closing blocks on that flag, joins the thread and then hides the window.
 */
#include "app/splash.h"

#include "foundation/core/product_version.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct SplashScreenText {
    Q_DECLARE_TR_FUNCTIONS(SplashScreen)
};

constexpr int kWidth = 550;
constexpr int kHeight = 360;
// The picture is four times the window; the label scales it down.
constexpr int kPictureWidth = 2200;
constexpr int kPictureHeight = 1441;
} // namespace

SplashScreen::SplashScreen() : QWidget(nullptr)
{
    setWindowFlags(windowFlags() | Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SplashScreen"));
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(kWidth, kHeight);
    setWindowTitle(QString());

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("image"));
    m_image->setFixedSize(kWidth, kHeight);
    m_image->setScaledContents(true);
    layout->addWidget(m_image);
    m_image->setPixmap(picture());
}

// The version is drawn in the picture's own pixels and shrinks with it: the text's baseline starts
// at (88, 792), which is about (22, 198) in the window. Needs the GUI application to exist, as any
// QPixmap does.
QPixmap SplashScreen::picture()
{
    QPixmap pixmap(QStringLiteral(":/gfx/main/kvsplash.jpg"));
    if (pixmap.isNull()) {
        // Without the picture the version still shows on the product colour.
        pixmap = QPixmap(kPictureWidth, kPictureHeight);
        pixmap.fill(QColor(0xF4, 0xF6, 0xFA));
    }
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setPointSize(144);
    font.setBold(true);
    font.setItalic(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    font.setStretch(100);
    painter.setFont(font);
    painter.setPen(QColor(0x0B, 0x4E, 0xA2));
    painter.drawText(
        QPoint(88, 792),
        SplashScreenText::tr("Version %1").arg(QString::fromStdString(ProductVersion::current().toString())));
    // Painting must end before the pixmap is handed out; the painter's destructor would run only
    // after the return value is made.
    painter.end();
    return pixmap;
}

Splash::Timing Splash::steadyTiming()
{
    return {[] { return std::chrono::steady_clock::now(); },
            [](TimePoint deadline) { std::this_thread::sleep_until(deadline); }};
}

Splash::Splash(Timing timing) : m_timing(std::move(timing)) {}

// The join can block for the rest of the minimum time. It must happen before the members go, since
// the thread still uses the mutex and the condition, and destroying a joinable std::thread ends
// the program.
Splash::~Splash()
{
    // A splash deleted without close (start-up failed) still ends its thread.
    if (m_timerThread.joinable())
        m_timerThread.join();
}

void Splash::show(int minimumMilliseconds)
{
    m_screen = std::make_unique<SplashScreen>();
    m_screen->show();
    // Paints the window now, as the caller may keep the event loop from running for a while. The
    // deadline is taken afterwards, so this painting does not use up the minimum time.
    QApplication::processEvents();

    const TimePoint deadline = m_timing.now() + std::chrono::milliseconds(std::max(1, minimumMilliseconds));
    {
        // Cleared before the new thread starts; done later, it could wipe out that thread's mark
        // and leave close waiting forever.
        std::lock_guard lock(m_mutex);
        m_minimumTimeElapsed = false;
    }
    if (m_timerThread.joinable())
        m_timerThread.join();
    m_timerThread = std::thread([this, deadline] {
        m_timing.sleepUntil(deadline);
        markMinimumTimeElapsed();
    });
}

void Splash::markMinimumTimeElapsed()
{
    {
        std::lock_guard lock(m_mutex);
        m_minimumTimeElapsed = true;
    }
    m_condition.notify_all();
}

void Splash::waitForMinimumTime()
{
    std::unique_lock lock(m_mutex);
    // The condition also covers a mark set before the wait began and wake-ups without a cause.
    // Before show the flag is true, so nothing waits.
    m_condition.wait(lock, [this] { return m_minimumTimeElapsed; });
}

void Splash::close()
{
    waitForMinimumTime();
    if (m_timerThread.joinable())
        m_timerThread.join();
    if (m_screen)
        m_screen->hide();
}

} // namespace kelvora
