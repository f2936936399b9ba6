// The help database of the "&Misc." page is chosen with the database
// chooser in its help-file mode, opened on the current path and title; the
// chooser hands back the path and the first line of the database's title.

#include "PropertyBox/PropertyTab/PropertyTabApplicationMisc.h"

#include "Dialogs/DlgSelectDB.h"

bool PropertyTabApplicationMisc::chooseHelpDatabase(QString& rPath, QString& rTitle)
{
    const QString strCurrentPath = rPath;
    const QString strCurrentTitle = rTitle;
    return DlgSelectDB::chooseDatabase(this, DBP_HELPFILE, &rPath, &rTitle, nullptr, nullptr,
                                       strCurrentPath, strCurrentTitle);
}
