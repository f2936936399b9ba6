#include "SampleOrganization.h"

#include "SamplePerspectives.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/XML/XMLPictureJournal.h"
#include "Functions/Functions.h"
#include "International/Countries.h"
#include "International/Languages.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "StandIns/StandIns.h"

#include <QColor>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>

#include <memory>
#include <vector>

namespace
{
// Entries go into logins and mail addresses in lower case, so keep them plain ASCII without
// spaces. They must also differ from each other: with 40 first and 40 last names, the first 1600
// persons have distinct names.
const char* const aFirstNames[] = {"Anna",   "Ben",    "Clara", "David",  "Elena", "Felix",  "Greta", "Hugo",
                                   "Ida",    "Jonas",  "Karla", "Lukas",  "Mira",  "Niklas", "Olga",  "Paul",
                                   "Quirin", "Rosa",   "Simon", "Tilda",  "Ulf",   "Vera",   "Willi", "Xenia",
                                   "Yannik", "Zora",   "Amira", "Bruno",  "Cleo",  "Dario",  "Emma",  "Fritz",
                                   "Hanna",  "Ilias",  "Jana",  "Kilian", "Lea",   "Moritz", "Nora",  "Oskar"};
const char* const aLastNames[] = {"Albrecht", "Brandt",  "Conrad",  "Dietrich", "Engel",   "Fischer", "Gruber",
                                  "Hartmann", "Imhof",   "Jansen",  "Keller",   "Lorenz",  "Maier",   "Neumann",
                                  "Oswald",   "Pfeiffer", "Quast",  "Richter",  "Schulte", "Thiele",  "Ulrich",
                                  "Vogel",    "Winter",  "Xander",  "Yilmaz",   "Zimmer",  "Arndt",   "Bauer",
                                  "Claasen",  "Dorn",    "Eckert",  "Frank",    "Graf",    "Heller",  "Iske",
                                  "Jung",     "Kraus",   "Lang",    "Moser",    "Nagel"};
const char* const aUnitWords[] = {"Sales",    "Research",  "Finance",  "Production", "Logistics", "Marketing",
                                  "Support",  "Legal",     "Quality",  "Purchasing", "Training",  "Facilities",
                                  "Design",   "Operations", "Services", "Planning"};
const char* const aCities[] = {"Lindholm", "Brevik", "Ostara", "Kellmark", "Sundby", "Varden"};
// Each person gets entries i and i * 7 + 3 of this list. Their distance, 6 * i + 3, is odd, so
// with an even number of entries the two always differ; an odd number could give one person the
// same skill twice.
const char* const aSkills[] = {"Languages\\French", "Languages\\Spanish", "Languages\\Finnish", "Tools\\Lathe",
                               "Tools\\Forklift",   "Software\\Spreadsheets", "Software\\CAD", "First Aid"};
// The last place has a fixed meaning: index 3 is also chosen for every eleventh person, so keep
// four entries or adapt that choice.
const char* const aCategoryNames[] = {"Full time", "Part time", "Contractor", "Apprentice"};
// Five roles times six cities give 30 combinations. Both the 5 and the 30 are written out as
// numbers in writeRoles and in SampleOrganization::write, so a longer or shorter list here, or of
// the cities, needs them changed too.
const char* const aRoleNames[] = {"Safety Officer", "Mentor", "Data Protection", "Fire Warden", "Auditor"};
const char* const aMaterialKinds[] = {"Meeting Room", "Projector", "Company Car", "Laptop", "Workshop Bench"};

// Letters for an index: 0 -> "a", 25 -> "z", 26 -> "ba": keeps names free of
// digits while staying unique.
QString letters(int iIndex)
{
    QString strResult;
    do
    {
        // The lowest digit comes first and later ones are put before it, with "a" as zero: 41
        // gives "p" (15), then "b" (1), hence "bp". The index must not be negative.
        strResult.prepend(QChar(QLatin1Char('a').unicode() + iIndex % 26));
        iIndex /= 26;
    } while (iIndex > 0);
    return strResult;
}

// A picture of 96 by 96 pixels: a circle with the initials on a pale ground. The seed turns the
// hue by 47 degrees a step, and the circle takes the opposite hue, so seed 1 gives 47 and 227.
// QPixmap needs a running GUI application object.
QPixmap makePhoto(const QString& strInitials, int iSeed)
{
    QImage aImage(96, 96, QImage::Format_RGB32);
    aImage.fill(QColor::fromHsv((iSeed * 47) % 360, 90, 235));
    QPainter aPainter(&aImage);
    aPainter.setRenderHint(QPainter::Antialiasing);
    aPainter.setBrush(QColor::fromHsv((iSeed * 47 + 180) % 360, 160, 150));
    aPainter.setPen(Qt::NoPen);
    aPainter.drawEllipse(QRect(14, 14, 68, 68));
    aPainter.setPen(Qt::white);
    QFont aFont = aPainter.font();
    aFont.setPixelSize(28);
    aFont.setBold(true);
    aPainter.setFont(aFont);
    aPainter.drawText(aImage.rect(), Qt::AlignCenter, strInitials);
    // The painter has to let go of the image before it is converted, so that all drawing has
    // reached it.
    aPainter.end();
    return QPixmap::fromImage(aImage);
}

// The statuses an XML database knows by itself (it keeps no labels of its
// own): mostly employees, some contractors, a few former members.
int sampleStatus(int iIndex)
{
    // This test comes first and wins where both match: index 59 leaves 19 by 20 and 3 by 7, and
    // gets 0 rather than 2.
    if (iIndex % 20 == 19)
        return 0;
    return iIndex % 7 == 3 ? 2 : 1;
}

// The length comes from the array's type, and the index wraps around it: index 5 in a list of four
// gives entry 1. Callers can pass a running index without a range check.
template <typename T, size_t N>
QString pick(const T (&aArray)[N], int iIndex)
{
    return QString::fromLatin1(aArray[static_cast<size_t>(iIndex) % N]);
}

// The workgroups' places in the hierarchy and their members (see the
// options): the parent of each workgroup, or -1 at the top.
struct WorkgroupShape
{
    // A parent's index is always lower than its child's, in both shapes. The loop that creates the
    // workgroups relies on this, as it looks up the parent among those already made.
    std::vector<int> aParents;
    int iUpper = 0; // the workgroups of the two upper levels of the tree
    bool bTree = false;

