/*
 * Builds one Language for each toolkit id that has a name, owns them through the by-id hash and
 * indexes them by display name in a sorted map. initialize has to run before loadTranslations,
 * which can only add German names to languages that exist already. Those names go into the
 * Language objects and not into the map, so a search by name tries the map first and then asks the
 * mapped objects. Lists, boxes and lookups hand out borrowed pointers that end with
 * clearLanguageObjects.
 */
#include "International/Languages.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "International/Language.h"
#include "log4cxx/LogMacros.h"

#include <QComboBox>
#include <QListWidget>
#include <QListWidgetItem>
#include <QRegularExpression>
#include <QVariant>

namespace
{
// Pairs a toolkit language value with its German name. The text is read as UTF-8 when it is added,
// so this source has to stay in that encoding for the umlauts to survive.
struct GermanName
{
    int iLanguage;
    const char* strName;
};

// The only built-in names besides the toolkit's English ones. The texts are
// kept as stored databases carry them ("Slowkisch" included).
const GermanName GERMAN_NAMES[] = {
    {2, "Abchasisch"},       {6, "Albanisch"},       {8, "Arabisch"},        {9, "Armenisch"},
    {14, "Baskisch"},        {15, "Bengalisch"},     {20, "Bulgarisch"},     {21, "Burmesisch"},
    {23, "Kambodschanisch"}, {24, "Katalanisch"},    {25, "Chinesisch"},     {27, "Kroatisch"},
    {28, "Tschechisch"},     {29, "Dänisch"},        {30, "Niederländisch"}, {31, "Englisch"},
    {33, "Estnisch"},        {36, "Finnisch"},       {37, "Französisch"},    {41, "Georgisch"},
    {42, "Deutsch"},         {43, "Griechisch"},     {44, "Grönländisch"},   {48, "Hebräisch"},
    {50, "Ungarisch"},       {51, "Isländisch"},     {52, "Indonesisch"},    {57, "Irisch"},
    {58, "Italienisch"},     {59, "Japanisch"},      {60, "Javanesisch"},    {63, "Kasachisch"},
    {65, "Kirgisisch"},      {66, "Koreanisch"},     {67, "Kurdisch"},       {70, "Lateinisch"},
    {71, "Lettisch"},        {73, "Litauisch"},      {74, "Mazedonisch"},    {76, "Malayisch"},
    {82, "Mongolisch"},      {85, "Norwegisch"},     {89, "Persisch"},       {90, "Polnisch"},
    {91, "Portugiesisch"},   {95, "Rumänisch"},      {96, "Russisch"},       {100, "Serbisch"},
    {108, "Slowkisch"},      {109, "Slowenisch"},    {110, "Somalisch"},     {111, "Spanisch"},
    {114, "Schwedisch"},     {117, "Tamilisch"},     {120, "Thailändisch"},  {121, "Tibetanisch"},
    {125, "Türkisch"},       {126, "Turkmenisch"},   {129, "Ukrainisch"},    {131, "Usbekisch"},
    {132, "Vietnamesisch"},  {141, "Norwegisch"},    {142, "Bosnisch"},
};

// This value is logged and refused by loadTranslations and isThisLanguageLoaded, whereas 0 is
// accepted quietly by both.
const int LANGUAGE_UNEXPECTED = -1;
const int LANGUAGE_NONE = 0;
} // namespace

Languages::Languages() = default;

Languages::~Languages()
{
    // Language has a private destructor open to this registry, so the objects have to be deleted
    // here. Pointers handed out earlier dangle afterwards.
    clearLanguageObjects();
}

int Languages::initialize()
{
    QM_GUARD_BEGIN
    // Runs once, before any item holds a language; a second run starts afresh.
    if (!hashLanguagesById.isEmpty())
        clearLanguageObjects();
    AppWin::showWait(tr("Loading languages..."));
    // Only a size hint, 314 - 1 = 313 entries; the hash grows by itself if more are inserted.
    hashLanguagesById.reserve(LAST_TOOLKIT_LANGUAGE - 1);
    int iCount = 0;
    // Counting starts at 1 because 0 means "no language" in this registry.
    for (int i = 1; i <= LAST_TOOLKIT_LANGUAGE; ++i)
    {
        const QString strName = QLocale::languageToString(static_cast<QLocale::Language>(i));
        if (strName.isEmpty())
            continue;
        // The registry's own language becomes the language's own, so getName(0) gives the English
        // name.
        Language* pLanguage = new Language(i, eLanguage, strName);
        // A new language has a single name, its display form. Should two ids share one, the later
        // takes over the map entry and the earlier stays reachable by id.
        for (const QString& strDisplayName : pLanguage->getNames())
            mapLanguagesByName.insert(strDisplayName, pLanguage);
        hashLanguagesById.insert(i, pLanguage);
        ++iCount;
    }
    // The highest id, not the number built: ids without a name are skipped, so the returned count
    // can be lower.
    iLastId = LAST_TOOLKIT_LANGUAGE;
    AppWin::endWait();
    return iCount;
    QM_GUARD_END(-1)
}

