/*
 * Puts up the message boxes that surround a picture export or copy. The functions keep no state,
 * and bResult merely selects between the success and the failure text, so the caller does the work
 * first and reports afterwards.
 */
#include "Graph/GraphPictureMessages.h"

#include "AppWin/AppWin.h"
#include "Prompt/Prompter.h"

bool GraphPictureMessages::askForWhiteBackground(QWidget* pParent, const QString& strCaption)
{
    // Comes before the question is put up; the wait is not resumed here afterwards.
    AppWin::endWait();
    // Only Yes gives true; every other result counts as no.
    return Prompter::question(pParent, strCaption, tr("Do you want the exported picture to have a white background?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

// Takes no parent from the caller: the box belongs to pAppWin.
void GraphPictureMessages::tellExported(bool bResult, const QString& strFileName)
{
    if (bResult)
        Prompter::information(pAppWin, tr("Save as Picture File"),
                              tr("The graphic has been saved as\n%1.").arg(strFileName));
    else
        Prompter::warning(pAppWin, tr("Save as Picture File Failed"),
                          tr("An error occurred. The graphic could not be saved into:\n%1.").arg(strFileName));
}

void GraphPictureMessages::tellCopied(QWidget* pParent, bool bResult)
{
    if (bResult)
        Prompter::information(pParent, tr("Copy as Picture"),
                              tr("The graphic has been copied into the clipboard.\nYou can paste it in a graphics "
                                 "program, text editor or something similar now."));
    else
        Prompter::warning(pParent, tr("Copy as Picture Failed"),
                          tr("An error occurred. The graphic could not be copied into the clipboard."));
}
