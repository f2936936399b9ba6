// Writes N person documents into a database of the Notes stand-in, one save
// each as the Notes store does, then opens a view over them, walks it
// document by document, looks keys up and searches, and prints the times.
//   bench_notesstandin [N] [directory]      (N defaults to 100000)

#include "Notes/LNNotes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace
{
LNString ln(const QString& str)
{
    return LNString(str.toUtf8().toStdString());
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aApplication(argc, argv);
    const QStringList listArgs = aApplication.arguments();
    const int iCount = listArgs.size() > 1 ? listArgs.at(1).toInt() : 100000;
    // Qt replaces the XXXXXX to make the name unique and removes the directory in the destructor.
    // Declared before the session, aTemp is destroyed after it, so the files stay while the
    // session lives.
    QTemporaryDir aTemp(listArgs.size() > 2 ? listArgs.at(2) + QStringLiteral("/bench-notes-XXXXXX") : QString());
    QTextStream aOut(stdout);
    QDir(aTemp.path()).mkpath(QStringLiteral("data"));
    const QString strIni = aTemp.filePath(QStringLiteral("notes.ini"));
    {
        // The inner block ends the QFile, which flushes and closes it before Initialize is given
        // the path.
        QFile aIni(strIni);
        aIni.open(QIODevice::WriteOnly);
        aIni.write("Directory=data\nUserName=CN=Bench/O=Tarvik\n");
    }
    LNNotesSession aSession;
    if (aSession.Initialize(802, 0, nullptr, 1, strIni.toUtf8().constData()))
        return 1;
    {
        // The block destroys the database, view and documents before Term ends the session.
        LNDatabase aDb;
        aSession.CreateDatabase("bench.nsf", &aDb);
        std::vector<LNViewColumn> listColumns;
        for (const char* psz : {"LastName", "FullName", "FirstName", "Company", "EMail", "Phone", "Status", "Birthday"})
        {
            LNViewColumn aColumn;
            aColumn.Title = aColumn.Formula = psz;
            // True only for the first column, so the view sorts by LastName, which the key
            // look-ups below rely on.
            aColumn.Sorted = listColumns.empty();
            listColumns.push_back(aColumn);
        }
        aDb.CreateViewFolder("(OrgaAgentLastName)", "SELECT Form = \"Person\"", listColumns);

        QElapsedTimer aTimer;
        aTimer.start();
        for (int i = 0; i < iCount; ++i)
        {
            LNDocument aDoc;
            aDb.CreateDocument("Person", &aDoc);
            // The multiplication scatters the names, so documents are not saved in sort order:
            // with 100000 documents i = 1 gives Last007919 and i = 13 gives Last002947. As 7919
            // and 100000 share no factor, no name repeats there.
            const QString strLast = QStringLiteral("Last%1").arg((i * 7919) % iCount, 6, 10, QLatin1Char('0'));
            const char* const apszItems[] = {"FirstName", "MiddleInitial", "Company", "EMail", "Phone", "Title", "Position",
                                             "Location", "Comments", "Unit", "Workgroup", "Role"};
            for (const char* pszItem : apszItems)
            {
                LNText aText;
                aText.SetValue(ln(QStringLiteral("%1 of %2").arg(QLatin1String(pszItem)).arg(i)));
                aDoc.CreateItem(pszItem, aText, 8);
            }
            LNText aLast, aFull;
            aLast.SetValue(ln(strLast));
            aFull.Append(ln(QStringLiteral("CN=First%1 %2/O=Tarvik").arg(i).arg(strLast)));
            aFull.Append(ln(QStringLiteral("First%1 %2").arg(i).arg(strLast)));
            aDoc.CreateItem("LastName", aLast, 8);
            aDoc.CreateItem("FullName", aFull, 8);
            LNNumbers aStatus;
            // Cycles through 0 to 4, so Status = 3 in the search below fits a fifth of the
            // documents, 20000 of 100000.
            aStatus.SetValue(i % 5);
            aDoc.CreateItem("Status", aStatus, 8);
            LNDatetime aDate;
            // Days stop at 28, so the date exists in every month: i = 29 gives 2 June 1979.
            aDate.SetDate(1950 + i % 50, 1 + i % 12, 1 + i % 28);
            LNDatetimes aBirthday;
            aBirthday.SetValue(aDate);
            aDoc.CreateItem("Birthday", aBirthday, 8);
            if (aDoc.Save())
            {
                aOut << "save failed at " << i << "\n";
                return 1;
            }
            aDoc.Close();
        }
        // restart returns the time so far and starts the next phase at once, so each figure covers
        // the work since the one before.
        aOut << "save " << iCount << " documents: " << aTimer.restart() << " ms\n";

        LNViewFolder aView;
        aDb.GetViewFolder("(OrgaAgentLastName)", &aView);
        aView.Open();
        aOut << "open view (" << aView.GetEntryCount() << " entries): " << aTimer.restart() << " ms\n";
        LNVFEntry aEntry;
        int iWalked = 0;
        // Any status but LNNOERROR ends the walk, an error as well as the end of the view; the
        // printed count tells how far it came.
        for (LNSTATUS u = aView.GotoEntry(LNVFNAVIGATE_FIRST, &aEntry); u == LNNOERROR; u = aView.GotoEntry(LNVFNAVIGATE_NEXT, &aEntry))
        {
            LNDocument aDoc;
            aEntry.GetDocument(&aDoc);
            aDoc.Open();
            LNText aText;
            aDoc.GetItem("Company", &aText);
            aDoc.Close();
            ++iWalked;
        }
        aOut << "walk " << iWalked << " documents, each opened: " << aTimer.restart() << " ms\n";
        int iFound = 0;
        // The keys are padded to six digits like the stored names. With 100000 documents they run
        // from Last000000 to Last030969 in steps of 31, each a saved name.
        for (int i = 0; i < 1000; ++i)
            if (aView.Find(ln(QStringLiteral("Last%1").arg((i * 31) % iCount, 6, 10, QLatin1Char('0'))), &aEntry) == LNNOERROR)
                ++iFound;
        aOut << "1000 key look-ups (" << iFound << " found): " << aTimer.restart() << " ms\n";
        LNNoteArray aNotes;
        aDb.Search(LNFormula("SELECT Form = \"Person\" & Status = 3"), &aNotes);
        aOut << "search (" << aNotes.GetCount() << " found): " << aTimer.restart() << " ms\n";
        // Both were filled from the view and the database, so they are emptied before those close.
        aEntry = LNVFEntry();
        aNotes = LNNoteArray();
        aView.Close();
        aDb.Close();
    }
    aSession.Term(1);
    return 0;
}
