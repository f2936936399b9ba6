/*
 * Turns an organisation database in XML into the JSON description from which a Notes database can
 * be built. The records of the five kinds in aKinds are read through the database classes, and
 * their fields are matched to Notes items by field index; perspectives and text boxes are read
 * straight from the XML tree and matched by name. Both paths append to one array of documents, to
 * which a settings document is added. Forms and views follow at the end, and they take their form
 * names from the same catalogue as the documents, because the views select by those names.
 */
#include "SampleNotesDescription.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/FieldDef.h"
#include "DBInterfaces/NSF/DBDatabaseNSF.h"
#include "DBInterfaces/XML/DataSetXML.h"

#include <QDate>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace
{
// The person's birthday, the one date among the fields written here.
const int BIRTHDAY_FIELD = 45;

// One kind of record for the main loop of fromXMLDatabase: where its table is, which field
// catalogue applies, and how far the field indices run. iFieldCount is an exclusive upper bound.
struct Kind
{
    DATABASE_TABLE_TYPE eTableType;
    DATA_SET_TYPE eDataSetType;
    int iFieldCount;
    const char* strTypeValue; // the "Type" item the kind test reads; null: none
};

// The order here is the order in which the kinds appear among the documents. A further kind needs
// only a row, as long as both catalogues give its fields the same indices.
const Kind aKinds[] = {
    {DB_TABLE_DEPARTMENTS, DATA_SET_DEPARTMENT, DBDatabase::FIELDS_DEPARTMENT, nullptr},
    {DB_TABLE_WORKGROUPS, DATA_SET_WORKGROUP, DBDatabase::FIELDS_WORKGROUP, "Workgroup"},
    {DB_TABLE_ROLES, DATA_SET_ROLE, DBDatabase::FIELDS_ROLE, nullptr},
    {DB_TABLE_PERSONS, DATA_SET_PERSON, DBDatabase::FIELDS_PERSON, nullptr},
    {DB_TABLE_MATERIALS, DATA_SET_MATERIAL, DBDatabase::FIELDS_MATERIAL, nullptr},
};

// An element's value: its text, or the texts of its child elements.
QJsonValue elementValue(const QDomElement& aElement)
{
    // Only element children count, so "<a>x</a>" gives the string "x" and
    // "<a><b>x</b><b>y</b></a>" the list ["x","y"]. An empty element gives an empty string, which
    // the callers skip.
    QDomElement aChild = aElement.firstChildElement();
    if (aChild.isNull())
        return aElement.text();
    QJsonArray aList;
    for (; !aChild.isNull(); aChild = aChild.nextSiblingElement())
        aList.append(aChild.text());
    return aList;
}

// Joins two values of one item into a list, keeping the order and leaving out new values that are
// already there: "A" and ["A","B"] give ["A","B"]. The result is a list even when both values are
// the same single text.
QJsonValue merged(const QJsonValue& aOld, const QJsonValue& aNew)
{
    QJsonArray aList = aOld.isArray() ? aOld.toArray() : QJsonArray{aOld};
    for (const QJsonValue& aValue : aNew.isArray() ? aNew.toArray() : QJsonArray{aNew})
        if (!aList.contains(aValue))
            aList.append(aValue);
    return aList;
}

// A view with a single sorted column, whose title and formula are both the key item's name. The
// key must therefore be an item that the selected documents carry.
QJsonObject view(const QString& strName, const QString& strSelection, const QString& strKeyItem)
{
    return {{QStringLiteral("name"), strName},
            {QStringLiteral("selection"), strSelection},
            {QStringLiteral("columns"),
             QJsonArray{QJsonObject{{QStringLiteral("title"), strKeyItem},
                                    {QStringLiteral("formula"), strKeyItem},
                                    {QStringLiteral("sorted"), true}}}}};
}

// The form name is put between the quotes unchanged and must match the "Form" item of the
// documents exactly as it was written there.
QString formSelection(const QString& strForm)
{
    return QStringLiteral("SELECT Form = \"%1\"").arg(strForm);
}

// A 32 x 32 icon in the layout the database hands out: width and height in
// bytes 3 and 4, the mask (nothing transparent) from byte 8, then the colour
// nibbles, two pixels a byte.
QByteArray sampleIcon()
{
    // The mask has one bit a pixel, 4 bytes for each of 32 rows, so it ends at 8 + 128 = 136. The
    // colours take 16 bytes a row, 512 in all, which makes 648 bytes.
    const int iMaskEnd = 8 + 32 * 4;
    QByteArray aIcon(iMaskEnd + 32 * 16, '\0');
    aIcon[3] = 32;
    aIcon[4] = 32;
    // Here x counts bytes, not pixels: x / 4 and y / 8 both change every 8 pixels, which gives a
    // chequerboard of 4 x 4 squares. Byte 0 of row 0 becomes 0x99, byte 4 becomes 0x44; the equal
    // nibbles colour both pixels of a byte alike.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            aIcon[iMaskEnd + y * 16 + x] = static_cast<char>(((x / 4 + y / 8) % 2) ? 0x44 : 0x99);
    return aIcon;
}

// A perspective or text box element of the XML file as the items of a Notes
// document: the two kinds share one fixed catalogue, so an element's name is
// its item's name (the XML file's "MyKey" is the item "Key"); numbers become
// numbers, the numbered cell lists ("Positions1", ...) stay text lists.
QJsonObject matrixItems(const QDomElement& aRecord, DBDatabaseNSF& rNotesNames, DATA_SET_TYPE eType)
{
    QJsonObject aItems;
    for (QDomElement aElement = aRecord.firstChildElement(); !aElement.isNull();
         aElement = aElement.nextSiblingElement())
    {
        QString strName = aElement.tagName();
        // The boxes become documents of their own in fromXMLDatabase; taken here, they would end
        // up as a text list in the perspective.
        if (strName == QLatin1String("TextBoxes"))
            continue;
        // A background picture lives in a file beside the XML database; the
        // Notes sample keeps the perspective without it.
        if (strName == QLatin1String("photo"))
            continue;
        if (strName == QLatin1String("MyKey"))
            strName = QStringLiteral("Key");
        QJsonValue aValue = elementValue(aElement);
        // An empty element yields no item at all rather than an empty one.
        if (aValue.isString() && aValue.toString().isEmpty())
            continue;
        // The cell lists skip the catalogue search altogether, so their texts are never turned
        // into numbers.
        const bool bCells = strName.startsWith(QLatin1String("Positions"));
        // The perspective's field count bounds the search for text boxes too, since both kinds
        // share the catalogue.
        for (int iField = 0; !bCells && iField < DBDatabase::FIELDS_PERSPECTIVE; ++iField)
        {
            FieldDef* pDef = rNotesNames.getFieldDef(iField, eType);
            if (!pDef || pDef->getFieldName(0).compare(strName, Qt::CaseInsensitive) != 0)
                continue;
            // The search ignores case, but the item takes the catalogue's spelling. An element the
            // catalogue does not know keeps its own name and its text.
            strName = pDef->getFieldName(0);
            const FIELD_TYPE eFieldType = pDef->getFieldType();
            // The test relies on the numeric types lying together in the enumeration, from
            // FIELD_TYPE_NUMBER to FIELD_TYPE_DOUBLE. Lists are left as text, and so is a text
            // that does not parse as a number.
            if (aValue.isString() && eFieldType >= FIELD_TYPE_NUMBER && eFieldType <= FIELD_TYPE_DOUBLE)
            {
                bool bNumber = false;
                const double fValue = aValue.toString().toDouble(&bNumber);
                if (bNumber)
                    aValue = fValue;
            }
            break;
        }
        // A cell list without child elements arrives as a plain string; it is wrapped so that the
        // item is a list whatever the number of cells.
        if (bCells && aValue.isString())
            aValue = QJsonArray{aValue};
        aItems.insert(strName, aValue);
    }
    return aItems;
}
} // namespace

