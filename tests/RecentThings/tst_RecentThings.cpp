// The recent lists in the settings file: entries built from objects and
// read back from their text, letters and order, pictures.

#include "TestSupport.h"

#include "AppWin/AppWin.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "LogCapture.h"
#include "Matrix/Perspective.h"
#include "OrganizationDB/OrganizationDB.h"
#include "RecentThings/RecentThing.h"
#include "RecentThings/RecentThings.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QSettings>

#include <memory>

namespace
{
// Joins title and path with the fixed tail ";;3;", so "Sales" and "/data/sales.xml" give
// "Sales;/data/sales.xml;;3;". Split at the semicolons that is five parts, the last one empty.
QString databaseKey(const QString& strTitle, const QString& strPath)
{
    return strTitle + QStringLiteral(";") + strPath + QStringLiteral(";;3;");
}

// Reads the settings directly instead of asking RecentThings, so a check made with it shows what
// was really written. A missing key gives an empty string.
QString stored(const QString& strGroup, const QString& strKey)
{
    return QSettings().value(strGroup + QLatin1Char('/') + strKey).toString();
}
} // namespace

// Qt Test calls the private slots one after another, with init() before and cleanup() after each,
// and repeats readBack() for each row of readBack_data(). The lists keep their state in the
// settings, so the tests stay independent only because init() resets these.
class TestRecentThings : public QObject
{
    Q_OBJECT

private:
    // Made anew for each test. The items in the tests are built with a pointer to it and are
    // locals of the slot, so they are gone before cleanup() destroys it.
    std::unique_ptr<OrganizationDB> pOrgaDB;

private slots:
    // The picture directory goes as well as the settings: a picture left by an earlier run would
    // otherwise satisfy the exists() checks in itemPictures().
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
        QDir(AppWin::getAppDataDir4DesktopItems()).removeRecursively();
        pOrgaDB.reset(new OrganizationDB(nullptr, nullptr, true, true));
    }

    void cleanup() { pOrgaDB.reset(); }

    // An entry's text is stored under a letter, and a separate string of letters holds the order,
    // newest first. Adding an entry again changes only the order, not its letter.
    void lettersAndOrder()
    {
        RecentThings aList(HGT_RECENT_DATABASES);
        RecentThing aFirst(databaseKey(QStringLiteral("Sales"), QStringLiteral("/data/sales.xml")), HGT_RECENT_DATABASES);
        RecentThing aSecond(databaseKey(QStringLiteral("Staff"), QStringLiteral("/data/staff.xml")), HGT_RECENT_DATABASES);

        // The return value is the letter the entry was stored under; an empty list starts with
        // "a".
        QCOMPARE(aList.addItem(&aFirst), QChar('a'));
        QCOMPARE(aList.getSortChars(), QStringLiteral("a"));
        QCOMPARE(stored(QStringLiteral("FILES"), QStringLiteral("a")), aFirst.getKey());
        QCOMPARE(aList.addItem(&aSecond), QChar('b'));
        QCOMPARE(aList.getSortChars(), QStringLiteral("ba"));
        // The first database again: found under "a", text kept, moved to the front.
        QCOMPARE(aList.addItem(&aFirst), QChar('a'));
        QCOMPARE(aList.getSortChars(), QStringLiteral("ab"));
        QCOMPARE(aList.count(), 2);
        // getEntry() takes a position in the order, not a letter: in "ab", position 1 is "b", the
        // second database.
        QCOMPARE(aList.getEntry(1), aSecond.getKey());

        LogCapture aLog;
        // Position 2 is just past the end of two entries: the result is an empty text and a
        // warning, not a failure.
        QVERIFY(aList.getEntry(2).isEmpty());
        QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("QString is shorter than 3 characters.")));
    }

    void fullListReusesTheOldest()
    {
        RecentThings aList(HGT_RECENT_DATABASES);
        // Takes up all the letters: entry 0 gets "a" and entry 25 gets "z", so the order runs from
        // "z" down to "a".
        for (int i = 0; i < 26; ++i)
        {
            RecentThing aEntry(databaseKey(QStringLiteral("DB %1").arg(i), QStringLiteral("/d/%1.xml").arg(i)), HGT_RECENT_DATABASES);
            aList.addItem(&aEntry);
        }
        QCOMPARE(aList.count(), 26);
        const QString strOrder = aList.getSortChars();
        QCOMPARE(strOrder.left(1), QStringLiteral("z"));
        QCOMPARE(strOrder.right(1), QStringLiteral("a"));
        RecentThing aNew(databaseKey(QStringLiteral("New"), QStringLiteral("/d/new.xml")), HGT_RECENT_DATABASES);
        // With no letter free, the entry at the end of the order gives way. That is "a", which
        // moves to the front before "z", so the count stays at 26 and the text under "a" is
        // overwritten.
        QCOMPARE(aList.addItem(&aNew), QChar('a'));
        QCOMPARE(aList.getSortChars().left(2), QStringLiteral("az"));
        QCOMPARE(aList.count(), 26);
        QCOMPARE(stored(QStringLiteral("FILES"), QStringLiteral("a")), aNew.getKey());

        // A damaged file with more letters still counts 26.
        aList.setSortChars(QStringLiteral("abcdefghijklmnopqrstuvwxyzabcd"));
        // The string set above has 30 letters, with a to d in it twice, so the count can't simply
        // be its length.
        QCOMPARE(aList.count(), 26);
    }

    void pathsWithEitherSeparatorAreOneDatabase()
    {
        const RecentThing aBackslash(databaseKey(QStringLiteral("T"), QStringLiteral("C:\\data\\org.xml")), HGT_RECENT_DATABASES);
        const RecentThing aSlash(databaseKey(QStringLiteral("T"), QStringLiteral("C:/data/org.xml")), HGT_RECENT_DATABASES);
        // The operator takes a pointer on its right side, hence the address. Both paths read
        // C:/data/org.xml once the separators are made alike.
        QVERIFY(aBackslash == &aSlash);
        const RecentThing aOther(databaseKey(QStringLiteral("T"), QStringLiteral("C:/data/other.xml")), HGT_RECENT_DATABASES);
        QVERIFY(!(aBackslash == &aOther));
        LogCapture aLog;
        // Comparing with a null pointer is allowed: it gives false and logs a warning.
        QVERIFY(!(aBackslash == nullptr));
        QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("pRecentThing is NULL")));
    }

    // Each row holds a stored text, the type and name expected from it, and its number of parts: 5
    // for a database, 8 for a perspective, 9 for a keyword, category, country or language, and 12
    // for a person, server, workgroup or department.
    void readBack_data()
    {
        QTest::addColumn<QString>("strKey");
        QTest::addColumn<int>("iType");
        QTest::addColumn<int>("iParts");
        QTest::addColumn<QString>("strName");
        // A database entry ends after its fifth part, here "R1", and so has no item name.
        QTest::newRow("database") << QStringLiteral("T;/p.xml;;3;R1") << int(DESKTOP_ITEM_DATABASE) << 5 << QString();
        QTest::newRow("keyword") << QStringLiteral("T;/p.xml;;3;;Places\\Europe;;Keyword;") << int(DESKTOP_ITEM_KEYWORD) << 9
                                 << QStringLiteral("Places\\Europe");
        QTest::newRow("category") << QStringLiteral("T;/p.xml;;3;;Red;;Category;") << int(DESKTOP_ITEM_CATEGORY) << 9
                                  << QStringLiteral("Red");
        QTest::newRow("country") << QStringLiteral("T;/p.xml;;3;;Germany;;Country;82") << int(DESKTOP_ITEM_COUNTRY) << 9
                                 << QStringLiteral("Germany");
        QTest::newRow("language") << QStringLiteral("T;/p.xml;;3;;German;;Language;42") << int(DESKTOP_ITEM_LANGUAGE) << 9
                                  << QStringLiteral("German");
        QTest::newRow("perspective") << QStringLiteral("T;/p.xml;;3;;Matrix 1;Perspective;K-17") << int(DESKTOP_ITEM_PERSPECTIVE)
                                     << 8 << QStringLiteral("Matrix 1");
        // Counted from 0, part 7 holds the type number in a 12-part entry and the word for the
        // kind in a 9-part one. In a perspective it is the perspective's own key, so neither "42"
        // here nor "Keyword" in the next row may decide the type; the word "Perspective" in part 6
        // does.
        QTest::newRow("perspective key that is a number")
            << QStringLiteral("T;/p.xml;;3;;Matrix 2;Perspective;42") << int(DESKTOP_ITEM_PERSPECTIVE) << 8
            << QStringLiteral("Matrix 2");
        QTest::newRow("perspective key 'Keyword'")
            << QStringLiteral("T;/p.xml;;3;;Matrix 3;Perspective;Keyword") << int(DESKTOP_ITEM_PERSPECTIVE) << 8
            << QStringLiteral("Matrix 3");
        // In the 12-part form, part 5 is the name, 6 the sex, 7 the type (1 person, 2 server, 3
        // workgroup, 4 department), 8 the universal ID, 9 the picture file and 10 the workgroup
        // type.
        QTest::newRow("female person") << QStringLiteral("T;/p.xml;;3;;Jane Roe;1;1;U1;;0;") << int(DESKTOP_ITEM_PERSON) << 12
                                       << QStringLiteral("Jane Roe");
        QTest::newRow("server") << QStringLiteral("T;/p.xml;;3;;Mail01;0;2;U2;;0;1") << int(DESKTOP_ITEM_SERVER) << 12
                                << QStringLiteral("Mail01");
        QTest::newRow("workgroup") << QStringLiteral("T;/p.xml;;3;;Board;0;3;U3;;2;") << int(DESKTOP_ITEM_WORKGROUP) << 12
                                   << QStringLiteral("Board");
        // A semicolon in a name is stored as %3B. Reading turns it back, while the text written
        // again must keep the %3B, or the entry would have 13 parts.
        QTest::newRow("name holding the separator")
            << QStringLiteral("T;/p.xml;;3;;Sales%3B Europe;0;4;U4;;0;") << int(DESKTOP_ITEM_DEPARTMENT) << 12
            << QStringLiteral("Sales; Europe");
    }

    void readBack()
    {
        QFETCH(QString, strKey);
        QFETCH(int, iType);
        QFETCH(int, iParts);
        QFETCH(QString, strName);
        const RecentThing aEntry(strKey, HGT_RECENTLY_VIEWED_ITEMS);
        QVERIFY(aEntry.isValid());
        // The type travels through the table as an int, so the enum needs no registration as a
        // meta type.
        QCOMPARE(int(aEntry.getType()), iType);
        QCOMPARE(aEntry.getName(), strName);
        // Written again, the text is the same and has its number of parts.
        QCOMPARE(aEntry.getKey(), strKey);
        QCOMPARE(aEntry.getKey().split(QLatin1Char(';')).count(), iParts);
    }

    // Covers the fields that the table of readBack() has no column for.
    void readBackDetails()
    {
        const RecentThing aFemale(QStringLiteral("T;/p.xml;;3;;Jane Roe;1;1;U1;/pic/a.png;0;"), HGT_RECENTLY_VIEWED_ITEMS);
        QCOMPARE(aFemale.getSex(), SEX_FEMALE);
        QCOMPARE(aFemale.getUniversalID(), QStringLiteral("U1"));
        QCOMPARE(aFemale.getPictureFile(), QStringLiteral("/pic/a.png"));
        const RecentThing aCountry(QStringLiteral("T;/p.xml;;3;;Germany;;Country;82"), HGT_RECENTLY_VIEWED_ITEMS);
        QCOMPARE(aCountry.getCountryCode(), 82);
        const RecentThing aPerspective(QStringLiteral("T;/p.xml;;3;;M;Perspective;42"), HGT_RECENTLY_VIEWED_ITEMS);
        QCOMPARE(aPerspective.getPerspectiveKey(), QStringLiteral("42"));

        LogCapture aLog;
        // Splits into only three parts where a database has five. The entry still counts as a
        // valid database, with an empty replica ID, and the error is logged.
        const RecentThing aShort(QStringLiteral("T;/p.xml;"), HGT_RECENT_DATABASES);
        QVERIFY(aShort.isValid());
        QCOMPARE(aShort.getType(), DESKTOP_ITEM_DATABASE);
        QVERIFY(aShort.getReplicaID().isEmpty());
        QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("pStrListItemSections is invalid (too short): T;/p.xml;")));
    }

    void entriesFromObjects()
    {
        Person aPerson(pOrgaDB.get(), QStringLiteral("Jane"), QString(), QStringLiteral("Roe"),
                       QStringList(QStringLiteral("Jane Roe")), nullptr, nullptr, false, true, -1);
        // The person is never saved in this test, so the ID is set by hand.
        aPerson.setUNID(QStringLiteral("UNID-1"));
        const RecentThing aEntry(&aPerson, HGT_RECENTLY_VIEWED_ITEMS);
        QVERIFY(aEntry.isValid());
        QCOMPARE(aEntry.getType(), DESKTOP_ITEM_PERSON);
        QCOMPARE(aEntry.getName(), QStringLiteral("Jane Roe"));
        const QStringList strListParts = aEntry.getKey().split(QLatin1Char(';'));
        QCOMPARE(strListParts.count(), 12);
        // The database from init() was given no title, and the key then carries "untitled" in its
        // place.
        QCOMPARE(strListParts.at(0), QStringLiteral("untitled"));
        QCOMPARE(strListParts.at(7), QStringLiteral("1"));
        QCOMPARE(strListParts.at(8), QStringLiteral("UNID-1"));

        Workgroup aWorkgroup(pOrgaDB.get(), QStringLiteral("Board"), 2);
        const RecentThing aGroupEntry(&aWorkgroup, HGT_RECENTLY_VIEWED_ITEMS);
        QCOMPARE(aGroupEntry.getType(), DESKTOP_ITEM_WORKGROUP);
        QCOMPARE(aGroupEntry.getWorkgroupType(), 2);

        Perspective aPerspective(pOrgaDB.get(), QStringLiteral("Matrix"), QStringLiteral("K1"));
        const RecentThing aPerspectiveEntry(&aPerspective, HGT_RECENTLY_VIEWED_ITEMS);
        QCOMPARE(aPerspectiveEntry.getKey().split(QLatin1Char(';')).count(), 8);

        RecentThings aList(HGT_RECENT_DATABASES);
        QVERIFY(aList.addDatabase(pOrgaDB.get()));
        QCOMPARE(aList.getEntry(0).split(QLatin1Char(';')).count(), 5);

        LogCapture aLog;
        // A null pointer is refused with false and an error in the log, and no entry is added for
        // it.
        QVERIFY(!aList.addDatabase(nullptr));
        QVERIFY(!aList.addTag(nullptr));
        QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("pOrgaDB is NULL")));
        QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("pTag is NULL")));
    }

    // Two keys of the same item count as one entry if one of them lacks the universal ID. Two
    // different IDs keep entries apart even when the names are equal.
    void oneEntryHoweverTheKeyWasMade()
    {
        RecentThings aList(HGT_RECENTLY_VIEWED_ITEMS);
        Department aDepartment(pOrgaDB.get(), QStringLiteral("Sales"), QString());
        // Viewed before its first save (no universal ID) and after it.
        QVERIFY(aList.addItem(&aDepartment));
        aDepartment.setUNID(QStringLiteral("UNID-7"));
        QVERIFY(aList.addItem(&aDepartment));
        QCOMPARE(aList.count(), 1);
        // The surviving entry must be the newer text, the one with the ID; otherwise the list
        // would go on pointing to the item without it.
        QCOMPARE(RecentThing(aList.getEntry(0), HGT_RECENTLY_VIEWED_ITEMS).getUniversalID(), QStringLiteral("UNID-7"));

        // A list that already holds both entries keeps one of them.
        const QString strOld = aList.getEntry(0).replace(QStringLiteral("UNID-7"), QString());
        aList.setSortChars(QStringLiteral("ab"));
        // replaceEntry() writes the text straight under "b", without the search for a match that
        // addItem() makes. This is how the list comes to hold the same department twice.
        QVERIFY(aList.replaceEntry(QLatin1Char('b'), strOld));
        QVERIFY(aList.addItem(&aDepartment));
        QCOMPARE(aList.count(), 1);

        // Another department of the same name saved with its own ID is another entry.
        Department aOther(pOrgaDB.get(), QStringLiteral("Sales"), QString());
        aOther.setUNID(QStringLiteral("UNID-8"));
        QVERIFY(aList.addItem(&aOther));
        QCOMPARE(aList.count(), 2);
    }

    void separatorInsideANameStaysOneField()
    {
        Department aDepartment(pOrgaDB.get(), QStringLiteral("R;D"), QString());
        const RecentThing aEntry(&aDepartment, HGT_RECENTLY_VIEWED_ITEMS);
        const QString strKey = aEntry.getKey();
        // Written as it stands, "R;D" would make 13 parts and shift the fields behind the name by
        // one.
        QCOMPARE(strKey.split(QLatin1Char(';')).count(), 12);
        const RecentThing aRead(strKey, HGT_RECENTLY_VIEWED_ITEMS);
        QCOMPARE(aRead.getName(), aEntry.getName());
        QVERIFY(aRead == &aEntry);
    }

    void itemPictures()
    {
        Person aPerson(pOrgaDB.get(), QStringLiteral("Jane"), QString(), QStringLiteral("Roe"),
                       QStringList(QStringLiteral("Jane Roe")), nullptr, nullptr, false, true, -1);
        QPixmap aPhoto(16, 16);
        aPhoto.fill(Qt::red);
        // Gives the person a photo in memory, which addItem() can then write out as a file.
        aPerson.photoLoaded(aPhoto, QString());
        RecentThings aDropped(HGT_RECENTLY_DROPPED_ITEMS);
        RecentThing aEntry(databaseKey(QStringLiteral("A"), QStringLiteral("/a.xml")), HGT_RECENTLY_DROPPED_ITEMS);
        // The two database entries take "a" and "b", so the person gets "c". The letter is part of
        // the picture's file name, which is why Droppedc.png is expected below.
        aDropped.addItem(&aEntry);
        RecentThing aEntry2(databaseKey(QStringLiteral("B"), QStringLiteral("/b.xml")), HGT_RECENTLY_DROPPED_ITEMS);
        aDropped.addItem(&aEntry2);
        QVERIFY(aDropped.addItem(&aPerson));
        QCOMPARE(aDropped.getSortChars(), QStringLiteral("cba"));
        // A separate object that keeps the picture path, so the file can still be checked after
        // its entry has left the list.
        const RecentThing aStored(aDropped.getEntry(0), HGT_RECENTLY_DROPPED_ITEMS);
        QCOMPARE(aStored.getPictureFile(), AppWin::getAppDataDir4DesktopItems() + QStringLiteral("/Droppedc.png"));
        QVERIFY(QFile::exists(aStored.getPictureFile()));

        // Removing keeps the picture; clearing removes it.
        QVERIFY(aDropped.removeEntry(aDropped.getEntry(0)));
        QCOMPARE(aDropped.getSortChars(), QStringLiteral("ba"));
        QVERIFY(QFile::exists(aStored.getPictureFile()));
        // Puts the person back under the free letter "c", so that clear() has an entry that names
        // the picture.
        QVERIFY(aDropped.addItem(&aPerson));
        QVERIFY(aDropped.clear());
        QCOMPARE(aDropped.count(), 0);
        QVERIFY(!QFile::exists(aStored.getPictureFile()));
    }

    void removeUnknownEntry()
    {
        RecentThings aList(HGT_RECENT_DATABASES);
        RecentThing aEntry(databaseKey(QStringLiteral("A"), QStringLiteral("/a.xml")), HGT_RECENT_DATABASES);
        aList.addItem(&aEntry);
        // Removing an entry that isn't in the list counts as success and leaves the order alone.
        // An empty text does too, but logs a warning.
        QVERIFY(aList.removeEntry(databaseKey(QStringLiteral("Z"), QStringLiteral("/z.xml"))));
        QCOMPARE(aList.getSortChars(), QStringLiteral("a"));
        LogCapture aLog;
        QVERIFY(aList.removeEntry(QString()));
        QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("strEntryRemove is empty")));
    }

    void clearNeverDeletesFilesElsewhere()
    {
        // A picture path that a damaged or crafted settings file names
        // outside the desktop pictures is left alone.
        const QString strVictim = TestSupport::newEmptyDir(QStringLiteral("elsewhere")) + QStringLiteral("/keep.txt");
        {
            QFile aFile(strVictim);
            QVERIFY(aFile.open(QIODevice::WriteOnly));
            aFile.write("user data");
        }
        RecentThings aList(HGT_RECENTLY_VIEWED_ITEMS);
        // The file's path stands in part 9, the place of the picture. The text becomes an entry of
        // the list only when the next line puts its letter into the order.
        aList.replaceEntry(QLatin1Char('a'), QStringLiteral("T;/p.xml;;3;;x;0;1;U;") + strVictim + QStringLiteral(";0;"));
        aList.setSortChars(QStringLiteral("a"));
        QVERIFY(aList.clear());
        QVERIFY(QFile::exists(strVictim));
        // Nor a path that climbs out of it.
        const QString strDesktop = AppWin::getAppDataDir4DesktopItems();
        // init() removed this directory. On Unix a path through a missing directory doesn't
        // resolve, so the file would survive for the wrong reason.
        QDir().mkpath(strDesktop);
        // Begins with the desktop directory and then climbs with "..", so comparing only the start
        // of the path would take it for a file inside.
        const QString strClimb = strDesktop + QLatin1Char('/') + QDir(strDesktop).relativeFilePath(strVictim);
        QVERIFY(strClimb.contains(QStringLiteral("/../")));
        RecentThing aEntry(QStringLiteral("T;/p.xml;;3;;x;0;1;U;") + strClimb + QStringLiteral(";0;"), HGT_RECENTLY_VIEWED_ITEMS);
        QVERIFY(!aEntry.deletePhoto());
        QVERIFY(QFile::exists(strVictim));
    }

    void unknownGroup()
    {
        LogCapture aLog;
        // The capture has to exist before the list is made, since the warning may already come
        // from the constructor.
        RecentThings aList(HGT_NONE);
        QVERIFY(aList.getGroupName().isEmpty());
        QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Unhandled eGroupType: 99")));
    }
};

// The class is declared in a .cpp file, so the moc output is included below; without it the meta
// object that Q_OBJECT declares would be undefined.
QM_TEST_MAIN(TestRecentThings)
#include "tst_RecentThings.moc"
