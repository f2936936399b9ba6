#pragma once
// The registry of every country an item can belong to, built from the
// toolkit's locale tables (ids are the QLocale country values 1 to 257 of
// the toolkit version the stored data was written with) plus the regions
// Catalonia, England, Scotland and Wales (258 to 261) and any country a
// database names that the tables lack. The main window holds the one
// registry by value; it owns every Country.
//
// Ids of 258 and up are this registry's own: newer toolkits use those
// values for other regions, so they are never handed to QLocale.

#include <QHash>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>

class Country;
class QComboBox;
class QListWidget;

class Countries : public QObject
{
    Q_OBJECT

public:
    // The last toolkit country value; added countries count on from here.
    static constexpr int LAST_TOOLKIT_COUNTRY = 257;
    // Latin America and the Caribbean: its code "419" has no flag.
    static constexpr int LATIN_AMERICA = 246;
    static constexpr int UNITED_KINGDOM = 224;
    static constexpr int UNITED_STATES = 225;

    Countries();
    ~Countries() override;

    // Rebuilds the registry with names in eLanguage. Deletes every Country:
    // only while no item holds one.
    void setLanguage(QLocale::Language eLanguage);
    bool createCountryObjects();
    bool clearCountryObjects();

    // The id of the country of that name, adding it when new.
    int addCountry(const QString& strCountry, int iLanguage, const QPixmap& aFlag);
    QPixmap loadPixmap(int iCountry, const QString& strName) const;

    // ISO 3166-1 alpha-2 code of a toolkit country value ("419" for 246),
    // empty for 0 and for values outside the table.
    static QString countryToCode(int iCountry);
    // The toolkit country value of a code, judged by its first two
    // characters, case-sensitive; 0 when none matches.
    static int getCountryCodeFrom2LetterString(const QString& strCountryAbbreviated);
    Country* getCountryFrom2LetterString(const QString& strCountryAbbreviated) const;
    // By name as received, then by any stored name, then "GB", "USA", "US";
    // with bCreate an unknown name becomes a new country without a flag.
    Country* getCountryFromString(const QString& strName, int iLanguage, bool bCreate);
    QPixmap getNationalFlag(int iCountry, bool bUnused = false) const;
    Country* getARandomCountry() const;

    bool addCountriesToListWidget(QListWidget* pListWidget, bool bAddEmptyEntry, bool bUnused = false) const;
    bool addCountriesToComboBox(QComboBox* pComboBox, bool bAddEmptyEntry = true, bool bUnused = false) const;

    // The entry of this registry for an id, or null.
    Country* getCountryById(int iCountry) const;
    int count() const { return hashCountriesById.count(); }
    QLocale::Language getLanguage() const { return eLanguage; }
    int getLastId() const { return iLastId; }

    // The main window's registry entry for an id, or null (also without a
    // main window).
    static Country* getCountry(int iCountry);

    // The picture shown for a country without a flag of its own.
    static QPixmap getEmptyFlag();
    // The resource path of a flag file ("de.png", "wales.png").
    static QString getFlagPath(const QString& strFileName);

private:
    Country* insertCountry(int iId, int iLanguage, const QString& strName, const QPixmap& aFlag);
    // The language the registry shows names in: the main window's, or the
    // registry's own without one.
    int getDisplayLanguage() const;

    QMap<QString, Country*> mapCountriesByName;
    QHash<int, Country*> hashCountriesById;
    QLocale::Language eLanguage = QLocale::AnyLanguage;
    int iLastId = 0;
};
