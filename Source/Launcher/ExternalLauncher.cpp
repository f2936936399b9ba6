/*
 * Passes program starts and URLs on to Qt through one replaceable object.
 */
#include "Launcher/ExternalLauncher.h"

#include "log4cxx/LogMacros.h"

#include <QDesktopServices>
#include <QProcess>

namespace
{
ExternalLauncher* pInstalledLauncher = nullptr;
} // namespace

bool ExternalLauncher::startDetached(const QString& strProgram, const QStringList& strListArguments)
{
    QM_GUARD_BEGIN
    return QProcess::startDetached(strProgram, strListArguments);
    QM_GUARD_END(false)
}

bool ExternalLauncher::openUrl(const QUrl& aUrl)
{
    QM_GUARD_BEGIN
    return QDesktopServices::openUrl(aUrl);
    QM_GUARD_END(false)
}

ExternalLauncher* ExternalLauncher::instance()
{
    // Made on the first call, even when a replacement is installed, and kept until the program
    // ends; callers must not delete it.
    static ExternalLauncher aSystemLauncher;
    return pInstalledLauncher ? pInstalledLauncher : &aSystemLauncher;
}

void ExternalLauncher::setInstance(ExternalLauncher* pLauncher)
{
    pInstalledLauncher = pLauncher;
}
