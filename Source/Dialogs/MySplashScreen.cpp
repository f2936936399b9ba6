/*
 * Draws the start picture with a logo, an optional badge and two texts, and watches the program's
 * events to make way for modal windows. The constructor loads the pictures and works out texts and
 * positions once; paintEvent only reads them at each repaint. The event filter hides the splash
 * but lets the events pass on to their receivers.
 */
#include "Dialogs/MySplashScreen.h"

#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

namespace
{
QString resource(const char* strPath)
{
    return QString::fromLatin1(ApplicationInfo::RESOURCE_PREFIX) + QString::fromLatin1(strPath);
}
} // namespace

MySplashScreen::MySplashScreen(QWidget* pParent)
    // Above the main window, which is shown while the start goes on.
    : QSplashScreen(QPixmap(resource("/Resources/AboutBlank.png")), Qt::WindowStaysOnTopHint)
{
    Q_UNUSED(pParent)
    QM_GUARD_BEGIN
    setAttribute(Qt::WA_DeleteOnClose);
    QFont aFont(QStringLiteral("Arial"), 7, QFont::Light);
    setFont(aFont);

    pLogoLabel = new QLabel(this);
    pLogoLabel->setGeometry(5, 5, 120, 82);
    pLogoLabel->setScaledContents(true);
    pLogoLabel->setPixmap(QPixmap(resource("/dialogs/Resources/Logo-Tarvik.png")));
    pLogoLabel->raise();

    aBetaPixmap.load(resource("/Resources/Beta.png"));

    // Without the picture a height of 300 is assumed, which puts the second text at y = 260.
    const int iHeight = pixmap().isNull() ? 300 : pixmap().height();
    strFirstText = tr("Version %1, Build %2").arg(QString::fromLatin1(ApplicationInfo::VERSION_NUMBER)).arg(ApplicationInfo::BUILD_NUMBER);
    aFirstTextPoint = QPoint(130, 220);
    strSecondText = tr("%1 shows and edits the structure of an organisation. It comes without any warranty.")
                        .arg(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME));
    aSecondTextPoint = QPoint(10, iHeight - 40);
    // A filter on the application object sees the events of other objects too, not just those sent
    // to the splash.
    if (QCoreApplication* pApplication = QCoreApplication::instance())
        pApplication->installEventFilter(this);
    QM_GUARD_END_VOID
}

bool MySplashScreen::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // This runs for a great many events, so the cheap tests come first. The widget test also makes
    // the cast below valid.
    if (pEvent->type() != QEvent::Show || pWatched == this || !pWatched->isWidgetType())
        return false;
    QM_GUARD_BEGIN
    const QWidget* pWidget = static_cast<QWidget*>(pWatched);
    // A question asked while the start goes on (a big database's check on
    // loading, a missing file) must be seen and answered: the splash goes
    // for good, the rest of the start shows in the main window.
    if (pWidget->isWindow() && pWidget->isModal() && isVisible())
    {
        QM_LOG_DEBUG(QStringLiteral("The splash screen makes way for a modal window: ") + pWidget->windowTitle());
        // Hiding is not closing, so Qt::WA_DeleteOnClose does not take effect and pointers to the
        // splash stay valid.
        hide();
    }
    return false;
    QM_GUARD_END(false)
}

void MySplashScreen::paintEvent(QPaintEvent* pEvent)
{
    QM_GUARD_BEGIN
    QSplashScreen::paintEvent(pEvent);
    // The base class has painted the picture by now, so the badge and the texts land on top of it.
    QPainter aPainter(this);
    aPainter.setFont(font());
    if (!aBetaPixmap.isNull())
        aPainter.drawPixmap(120, 175, aBetaPixmap);
    const int iWidth = width();
    aPainter.drawText(QRect(aFirstTextPoint, QPoint(iWidth - 10, aFirstTextPoint.y() + 30)),
                      Qt::AlignLeft | Qt::TextWordWrap, strFirstText);
    aPainter.drawText(QRect(aSecondTextPoint, QPoint(iWidth - 10, aSecondTextPoint.y() + 36)),
                      Qt::AlignLeft | Qt::TextWordWrap, strSecondText);
    QM_GUARD_END_VOID
}
