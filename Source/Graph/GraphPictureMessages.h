#pragma once
// What every graph tells the user around its pictures: the white-background
// question before an export, and the outcome of an export to a file and of
// a copy to the clipboard. One wording for all graphs.

#include <QCoreApplication>

class QString;
class QWidget;

class GraphPictureMessages
{
    Q_DECLARE_TR_FUNCTIONS(GraphPictureMessages)

public:
    // True when the user wants a white background; the caption is the
    // graph's own.
    static bool askForWhiteBackground(QWidget* pParent, const QString& strCaption);
    // "saved as" or "could not be saved into", naming the file.
    static void tellExported(bool bResult, const QString& strFileName);
    // "copied into the clipboard" or "could not be copied".
    static void tellCopied(QWidget* pParent, bool bResult);
};
