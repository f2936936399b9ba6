#pragma once
// The base of every page of the property box. It binds a page to its box
// and gives every page the same edit-and-apply protocol:
// - while the fill flag is set (the page fills its controls), change
//   signals neither show the Apply button nor mark the page dirty;
// - a user change shows the box's Apply button and marks the page dirty;
// - apply writes the values through their owner's setters when the page is
//   dirty; reload refills the page after every apply cycle.
// Pages place their controls at fixed pixel positions.

#include "DirtyMarker/DirtyMarker.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class OrganizationDB;
class PropertyBox;
class Item;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QNetworkAccessManager;
class QNetworkReply;

class PropertyTab : public QWidget, public DirtyMarker
{
    Q_OBJECT

public:
    PropertyTab(PropertyBox* pPropertyBox, int iHeight);
    ~PropertyTab() override;

    // Writes the page's values; false when it could not.
    virtual bool apply() = 0;
    // Refills the page from its object after an apply cycle.
    virtual void reload() {}

    // Ignored while the fill flag is set.
    void setDirty() override;

    OrganizationDB* getOrgaDB() const;
    // Shows (marking the page dirty) or hides the box's Apply button;
    // false while filling, and for a page of a database that cannot be
    // saved, which offers no edits.
    bool showApplyButton(bool bShow);
    // Asks for a picture file in the remembered picture directories; the
    // path, or empty when cancelled.
    QString selectPictureFileDialog();
    int getHeight() const { return iHeight; }
    bool isFilling() const { return bIgnoreChanges; }
    // Shows the page's values read-only: text fields become read-only and
    // the other controls that edit are disabled; lists stay usable.
    virtual void setReadOnlyControls();
    // Whether the page edits the data of the database. A page that only
    // changes how a view looks (and the settings behind it) answers false:
    // it stays usable, Apply included, in a database that cannot be saved.
    virtual bool changesStoredData() const { return true; }

    // List entries carry their item under the user role (as the fillers of
    // the model write it) and a guarded pointer beside it, since the item
    // may be deleted elsewhere while the page is open.
    static void setEntryItem(QListWidgetItem* pEntry, Item* pItem);
    // The entry's item; null when it is gone or the entry has none.
    static Item* getEntryItem(const QListWidgetItem* pEntry);
    // Adds the guard to every entry a model filler wrote.
    static void guardEntries(QListWidget* pList);
    // The items of the entries, in list order, without the ones gone.
    static QList<Item*> getEntryItems(const QListWidget* pList);
    // Makes a one-line label's font smaller until its text fits the label:
    // the fixed positions were laid out for a smaller system font.
    static void fitTextToWidth(QLabel* pLabel);

public slots:
    void downloadProgress(qlonglong iBytesReceived, qlonglong iBytesTotal);

protected:
    QPointer<PropertyBox> pPropertyBox; // Not owned: the box owns the page.
    bool bIgnoreChanges = false;
    int iHeight = 248;
    QNetworkAccessManager* pDownloadManager = nullptr; // A child of the page.
    QNetworkReply* pDownloadReply = nullptr;
    QString strDownloadUrl;
};
