// Tags 10,000 and 100,000 material resources with one keyword, reads the
// keyword's items, and frees the items again (each detaches from the tag);
// prints the times. A keyword that most of a database carries must not
// make loading or closing quadratic.

#include "Items/Material.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tags.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <memory>

static void run(int iCount)
{
    std::unique_ptr<OrganizationDB> pOrgaDB(new OrganizationDB(nullptr, nullptr, true, true));
    Tag* pTag = pOrgaDB->getKeywords().createNewTag(QStringLiteral("Group\\Keyword"), true, -1);
    QList<Item*> aListItems;
    aListItems.reserve(iCount);
    pOrgaDB->bLoading = true;
    QElapsedTimer aTimer;
    aTimer.start();
    for (int i = 0; i < iCount; ++i)
    {
        Material* pMaterial = new Material(pOrgaDB.get(), QStringLiteral("Room %1").arg(i), {});
        pMaterial->addKeywords(QList<Tag*>({pTag}), true);
        aListItems.append(pMaterial);
    }
    const qint64 iTagging = aTimer.restart();
    const int iTagged = pTag->getTaggedItemsAsList().count();
    const qint64 iReading = aTimer.restart();
    pOrgaDB->bLoading = false;
    qDeleteAll(aListItems);
    const qint64 iFreeing = aTimer.elapsed();
    QTextStream(stdout) << iCount << " items: tagging " << iTagging << " ms, reading " << iTagged << " in "
                        << iReading << " ms, freeing " << iFreeing << " ms, left " << pTag->countTaggedItems(false)
                        << "\n";
}

int main(int argc, char** argv)
{
    QCoreApplication aApplication(argc, argv);
    run(10000);
    run(100000);
    return 0;
}
