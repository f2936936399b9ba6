/*
 * Builds and owns the Country objects, for the toolkit's numbered countries, a few regions and
 * names added at run time, and finds them by id, name or two-letter code. setLanguage drops the
 * whole stock and builds it anew, loading the flags on the way. The by-id hash stands for
 * ownership, while the by-name map holds second pointers to the same objects. Pointers handed out,
 * those stored in list and combo box entries included, are therefore valid only until the objects
 * are next cleared, by setLanguage or the destructor.
 */
#include "International/Countries.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "International/Country.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QListWidget>
#include <QListWidgetItem>
#include <QVariant>

namespace
{
// ISO 3166-1 alpha-2 codes indexed by the QLocale country value, as the
// toolkit version that numbered the stored ids had them. Index 0 is "no
// country"; 246 (Latin America and the Caribbean) is the UN M.49 "419".
const char* const COUNTRY_CODES[Countries::LAST_TOOLKIT_COUNTRY + 1] = {
    "  ", "AF", "AL", "DZ", "AS", "AD", "AO", "AI", "AQ", "AG", "AR", "AM", "AW", "AU", "AT", "AZ",
    "BS", "BH", "BD", "BB", "BY", "BE", "BZ", "BJ", "BM", "BT", "BO", "BA", "BW", "BV", "BR", "IO",
    "BN", "BG", "BF", "BI", "KH", "CM", "CA", "CV", "KY", "CF", "TD", "CL", "CN", "CX", "CC", "CO",
    "KM", "CD", "CG", "CK", "CR", "CI", "HR", "CU", "CY", "CZ", "DK", "DJ", "DM", "DO", "TL", "EC",
    "EG", "SV", "GQ", "ER", "EE", "ET", "FK", "FO", "FJ", "FI", "FR", "GG", "GF", "PF", "TF", "GA",
    "GM", "GE", "DE", "GH", "GI", "GR", "GL", "GD", "GP", "GU", "GT", "GN", "GW", "GY", "HT", "HM",
    "HN", "HK", "HU", "IS", "IN", "ID", "IR", "IQ", "IE", "IL", "IT", "JM", "JP", "JO", "KZ", "KE",
    "KI", "KP", "KR", "KW", "KG", "LA", "LV", "LB", "LS", "LR", "LY", "LI", "LT", "LU", "MO", "MK",
    "MG", "MW", "MY", "MV", "ML", "MT", "MH", "MQ", "MR", "MU", "YT", "MX", "FM", "MD", "MC", "MN",
    "MS", "MA", "MZ", "MM", "NA", "NR", "NP", "NL", "CW", "NC", "NZ", "NI", "NE", "NG", "NU", "NF",
    "MP", "NO", "OM", "PK", "PW", "PS", "PA", "PG", "PY", "PE", "PH", "PN", "PL", "PT", "PR", "QA",
    "RE", "RO", "RU", "RW", "KN", "LC", "VC", "WS", "SM", "ST", "SA", "SN", "SC", "SL", "SG", "SK",
    "SI", "SB", "SO", "ZA", "GS", "ES", "LK", "SH", "PM", "SD", "SR", "SJ", "SZ", "SE", "CH", "SY",
    "TW", "TJ", "TZ", "TH", "TG", "TK", "TO", "TT", "TN", "TR", "TM", "TC", "TV", "UG", "UA", "AE",
    "GB", "US", "UM", "UY", "UZ", "VU", "VA", "VE", "VN", "VG", "VI", "WF", "EH", "YE", "IC", "ZM",
    "ZW", "CP", "ME", "RS", "BL", "MF", "419", "AC", "AX", "DG", "EA", "IM", "JE", "TA", "SS", "BQ",
    "SX", "XK",
};

// The name is source text merely marked for translation: the static array that uses this type is
// filled once, so tr() has to run at each use to follow the language set by then.
struct Region
{
    const char* strName;
    const char* strFlagFile;
};
} // namespace

Countries::Countries() = default;

Countries::~Countries()
{
    clearCountryObjects();
}

// The old objects go first: createCountryObjects inserts under the same ids, and an insert over an
// existing id would replace the pointer without deleting its object. Countries added by name are
// lost here, since only the toolkit's countries and the regions are built again.
void Countries::setLanguage(QLocale::Language eLanguageNew)
{
    QM_GUARD_BEGIN
    clearCountryObjects();
    eLanguage = eLanguageNew;
    // eLanguage must be set by now, as each toolkit country is given it as the language of its
    // name.
    createCountryObjects();
    QM_GUARD_END_VOID
}