    WorkgroupShape(int iWorkgroups, bool bWorkgroupTree) : bTree(bWorkgroupTree)
    {
        aParents.assign(static_cast<size_t>(qMax(0, iWorkgroups)), -1);
        if (!bTree)
        {
            // Blocks of five: the first stands at the top and the next four hang below it.
            // Workgroup 7 gets (7 - 1) / 5 * 5 = 5, and 5 itself keeps -1.
            for (int i = 1; i < iWorkgroups; ++i)
                if (i % 5 != 0)
                    aParents[static_cast<size_t>(i)] = (i - 1) / 5 * 5;
            return;
        }
        // About a seventh of the workgroups, rounded up, form the top, up to twice as many the
        // middle, and the rest the bottom. 20 workgroups give 3, 6 and 11, so iUpper is 9;
        // workgroup 3 goes below 0, and 19 below 3 + 10 % 6 = 7.
        const int iTop = qMax(1, (iWorkgroups + 6) / 7);
        const int iMiddle = qMin(iWorkgroups - iTop, 2 * iTop);
        iUpper = iTop + qMax(0, iMiddle);
        // The division by iMiddle is reached only when workgroups remain below the upper levels,
        // and then iMiddle is 2 * iTop, never zero.
        for (int i = iTop; i < iWorkgroups; ++i)
            aParents[static_cast<size_t>(i)] = i < iUpper ? (i - iTop) % iTop : iTop + (i - iUpper) % iMiddle;
    }
    int count() const { return int(aParents.size()); }
    // The workgroups person i belongs to: none for some persons.
    QList<int> workgroupsOf(int iPerson) const
    {
        if (aParents.empty())
            return {};
        // Two of three persons join, in blocks of 50 per workgroup: person 120 goes to workgroup 2
        // if there are at least three.
        if (!bTree)
            return iPerson % 3 != 2 ? QList<int>{iPerson / 50 % count()} : QList<int>();
        if (iPerson % 6 == 5)
            return {};
        // Everybody but each sixth person joins one workgroup in turn, and even-numbered persons
        // join one of the upper levels as well. With 20 workgroups, person 28 gets 8 and 14 % 9 =
        // 5. The contains test keeps person 0, for whom both are 0, from joining twice.
        QList<int> aList{iPerson % count()};
        if (iPerson % 2 == 0 && iUpper > 0 && !aList.contains(iPerson / 2 % iUpper))
            aList.append(iPerson / 2 % iUpper);
        return aList;
    }
    // Whether person iPerson joins workgroup i as its manager (bManaged:
    // it has one already).
    bool joinsAsManager(int iPerson, int i, bool bManaged) const
    {
        // In the flat shape the person's index alone decides and bManaged is not looked at. In the
        // tree the first member to join becomes the manager, except in the odd-numbered workgroups
        // of the bottom level, which stay without one.
        if (!bTree)
            return iPerson % 50 == 0;
        return !bManaged && (i < iUpper || i % 2 == 0);
    }
    // The workgroup with a photo: one of the middle level, without the icon
    // of a workgroup type (type 0).
    int withPhoto() const { return bTree ? qMin(count() - 1, 3) : -1; }
};

// Role records are written field by field: their collection writes only
// changed items, and these are all new.
bool writeRoles(DBDatabase* pDatabase, int iRoles, QString* pstrError)
{
    // Without roles no table is created, and that counts as success.
    if (iRoles > 0)
    {
        DBTable* pTable = pDatabase->loadRolesTable(true);
        if (!pTable)
        {
            *pstrError = QStringLiteral("The roles table could not be created");
            return false;
        }
        for (int i = 0; i < iRoles; ++i)
        {
            // Name and parameter must be formed exactly as for the Role objects in
            // SampleOrganization::write, since the persons' memberships refer to those. Role 37 is
            // "Data Protection" with "Brevik b": entry 2 of the names, entry 7 % 6 = 1 of the
            // cities, and letters(1) for the second round of 30.
            const QString strName = pick(aRoleNames, i);
            const QString strParameter = pick(aCities, i / 5) + (i >= 30 ? QLatin1Char(' ') + letters(i / 30) : QString());
            std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_ROLE, QString()));
            pRecord->saveTextField(2, strName + QLatin1Char('/') + strParameter);
            pRecord->saveTextField(3, strName);
            pRecord->saveTextField(4, strParameter);
            pRecord->saveTextField(20, QStringLiteral("%1 for %2").arg(strName, strParameter));
        }
    }
    return true;
}

