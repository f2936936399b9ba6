// The log file sent as a Notes mail (the debug report).

#include "DBInterfaces/NSF/NotesInterface.h"

#include "AppWin/AppWin.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

namespace
{
// Ends the wait state and shows why the mail failed; always false.
bool mailFailed(const char* strText, LNSTATUS uStatus)
{
    // The wait state set by sendLogAsEMail has to go before the warning, which waits for the user.
    AppWin::endWait();
    // Code and meaning go in with a single arg() call, so a '%' inside the Notes text is not taken
    // for a place holder. Each text passed in needs both %1 and %2.
    Prompter::warning(pAppWin, NotesInterface::tr("Sending Log as IBM Notes E-mail"),
                      NotesInterface::tr(strText).arg(QString::number(uStatus), NotesInterface::getErrorMessage(uStatus)),
                      QMessageBox::Ok);
    // The fixed result lets the caller write "return mailFailed(...)" and report and leave in one
    // statement.
    return false;
}
} // namespace

// Builds the mail step by step: message, subject, body, text, attachment, recipient, save. Each
// step up to the attachment checks its status and leaves with a text naming what went wrong, so a
// mail without its body text or log file never gets as far as Save.
bool NotesInterface::sendLogAsEMail(const QString& strRecipient, const QString& strFileToAttach,
                                    const QString& strSubject, const QString& strBody)
{
    try
    {
        // The wait text is replaced at each longer stage (creating, attaching, sending), so the
        // user sees where a slow server holds things up.
        AppWin::showWait(tr("IBM Notes: Creating e-mail message"));
        LNMailMessage aMessage;
        LNSTATUS uStatus = aNotesSession.CreateMailMessage(&aMessage);
        if (uStatus != LNNOERROR)
            return mailFailed(QT_TR_NOOP("The e-mail could not be created. IBM Notes error code: %1, which means: %2"),
                              uStatus);
        uStatus = aMessage.SetSubject(getLNString(strSubject));
        if (uStatus != LNNOERROR)
            return mailFailed(QT_TR_NOOP("The e-mail could not be created. The subject could not be set. IBM Notes "
                                         "error code: %1, which means: %2"),
                              uStatus);
        LNRichText aBody;
        uStatus = aMessage.GetBody(&aBody);
        // GetBody may fail or hand back a null rich text; neither ends the mail. In both cases a
        // body item is created, and aBody then stands for that item. Only the status of CreateItem
        // counts from here on.
        if (uStatus != LNNOERROR || aBody.IsNull())
        {
            uStatus = aMessage.CreateItem("body", LNRichText(), LNITEMFLAGS_SUMMARY, LNITEMOPTION_KEEP_EXISTING, &aBody);
            if (uStatus != LNNOERROR)
                return mailFailed(QT_TR_NOOP("The e-mail could not be created. (The e-mail body could not be "
                                             "created.) IBM Notes error code: %1, which means: %2"),
                                  uStatus);
        }
        // The text goes in before the attachment, so that the end cursor taken below lies behind
        // it.
        uStatus = aBody.Append(getLNString(strBody), 0);
        if (uStatus != LNNOERROR)
            return mailFailed(QT_TR_NOOP("The e-mail could not be created. (Text could not be appended to the e-mail "
                                         "body.) IBM Notes error code: %1, which means: %2"),
                              uStatus);

        AppWin::showWait(tr("IBM Notes: Attaching log file to e-mail message"));
        LNRTCursor aEnd;
        // Must follow the append: the cursor marks the place of the attachment, and taken earlier
        // it would not stand for the end of the finished text.
        uStatus = aBody.GetEndCursor(&aEnd);
        if (uStatus != LNNOERROR)
            return mailFailed(QT_TR_NOOP("The e-mail could not be created. (Cursor could not be positioned to the end "
                                         "of the e-mail's body field.) IBM Notes error code: %1, which means: %2"),
                              uStatus);
        uStatus = aBody.CreateAttachment(getLNString(strFileToAttach), aEnd, LNString(), 1, nullptr);
        if (uStatus != LNNOERROR)
            return mailFailed(QT_TR_NOOP("The e-mail could not be created. (The log file could not be attached to the "
                                         "e-mail.) IBM Notes error code: %1, which means: %2"),
                              uStatus);

        // A failed addressing shows in the save, which then cannot deliver.
        aMessage.SendTo(getLNString(strRecipient), 0);
        AppWin::showWait(tr("IBM Notes: sending e-mail message"));
        // This status decides the result: true means that Save succeeded, not that the mail has
        // arrived at the recipient.
        uStatus = aMessage.Save(0);
        if (uStatus != LNNOERROR)
            return mailFailed(QT_TR_NOOP("The e-mail could not be sent. IBM Notes error code: %1, which means: %2"),
                              uStatus);
        aMessage.Close();
        return true;
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("The e-mail message count not be sent. ") + getErrorCodeText(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "The e-mail message count not be sent.", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    // Reached only from the two catch blocks. The failures with a returned status have already
    // ended the wait state in mailFailed.
    AppWin::endWait();
    return false;
}