bool Countries::createCountryObjects()
{
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Loading countries and flags..."));
    hashCountriesById.reserve(LAST_TOOLKIT_COUNTRY + 1);
    // Id 0 stands for no country, so the objects start at 1. An id without a name gets no object,
    // and lookups by it yield null.
    for (int i = 1; i <= LAST_TOOLKIT_COUNTRY; ++i)
    {
        const QString strName = QLocale::countryToString(static_cast<QLocale::Country>(i));
        if (strName.isEmpty())
            continue;
        insertCountry(i, eLanguage, strName, loadPixmap(i, strName));
    }
    // Added ids start above the toolkit's range: when none of their names is known yet, the four
    // regions below get LAST_TOOLKIT_COUNTRY + 1 to + 4, in array order.
    iLastId = LAST_TOOLKIT_COUNTRY;
    if (pAppWin)
    {
        // The regions exist only for a user who can pick them; their names
        // are in the interface's language.
        static const Region aRegions[] = {{QT_TR_NOOP("Catalonia"), "catalonia.png"},
                                          {QT_TR_NOOP("England"), "england.png"},
                                          {QT_TR_NOOP("Scotland"), "scotland.png"},
                                          {QT_TR_NOOP("Wales"), "wales.png"}};
        const int iApplicationLanguage = pAppWin->getApplicationLanguage();
        for (const Region& rRegion : aRegions)
            addCountry(tr(rRegion.strName), iApplicationLanguage,
                       QPixmap(getFlagPath(QString::fromLatin1(rRegion.strFlagFile))));
        pAppWin->myWait(false, QString());
    }
    return true;
    QM_GUARD_END(false)
}

bool Countries::clearCountryObjects()
{
    QM_GUARD_BEGIN
    // Every country is in the by-id hash exactly once.
    for (Country* pCountry : qAsConst(hashCountriesById))
        delete pCountry;
    hashCountriesById.clear();
    mapCountriesByName.clear();
    iLastId = LAST_TOOLKIT_COUNTRY;
    return true;
    QM_GUARD_END(false)
}

// Enters the new object in both containers; iId must be unused. If the name is already present,
// its map entry moves to the new object while the older one stays in the by-id hash, which is why
// deletion goes through the hash.
Country* Countries::insertCountry(int iId, int iLanguage, const QString& strName, const QPixmap& aFlag)
{
    Country* pCountry = new Country(iId, iLanguage, strName, aFlag);
    mapCountriesByName.insert(strName, pCountry);
    hashCountriesById.insert(iId, pCountry);
    return pCountry;
}

// Makes a country only when none has this name; for a known one the language and flag passed in
// are ignored. Adding the same new name twice thus gives the same id both times. An empty name or
// a caught exception gives 0, which is no country's id.
int Countries::addCountry(const QString& strCountry, int iLanguage, const QPixmap& aFlag)
{
    try
    {
        if (strCountry.isEmpty())
        {
            QM_WARN_EMPTY(strCountry);
            return 0;
        }
        const auto itByName = mapCountriesByName.constFind(strCountry);
        if (itByName != mapCountriesByName.cend())
            return itByName.value()->getId();
        // The map knows only the name an object was entered under, so the objects themselves are
        // asked too before a new one is made.
        for (const Country* pCountry : qAsConst(hashCountriesById))
        {
            if (pCountry->hasThisName(strCountry, 0))
                return pCountry->getId();
        }
        ++iLastId;
        insertCountry(iLastId, iLanguage, strCountry, aFlag);
        return iLastId;
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException,
                          QStringLiteral("strCountry = '") + strCountry + QStringLiteral("', iLanguage = ") +
                              QString::number(iLanguage),
                          __FILE__, Q_FUNC_INFO, __LINE__);
        return 0;
    }
}

// Only puts the path together, without looking whether the file exists: QPixmap turns a missing
// file into a null pixmap, which loadPixmap tests for.
QString Countries::getFlagPath(const QString& strFileName)
{
    return QString::fromLatin1(ApplicationInfo::RESOURCE_PREFIX) + QStringLiteral("/flags/Resources/Flags/") +
           strFileName;
}

QPixmap Countries::getEmptyFlag()
{
    QM_GUARD_BEGIN
    return QPixmap(getFlagPath(QStringLiteral("empty_flag.png")));
    QM_GUARD_END(QPixmap())
}

