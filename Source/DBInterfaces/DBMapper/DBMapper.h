#pragma once
// One mapping file ("*.fil" in the Filters directory): how a Notes database
// of another layout holds organisation data (views, form and type values,
// item names per field, path separators, switches). Read completely in the
// constructor and never changed afterwards; only read here, never written.
// The getters come from the key table in DBMapperKeys.h.

#include "DBInterfaces/DBMapper/DBMapperKeys.h"

#include <QChar>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>

class DBMapper : public QObject
{
    Q_OBJECT

public:
    // strFileName: the full path of the mapping file.
    explicit DBMapper(const QString& strFileName);
    ~DBMapper() override;

    // Read completely, accepted by the user if deprecated, and naming at
    // least one view of persons, departments, workgroups, roles, materials
    // or all documents.
    bool isValid() const;
    QString getFileName() const { return strFileName; }

    // Whether a version text counts as deprecated (before 2013-10-15, or no
    // date of the form yyyyMMdd once the dashes are removed).
    static bool isVersionDeprecated(const QString& strVersion);
    // The directory of the mapping files: the program's directory and
    // "/Filters", unless another one was set (tests set a temporary one;
    // an empty text goes back to the program's).
    static QString getMappingFileDirectory();
    static void setMappingFileDirectory(const QString& strDirectory);

#define QM_MAPPER_TEXT_GETTER(G, K, D) \
    QString get##K() const { return astrTexts[MAPPER_TEXT_##K]; }
#define QM_MAPPER_INT_GETTER(G, K, D) \
    int get##K() const { return aiInts[MAPPER_INT_##K]; }
#define QM_MAPPER_LIST_GETTER(G, K) \
    QStringList get##K() const { return astrListLists[MAPPER_LIST_##K]; }
#define QM_MAPPER_DELIMITER_GETTER(G, K) \
    QChar get##K() const { return acDelimiters[MAPPER_DELIMITER_##K]; }
#define QM_MAPPER_SWITCH_GETTER(G, K, D) \
    bool is##K() const { return abSwitches[MAPPER_SWITCH_##K]; }
#define QM_MAPPER_GROUP_TEXT_GETTER(G, K, D) \
    QString get##G##K() const { return astrTexts[MAPPER_TEXT_##G##_##K]; }
#define QM_MAPPER_GROUP_INT_GETTER(G, K, D) \
    int get##G##K() const { return aiInts[MAPPER_INT_##G##_##K]; }
#define QM_MAPPER_GROUP_LIST_GETTER(G, K) \
    QStringList get##G##K() const { return astrListLists[MAPPER_LIST_##G##_##K]; }

    QM_MAPPER_TEXTS(QM_MAPPER_TEXT_GETTER)
    QM_MAPPER_INTS(QM_MAPPER_INT_GETTER)
    QM_MAPPER_LISTS(QM_MAPPER_LIST_GETTER)
    QM_MAPPER_DELIMITERS(QM_MAPPER_DELIMITER_GETTER)
    QM_MAPPER_SWITCHES(QM_MAPPER_SWITCH_GETTER)
    QM_MAPPER_GROUP_TEXTS(QM_MAPPER_GROUP_TEXT_GETTER)
    QM_MAPPER_GROUP_INTS(QM_MAPPER_GROUP_INT_GETTER)
    QM_MAPPER_GROUP_LISTS(QM_MAPPER_GROUP_LIST_GETTER)

#undef QM_MAPPER_TEXT_GETTER
#undef QM_MAPPER_INT_GETTER
#undef QM_MAPPER_LIST_GETTER
#undef QM_MAPPER_DELIMITER_GETTER
#undef QM_MAPPER_SWITCH_GETTER
#undef QM_MAPPER_GROUP_TEXT_GETTER
#undef QM_MAPPER_GROUP_INT_GETTER
#undef QM_MAPPER_GROUP_LIST_GETTER

