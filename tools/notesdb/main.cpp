// qm-notesdb create <description.json> <database.nsf> [--replace]
// qm-notesdb describe <database.nsf>

#include "Notes/NotesDbBuilder.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

namespace
{
int usage(QTextStream& rErr)
{
    rErr << "Usage:\n"
         << "  qm-notesdb create <description.json> <database.nsf> [--replace]\n"
         << "  qm-notesdb describe <database.nsf>\n"
         << "The description format is explained in tools/notesdb/README.md.\n";
    // Wrong usage ends with 2, so a calling script can tell it from the 1 of a failed create or
    // describe.
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aApplication(argc, argv);
    QTextStream aOut(stdout);
    QTextStream aErr(stderr);
    QStringList listArgs = aApplication.arguments().mid(1);
    // The option is taken out wherever it stands, so the size tests below count only the command
    // and its paths: "create a.json b.nsf --replace" leaves three entries.
    const bool bReplace = listArgs.removeAll(QStringLiteral("--replace")) > 0;
    QString strError;
    if (listArgs.size() == 3 && listArgs[0] == QLatin1String("create"))
    {
        if (!NotesDbBuilder::buildFromFile(listArgs[1], listArgs[2], bReplace, &strError))
        {
            aErr << "qm-notesdb: " << strError << "\n";
            return 1;
        }
        aOut << "Created " << listArgs[2] << "\n";
        return 0;
    }
    // Since describe writes no database, --replace makes no sense with it and leads to the usage
    // text instead of being ignored.
    if (listArgs.size() == 2 && listArgs[0] == QLatin1String("describe") && !bReplace)
    {
        QString strText;
        if (!NotesDbBuilder::describe(listArgs[1], &strText, &strError))
        {
            aErr << "qm-notesdb: " << strError << "\n";
            return 1;
        }
        aOut << strText;
        return 0;
    }
    return usage(aErr);
}