// Returns the description as indented JSON. When the XML database cannot be opened the result is
// empty and the reason is in pstrError, which must therefore point to a string.
QByteArray SampleNotesDescription::fromXMLDatabase(const QString& strXMLFile, QString* pstrError)
{
    DBInterface aXML(INTF_XML);
    std::unique_ptr<DBDatabase> pXML(aXML.openDatabase(QString(), strXMLFile, QString(), nullptr, false));
    if (!pXML)
    {
        *pstrError = QStringLiteral("%1 could not be read.").arg(strXMLFile);
        return QByteArray();
    }
    // The catalogues of a Notes database without mapping file (no session
    // needed for their names).
    DBDatabaseNSF aNotesNames(QString(), QString(), QString(), nullptr, false, nullptr, false, false);

    QJsonArray aDocuments;
    for (const Kind& rKind : aKinds)
    {
        // The form name comes from the Notes catalogue, not the XML one, because it goes into the
        // finished documents and the view selections.
        const QString strForm = DataSet::getFormName(&aNotesNames, rKind.eDataSetType);
        DBTable* pTable = pXML->openTable(rKind.eTableType, pXML->getTableNames(rKind.eTableType), false);
        if (!pTable)
            continue;
        for (DataSet* pRecord = pTable->getFirstDocument(); pRecord; pRecord = pTable->getNextDocument(pRecord))
        {
            // The cast holds because the table was opened from an XML database; the element is
            // needed to read lists, which elementValue takes from its children.
            const QDomElement aRecord = static_cast<DataSetXML*>(pRecord)->getDomNode().toElement();
            QJsonObject aItems;
            // Fields 0 and 1 are not carried over. From 2 on, the same index must mean the same
            // field in both catalogues, as nothing else links an XML name to its Notes item.
            for (int iField = 2; iField < rKind.iFieldCount; ++iField)
            {
                QString strXMLName = pXML->getFieldName(iField, rKind.eDataSetType);
                FieldDef* pNotesDef = aNotesNames.getFieldDef(iField, rKind.eDataSetType);
                if (strXMLName.isEmpty() || !pNotesDef || pNotesDef->isEmpty())
                    continue;
                const QString strNotesName = pNotesDef->getFieldName(0);
                // A catalogue entry with a "+" in its name is not written as an item.
                if (strNotesName.isEmpty() || strNotesName.contains(QLatin1Char('+')))
                    continue;
                // The catalogue says "Key" where the file's element is called "MyKey"; matrixItems
                // makes the same translation the other way round.
                if (strXMLName.compare(QLatin1String("Key"), Qt::CaseInsensitive) == 0)
                    strXMLName = QStringLiteral("MyKey");
                const QDomElement aElement = aRecord.firstChildElement(strXMLName);
                if (aElement.isNull())
                    continue;
                if (strXMLName.compare(QLatin1String("PhotoFile"), Qt::CaseInsensitive) == 0)
                {
                    // The standard layout keeps a photo as a picture imported
                    // into the rich-text item just before the file field.
                    QFile aPicture(QFileInfo(strXMLFile).dir().filePath(aElement.text()));
                    // The preceding index is the rich-text item that receives the picture. If that
                    // field has no name or the file cannot be opened, the record simply goes
                    // without a photo.
                    FieldDef* pPhotoDef = aNotesNames.getFieldDef(iField - 1, rKind.eDataSetType);
                    if (pPhotoDef && !pPhotoDef->getFieldName(0).isEmpty() && aPicture.open(QIODevice::ReadOnly))
                        aItems.insert(pPhotoDef->getFieldName(0),
                                      QJsonObject{{QStringLiteral("type"), QStringLiteral("richtext")},
                                                  {QStringLiteral("runs"),
                                                   QJsonArray{QJsonObject{
                                                       {QStringLiteral("graphic"),
                                                        QString::fromLatin1(aPicture.readAll().toBase64())}}}}});
                    // Reached with or without a picture, so the file name itself never becomes an
                    // item.
                    continue;
                }
                QJsonValue aValue = elementValue(aElement);
                if (aValue.isString() && aValue.toString().isEmpty())
                    continue;
                const FIELD_TYPE eType = pNotesDef->getFieldType();
                // As in matrixItems, only a single text that parses is converted: "12" becomes the
                // number 12, while "n/a" stays text.
                if (aValue.isString() && eType >= FIELD_TYPE_NUMBER && eType <= FIELD_TYPE_DOUBLE)
                {
                    bool bNumber = false;
                    const double fValue = aValue.toString().toDouble(&bNumber);
                    if (bNumber)
                        aValue = fValue;
                }
                else if (aValue.isString() && rKind.eDataSetType == DATA_SET_PERSON && iField == BIRTHDAY_FIELD)
                {
                    // The XML file writes a date as yyyyMMdd; Notes keeps a date item.
                    const QDate aDate = QDate::fromString(aValue.toString(), QStringLiteral("yyyyMMdd"));
                    // For example, "19700321" becomes a date item with the value "1970-03-21"; a
                    // text that is no valid date stays as it is.
                    if (aDate.isValid())
                        aValue = QJsonObject{{QStringLiteral("type"), QStringLiteral("datetime")},
                                             {QStringLiteral("value"), aDate.toString(Qt::ISODate)}};
                }
                // Several XML fields may map to the same Notes item. Their values are then
                // collected in one list, where a plain insert would keep only the last.
                aItems.insert(strNotesName,
                              aItems.contains(strNotesName) ? merged(aItems.value(strNotesName), aValue) : aValue);
            }
            // Set after the fields, so that "Form" and "Type" hold these values even if a field
            // wrote an item of the same name.
            aItems.insert(QStringLiteral("Form"), strForm);
            if (rKind.strTypeValue)
                aItems.insert(QStringLiteral("Type"), QString::fromLatin1(rKind.strTypeValue));
            aDocuments.append(QJsonObject{{QStringLiteral("form"), strForm}, {QStringLiteral("items"), aItems}});
        }
        pXML->closeTable(pTable);
    }
    // The perspectives with their text boxes, each box a document of its
    // own that names its perspective.
    {
        // The file is parsed a second time because perspectives have no row in aKinds. If this
        // fails, they are left out and no error is reported.
        QFile aFile(strXMLFile);
        QDomDocument aDocument;
        if (aFile.open(QIODevice::ReadOnly) && aDocument.setContent(&aFile))
        {
            const QString strPerspectiveForm = DataSet::getFormName(&aNotesNames, DATA_SET_PERSPECTIVE);
            const QString strTextBoxForm = DataSet::getFormName(&aNotesNames, DATA_SET_TEXT_BOX);
            const QDomNodeList aPerspectives = aDocument.elementsByTagName(QStringLiteral("Perspective"));
            for (int i = 0; i < aPerspectives.size(); ++i)
            {
                const QDomElement aPerspective = aPerspectives.at(i).toElement();
                QJsonObject aItems = matrixItems(aPerspective, aNotesNames, DATA_SET_PERSPECTIVE);
                aItems.insert(QStringLiteral("Form"), strPerspectiveForm);
                aDocuments.append(QJsonObject{{QStringLiteral("form"), strPerspectiveForm}, {QStringLiteral("items"), aItems}});
                // Without a "TextBoxes" element this is a null element, which has no children, so
                // the loop below does not run.
                const QDomElement aBoxes = aPerspective.firstChildElement(QStringLiteral("TextBoxes"));
                for (QDomElement aBox = aBoxes.firstChildElement(QStringLiteral("TextBox")); !aBox.isNull();
                     aBox = aBox.nextSiblingElement(QStringLiteral("TextBox")))
                {
                    QJsonObject aBoxItems = matrixItems(aBox, aNotesNames, DATA_SET_TEXT_BOX);
                    aBoxItems.insert(QStringLiteral("Form"), strTextBoxForm);
                    aDocuments.append(
                        QJsonObject{{QStringLiteral("form"), strTextBoxForm}, {QStringLiteral("items"), aBoxItems}});
                }
            }
        }
    }
    // The hidden settings document: its "Status" item holds the database's
    // own status labels ("label | code"), read when the database is built.
    // The same three the XML sample uses (built into every XML database),
    // so that the two samples show one organisation.
    aDocuments.append(QJsonObject{
        {QStringLiteral("form"), QStringLiteral("AdminSettings")},
        {QStringLiteral("items"),
         QJsonObject{{QStringLiteral("Form"), QStringLiteral("AdminSettings")},
                     {QStringLiteral("Key"), QStringLiteral("SC")},
                     {QStringLiteral("Status"), QJsonArray{QStringLiteral("employee | 1"),
                                                           QStringLiteral("contractor | 2"),
                                                           QStringLiteral("former member | 0")}}}}});

    const QString strPerson = DataSet::getFormName(&aNotesNames, DATA_SET_PERSON);
    const QString strUnit = DataSet::getFormName(&aNotesNames, DATA_SET_DEPARTMENT);
    const QString strWorkgroup = DataSet::getFormName(&aNotesNames, DATA_SET_WORKGROUP);
    const QString strRole = DataSet::getFormName(&aNotesNames, DATA_SET_ROLE);
    const QString strMaterial = DataSet::getFormName(&aNotesNames, DATA_SET_MATERIAL);
    // Persons are sorted by their catalogue field 4, the other four kinds by field 2.
    const QString strLastName = aNotesNames.getFieldName(4, DATA_SET_PERSON);
    const QString strName = QStringLiteral("Name");
    const QJsonArray aViews{
        view(QStringLiteral("(OrgaAgentLastName)"), formSelection(strPerson), strLastName),
        view(QStringLiteral("($Unit)"), formSelection(strUnit), aNotesNames.getFieldName(2, DATA_SET_DEPARTMENT)),
        view(QStringLiteral("($Workgroup)"), formSelection(strWorkgroup), aNotesNames.getFieldName(2, DATA_SET_WORKGROUP)),
        view(QStringLiteral("($Role)"), formSelection(strRole), aNotesNames.getFieldName(2, DATA_SET_ROLE)),
        view(QStringLiteral("(OrgaSachRescource)"), formSelection(strMaterial), aNotesNames.getFieldName(2, DATA_SET_MATERIAL)),
        view(QStringLiteral("($AllOrgaTypes)"),
             QStringLiteral("SELECT Form = \"%1\" | Form = \"%2\" | Form = \"%3\" | Form = \"%4\" | Form = \"%5\"")
                 .arg(strPerson, strUnit, strWorkgroup, strRole, strMaterial),
             strName),
        // Keyword groups are looked up by their name, the item "Subject".
        view(QStringLiteral(".HiddenKeywords"), formSelection(QStringLiteral("AdminKeywords")),
             QStringLiteral("Subject")),
        view(QStringLiteral("va_HiddenAdminBriselConfSet"), formSelection(QStringLiteral("AdminSettings")),
             QStringLiteral("Key")),
        view(QStringLiteral("vaKTPerspectives"), formSelection(DataSet::getFormName(&aNotesNames, DATA_SET_PERSPECTIVE)),
             QStringLiteral("Name")),
        view(QStringLiteral("vaKTTextboxes"), formSelection(DataSet::getFormName(&aNotesNames, DATA_SET_TEXT_BOX)),
             QStringLiteral("PerspectiveKey")),
    };
    // Covers the forms that the views below and above select, including "AdminKeywords", which the
    // keyword view needs.
    const QJsonArray aForms{strPerson,
                            strUnit,
                            strWorkgroup,
                            strRole,
                            strMaterial,
                            QStringLiteral("AdminKeywords"),
                            QStringLiteral("AdminSettings"),
                            DataSet::getFormName(&aNotesNames, DATA_SET_PERSPECTIVE),
                            DataSet::getFormName(&aNotesNames, DATA_SET_TEXT_BOX)};
    // QJsonObject keeps its keys sorted, so the order written here is not the order in the output.
    // The icon is passed as Base64 because JSON has no type for raw bytes.
    const QJsonObject aDescription{
        {QStringLiteral("title"), pXML->getTitle()},
        {QStringLiteral("replicaId"), QStringLiteral("51A7E0C0:FFEE012D")},
        {QStringLiteral("template"), QStringLiteral("QuillmontOrganisation")},
        {QStringLiteral("access"),
         QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("-Default-")}, {QStringLiteral("level"), 6}}}},
        {QStringLiteral("forms"), aForms},
        {QStringLiteral("views"), aViews},
        {QStringLiteral("sharedFields"),
         QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("TmpBriselLanguageCode")},
                                {QStringLiteral("formula"), QStringLiteral("\"en\"")}}}},
        {QStringLiteral("icon"), QString::fromLatin1(sampleIcon().toBase64())},
        {QStringLiteral("documents"), aDocuments}};
    return QJsonDocument(aDescription).toJson(QJsonDocument::Indented);
}
