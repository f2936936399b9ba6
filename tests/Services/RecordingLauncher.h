#pragma once
// Stands in for the system while it lives: records which programs would be
// started and which URLs opened, answering as the test sets.

#include "Launcher/ExternalLauncher.h"

#include <QList>
#include <QStringList>
#include <QUrl>

class RecordingLauncher : public ExternalLauncher
{
public:
    RecordingLauncher() { ExternalLauncher::setInstance(this); }
    ~RecordingLauncher() override { ExternalLauncher::setInstance(nullptr); }
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;

    struct Start
    {
        QString strProgram;
        QStringList strListArguments;
    };

    bool startDetached(const QString& strProgram, const QStringList& strListArguments) override
    {
        listStarted.append({strProgram, strListArguments});
        return bStarts;
    }
    bool openUrl(const QUrl& aUrl) override
    {
        listOpened.append(aUrl);
        return bOpens;
    }

    bool bStarts = true;
    bool bOpens = true;
    QList<Start> listStarted;
    QList<QUrl> listOpened;
};