    // Capabilities: true when the views or item names they depend on are set.
    bool supportsPersons() const;
    bool supportsDepartments() const;
    bool supportsWorkgroups() const;
    bool supportsRoles() const;
    bool supportsMaterials() const;
    bool supportsServers() const;
    bool supportsPerspectives() const;
    bool supportsPersonPhotos() const;
    bool supportsDepartmentPhotos() const;
    bool supportsWorkgroupPhotos() const;
    bool supportsRolePhotos() const;
    bool supportsMaterialPhotos() const;
    bool supportsServerPhotos() const;
    bool supportsPersonKeywords() const;
    bool supportsPersonCategories() const;
    bool supportsDepartmentKeywords() const;
    bool supportsDepartmentCategories() const;
    bool supportsWorkgroupKeywords() const;
    bool supportsWorkgroupCategories() const;
    bool supportsRoleKeywords() const;
    bool supportsRoleCategories() const;
    bool supportsMaterialKeywords() const;
    bool supportsMaterialCategories() const;
    bool supportsServerKeywords() const;
    bool supportsServerCategories() const;
    bool supportsPersonManagers() const;
    bool supportsLanguages() const;
    bool supportsPersonCountries() const;
    bool supportsDepartmentCountries() const;
    // No key of the file sets these: with a mapping file neither persons nor
    // material resources carry cost rates.
    bool supportsPersonCostRates() const { return bPersonCostRates; }
    bool supportsMaterialCostRates() const { return bMaterialCostRates; }

    // ViewPersons and ViewUnits name the same views, in the same order.
    bool doPersonsAndDepartmentsShareOneTable() const;

private:
    enum MAPPER_TEXT
    {
#define QM_ENUM_TOP(G, K, D) MAPPER_TEXT_##K,
#define QM_ENUM_GROUP(G, K, D) MAPPER_TEXT_##G##_##K,
        QM_MAPPER_TEXTS(QM_ENUM_TOP) QM_MAPPER_GROUP_TEXTS(QM_ENUM_GROUP)
#undef QM_ENUM_TOP
#undef QM_ENUM_GROUP
        MAPPER_TEXT_COUNT
    };
    enum MAPPER_INT
    {
#define QM_ENUM_TOP(G, K, D) MAPPER_INT_##K,
#define QM_ENUM_GROUP(G, K, D) MAPPER_INT_##G##_##K,
        QM_MAPPER_INTS(QM_ENUM_TOP) QM_MAPPER_GROUP_INTS(QM_ENUM_GROUP)
#undef QM_ENUM_TOP
#undef QM_ENUM_GROUP
        MAPPER_INT_COUNT
    };
    enum MAPPER_LIST
    {
#define QM_ENUM_TOP(G, K) MAPPER_LIST_##K,
#define QM_ENUM_GROUP(G, K) MAPPER_LIST_##G##_##K,
        QM_MAPPER_LISTS(QM_ENUM_TOP) QM_MAPPER_GROUP_LISTS(QM_ENUM_GROUP)
#undef QM_ENUM_TOP
#undef QM_ENUM_GROUP
        MAPPER_LIST_COUNT
    };
    enum MAPPER_DELIMITER
    {
#define QM_ENUM_TOP(G, K) MAPPER_DELIMITER_##K,
        QM_MAPPER_DELIMITERS(QM_ENUM_TOP)
#undef QM_ENUM_TOP
        MAPPER_DELIMITER_COUNT
    };
    enum MAPPER_SWITCH
    {
#define QM_ENUM_TOP(G, K, D) MAPPER_SWITCH_##K,
        QM_MAPPER_SWITCHES(QM_ENUM_TOP)
#undef QM_ENUM_TOP
        MAPPER_SWITCH_COUNT
    };

    // The group readers: each reads every key of its group with its default.
    bool readGeneral();
    bool readTagging();
    bool readStandIns();
    bool readOpenViews();
    bool readNoteItem();
    bool readNotePerson();
    bool readNoteRessource();
    bool readNoteDepartment();
    bool readNoteWorkgroup();
    bool readNoteRole();
    bool readNoteServer();
    // Reads the keys of one group of the table; strOnlyKey limits it to one
    // key, strSkipKey leaves one out.
    bool readSection(const char* strGroup, const char* strOnlyKey = nullptr, const char* strSkipKey = nullptr);
    bool askWhetherDeprecatedFileIsUsed();
    bool hasPhotoItem(const QString& strPhoto, const QString& strAttachment, const QString& strAttachmentName) const;

    QString strFileName;
    QSettings aSettings;
    bool bValid = true;
    bool bPersonCostRates = false;
    bool bMaterialCostRates = false;

    QString astrTexts[MAPPER_TEXT_COUNT];
    int aiInts[MAPPER_INT_COUNT] = {};
    QStringList astrListLists[MAPPER_LIST_COUNT];
    QChar acDelimiters[MAPPER_DELIMITER_COUNT];
    bool abSwitches[MAPPER_SWITCH_COUNT] = {};
};
