/*
 * Starts the program, runs its event loop and takes it down again. The application object and its
 * names come first, then the settings that depend on them, the optional splash screen, logging,
 * the main window and finally its data. A standard exception on this path leads to a cleanup, a
 * message box and exit code 1.
 */
#include "AppWin/AppWin.h"
#include "Dialogs/MySplashScreen.h"
#include "Exceptions/Win32Exception.h"
#include "Startup/ApplicationInfo.h"
#include "Startup/MessageHandler.h"
#include "Startup/StartupOptions.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QIcon>
#include <QMessageBox>
#include <QSettings>

#include <memory>

int main(int argc, char* argv[])
{
    Q_INIT_RESOURCE(quillmont);
    // Installed before the application object exists, so that Qt's messages during its
    // construction reach the handler too.
    qInstallMessageHandler(noisyFailureMsgHandler);

    // Declared outside the try block so that the catch block can still destroy both.
    std::unique_ptr<QApplication> pApplication;
    std::unique_ptr<QSettings> pSettings;
    try
    {
        pApplication = std::make_unique<QApplication>(argc, argv);
        // Needs the application object, from which Qt derives the program directory.
        QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));
        // The names, and the INI format set below, must be in place before QSettings is
        // constructed without arguments, since it picks its file by them.
        QCoreApplication::setOrganizationName(QString::fromLatin1(ApplicationInfo::ORGANIZATION_NAME));
        QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationInfo::APPLICATION_NAME));
        QCoreApplication::setOrganizationDomain(QString::fromLatin1(ApplicationInfo::ORGANIZATION_DOMAIN));
        QCoreApplication::setApplicationVersion(QStringLiteral("Version %1 Build %2")
                                                    .arg(QString::fromLatin1(ApplicationInfo::VERSION_NUMBER))
                                                    .arg(ApplicationInfo::BUILD_NUMBER));
        QApplication::setWindowIcon(QIcon(QString::fromLatin1(ApplicationInfo::RESOURCE_PREFIX) +
                                          QStringLiteral("/Resources/Icons/application.ico")));
        QSettings::setDefaultFormat(QSettings::IniFormat);

        const QStringList strListArguments = QCoreApplication::arguments();
        // The help reads nothing else: no splash, no main window.
        if (StartupOptions::isHelpRequested(strListArguments))
        {
            AppWin::showCommandLineSyntax(nullptr);
            return 0;
        }
        pSettings = std::make_unique<QSettings>();
        MySplashScreen* pSplashScreen = nullptr;
        if (StartupOptions::shouldShowSplashScreen(*pSettings, strListArguments))
        {
            pSplashScreen = new MySplashScreen(nullptr);
            pSplashScreen->show();
            // Painted before the load begins: a splash shown unpainted is
            // black until the event loop runs.
            pSplashScreen->repaint();
            // Each call handles pending events for at most 50 ms, so the splash delays the start
            // by little; network events wait.
            QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 50);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 50);
        }

        installStructuredExceptionTranslator();

        const QString strPropertiesFile = StartupOptions::propertiesFileName(*pSettings);
        // The result is kept because a failure can be shown only once the main window exists.
        const bool bLogging = initializeLog4cxxInterface(strPropertiesFile.toLatin1().constData());

        pAppWin = new AppWin();
        // Closing the window must not delete it, because main() does so itself after the event
        // loop; otherwise it would be deleted twice.
        pAppWin->setAttribute(Qt::WA_DeleteOnClose, false);
        pAppWin->show();
        // The splash stays in front until the start is complete.
        if (pSplashScreen)
            pSplashScreen->raise();
        if (!bLogging)
            pAppWin->showLoggingEnvironmentNotInitializedMessage();

        // Languages first: the interface language is decided while the
        // countries are built, and a translation outside the fixed table
        // finds its language in the language registry.
        pAppWin->initializeLanguages();
        pAppWin->initializeCountries();
        pAppWin->createDesktopWindow();
        pAppWin->loadCommandLineDatabase();

        if (pSplashScreen)
            pSplashScreen->finish(pAppWin);

        const int iExitCode = QApplication::exec();
        // The global pointer is cleared before the delete, so code that runs during the
        // destruction finds null instead of a half-destroyed window. The window goes before the
        // settings and the application object, as widgets need a living QApplication.
        AppWin* pWindow = pAppWin;
        pAppWin = nullptr;
        delete pWindow;
        pSettings.reset();
        pApplication.reset();
        return iExitCode;
    }
    catch (const std::exception& rException)
    {
        // Same order as in the normal shutdown. Deleting a null pointer does nothing, so this also
        // holds when the exception came after the pointer was cleared.
        delete pAppWin;
        pAppWin = nullptr;
        pSettings.reset();
        pApplication.reset();
        // Qt allows one application object at a time, so the old one had to go first; the message
        // box needs this new one.
        QApplication aApplication(argc, argv);
        QMessageBox::critical(nullptr, QObject::tr("Application Terminated Abnormally"),
                              QObject::tr("The %1 teminated unintendedly.\n\nError message:\n'%2'")
                                  .arg(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME),
                                       QString::fromLocal8Bit(rException.what())),
                              QMessageBox::Ok);
        // A crash must not look like success to whoever started the program.
        return 1;
    }
}
