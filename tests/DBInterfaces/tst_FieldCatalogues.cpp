/*
 * Checks the field definitions a database hands out against expectations worked out from the table
 * data/catalogues.tsv. initTestCase() writes two mapping files from that table, one naming every
 * key and one naming none, and keeps their paths in members. catalogueEntry() takes one table line
 * per row, builds a database in four settings and compares each definition with the result of
 * expectedFor(). The other tests use fixed values to check delimiters, the look-up by id and kind,
 * the messages logged on the way and the table names.
 */
#include "tst_FieldCatalogues.h"

#include "LogCapture.h"
#include "TestDatabase.h"
#include "TestSupport.h"

#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"

#include <QFile>
#include <QMap>
#include <QTextStream>
#include <QtTest>

#include <memory>

namespace
{
// One line of data/catalogues.tsv: the stored names of a field id in each
// setting and its kind of value.
struct CatalogueLine
{
    // Cast to DATA_SET_TYPE for the look-up; also the key of groupOfKind() and nameOfKind().
    int iKind = 0;
    int iId = 0;
    // Both this cell and the XML one hold "-" for no definition, or names separated by '#',
    // optionally followed by "|flags:" and a number.
    QString strNotes;
    QString strXML;
    // Holds "-", "empty", "fixed:" with names, "@form" or "@type", or "key:" with the key in the
    // mapping file and optionally "|else:" with the built-in names.
    QString strMapping;
    // For numbers this is "number:type/number/default", optionally followed by "|mapping:" and the
    // parts that apply with a mapping file. Anything else leaves the number defaults of Expected
    // in place.
    QString strValue;
};

QList<CatalogueLine> readCatalogueLines()
{
    QList<CatalogueLine> listLines;
    QFile aFile(QStringLiteral(QM_TEST_DATA_DIR "/catalogues.tsv"));
    // A file that can't be read gives an empty list rather than an error; the line count in
    // catalogueEntry_data() catches it.
    if (!aFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return listLines;
    QTextStream aStream(&aFile);
    while (!aStream.atEnd())
    {
        const QString strLine = aStream.readLine();
        if (strLine.isEmpty() || strLine.startsWith(QLatin1Char('#')))
            continue;
        const QStringList strListCells = strLine.split(QLatin1Char('\t'));
        // Lines without exactly six cells are dropped silently, which the same count reveals.
        if (strListCells.count() != 6)
            continue;
        CatalogueLine aLine;
        aLine.iKind = strListCells.at(0).toInt();
        aLine.iId = strListCells.at(1).toInt();
        aLine.strNotes = strListCells.at(2);
        aLine.strXML = strListCells.at(3);
        aLine.strMapping = strListCells.at(4);
        aLine.strValue = strListCells.at(5);
        listLines.append(aLine);
    }
    return listLines;
}

// The section names of a mapping file by kind. Kinds 7 and 9 have none, so value() gives an empty
// text for them.
const QMap<int, QString>& groupOfKind()
{
    static const QMap<int, QString> aMap = {{0, "NoteItem"}, {1, "NotePerson"}, {2, "NoteUnit"},
                                            {3, "NoteWorkgroup"}, {4, "NoteRole"}, {5, "NoteMaterial"},
                                            {6, "NoteServer"}};
    return aMap;
}

// Serves the row names in the test output, such as "person 12"; no expectation depends on it.
const QMap<int, QString>& nameOfKind()
{
    static const QMap<int, QString> aMap = {{0, "item"},     {1, "person"},   {2, "department"},
                                            {3, "workgroup"}, {4, "role"},    {5, "material"},
                                            {6, "server"},    {7, "perspective"}, {9, "keyword group"}};
    return aMap;
}

// Written as IconValue into every group of the full mapping file. It differs from the fallbacks -1
// and 54, so a definition that ignored the file would be noticed.
const int iMappedIconValue = 77;

// What a definition is expected to be; bDefined false for none.
struct Expected
{
    bool bDefined = false;
    QStringList strListNames;
    int iType = 0;
    int iNumber = 0;
    // This and the flags value below are what a definition has when the table line says nothing
    // about them.
    int iDefault = -1;
    int iFlags = 8;
};

// The first two settings run without a mapper; the last two use the mapping files written by
// initTestCase().
enum SETTING
{
    NOTES,
    XML,
    FULL_MAPPING,
    EMPTY_MAPPING
};

// Replaces the placeholders "@form" and "@type" by the names valid in the setting, then splits at
// '#': "A#B" gives A and B. An empty text gives a list with one empty name, not an empty list,
// which is also how a definition without a name reports itself.
QStringList namesOf(const QString& strName, const QString& strForm, const QString& strType)
{
    if (strName == QLatin1String("@form"))
        return strForm.split(QLatin1Char('#'));
    if (strName == QLatin1String("@type"))
        return strType.split(QLatin1Char('#'));
    return strName.split(QLatin1Char('#'));
}

// Works out the expected definition from one table line. The names come from the cell of the
// setting, then the number parts from the value cell. Each early return leaves bDefined false,
// meaning that the look-up must give null.
Expected expectedFor(const CatalogueLine& rLine, SETTING eSetting)
{
    Expected aExpected;
    QString strName;
    QString strFlags;
    const bool bMapping = eSetting == FULL_MAPPING || eSetting == EMPTY_MAPPING;
    if (!bMapping)
    {
        const QString strCell = eSetting == NOTES ? rLine.strNotes : rLine.strXML;
        if (strCell == QLatin1String("-"))
            return aExpected;
        // For "A#B|flags:9" this yields the names "A#B" and the flags "9". Without a flags part
        // the second text stays empty and the default of 8 holds.
        strName = strCell.section(QLatin1Char('|'), 0, 0);
        strFlags = strCell.section(QStringLiteral("|flags:"), 1, 1);
        // The servers' names come from a mapping file only.
        if (rLine.iKind == 6)
            return aExpected;
        // The XML setting has no type item, so "@type" becomes one empty name there while the
        // definition itself exists.
        aExpected.strListNames = namesOf(strName, QStringLiteral("Form"),
                                         eSetting == NOTES ? QStringLiteral("Type") : QString());
    }
    else
    {
        const QString strCell = rLine.strMapping;
        if (strCell == QLatin1String("-"))
            return aExpected;
        // Differs from "-": the definition exists and has one empty name.
        if (strCell == QLatin1String("empty"))
            aExpected.strListNames = QStringList(QString());
        else if (strCell.startsWith(QLatin1String("fixed:")))
            aExpected.strListNames = strCell.mid(6).split(QLatin1Char('#'));
        else if (strCell.startsWith(QLatin1Char('@')))
            aExpected.strListNames = eSetting == FULL_MAPPING ? namesOf(strCell, "MapForm", "MapType")
                                                               : QStringList(QString());
        else
        {
            // Cuts off "key:" and everything from the bar on. "key:PosX|else:PosX" gives the key
            // "PosX" and the built-in name "PosX".
            const QString strKey = strCell.section(QLatin1Char('|'), 0, 0).mid(4);
            const QString strElse = strCell.section(QStringLiteral("|else:"), 1, 1);
            // The full file maps every key to group and key, so PosX of kind 3 is expected as
            // "NoteWorkgroup_PosX". With the empty file the built-in names apply if there are
            // some, otherwise "0" for IsStaffPosition and an empty name for the rest.
            if (eSetting == FULL_MAPPING)
                aExpected.strListNames = QStringList(groupOfKind().value(rLine.iKind) + QLatin1Char('_') + strKey);
            else if (!strElse.isEmpty())
                aExpected.strListNames = strElse.split(QLatin1Char('#'));
            else if (strKey == QLatin1String("IsStaffPosition"))
                aExpected.strListNames = QStringList(QStringLiteral("0"));
            else
                aExpected.strListNames = QStringList(QString());
        }
    }
    aExpected.bDefined = true;
    if (!strFlags.isEmpty())
        aExpected.iFlags = strFlags.toInt();

    if (rLine.strValue.startsWith(QLatin1String("number:")))
    {
        // Strips the seven characters of "number:" and the mapping part, leaving
        // "type/number/default".
        QString strNumber = rLine.strValue.mid(7).section(QLatin1Char('|'), 0, 0);
        const QString strMapped = rLine.strValue.section(QStringLiteral("|mapping:"), 1, 1);
        int iDefaultOverride = 0;
        bool bOverride = false;
        // With a mapping file the parts after "|mapping:" replace the built-in ones. Their default
        // is not taken from the table: it is 77 with the full file, and with the empty file 54 for
        // servers and -1 for other kinds.
        if (bMapping && !strMapped.isEmpty())
        {
            strNumber = strMapped;
            bOverride = true;
            if (eSetting == FULL_MAPPING)
                iDefaultOverride = iMappedIconValue;
            else
                iDefaultOverride = rLine.iKind == 6 ? 54 : -1;
        }
        // A part that is left out reads as 0, because value() gives an empty text for it. A number
        // without a third part thus expects the default 0, not -1.
        const QStringList strListParts = strNumber.split(QLatin1Char('/'));
        aExpected.iType = strListParts.value(0).toInt();
        aExpected.iNumber = strListParts.value(1).toInt();
        aExpected.iDefault = bOverride ? iDefaultOverride : strListParts.value(2).toInt();
    }
    return aExpected;
}

QString writeMappingFile(const QString& strName, const QByteArray& aContent)
{
    // Each file name gets its own directory, so the two mapping files don't overwrite each other
    // although both are called mapping.fil.
    const QString strFile = TestSupport::newEmptyDir(strName) + QStringLiteral("/mapping.fil");
    QFile aFile(strFile);
    if (aFile.open(QIODevice::WriteOnly))
        aFile.write(aContent);
    return strFile;
}
} // namespace

// Qt Test runs this once before all other tests, so both paths are set when the first catalogue
// row needs them.
void TestFieldCatalogues::initTestCase()
{
    // A mapping file naming every key of every kind group "<Group>_<Key>",
    // and one that names no item at all.
    QMap<QString, QStringList> mapKeys;
    // Collects the keys by group, since an INI section has to be written in one piece. Cells of
    // the other forms name no key and are passed over.
    for (const CatalogueLine& rLine : readCatalogueLines())
        if (rLine.strMapping.startsWith(QLatin1String("key:")))
            mapKeys[groupOfKind().value(rLine.iKind)].append(rLine.strMapping.section(QLatin1Char('|'), 0, 0).mid(4));
    // These keys must stand before the first section to count as top level. MapForm and MapType
    // are the names expectedFor() uses for the placeholders; the version and the persons view make
    // the file valid without a question.
    QByteArray aFull = "Version=2020-01-01\nViewPersons=People\nForm=MapForm\nType=MapType\nSourceDB=MapSourceDB\n";
    for (auto it = mapKeys.cbegin(); it != mapKeys.cend(); ++it)
    {
        // Opens the section and sets the icon number, for example "[NoteRole]" and "IconValue=77".
        // The keys follow as "Key=NoteRole_Key".
        aFull += "\n[" + it.key().toLatin1() + "]\nIconValue=" + QByteArray::number(iMappedIconValue) + "\n";
        for (const QString& strKey : it.value())
            aFull += strKey.toLatin1() + '=' + it.key().toLatin1() + '_' + strKey.toLatin1() + '\n';
    }
    strFullMapping = writeMappingFile(QStringLiteral("fullmapping"), aFull);
    // The persons view stays in, because without a usable view the mapper would not be valid.
    strEmptyMapping = writeMappingFile(QStringLiteral("emptymapping"), "Version=2020-01-01\nViewPersons=People\n");
}

void TestFieldCatalogues::init()
{
    TestSupport::prompts().clear();
}

void TestFieldCatalogues::catalogueEntry_data()
{
    QTest::addColumn<int>("iKind");
    QTest::addColumn<int>("iId");
    QTest::addColumn<QString>("strNotes");
    QTest::addColumn<QString>("strXML");
    QTest::addColumn<QString>("strMapping");
    QTest::addColumn<QString>("strValue");
    const QList<CatalogueLine> listLines = readCatalogueLines();
    // The sum has one term per catalogue and comes to 291 lines. It has to be adjusted whenever
    // lines are added to the table or removed, as missing or malformed lines are otherwise skipped
    // without notice.
    QVERIFY2(listLines.count() == 9 + 6 + 16 + 72 + 35 + 24 + 33 + 48 + 48, "catalogues.tsv incomplete");
    for (const CatalogueLine& rLine : listLines)
        QTest::addRow("%s %d", qPrintable(nameOfKind().value(rLine.iKind)), rLine.iId)
            << rLine.iKind << rLine.iId << rLine.strNotes << rLine.strXML << rLine.strMapping << rLine.strValue;
}

// Rebuilds the table line from the row's columns, then checks it in all four settings. A failing
// check ends the row, and strWhere names the setting and the definition found.
void TestFieldCatalogues::catalogueEntry()
{
    QFETCH(int, iKind);
    QFETCH(int, iId);
    CatalogueLine aLine;
    aLine.iKind = iKind;
    aLine.iId = iId;
    QFETCH(QString, strNotes);
    QFETCH(QString, strXML);
    QFETCH(QString, strMapping);
    QFETCH(QString, strValue);
    aLine.strNotes = strNotes;
    aLine.strXML = strXML;
    aLine.strMapping = strMapping;
    aLine.strValue = strValue;

    DBInterface aNotes(INTF_NOTES);
    DBInterface aXML(INTF_XML);
    DBMapper aFullMapper(strFullMapping);
    DBMapper aEmptyMapper(strEmptyMapping);
    // Checked first, so that a badly written mapping file shows up here and not as a wrong field
    // name later.
    QVERIFY(aFullMapper.isValid());
    QVERIFY(aEmptyMapper.isValid());

    struct Case
    {
        SETTING eSetting;
        const char* strName;
        DBMapper* pMapper;
        DBInterface* pInterface;
    };
    // The mapping cases run on the Notes interface as well, so their differences from the first
    // case come from the mapper alone.
    const Case aCases[] = {{NOTES, "Notes", nullptr, &aNotes},
                           {XML, "XML", nullptr, &aXML},
                           {FULL_MAPPING, "mapping file", &aFullMapper, &aNotes},
                           {EMPTY_MAPPING, "mapping file without items", &aEmptyMapper, &aNotes}};
    for (const Case& rCase : aCases)
    {
        // A new database for each setting, destroyed before the mappers and interfaces it was
        // given.
        TestDatabase aDB(rCase.pMapper, rCase.pInterface);
        QVERIFY(aDB.isValid());
        const Expected aExpected = expectedFor(aLine, rCase.eSetting);
        const FieldDef* pDef = aDB.getFieldDef(iId, static_cast<DATA_SET_TYPE>(iKind));
        const QString strWhere = QString::fromLatin1(rCase.strName) + QStringLiteral(": ") +
                                 (pDef ? pDef->toString() : QStringLiteral("no definition"));
        // Presence has to agree in both directions: a definition that shouldn't exist fails just
        // like a missing one. After this, null means that null was expected.
        QVERIFY2(aExpected.bDefined == (pDef != nullptr), qPrintable(strWhere));
        if (!pDef)
            continue;
        QVERIFY2(pDef->getFieldNames() == aExpected.strListNames,
                 qPrintable(strWhere + QStringLiteral(" expected ") + aExpected.strListNames.join('#')));
        QVERIFY2(pDef->getFieldType() == aExpected.iType, qPrintable(strWhere));
        QVERIFY2(pDef->getDefaultNumber() == aExpected.iDefault, qPrintable(strWhere));
        // The number is compared for definitions with a type other than 0 only; the type and the
        // default number are compared for every definition.
        if (aExpected.iType != 0)
            QVERIFY2(pDef->getNumber() == aExpected.iNumber, qPrintable(strWhere));
        QVERIFY2(pDef->getFlags() == aExpected.iFlags, qPrintable(strWhere));
        // A '+' in the names marks items joined into one value, whereas '#' separates alternatives
        // and doesn't make a definition concatenated.
        QVERIFY2(pDef->isConcatenate() == pDef->getFieldNames().join('#').contains('+'), qPrintable(strWhere));
        // Only the form and type of a department in the organisation
        // database carry a default text: "Unit".
        const QString strDefault = rCase.eSetting == NOTES && iKind == DATA_SET_DEPARTMENT && (iId == 0 || iId == 1)
                                       ? QStringLiteral("Unit")
                                       : QString();
        QVERIFY2(pDef->getDefaultText() == strDefault, qPrintable(strWhere));
        QCOMPARE(aDB.getDefaultValueString(iId, static_cast<DATA_SET_TYPE>(iKind)), strDefault);
        // Index 0 is the first alternative. The expected list has at least one entry here, since
        // every defined case fills it.
        QCOMPARE(aDB.getFieldName(iId, static_cast<DATA_SET_TYPE>(iKind), 0), aExpected.strListNames.first());
    }
}

// Each block builds its own database, so form, type and delimiters are seen as they come from
// Notes, XML or a mapping file.
void TestFieldCatalogues::databaseSetting()
{
    DBInterface aNotes(INTF_NOTES);
    DBInterface aXML(INTF_XML);
    {
        TestDatabase aDB(nullptr, &aNotes);
        QCOMPARE(aDB.getFormItemName(), QStringLiteral("Form"));
        QCOMPARE(aDB.getTypeItemName(), QStringLiteral("Type"));
        QCOMPARE(aDB.getDepartmentPathDelimiter(), QChar('\\'));
        QCOMPARE(aDB.getWorkgroupPathDelimiter(), QChar('\\'));
        QCOMPARE(aDB.getRolePathDelimiter(), QChar('/'));
        QCOMPARE(aDB.getTagPathDelimiter(), QChar('\\'));
        QVERIFY(aDB.isLotusNotesDatabase());
        QVERIFY(!aDB.isXMLDatabase());
        // Id 10000 is the source-database field, which can be asked through any kind.
        QCOMPARE(aDB.getFieldName(10000, DATA_SET_PERSON), QStringLiteral("SourceDB"));
    }
    {
        TestDatabase aDB(nullptr, &aXML);
        QCOMPARE(aDB.getTypeItemName(), QString());
        QVERIFY(aDB.isXMLDatabase());
        // The type field of XML is defined but has an empty name, so the pointer can be used
        // without a null check.
        QCOMPARE(aDB.getFieldDef(1, DATA_SET_PERSON)->getFieldNames(), QStringList(QString()));
    }
    {
        DBMapper aMapper(QStringLiteral(QM_TEST_DATA_DIR "/directory.fil"));
        TestDatabase aDB(&aMapper, &aNotes);
        QCOMPARE(aDB.getFormItemName(), QStringLiteral("Form"));
        QCOMPARE(aDB.getTypeItemName(), QStringLiteral("Type"));
        QCOMPARE(aDB.getDepartmentPathDelimiter(), QChar('/'));
        QCOMPARE(aDB.getWorkgroupPathDelimiter(), QChar('\\'));
        QCOMPARE(aDB.getRolePathDelimiter(), QChar('/'));
        QCOMPARE(aDB.getFieldName(10000, DATA_SET_ROLE), QStringLiteral("OrigDB"));
        // Ids from 9000 on lead to the common item fields: 9000 is item field 0, which this
        // mapping file names "FullName".
        QCOMPARE(aDB.getFieldName(9000, DATA_SET_PERSON), QStringLiteral("FullName"));
        // Alternatives and joined names of a mapping file's values.
        QCOMPARE(aDB.getFieldDef(5, DATA_SET_PERSON)->getFieldNames(), QStringList({"FullName", "DisplayName"}));
        QVERIFY(!aDB.getFieldDef(5, DATA_SET_PERSON)->isConcatenate());
        // FormName is handed over but not kept.
        QCOMPARE(aDB.getDefaultValueString(0, DATA_SET_PERSON), QString());
        QCOMPARE(aDB.getFieldDef(50, DATA_SET_PERSON)->getDefaultNumber(), 12);
        // PosX set, PosY not: the built-in name for the latter.
        QCOMPARE(aDB.getFieldName(14, DATA_SET_WORKGROUP), QStringLiteral("GraphX"));
        QCOMPARE(aDB.getFieldName(15, DATA_SET_WORKGROUP), QStringLiteral("PosY"));
        QCOMPARE(aDB.getFieldName(2, DATA_SET_MATERIAL), QString());
    }
    {
        // The database's source-database field is empty when the mapping
        // file does not name one: that is no definition.
        DBMapper aMapper(QStringLiteral(QM_TEST_DATA_DIR "/sharedtable.fil"));
        TestDatabase aDB(&aMapper, &aNotes);
        // The look-up gives a definition with one empty name here, not null.
        QVERIFY(aDB.getFieldDef(10000, DATA_SET_PERSON) != nullptr);
        QCOMPARE(aDB.getFieldDef(10000, DATA_SET_PERSON)->getFieldNames(), QStringList(QString()));
        QCOMPARE(aDB.getFieldName(2, DATA_SET_MATERIAL), QStringLiteral("ResourceName"));
        QCOMPARE(aDB.getFieldName(15, DATA_SET_DEPARTMENT), QStringLiteral("FontColor"));
        QCOMPARE(aDB.getFieldName(16, DATA_SET_ROLE), QString());
        // An empty name doesn't tell whether a definition exists; that takes getFieldDef().
        QVERIFY(aDB.getFieldDef(16, DATA_SET_ROLE) != nullptr);
    }
}

void TestFieldCatalogues::lookUpRouting()
{
    DBInterface aXML(INTF_XML);
    TestDatabase aDB(nullptr, &aXML);
    LogCapture aLog;

    // A negative id is answered with null and, unlike an id that is too large, without a warning.
    QVERIFY(!aDB.getFieldDef(-1, DATA_SET_PERSON));
    QVERIFY(aLog.lines().isEmpty());

    // The common item fields and the source-database field from every kind.
    for (int iKind = 0; iKind <= 9; ++iKind)
    {
        // Compares pointers: 9002 must lead to the very object of item field 2, not to an equal
        // copy, whatever kind is asked.
        QCOMPARE(aDB.getFieldDef(9002, static_cast<DATA_SET_TYPE>(iKind)), aDB.getFieldDef(2, DATA_SET_UNSPECIFIED));
        QCOMPARE(aDB.getFieldName(10000, static_cast<DATA_SET_TYPE>(iKind)), QStringLiteral("SourceDB"));
    }
    QCOMPARE(aDB.getFieldName(9002, DATA_SET_KEYWORD_GROUP), QStringLiteral("NoteID"));
    QVERIFY(aLog.lines().isEmpty());

    // Perspectives and text boxes share one catalogue.
    QVERIFY(aDB.getFieldDef(46, DATA_SET_PERSPECTIVE) != nullptr);
    // The same object again, this time for two kinds of their own.
    QCOMPARE(aDB.getFieldDef(46, DATA_SET_TEXT_BOX), aDB.getFieldDef(46, DATA_SET_PERSPECTIVE));
    QCOMPARE(aDB.getFieldName(47, DATA_SET_TEXT_BOX), QStringLiteral("FontColor"));

    QCOMPARE(aDB.getFieldName(71, DATA_SET_PERSON), QStringLiteral("HourlyRate"));
    QCOMPARE(aDB.getFieldName(5, DATA_SET_KEYWORD_GROUP), QStringLiteral("value"));

    struct OutOfRange
    {
        int iId;
        int iKind;
    };
    // The first three ids are one past the end: persons end at 71, perspectives at 47 and keyword
    // groups at 5. The others miss the common fields, which end at 9008, and the single id 10000.
    for (const OutOfRange& r : {OutOfRange{72, 1}, OutOfRange{48, 7}, OutOfRange{6, 9}, OutOfRange{9009, 1},
                                OutOfRange{9999, 0}, OutOfRange{10001, 3}})
    {
        // Emptied for each pair, so that an earlier warning can't stand in for a missing one.
        aLog.clear();
        QVERIFY(!aDB.getFieldDef(r.iId, static_cast<DATA_SET_TYPE>(r.iKind)));
        QVERIFY2(aLog.contains("WARN", "Out of range"), qPrintable(QString::number(r.iId)));
    }
    aLog.clear();
    // A kind without a catalogue is logged as an error with its number, not as a range warning.
    QVERIFY(!aDB.getFieldDef(5, static_cast<DATA_SET_TYPE>(12)));
    QVERIFY(aLog.contains("ERROR", "Unhandled data set type: 12"));

    // An entry that no loader filled is no definition, without a message.
    aLog.clear();
    QVERIFY(!aDB.getFieldDef(3, DATA_SET_SERVER));
    QVERIFY(!aDB.getFieldDef(15, DATA_SET_PERSON));
    QVERIFY(aLog.lines().isEmpty());
    // Without a definition the name is simply empty, so callers of getFieldName() need no null
    // check.
    QCOMPARE(aDB.getFieldName(15, DATA_SET_PERSON), QString());
}

void TestFieldCatalogues::unknownBackEnd()
{
    // Started before the database, so that messages from its construction are captured too.
    LogCapture aLog;
    TestDatabase aDB(nullptr, nullptr);
    QCOMPARE(aDB.getInterfaceType(), INTF_UNKNOWN);
    QVERIFY(aLog.contains("WARN", "Unhandled INTF_xxx: 99"));
    // Without a known back end the common fields 0 and 1 still have names, while 2 to 8 remain
    // undefined.
    QCOMPARE(aDB.getFieldName(0, DATA_SET_UNSPECIFIED), QStringLiteral("Name"));
    QCOMPARE(aDB.getFieldName(1, DATA_SET_UNSPECIFIED), QStringLiteral("ID"));
    for (int iId = 2; iId <= 8; ++iId)
        QVERIFY(!aDB.getFieldDef(iId, DATA_SET_UNSPECIFIED));
}

void TestFieldCatalogues::tableNamesFromMappingFile()
{
    DBInterface aNotes(INTF_NOTES);
    {
        // The block ends this capture before the next one starts below, as only one may be alive
        // at a time.
        LogCapture aLog;
        TestDatabase aDB(nullptr, &aNotes);
        // Without a mapper the base class has no table names to give: the list is empty and a
        // warning says that the method should be overridden.
        QCOMPARE(aDB.getTableNames(DB_TABLE_PERSONS), QStringList());
        QVERIFY(aLog.contains("WARN", "pDBMapper is NULL. This method should therefore be derived."));
    }
    DBMapper aMapper(QStringLiteral(QM_TEST_DATA_DIR "/directory.fil"));
    TestDatabase aDB(&aMapper, &aNotes);
    QCOMPARE(aDB.getTableNames(DB_TABLE_PERSONS), QStringList({"($People)", "($Users)"}));
    QCOMPARE(aDB.getFirstTableName(DB_TABLE_WORKGROUPS), QStringLiteral("($Groups)"));
    // The mapping file names no units view, so the list is empty.
    QCOMPARE(aDB.getTableNames(DB_TABLE_DEPARTMENTS), QStringList());
    QCOMPARE(aDB.getTableNames(DB_TABLE_ADDRESSBOOK_PERSONS), QStringList({"($VIMPeopleByLastName)", "($People)"}));
    QCOMPARE(aDB.getTableNames(DB_TABLE_KEYWORDS), QStringList(".HiddenKeywords"));
    QCOMPARE(aDB.getTableNames(DB_TABLE_DELETED_PERSONS), QStringList());
    LogCapture aLog;
    // A table type the method doesn't know gives an empty list as well, but also logs an error
    // with the number.
    QCOMPARE(aDB.getTableNames(static_cast<DATABASE_TABLE_TYPE>(19)), QStringList());
    QVERIFY(aLog.contains("ERROR", "Unhandled eTableType: 19"));
}
