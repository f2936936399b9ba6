// Loads an XML database and saves it again and again, each time with the
// title "Round N" and a new photo for one person, until it is killed:
//
//   qm-crashsave-helper <file.xml> <first round>
//
// Prints "ready" once loaded and "saved N <milliseconds>" after each save
// that completed.

#include "Databases/Databases.h"
#include "Items/Person.h"
#include "ModalDriver.h"
#include "OrganizationDB/OrganizationDB.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    TestSupport::prepareEnvironment();
    QApplication aApplication(argc, argv);
    TestSupport::prepareApplication();
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: qm-crashsave-helper <file.xml> <first round>\n");
        return 2;
    }
    ModalDriver aDriver;
    const QString strFile = QString::fromLocal8Bit(argv[1]);
    int iRound = QString::fromLatin1(argv[2]).toInt();
    Databases aDatabases;
    OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
    if (!pOrgaDB)
    {
        std::fprintf(stderr, "not loaded: %s\n", argv[1]);
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;; ++iRound)
    {
        QElapsedTimer aTimer;
        aTimer.start();
        pOrgaDB->setTitle(QStringLiteral("Round %1").arg(iRound));
        if (pOrgaDB->getPersons().count() > 0)
        {
            Person* pPerson = static_cast<Person*>(pOrgaDB->getPersons().at(iRound % pOrgaDB->getPersons().count()));
            QImage aImage(48, 48, QImage::Format_RGB32);
            aImage.fill(QColor::fromHsv((iRound * 37) % 360, 200, 200));
            pPerson->setNewPhoto(QPixmap::fromImage(aImage));
        }
        pOrgaDB->setDirty();
        if (!pOrgaDB->save(false))
        {
            std::fprintf(stderr, "save %d failed\n", iRound);
            return 1;
        }
        std::printf("saved %d %lld\n", iRound, static_cast<long long>(aTimer.elapsed()));
        std::fflush(stdout);
        TestSupport::prompts().clear();
    }
}