bool Languages::clearLanguageObjects()
{
    QM_GUARD_BEGIN
    // Every language is in the by-id hash exactly once; the by-name map may
    // hold one under several names.
    for (Language* pLanguage : qAsConst(hashLanguagesById))
        delete pLanguage;
    // Both containers still hold the deleted pointers, so they are emptied before anything can
    // look a language up again.
    hashLanguagesById.clear();
    mapLanguagesByName.clear();
    iLastId = LAST_TOOLKIT_LANGUAGE;
    return true;
    QM_GUARD_END(false)
}

bool Languages::loadTranslations(int iLanguage)
{
    QM_GUARD_BEGIN
    switch (iLanguage)
    {
    case LANGUAGE_UNEXPECTED:
        QM_LOG_WARN(QStringLiteral("Unexpected language code: ") + QString::number(iLanguage));
        return false;
    case LANGUAGE_NONE:
        // Success without an entry in the list: isThisLanguageLoaded answers true for 0 without
        // looking there.
        return true;
    case QLocale::German:
        if (!addGermanLanguageNames())
            return false;
        // A second call appends German again. The list is only asked whether it contains a value,
        // and addName replaces the earlier text, so the repetition changes no answer.
        listLoadedLanguages.append(iLanguage);
        return true;
    default:
        // English ends here as well. Its names come from initialize, so false does not mean that
        // they are missing.
        return false;
    }
    QM_GUARD_END(false)
}

bool Languages::isThisLanguageLoaded(int iLanguage) const
{
    QM_GUARD_BEGIN
    if (iLanguage == LANGUAGE_UNEXPECTED)
    {
        QM_LOG_WARN(QStringLiteral("Unexpected language code: ") + QString::number(iLanguage));
        return false;
    }
    if (iLanguage == LANGUAGE_NONE || iLanguage == QLocale::English)
        return true;
    return listLoadedLanguages.contains(iLanguage);
    QM_GUARD_END(false)
}

bool Languages::addGermanLanguageNames()
{
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Loading german translations for language names..."));
    for (const GermanName& rName : GERMAN_NAMES)
    {
        // Only the by-id side: the by-name map stays in the display language.
        Language* pLanguage = hashLanguagesById.value(rName.iLanguage, nullptr);
        // A table id for which initialize built no language is passed over.
        if (pLanguage)
            pLanguage->addName(QString::fromUtf8(rName.strName), QLocale::German);
    }
    AppWin::endWait();
    return true;
    QM_GUARD_END(false)
}

Language* Languages::findByName(const QString& strName, int iLanguage) const
{
    // Display names such as "German" are found here without touching the objects.
    const auto itByName = mapLanguagesByName.constFind(strName);
    if (itByName != mapLanguagesByName.cend())
        return itByName.value();
    // "Deutsch" is no key of the map, so the objects are asked for it once the German names are
    // loaded. The first match in by-name order wins, which matters for "Norwegisch", the name of
    // both 85 and 141.
    for (Language* pLanguage : qAsConst(mapLanguagesByName))
    {
        if (pLanguage->hasThisName(strName, iLanguage))
            return pLanguage;
    }
    return nullptr;
}

Language* Languages::getLanguageByName(const QString& strName, int iLanguage) const
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
    {
        QM_WARN_EMPTY(strName);
        return nullptr;
    }
    // The name is tried as received first, so blanks are collapsed only for a name that is
    // otherwise unknown.
    Language* pLanguage = findByName(strName, iLanguage);
    if (pLanguage)
        return pLanguage;
    // Earlier versions doubled the blank of names like "Swiss German" and
    // stored them so: such names still find their language.
    static const QRegularExpression aBlanks(QStringLiteral("  +"));
    // Without a double blank the second search would repeat the first. "Swiss  German" is searched
    // again as "Swiss German".
    if (strName.contains(QLatin1String("  ")))
        return findByName(QString(strName).replace(aBlanks, QStringLiteral(" ")), iLanguage);
    return nullptr;
    QM_GUARD_END(nullptr)
}