// Tries the country's own flag file, then the shared one, then the empty flag. Id 244, for
// example, has the code BL: bl.png is tried first and, if that gives no picture, fr.png.
QPixmap Countries::loadPixmap(int iCountry, const QString& strName) const
{
    QM_GUARD_BEGIN
    if (iCountry == LATIN_AMERICA)
        return getEmptyFlag();
    const QString strCode = countryToCode(iCountry);
    if (strCode.isEmpty())
    {
        QM_LOG_WARN(QStringLiteral("Flag not found. iCountry = ") + QString::number(iCountry) +
                    QStringLiteral(", name = ") + strName);
        return getEmptyFlag();
    }
    QPixmap aFlag(getFlagPath(strCode.toLower() + QStringLiteral(".png")));
    if (aFlag.isNull())
    {
        // Territories that fly the flag of the country they belong to.
        static const QHash<QString, QString> aHashSharedFlags{
            {QStringLiteral("BL"), QStringLiteral("fr")}, {QStringLiteral("MF"), QStringLiteral("fr")},
            {QStringLiteral("CP"), QStringLiteral("fr")}, {QStringLiteral("IC"), QStringLiteral("es")},
            {QStringLiteral("EA"), QStringLiteral("es")}, {QStringLiteral("DG"), QStringLiteral("io")},
            {QStringLiteral("BQ"), QStringLiteral("nl")}, {QStringLiteral("AC"), QStringLiteral("sh")},
            {QStringLiteral("TA"), QStringLiteral("sh")}};
        // A code that is not in the hash gives an empty string; the flag then stays null and the
        // empty one is returned below.
        const QString strShared = aHashSharedFlags.value(strCode);
        if (!strShared.isEmpty())
            aFlag = QPixmap(getFlagPath(strShared + QStringLiteral(".png")));
    }
    if (aFlag.isNull())
    {
        // The flag package has no picture for a few countries; they show the
        // empty flag, which is no fault of the installation.
        QM_LOG_DEBUG(QStringLiteral("Flag not found. iCountry = ") + QString::number(iCountry) +
                     QStringLiteral(", name = ") + strName + QStringLiteral(", country-code: ") + strCode);
        return getEmptyFlag();
    }
    return aFlag;
    QM_GUARD_END(QPixmap())
}

// Id 82 gives "DE" and 225 gives "US". Id 0 is turned away along with negative ones, so the two
// blanks at the table's start are not returned as a code.
QString Countries::countryToCode(int iCountry)
{
    QM_GUARD_BEGIN
    // Ids beyond the table (added countries) have no code.
    if (iCountry <= 0 || iCountry > LAST_TOOLKIT_COUNTRY)
        return QString();
    return QString::fromLatin1(COUNTRY_CODES[iCountry]);
    QM_GUARD_END(QString())
}

// Looks at the first two characters only and minds their case: "US" and "USA" both give 225, "us"
// gives 0. The result 0 means not found or empty input.
int Countries::getCountryCodeFrom2LetterString(const QString& strCountryAbbreviated)
{
    QM_GUARD_BEGIN
    if (strCountryAbbreviated.isEmpty())
    {
        QM_WARN_EMPTY(strCountryAbbreviated);
        return 0;
    }
    const QString strCode = strCountryAbbreviated.left(2);
    for (int i = 0; i <= LAST_TOOLKIT_COUNTRY; ++i)
    {
        // The table entry is cut to two characters like the input, so "419" is compared as "41" on
        // both sides and gives 246.
        if (QLatin1String(COUNTRY_CODES[i], 2) == strCode)
            return i;
    }
    return 0;
    QM_GUARD_END(0)
}

// Finds toolkit countries only, since regions and other added countries have no code. The result
// is also null when the code's id was given no object.
Country* Countries::getCountryFrom2LetterString(const QString& strCountryAbbreviated) const
{
    QM_GUARD_BEGIN
    if (strCountryAbbreviated.isEmpty())
    {
        QM_WARN_EMPTY(strCountryAbbreviated);
        return nullptr;
    }
    const int iCountry = getCountryCodeFrom2LetterString(strCountryAbbreviated);
    if (iCountry == 0)
        return nullptr;
    return hashCountriesById.value(iCountry, nullptr);
    QM_GUARD_END(nullptr)
}

// Goes from the most direct match to the loosest: the map's key, then each object asked with
// iLanguage, then fixed abbreviations and last, with bCreate, a new country. The object returned
// stays owned by this class.
Country* Countries::getCountryFromString(const QString& strName, int iLanguage, bool bCreate)
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
    {
        QM_WARN_EMPTY(strName);
        return nullptr;
    }
    const auto itByName = mapCountriesByName.constFind(strName);
    if (itByName != mapCountriesByName.cend())
        return itByName.value();
    for (Country* pCountry : qAsConst(mapCountriesByName))
    {
        if (pCountry->hasThisName(strName, iLanguage))
            return pCountry;
    }
    // These come after the names, so a country entered under such a text wins over the
    // abbreviation.
    if (strName == QLatin1String("GB"))
        return hashCountriesById.value(UNITED_KINGDOM, nullptr);
    if (strName == QLatin1String("USA") || strName == QLatin1String("US"))
        return hashCountriesById.value(UNITED_STATES, nullptr);
    if (bCreate)
    {
        // This may still return an existing country's id, because addCountry asks the objects with
        // language 0 instead of iLanguage. If it fails with 0, the hash holds nothing under that
        // id and the result is null.
        const int iCountry = addCountry(strName, iLanguage, QPixmap());
        return hashCountriesById.value(iCountry, nullptr);
    }
    QM_LOG_WARN(QStringLiteral("Country not found: ") + strName);
    return nullptr;
    QM_GUARD_END(nullptr)
}

