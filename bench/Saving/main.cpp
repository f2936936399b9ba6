// Saves organisation databases of growing size into XML files and compares
// the full save with a bare QXmlStreamWriter pass that writes the same
// elements (read back from the saved file beforehand), so that the cost of
// the program's own writing shows apart from the cost of the XML itself.
//   bench_saving [largest N] [directory]     (N defaults to 100000; sizes
//                                              1000, 10000, ... up to N)

#include "Items/Group/Department.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace
{
struct Token
{
    QXmlStreamReader::TokenType eType;
    QString strName;
    QString strText;
};

void buildOrganisation(OrganizationDB* pOrgaDB, int iPersons)
{
    pOrgaDB->bLoading = true;
    const int iDepartments = qMax(1, iPersons / 50);
    QVector<Department*> aDepartments;
    Department* pRoot = new Department(pOrgaDB, QStringLiteral("Company"), QString());
    pRoot->setParent(pOrgaDB);
    pOrgaDB->insertDepartmentSorted(pRoot, false, false);
    for (int i = 0; i < iDepartments; ++i)
    {
        Department* pDepartment = new Department(pOrgaDB, QStringLiteral("Unit %1").arg(i), QStringLiteral("Company"));
        pDepartment->setParent(pOrgaDB);
        pOrgaDB->insertDepartmentSorted(pDepartment, false, false);
        pRoot->addSubDepartment(pDepartment, false);
        aDepartments.append(pDepartment);
    }
    const QList<Tag*> aListKeywords = pOrgaDB->getKeywordsAsList(
        {QStringLiteral("Places\\Europe\\Berlin"), QStringLiteral("Skills\\C++")}, true);
    for (int i = 0; i < iPersons; ++i)
    {
        const QString strFirst = QStringLiteral("First%1").arg(i);
        const QString strLast = QStringLiteral("Last%1").arg(i);
        Person* pPerson = new Person(pOrgaDB, strFirst, QString(), strLast, {strFirst + QLatin1Char(' ') + strLast},
                                     nullptr, nullptr, false, true, -1);
        pPerson->setParent(pOrgaDB);
        pOrgaDB->insertPersonSorted(pPerson, false, false);
        pPerson->addToDepartment(aDepartments.at(i % iDepartments), false, true, false, false);
        if (i % 3 == 0)
            pPerson->addKeywords(QList<Tag*>{aListKeywords.at(i % 2)}, true);
    }
    pOrgaDB->bLoading = false;
}

QVector<Token> readTokens(const QString& strFile)
{
    QVector<Token> aTokens;
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::ReadOnly))
        return aTokens;
    QXmlStreamReader aReader(&aFile);
    while (!aReader.atEnd())
    {
        const QXmlStreamReader::TokenType eType = aReader.readNext();
        if (eType == QXmlStreamReader::StartElement)
            aTokens.append({eType, aReader.name().toString(), QString()});
        else if (eType == QXmlStreamReader::EndElement)
            aTokens.append({eType, QString(), QString()});
        else if (eType == QXmlStreamReader::Characters && !aReader.isWhitespace())
            aTokens.append({eType, QString(), aReader.text().toString()});
    }
    return aTokens;
}

qint64 bareWrite(const QVector<Token>& aTokens, const QString& strFile)
{
    QElapsedTimer aTimer;
    aTimer.start();
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    QXmlStreamWriter aWriter(&aFile);
    aWriter.setAutoFormatting(true);
    aWriter.setAutoFormattingIndent(4);
    aWriter.writeStartDocument();
    for (const Token& rToken : aTokens)
    {
        switch (rToken.eType)
        {
        case QXmlStreamReader::StartElement:
            aWriter.writeStartElement(rToken.strName);
            break;
        case QXmlStreamReader::EndElement:
            aWriter.writeEndElement();
            break;
        default:
            aWriter.writeCharacters(rToken.strText);
            break;
        }
    }
    aWriter.writeEndDocument();
    aFile.close();
    return aTimer.elapsed();
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aApplication(argc, argv);
    const QStringList strListArguments = aApplication.arguments();
    const int iLargest = strListArguments.size() > 1 ? strListArguments.at(1).toInt() : 100000;
    const QString strDir = strListArguments.size() > 2 ? strListArguments.at(2) : QDir::tempPath();
    QTextStream aOut(stdout);
    aOut << "persons\tfull save ms\tbare write ms\tratio\tfull save us/person\n";
    for (int iPersons = 1000; iPersons <= iLargest; iPersons *= 10)
    {
        std::unique_ptr<OrganizationDB> pOrgaDB(new OrganizationDB(nullptr, nullptr, true, true));
        buildOrganisation(pOrgaDB.get(), iPersons);
        const QString strFile = strDir + QStringLiteral("/bench_saving_%1.xml").arg(iPersons);
        pOrgaDB->setPath(strFile);
        pOrgaDB->setTitle(QStringLiteral("Benchmark"));
        pOrgaDB->setXMLOptions(XML_ENCODING_UTF8, true, false);
        QElapsedTimer aTimer;
        aTimer.start();
        const bool bSaved = pOrgaDB->save(false);
        const qint64 iFull = aTimer.elapsed();
        if (!bSaved)
        {
            aOut << "save failed at " << iPersons << "\n";
            return 1;
        }
        const QVector<Token> aTokens = readTokens(strFile);
        const qint64 iBare = bareWrite(aTokens, strFile + QStringLiteral(".bare"));
        aOut << iPersons << "\t" << iFull << "\t" << iBare << "\t"
             << QString::number(iBare > 0 ? double(iFull) / double(iBare) : 0.0, 'f', 2) << "\t"
             << QString::number(iFull * 1000.0 / iPersons, 'f', 1) << "\n";
        aOut.flush();
        QFile::remove(strFile);
        QFile::remove(strFile + QStringLiteral(".bare"));
    }
    return 0;
}
