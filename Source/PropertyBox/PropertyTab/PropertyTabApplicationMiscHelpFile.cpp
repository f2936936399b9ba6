// The help database of the "&Misc." page is chosen with the database
// chooser in its help-file mode. Until the chooser is part of the program
// nothing is chosen, and the page keeps what it shows.

#include "PropertyBox/PropertyTab/PropertyTabApplicationMisc.h"

bool PropertyTabApplicationMisc::chooseHelpDatabase(QString& rPath, QString& rTitle)
{
    Q_UNUSED(rPath)
    Q_UNUSED(rTitle)
    return false;
}