int Languages::getDisplayLanguage() const
{
    return pAppWin ? static_cast<int>(pAppWin->getApplicationLanguage()) : static_cast<int>(eLanguage);
}

QStringList Languages::getLanguagesAsStringList(bool, int iLanguage) const
{
    QM_GUARD_BEGIN
    if (iLanguage == getDisplayLanguage())
        return mapLanguagesByName.keys();
    QStringList strListNames;
    const QString strUnknown = tr("Unknown");
    for (const Language* pLanguage : qAsConst(mapLanguagesByName))
    {
        const QString strName = pLanguage->getName(iLanguage);
        // getName does not fall back, so a request for German names leaves out the languages that
        // have none.
        if (strName.isEmpty() || strName == strUnknown)
            continue;
        // The map runs in the order of its keys, which is not the order of the translated names,
        // so each one is sorted in.
        Functions::insertEntrySorted(&strListNames, strName);
    }
    return strListNames;
    QM_GUARD_END(QStringList())
}

bool Languages::addLanguagesToListWidget(QListWidget* pListWidget, bool bAddEmptyEntry) const
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_WARN_NULL(pListWidget);
        return false;
    }
    // Filling the list must not look like a user's choice to connected slots. The previous state
    // is restored at the end, so a caller's own blocking stays in force.
    const bool bWasBlocked = pListWidget->blockSignals(true);
    pListWidget->setSortingEnabled(true);
    const int iLanguage = getDisplayLanguage();
    for (Language* pLanguage : qAsConst(mapLanguagesByName))
    {
        QListWidgetItem* pEntry = new QListWidgetItem(pLanguage->getName(iLanguage));
        // The pointer travels as void*, so it has to be read back as void* and cast to Language*.
        // It is valid only as long as the registry keeps its objects.
        pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pLanguage)));
        pListWidget->addItem(pEntry);
    }
    if (bAddEmptyEntry)
    {
        // With sorting on, the list would pick the row itself and ignore the 0. The empty entry
        // carries no pointer and so stands for no language.
        pListWidget->setSortingEnabled(false);
        pListWidget->insertItem(0, QString());
    }
    pListWidget->blockSignals(bWasBlocked);
    return true;
    QM_GUARD_END(false)
}

bool Languages::addLanguagesToComboBox(QComboBox* pComboBox, bool) const
{
    QM_GUARD_BEGIN
    if (!pComboBox)
    {
        QM_WARN_NULL(pComboBox);
        return false;
    }
    const bool bWasBlocked = pComboBox->blockSignals(true);
    const int iLanguage = getDisplayLanguage();
    // The box does not sort, so the entries keep the order of the map.
    for (Language* pLanguage : qAsConst(mapLanguagesByName))
        pComboBox->addItem(pLanguage->getName(iLanguage), QVariant::fromValue(static_cast<void*>(pLanguage)));
    // Every caller wants the "no language" entry on top.
    pComboBox->insertItem(0, QString());
    pComboBox->blockSignals(bWasBlocked);
    return true;
    QM_GUARD_END(false)
}

Language* Languages::getARandomLanguage() const
{
    QM_GUARD_BEGIN
    const int iCount = hashLanguagesById.count();
    // An empty registry gives the range 0 to -1; the check below then turns down whatever index
    // comes back.
    const int iIndex = Functions::getRandomInt(0, iCount - 1);
    if (iIndex < 0 || iIndex >= iCount)
        return nullptr;
    auto it = hashLanguagesById.cbegin();
    // Hash iterators move one entry at a time, so this takes up to iCount - 1 steps. The order is
    // arbitrary, which does not matter for a random pick.
    std::advance(it, iIndex);
    return it.value();
    QM_GUARD_END(nullptr)
}

QList<Language*> Languages::getLanguagesAsList() const
{
    QM_GUARD_BEGIN
    return mapLanguagesByName.values();
    QM_GUARD_END(QList<Language*>())
}

Language* Languages::getLanguageById(int iLanguage) const
{
    return hashLanguagesById.value(iLanguage, nullptr);
}

Language* Languages::getLanguage(int iLanguage)
{
    QM_GUARD_BEGIN
    if (!pAppWin)
        return nullptr;
    return pAppWin->getLanguages().getLanguageById(iLanguage);
    QM_GUARD_END(nullptr)
}