QPixmap Countries::getNationalFlag(int iCountry, bool) const
{
    QM_GUARD_BEGIN
    const Country* pCountry = hashCountriesById.value(iCountry, nullptr);
    return pCountry ? pCountry->getPixmap() : getEmptyFlag();
    QM_GUARD_END(QPixmap())
}

// Picks by position in the hash, whose order has no meaning, among all objects, regions and added
// countries included.
Country* Countries::getARandomCountry() const
{
    QM_GUARD_BEGIN
    const int iCount = hashCountriesById.count();
    const int iIndex = Functions::getRandomInt(0, iCount - 1);
    // Without countries the range asked for is 0 to -1; this check keeps the end iterator from
    // being read.
    if (iIndex < 0 || iIndex >= iCount)
        return nullptr;
    auto it = hashCountriesById.cbegin();
    std::advance(it, iIndex);
    return it.value();
    QM_GUARD_END(nullptr)
}

// Names are shown in the interface's language; while there is no application window, eLanguage
// takes its place.
int Countries::getDisplayLanguage() const
{
    return pAppWin ? static_cast<int>(pAppWin->getApplicationLanguage()) : static_cast<int>(eLanguage);
}

// Appends to what the list already holds, so a caller that refills it has to clear it first.
bool Countries::addCountriesToListWidget(QListWidget* pListWidget, bool bAddEmptyEntry, bool) const
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_WARN_NULL(pListWidget);
        return false;
    }
    const bool bWasBlocked = pListWidget->blockSignals(true);
    // The names shown may differ from the map's keys, so the widget does the sorting by the text
    // it displays.
    pListWidget->setSortingEnabled(true);
    const int iLanguage = getDisplayLanguage();
    for (Country* pCountry : qAsConst(mapCountriesByName))
    {
        QListWidgetItem* pEntry =
            new QListWidgetItem(QIcon(pCountry->getPixmap()), pCountry->getName(iLanguage));
        // Stored as void*, so a reader has to take it out as void* and cast it back to Country*.
        pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pCountry)));
        pListWidget->addItem(pEntry);
    }
    if (bAddEmptyEntry)
    {
        // With sorting on, the list would choose the row itself. Switched off, it keeps the order
        // reached so far and leaves the empty entry at row 0.
        pListWidget->setSortingEnabled(false);
        pListWidget->insertItem(0, QString());
    }
    pListWidget->blockSignals(bWasBlocked);
    return true;
    QM_GUARD_END(false)
}

// Entries keep the map's order and are not sorted by the name shown. In a box that was empty, the
// map's first country ends up at index 1, behind the blank entry, which carries no country
// pointer.
bool Countries::addCountriesToComboBox(QComboBox* pComboBox, bool, bool) const
{
    QM_GUARD_BEGIN
    if (!pComboBox)
    {
        QM_WARN_NULL(pComboBox);
        return false;
    }
    const bool bWasBlocked = pComboBox->blockSignals(true);
    const int iLanguage = getDisplayLanguage();
    for (Country* pCountry : qAsConst(mapCountriesByName))
        pComboBox->addItem(QIcon(pCountry->getPixmap()), pCountry->getName(iLanguage),
                           QVariant::fromValue(static_cast<void*>(pCountry)));
    // Every caller wants the "no country" entry on top.
    pComboBox->insertItem(0, QString());
    pComboBox->blockSignals(bWasBlocked);
    return true;
    QM_GUARD_END(false)
}

Country* Countries::getCountryById(int iCountry) const
{
    return hashCountriesById.value(iCountry, nullptr);
}

// Asks the application window's Countries, not the object at hand, so the result lives only as
// long as that one's stock. Null without a window or for an unknown id.
Country* Countries::getCountry(int iCountry)
{
    QM_GUARD_BEGIN
    if (!pAppWin)
        return nullptr;
    return pAppWin->getCountries().getCountryById(iCountry);
    QM_GUARD_END(nullptr)
}
