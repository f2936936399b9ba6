// qm-sample: writes a fictional organisation as an XML database.
//   qm-sample [--persons N] [--photos N] [--title TEXT] FILE
// Without options it writes the sample of samples/ (300 persons, 20 photos,
// three perspectives):
//   qm-sample samples/Sample.xml

#include "SampleOrganization.h"
#include "log4cxx/Log4cxxInterface.h"

#include <QApplication>
#include <QCommandLineParser>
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
    aParser.addOptions({aPersons, aPhotos, aTitle});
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
    aOptions.iPersons = aParser.value(aPersons).toInt();
    aOptions.iPhotos = aParser.value(aPhotos).toInt();
    if (aParser.isSet(aTitle))
        aOptions.strTitle = aParser.value(aTitle);
    QString strError;
    if (!SampleOrganization::write(aParser.positionalArguments().first(), aOptions, &strError))
    {
        aErr << "qm-sample: " << strError << "\n";
        return 1;
    }
    return 0;
}
