#pragma once
// The "Address Books" page of the application settings: the Notes address
// books in which names are looked up, each a title and a path, stored in the
// settings group "AddressBooks". Titles and paths are unique on the page.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class PropertyTabAddressBooks : public PropertyTab
{
    Q_OBJECT

public:
    explicit PropertyTabAddressBooks(PropertyBox* pPropertyBox);
    ~PropertyTabAddressBooks() override = default;

    bool apply() override;

    bool isThisAddressbookAlreadyIn(const QString& strPath) const;
    // The title, or the title with the first free number from 2 on.
    QString isThisTitleAlreadyIn(const QString& strTitle) const;
    void fillListBoxWithTitles(const QStringList& strListNewTitles);

    QStringList getTitles() const { return strListTitles; }
    QStringList getPaths() const { return strListPaths; }
    QListWidget* getList() const { return pList; }
    QLineEdit* getFileNameEdit() const { return pFileNameEdit; }
    QPushButton* getAddButton() const { return pAddButton; }
    QPushButton* getRemoveButton() const { return pRemoveButton; }

public slots:
    void addHdl();
    void removeHdl();
    void selectHdl();
    void browseHdl();

private:
    void addBook(const QString& strTitle, const QString& strPath);
    // The first line of the title of the address book at the path; empty
    // when it is none (the user was told) or nothing was given.
    QString titleOfTypedBook(const QString& strServer, const QString& strPath, const QString& strTyped);

    QStringList strListTitles;
    QStringList strListPaths;
    QListWidget* pList = nullptr;
    QPushButton* pAddButton = nullptr;
    QPushButton* pRemoveButton = nullptr;
    QLabel* pFileNameLabel = nullptr;
    QLineEdit* pFileNameEdit = nullptr;
};
