// qm-sample: writes a fictional organisation as an XML database, or with
// --notes as the description of a Notes database (for qm-notesdb).
//   qm-sample [--persons N] [--photos N] [--title TEXT] [--notes] FILE
// Without options it writes the sample of samples/ (300 persons, 20 photos,
// its 20 workgroups in three levels, countries and languages, three
// perspectives):
//   qm-sample samples/Sample.xml

#include "SampleNotesDescription.h"
#include "SampleOrganization.h"
#include "log4cxx/Log4cxxInterface.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    // Photos are pictures: a GUI application, without a screen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
    QApplication aApplication(argc, argv);
    initializeLog4cxxForTools();
    QCommandLineParser aParser;
    aParser.setApplicationDescription(QStringLiteral("Writes a fictional organisation as an XML database."));
    aParser.addHelpOption();
    QCommandLineOption aPersons(QStringLiteral("persons"), QStringLiteral("Number of persons."), QStringLiteral("N"),
                                QStringLiteral("300"));
    QCommandLineOption aPhotos(QStringLiteral("photos"), QStringLiteral("Persons with a photo."), QStringLiteral("N"),
                               QStringLiteral("20"));
    QCommandLineOption aTitle(QStringLiteral("title"), QStringLiteral("Database title."), QStringLiteral("TEXT"));
    QCommandLineOption aNotes(QStringLiteral("notes"),
                              QStringLiteral("Write the organisation as a description of a Notes database in the "
                                             "standard layout (for qm-notesdb) instead."));
    aParser.addOptions({aPersons, aPhotos, aTitle, aNotes});
    aParser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The XML file to write."));
    aParser.process(aApplication);
    QTextStream aErr(stderr);
    if (aParser.positionalArguments().size() != 1)
    {
        aErr << aParser.helpText();
        return 2;
    }
    SampleOrganizationOptions aOptions;
    aOptions.bPerspectives = true;
    aOptions.bWorkgroupTree = true;
    aOptions.bCountriesAndLanguages = true;
    aOptions.iPersons = aParser.value(aPersons).toInt();
    aOptions.iPhotos = aParser.value(aPhotos).toInt();
    if (aParser.isSet(aTitle))
        aOptions.strTitle = aParser.value(aTitle);
    QString strError;
    const QString strFile = aParser.positionalArguments().first();
    if (!aParser.isSet(aNotes))
    {
        if (!SampleOrganization::write(strFile, aOptions, &strError))
        {
            aErr << "qm-sample: " << strError << "\n";
            return 1;
        }
        return 0;
    }
    // The same organisation, written as XML first and then described for
    // the Notes stand-in, its photos as pictures imported into rich text.
    QTemporaryDir aTemp;
    const QString strXML = aTemp.filePath(QStringLiteral("sample.xml"));
    QByteArray aDescription;
    if (!aTemp.isValid() || !SampleOrganization::write(strXML, aOptions, &strError) ||
        (aDescription = SampleNotesDescription::fromXMLDatabase(strXML, &strError)).isEmpty())
    {
        aErr << "qm-sample: " << strError << "\n";
        return 1;
    }
    QSaveFile aFile(strFile);
    if (!aFile.open(QIODevice::WriteOnly) || aFile.write(aDescription) != aDescription.size() || !aFile.commit())
    {
        aErr << "qm-sample: " << strFile << " could not be written.\n";
        return 1;
    }
    return 0;
}