// Countries with their language, by the registries' ids.
struct CountryAndLanguage
{
    QLocale::Country eCountry;
    QLocale::Language eLanguage;
};
// The order decides who gets which country, as departments and persons step through this list by
// index.
const CountryAndLanguage aCountryLanguages[] = {
    {QLocale::Germany, QLocale::German},       {QLocale::Finland, QLocale::Finnish},
    {QLocale::France, QLocale::French},        {QLocale::Spain, QLocale::Spanish},
    {QLocale::UnitedKingdom, QLocale::English}, {QLocale::Sweden, QLocale::Swedish}};
const int iCountryLanguages = int(sizeof(aCountryLanguages) / sizeof(aCountryLanguages[0]));
} // namespace

// False means that something failed, with the reason in *pstrError, which may be null. A negative
// number of persons counts as zero, and even then there is a department and a material. 300
// persons give 30 numbered departments, 3 roles, 12 materials, and 20 workgroups in a tree or 6
// otherwise.
bool SampleOrganization::write(const QString& strFile, const SampleOrganizationOptions& rOptions, QString* pstrError)
{
    // Takes the messages when the caller wants none, so the code below can write them without
    // testing for null.
    QString strIgnored;
    QString* pstrMessage = pstrError ? pstrError : &strIgnored;
    const int iPersons = qMax(0, rOptions.iPersons);
    const int iDepartments = qMax(1, iPersons / 10);
    const WorkgroupShape aShape(iPersons / (rOptions.bWorkgroupTree ? 15 : 50), rOptions.bWorkgroupTree);
    const int iRoles = iPersons / 100;
    const int iMaterials = qMax(1, iPersons / 25);

    // The registries of this tool, which runs without a main window: the
    // items and perspective cells point into them, so they outlive both.
    std::unique_ptr<Countries> pCountries;
    std::unique_ptr<Languages> pLanguages;
    // The perspectives are handed references to both registries, so they are needed there even
    // when no person or department has a country.
    if (rOptions.bCountriesAndLanguages || rOptions.bPerspectives)
    {
        pCountries = std::make_unique<Countries>();
        pCountries->setLanguage(QLocale::English);
        pLanguages = std::make_unique<Languages>();
        pLanguages->initialize();
    }
    // The country of every other department and its language.
    auto countryOfDepartment = [&](int iDepartment) -> const CountryAndLanguage* {
        // Department 1 gets the first country, 3 the second, and 13 the first again (6 % 6 = 0).
        // Even departments have none, and without the option the answer is always null, so callers
        // don't touch the registries then.
        if (!rOptions.bCountriesAndLanguages || iDepartment % 2 == 0)
            return nullptr;
        return &aCountryLanguages[iDepartment / 2 % iCountryLanguages];
    };

    OrganizationDB aOrgaDB(nullptr, nullptr, true, true);
    aOrgaDB.bLoading = true;

    // Departments: a tree with four sub-departments below each.
    std::vector<Department*> aDepartments;
    aDepartments.reserve(static_cast<size_t>(iDepartments));
    for (int i = 0; i < iDepartments; ++i)
    {
        // Departments 1 to 4 go below 0, 5 to 8 below 1, and so on. The parent's index is always
        // lower, so it is already in the vector.
        Department* pParent = i == 0 ? nullptr : aDepartments[static_cast<size_t>((i - 1) / 4)];
        const QString strName = i == 0 ? QStringLiteral("Board") : pick(aUnitWords, i) + QLatin1Char(' ') + letters(i);
        Department* pDepartment = new Department(&aOrgaDB, strName, pParent ? pParent->getNameAndPath() : QString());
        pDepartment->setDescription(QStringLiteral("The %1 department").arg(strName));
        if (const CountryAndLanguage* pCountry = countryOfDepartment(i))
            pDepartment->setCountry(pCountries->getCountryById(pCountry->eCountry));
        if (pParent)
        {
            // The link is made from both sides, the child's parent and the parent's list of
            // children.
            pDepartment->setParentDepartment(pParent, -1);
            pParent->addSubDepartment(pDepartment, false);
        }
        // The new object belongs to this function until it is filed, so a refused one is deleted
        // here; once filed, it is left to aOrgaDB. The other items below follow the same rule.
        if (!aOrgaDB.insertDepartmentSorted(pDepartment, false, false))
        {
            *pstrMessage = QStringLiteral("Department not filed: ") + strName;
            delete pDepartment;
            return false;
        }
        aDepartments.push_back(pDepartment);
    }
    // A few staff positions, so that the chart shows its dotted staff
    // connectors: two leaves of the first level's departments, and an
    // assistance of the board.
    for (size_t i : {size_t(8), size_t(12)})
        if (i < aDepartments.size())
            aDepartments[i]->setStaffPosition(true);
    if (!aDepartments.empty())
    {
        // This department is not added to aDepartments, so the indexes used for persons and
        // materials never reach it, and it stays without members.
        Department* pBoard = aDepartments.front();
        const QString strName = QStringLiteral("Board Assistance");
        Department* pStaff = new Department(&aOrgaDB, strName, pBoard->getNameAndPath());
        pStaff->setDescription(QStringLiteral("The %1 department").arg(strName));
        pStaff->setParentDepartment(pBoard, -1);
        pBoard->addSubDepartment(pStaff, false);
        pStaff->setStaffPosition(true);
        if (!aOrgaDB.insertDepartmentSorted(pStaff, false, false))
        {
            *pstrMessage = QStringLiteral("Department not filed: ") + strName;
            delete pStaff;
            return false;
        }
    }

    // Workgroups and roles in memory, for the persons' memberships; their
    // records are written below.
    std::vector<Workgroup*> aWorkgroups;
    for (int i = 0; i < aShape.count(); ++i)
    {
        const QString strName = QStringLiteral("Team %1").arg(letters(i));
        Workgroup* pWorkgroup = new Workgroup(&aOrgaDB, strName, i % 3);
        pWorkgroup->setDescription(QStringLiteral("Project team %1").arg(letters(i)));
        pWorkgroup->setBkdColor(QColor::fromHsv((i * 37) % 360, 60, 250));
        // The parent is already filed, because its index is lower than i.
        if (aShape.aParents[static_cast<size_t>(i)] >= 0)
            pWorkgroup->insertParentWorkgroup(aWorkgroups[static_cast<size_t>(aShape.aParents[static_cast<size_t>(i)])],
                                              false);
        if (i == aShape.withPhoto())
            pWorkgroup->setNewPhoto(makePhoto(QStringLiteral("T") + letters(i).toUpper(), i + 7));
        if (!aOrgaDB.insertWorkgroupSorted(pWorkgroup, false, false))
        {
            *pstrMessage = QStringLiteral("Workgroup not filed: ") + strName;
            delete pWorkgroup;
            return false;
        }
        aWorkgroups.push_back(pWorkgroup);
    }
    std::vector<bool> aManaged(aWorkgroups.size(), false);
    QList<Person*> aListFirstTeam; // the first workgroup's members but its manager
    std::vector<Role*> aRoles;
    for (int i = 0; i < iRoles; ++i)
    {
        Role* pRole = new Role(&aOrgaDB, pick(aRoleNames, i),
                               pick(aCities, i / 5) + (i >= 30 ? QLatin1Char(' ') + letters(i / 30) : QString()));
        // A refused role doesn't end the run, unlike the other items: it is only left out of the
        // memberships. aRoles can therefore be shorter than iRoles.
        if (!aOrgaDB.insertRoleSorted(pRole, false, false))
        {
            delete pRole;
            continue;
        }
        aRoles.push_back(pRole);
    }

    const int iFirstCount = int(sizeof(aFirstNames) / sizeof(aFirstNames[0]));
    const int iLastCount = int(sizeof(aLastNames) / sizeof(aLastNames[0]));
    for (int i = 0; i < iPersons; ++i)
    {
        const QString strFirst = pick(aFirstNames, i);
        // Unique without digits: the last name carries letters once the
        // name combinations are used up.
        QString strLast = QString::fromLatin1(aLastNames[(i / iFirstCount) % iLastCount]);
        // Person 1600 would be "Anna Albrecht" again and becomes "Anna Albrecht-b", as letters(1)
        // is "b".
        if (i >= iFirstCount * iLastCount)
            strLast += QLatin1Char('-') + letters(i / (iFirstCount * iLastCount));
        const QString strFullName = strFirst + QLatin1Char(' ') + strLast;
        const QString strLogin = strFirst.toLower() + QLatin1Char('.') + strLast.toLower();
        const QStringList strListKeywords{pick(aSkills, i), pick(aSkills, i * 7 + 3)};
        const QStringList strListCategories{pick(aCategoryNames, i % 11 == 0 ? 3 : i % 4)};
        const QPixmap aPhoto = i < rOptions.iPhotos
                                   ? makePhoto(strFirst.left(1) + strLast.left(1), i)
                                   : QPixmap();
        // Most persons of a department in a country belong to it; a few
        // others have a country of their own. They speak its language, and
        // every other one English as well; some others only English.
        const int iDepartment = i / 10 % iDepartments;
        // Person 12 in department 1 gets its country; person 14 there gets none, as 14 % 5 is 4.
        // Person 25 in department 2, which has no country, gets entry 5 of the list.
        const CountryAndLanguage* pHome = nullptr;
        if (rOptions.bCountriesAndLanguages)
            pHome = countryOfDepartment(iDepartment) && i % 5 != 4 ? countryOfDepartment(iDepartment)
                    : i % 5 == 0                                  ? &aCountryLanguages[i / 5 % iCountryLanguages]
                                                                  : nullptr;
        QList<Language*> aListLanguages;
        if (pHome)
            aListLanguages << pLanguages->getLanguageById(pHome->eLanguage);
        // The test for English as the home language keeps it from being listed twice. Person 12
        // speaks German and English, person 13 only German, and person 4, without a country, only
        // English.
        if (rOptions.bCountriesAndLanguages && (pHome ? pHome->eLanguage != QLocale::English && i % 2 == 0 : i % 4 == 0))
            aListLanguages << pLanguages->getLanguageById(QLocale::English);
        // The short code stays unique because letters(i) follows a prefix of fixed length: person
        // 41, Ben Brandt, gets "BBRBP". The day of birth stops at 28, so the date is valid in
        // every month.
        Person* pPerson = new Person(
            &aOrgaDB, strFirst, QString(), strLast, QStringList{strFullName},
            QStringList{strFirst.left(1).toUpper() + strLast.left(2).toUpper() + letters(i).toUpper()}, strLogin,
            strLogin + QStringLiteral("@quillmont.example"),
            QStringList{QStringLiteral("+99 555 %1").arg(10000 + i)}, QStringLiteral("+99 555 9%1").arg(1000 + i % 9000),
            QStringLiteral("+99 170 %1").arg(200000 + i), QStringLiteral("Joined in %1.").arg(1995 + i % 30), false, true,
            QStringList(), QStringList(), aPhoto, QString(), QColor::fromHsv((i * 13) % 360, 30, 250),
            i % 2 ? QStringLiteral("Mr.") : QStringLiteral("Ms."), i % 9 == 0 ? QStringLiteral("Dr.") : QString(),
            i % 2 ? SEX_MALE : SEX_FEMALE, sampleStatus(i), aListLanguages,
            pHome ? pCountries->getCountryById(pHome->eCountry) : nullptr,
            i % 10 == 0 ? QStringLiteral("Head of department") : QStringLiteral("Specialist"),
            QStringLiteral("https://quillmont.example/people/%1").arg(strLogin), QStringList{pick(aCities, i)},
            QStringLiteral("Quillmont Example Ltd."), QDate(1960 + i % 40, 1 + i % 12, 1 + i % 28),
            aOrgaDB.getKeywordsAsList(strListKeywords, true), aOrgaDB.getCategoriesAsList(strListCategories, true), 3);
        if (!aOrgaDB.insertPersonSorted(pPerson, false, false))
        {
            *pstrMessage = QStringLiteral("Person not filed: ") + strFullName;
            delete pPerson;
            return false;
        }
        // Persons fill the departments in tens, and the first of each ten becomes the manager. A
        // remainder wraps around: of 305 persons, 300 to 304 go to department 0.
        Department* pDepartment = aDepartments[static_cast<size_t>(iDepartment)];
        pPerson->addToDepartment(pDepartment, false, true, false, false);
        if (i % 10 == 0)
            pDepartment->setManager(pPerson, false, true);
        for (int iWorkgroup : aShape.workgroupsOf(i))
        {
            const size_t iIndex = static_cast<size_t>(iWorkgroup);
            // The decision needs the state before this person joins, so aManaged is updated only
            // afterwards.
            const bool bManager = aShape.joinsAsManager(i, iWorkgroup, aManaged[iIndex]);
            pPerson->addToWorkgroup(aWorkgroups[iIndex], bManager, true, false);
            aManaged[iIndex] = aManaged[iIndex] || bManager;
            if (iWorkgroup == 0 && !bManager)
                aListFirstTeam.append(pPerson);
        }
        // Every fourth person gets a role, the same one within each hundred. The test for empty
        // also prevents a division by zero with fewer than 100 persons.
        if (!aRoles.empty() && i % 4 == 0)
            pPerson->addToRole(aRoles[static_cast<size_t>(i / 100) % aRoles.size()], true);
    }

    // Two of the first workgroup's members stand in for its manager.
    if (aShape.bTree && aListFirstTeam.count() >= 3)
    {
        aWorkgroups.front()->setStandIns(QStringList{aListFirstTeam.at(1)->getName(false, false, false),
                                                     aListFirstTeam.at(2)->getName(false, false, false)});
        if (aWorkgroups.front()->getStandIns().getPersons().count() != 2)
        {
            *pstrMessage = QStringLiteral("The stand-ins of the first workgroup were not found");
            return false;
        }
    }

    for (int i = 0; i < iMaterials; ++i)
    {
        const QString strName = pick(aMaterialKinds, i) + QLatin1Char(' ') + letters(i);
        Material* pMaterial = new Material(&aOrgaDB, strName, QStringList{QStringLiteral("M-") + letters(i).toUpper()});
        if (!aOrgaDB.insertMaterialSorted(pMaterial, false, false))
        {
            *pstrMessage = QStringLiteral("Material not filed: ") + strName;
            delete pMaterial;
            return false;
        }
        // Steps of five departments spread the materials: with 30 departments, material 7 goes to
        // 35 % 30 = 5.
        pMaterial->addToDepartment(aDepartments[static_cast<size_t>(i * 5 % iDepartments)], true, false, false);
    }

    const QFileInfo aInfo(strFile);
    QDir().mkpath(aInfo.absolutePath());
    // The old file is removed only now, when the organisation is complete in memory, so the
    // failures above leave an existing file as it was.
    QFile::remove(strFile);
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(QString(), aInfo.absoluteFilePath(), nullptr));
    if (!pDatabase || !pDatabase->isValid())
    {
        *pstrMessage = QStringLiteral("The database could not be created: ") + strFile;
        return false;
    }
    pDatabase->setTitle(rOptions.strTitle);
    // The last four digits are the number of persons in hexadecimal, 012C for 300. Files with
    // equally many persons thus share one ID, whatever the other options; above 65535 the ID grows
    // longer than 16 digits.
    pDatabase->setReplicaID(QStringLiteral("51A7E0C0FFEE%1").arg(iPersons, 4, 16, QLatin1Char('0')).toUpper());
    const QString strAuthor = QStringLiteral("qm-sample");
    // In the steps below the call stands before "&& bOk", so each collection is written even after
    // an earlier one failed. Turned round, the first failure would skip all the rest.
    bool bOk = aOrgaDB.getDepartments().saveDirtyMembers(pDatabase.get(), strAuthor, QString(), true, true, false);
    bOk = aOrgaDB.getWorkgroups().saveDirtyMembers(pDatabase.get(), false, false, strAuthor, QString(), true, true,
                                                   false) &&
          bOk;
    bOk = writeRoles(pDatabase.get(), iRoles, pstrMessage) && bOk;
    bOk = aOrgaDB.getPersons().saveDirtyMembers(pDatabase.get(), false, nullptr, strAuthor, QString(), true, true,
                                                false) &&
          bOk;
    bOk = aOrgaDB.getMaterials().saveDirtyMembers(pDatabase.get(), strAuthor, QString(), true, true, false) && bOk;
    if (rOptions.bPerspectives)
        bOk = SamplePerspectives::write(&aOrgaDB, pDatabase.get(), *pCountries, *pLanguages, pstrMessage) && bOk;
    // A more specific message from the roles or the perspectives is kept.
    if (!bOk && pstrMessage->isEmpty())
        *pstrMessage = QStringLiteral("Some records could not be written");
    // Closing is tried even when some records failed. If it fails, the function returns before the
    // list of pictures is removed, so that list stays beside the file.
    if (!pDatabase->close())
    {
        *pstrMessage = QStringLiteral("The file could not be written: ") + strFile;
        return false;
    }
    // The list of pictures the writing put beside the file is there for a
    // save that might not complete; this one did, and the new file has
    // replaced nothing: every listed picture is the file's own.
    XMLPictureJournal::remove(aInfo.absoluteFilePath());
    return bOk;
}
