#pragma once
// The one door to programs outside Quillmont: starting a program detached
// (the IBM Notes client) and handing a URL to the system's URL opener.
// A program gets its arguments as a list, never as one command string, so
// that a path or a link cannot add arguments or commands of its own.
// Tests install a launcher that records the requests instead.

#include <QString>
#include <QStringList>
#include <QUrl>

class ExternalLauncher
{
public:
    virtual ~ExternalLauncher() = default;

    virtual bool startDetached(const QString& strProgram, const QStringList& strListArguments);
    virtual bool openUrl(const QUrl& aUrl);

    // The launcher in use; the system's one unless a test replaced it.
    static ExternalLauncher* instance();
    // Not owned; null restores the system's launcher.
    static void setInstance(ExternalLauncher* pLauncher);
};
