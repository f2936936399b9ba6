#pragma once
// The registry of every language an item can speak, built from the
// toolkit's locale tables (ids are the QLocale language values 1 to 314).
// Names are in English; the built-in German names are added when the first
// German database is opened. The main window holds the one registry by
// value; it owns every Language.

#include <QHash>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class Language;
class QComboBox;
class QListWidget;

class Languages : public QObject
{
    Q_OBJECT

public:
    static constexpr int LAST_TOOLKIT_LANGUAGE = 314;

    Languages();
    ~Languages() override;

    // Builds the languages; their number, -1 after a failure.
    int initialize();
    bool clearLanguageObjects();

    // Adds the names of a language: German (42) only; 0 is a no-op.
    bool loadTranslations(int iLanguage);
    bool isThisLanguageLoaded(int iLanguage) const;
    bool addGermanLanguageNames();

    // By display name, then by any stored name; null when none.
    Language* getLanguageByName(const QString& strName, int iLanguage) const;
    QStringList getLanguagesAsStringList(bool bUnused, int iLanguage) const;
    bool addLanguagesToListWidget(QListWidget* pListWidget, bool bAddEmptyEntry) const;
    bool addLanguagesToComboBox(QComboBox* pComboBox, bool bAddEmptyEntry = true) const;
    Language* getARandomLanguage() const;
    // Every language, in by-name order.
    QList<Language*> getLanguagesAsList() const;

    // The entry of this registry for an id, or null.
    Language* getLanguageById(int iLanguage) const;
    int count() const { return hashLanguagesById.count(); }
    int getLastId() const { return iLastId; }

    // The main window's registry entry for an id, or null (also without a
    // main window).
    static Language* getLanguage(int iLanguage);

private:
    Language* findByName(const QString& strName, int iLanguage) const;
    // The language the registry shows names in: the main window's, or the
    // registry's own without one.
    int getDisplayLanguage() const;

    QMap<QString, Language*> mapLanguagesByName;
    QHash<int, Language*> hashLanguagesById;
    QLocale::Language eLanguage = QLocale::English;
    int iLastId = 0;
    QList<int> listLoadedLanguages;
};
