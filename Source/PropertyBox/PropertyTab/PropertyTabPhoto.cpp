// The photo page: layout, filling, the buttons, the web search and apply.
// Drops and downloads are in PropertyTabPhotoDrops.cpp.

#include "PropertyBox/PropertyTab/PropertyTabPhoto.h"

#include "Functions/Functions.h"
#include "Functions/PictureReader.h"
#include "Items/Item.h"
#include "Items/Person.h"
#include "Matrix/MatrixTextBox.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PictureSearch.h"
#include "PropertyBox/PropertyTab/PictureDrops.h"
#include "PropertyBox/PropertyTab/PropertyTabPhotoPreview.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>

// Builds the page for an item or a text box; if both are given, the item wins. The widgets are
// created first because setItem and setTextBox fill them.
PropertyTabPhoto::PropertyTabPhoto(PropertyBox* pPropertyBox, Item* pNewItem, MatrixTextBox* pNewTextBox)
    : PropertyTab(pPropertyBox, 304)
{
    QM_GUARD_BEGIN
    resize(427, 304);
    setAcceptDrops(true);
    bIgnoreChanges = true;
    pPreview = new PropertyTabPhotoPreview(this);
    pPreview->setGeometry(0, 0, 322, 304);
    pButtonBrowse = new QPushButton(tr("&Browse"), this);
    pButtonBrowse->setGeometry(324, 8, 97, 23);
    pButtonNoPhoto = new QPushButton(tr("&No photo"), this);
    pButtonNoPhoto->setGeometry(324, 36, 97, 23);
    pButtonSearch = new QPushButton(tr("&Search the web..."), this);
    pButtonSearch->setGeometry(324, 64, 97, 23);
    pLabelHintIcon = new QLabel(this);
    pLabelHintIcon->setGeometry(328, 100, 39, 36);
    pLabelHintIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(39, 36));
    pLabelDropHint = new QLabel(tr("<- You can drop a photo file or picture from a webside here"), this);
    pLabelDropHint->setGeometry(326, 141, 97, 57);
    pLabelDropHint->setWordWrap(true);
    pLabelDropHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Functions::changeLabelFontColor(pLabelDropHint, Qt::darkBlue);
    pLabelZoom = new QLabel(this);
    pLabelZoom->setGeometry(326, 200, 97, 46);
    pLabelZoom->setWordWrap(true);
    pLabelZoom->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pButtonBkdColor = new QPushButton(tr("Backgr. &color..."), this);
    pButtonBkdColor->setGeometry(324, 248, 97, 23);
    pButtonNoBkdColor = new QPushButton(tr("No bac&kgr. color"), this);
    pButtonNoBkdColor->setGeometry(324, 276, 97, 23);

    if (pNewItem)
        setItem(pNewItem);
    else if (pNewTextBox)
        setTextBox(pNewTextBox);
    else
    {
        // With neither object the page stays disabled and the buttons get no handlers, because the
        // constructor returns before the connects. The flag is cleared here since the line at the
        // end is not reached.
        QM_LOG_ERROR("Both pItem and pTextBox are NULL.");
        setItem(nullptr);
        bIgnoreChanges = false;
        return;
    }
    pPreview->show();
    pPreview->raise();
    connect(pButtonBrowse, &QPushButton::clicked, this, &PropertyTabPhoto::pushButtonSelectClickHdl);
    connect(pButtonNoPhoto, &QPushButton::clicked, this, &PropertyTabPhoto::pushButtonNoPhotoClickHdl);
    connect(pButtonSearch, &QPushButton::clicked, this, &PropertyTabPhoto::pushButtonSearchTheWebClickHdl);
    connect(pButtonBkdColor, &QPushButton::clicked, this, &PropertyTabPhoto::pushButtonBkdColorHdl);
    connect(pButtonNoBkdColor, &QPushButton::clicked, this, &PropertyTabPhoto::pushButtonNoBkdColorHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

Item* PropertyTabPhoto::getItem() const
{
    return pItem;
}

MatrixTextBox* PropertyTabPhoto::getTextBox() const
{
    return pTextBox;
}

// Switches the page to an item and lets go of the text box, so that at most one of the two is set;
// apply, reload and getSearchUrl rely on this to know what they work on. Changes not yet applied
// are dropped.
void PropertyTabPhoto::setItem(Item* pNewItem)
{
    QM_GUARD_BEGIN
    resetDirty();
    const bool bWasFilling = bIgnoreChanges;
    // Restored to its former value on both ways out, so that a call from the constructor does not
    // end the constructor's own filling phase.
    bIgnoreChanges = true;
    pItem = pNewItem;
    pTextBox = nullptr;
    if (!pItem)
    {
        setEnabled(false);
        pButtonNoPhoto->hide();
        pPreview->setPixmap(QPixmap());
        pLabelZoom->clear();
        bIgnoreChanges = bWasFilling;
        return;
    }
    // Stays false when there is no database, which disables Browse and No photo.
    bool bAllowed = false;
    if (OrganizationDB* pOrgaDB = getOrgaDB())
    {
        switch (pItem->getItemType())
        {
        case ORGA_ITEM_PERSON: bAllowed = pOrgaDB->supportsPersonPhotos(); break;
        case ORGA_ITEM_MATERIAL: bAllowed = pOrgaDB->supportsMaterialPhotos(); break;
        case ORGA_ITEM_WORKGROUP: bAllowed = pOrgaDB->supportsWorkgroupPhotos(); break;
        case ORGA_ITEM_DEPARTMENT: bAllowed = pOrgaDB->supportsDepartmentPhotos(); break;
        case ORGA_ITEM_ROLE:
        case ORGA_ITEM_DUMMY_ROLE: bAllowed = pOrgaDB->supportsRolePhotos(); break;
        // An item type not listed here is logged, but its photo stays editable.
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(pItem->getItemType()));
            bAllowed = true;
            break;
        }
    }
    pButtonBrowse->setEnabled(bAllowed);
    pButtonNoPhoto->setEnabled(bAllowed);
    // The page is enabled even if the database does not support photos for this type; only the two
    // photo buttons follow bAllowed, so the background colour can still be chosen.
    setEnabled(true);
    // An item without a valid colour gets the preview's "no colour" pattern.
    pPreview->setBkdColor(pItem->getBkdColor());
    const QPixmap aPhoto = pItem->getPhoto(false, false, false);
    pPreview->setPixmap(aPhoto);
    pButtonNoPhoto->setVisible(!aPhoto.isNull());
    displayScale(aPhoto);
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

// The counterpart of setItem for a text box: it lets go of the item and drops changes not yet
// applied.
void PropertyTabPhoto::setTextBox(MatrixTextBox* pNewTextBox)
{
    QM_GUARD_BEGIN
    resetDirty();
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pTextBox = pNewTextBox;
    pItem = nullptr;
    if (!pTextBox)
    {
        setEnabled(false);
        pPreview->setPixmap(QPixmap());
        pLabelZoom->clear();
        bIgnoreChanges = bWasFilling;
        return;
    }
    setEnabled(true);
    // An item shown before may have left these two disabled; for a text box no database support is
    // asked.
    pButtonBrowse->setEnabled(true);
    pButtonNoPhoto->setEnabled(true);
    const QPixmap aPicture = pTextBox->getPixmap();
    pPreview->setPixmap(aPicture);
    // Removes the colour that an item shown before may have left in the preview.
    pPreview->setNoBkdColor();
    pButtonNoPhoto->setVisible(!aPicture.isNull());
    displayScale(aPicture);
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

// Tells the user when the preview does not show the picture at its real size. Example: a zoom of
// 250 gives "(Shown enlarged to 250 %)", 40 gives the shrunk text, and exactly 100 or a null
// picture leaves the label empty.
void PropertyTabPhoto::displayScale(const QPixmap& aPixmap)
{
    QM_GUARD_BEGIN
    if (aPixmap.isNull())
    {
        pLabelZoom->clear();
        return;
    }
    const int iZoom = Functions::getHowThisPictureWouldBeZoomed(aPixmap, pPreview->size());
    if (iZoom > 100)
        pLabelZoom->setText(tr("(Shown enlarged to %L1 %)").arg(iZoom));
    else if (iZoom < 100)
        pLabelZoom->setText(tr("(Shown shrinked to %L1 %)").arg(iZoom));
    else
        pLabelZoom->clear();
    QM_GUARD_END_VOID
}

// The common last step of the file dialog and of a finished download. Callers have to rule out a
// null picture, because the No photo button is shown without a check. The item or text box itself
// changes only in apply.
void PropertyTabPhoto::showNewPicture(const QPixmap& aPixmap)
{
    pPreview->setPixmap(aPixmap);
    pButtonNoPhoto->show();
    displayScale(aPixmap);
    showApplyButton(true);
}

void PropertyTabPhoto::pushButtonSelectClickHdl()
{
    QM_GUARD_BEGIN
    if (!pItem && !pTextBox)
        return;
    const QString strFile = selectPictureFileDialog();
    // A cancelled dialog gives an empty name, and the file may be gone by now; both leave the page
    // as it is.
    if (strFile.isEmpty() || !QFileInfo::exists(strFile))
        return;
    PictureReader aReader;
    const QPixmap aPicture = aReader.readFilePixmap(strFile);
    // The reader is asked why it refused the file, so it has to outlive the read. The preview
    // keeps its former picture.
    if (aPicture.isNull())
    {
        PictureDrops::showPictureFileBox(strFile, aReader.refusal());
        return;
    }
    showNewPicture(aPicture);
    QM_GUARD_END_VOID
}

// Empties the preview only; apply then writes the null picture, which is how a photo gets removed.
void PropertyTabPhoto::pushButtonNoPhotoClickHdl()
{
    QM_GUARD_BEGIN
    pPreview->setPixmap(QPixmap());
    pLabelZoom->clear();
    // Without an object there is nothing to apply, so Apply is not offered.
    if (!pItem && !pTextBox)
        return;
    pButtonNoPhoto->hide();
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabPhoto::pushButtonBkdColorHdl()
{
    // The dialog starts with the colour of the preview's brush. With no colour set that is the
    // gray of the cross pattern.
    QM_GUARD_BEGIN
    const QColor aColor = Prompter::getColor(pPreview->palette().brush(QPalette::Window).color(), this,
                                             tr("Select a background color for the item:"));
    // A cancelled dialog changes nothing.
    if (!aColor.isValid())
        return;
    pPreview->setBkdColor(aColor);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

// The pattern set here makes the preview's getBkdColor return an invalid colour, and apply passes
// that on to the item as "no colour".
void PropertyTabPhoto::pushButtonNoBkdColorHdl()
{
    pPreview->setNoBkdColor();
    showApplyButton(true);
}

QUrl PropertyTabPhoto::getSearchUrl() const
{
    QM_GUARD_BEGIN
    const QString strAddress = PictureSearch::getSearchAddress();
    if (pTextBox)
        return PictureSearch::buildUrl(strAddress, QString(), pTextBox->getText(), true);
    if (!pItem)
        return QUrl();
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
    {
        // The cast relies on the item type checked by this case.
        const auto* pPerson = static_cast<const Person*>(pItem.data());
        QStringList strListParts;
        // Empty parts are left out so that no double spaces arise: "Anna", "" and "Berg" give
        // "Anna Berg".
        for (const QString& strPart : {pPerson->getFirstName(), pPerson->getMiddleInitials(), pPerson->getLastName()})
            if (!strPart.isEmpty())
                strListParts << strPart;
        // If all three parts are empty, the text before the first slash of the full name is used:
        // "Berg/Anna" gives "Berg".
        const QString strName = strListParts.isEmpty() ? pPerson->getFirstFullName().section(QLatin1Char('/'), 0, 0)
                                                       : strListParts.join(QLatin1Char(' '));
        return PictureSearch::buildUrl(strAddress, QString(), strName, true);
    }
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return PictureSearch::buildUrl(strAddress, QString(), pItem->getName(false, false, false), false);
    case ORGA_ITEM_DEPARTMENT:
        return PictureSearch::buildUrl(strAddress, QStringLiteral("Department+"), pItem->getName(false, false, false),
                                       false);
    case ORGA_ITEM_WORKGROUP: return PictureSearch::buildUrl(strAddress, QString(), QString(), false);
    // The empty address makes the search button do nothing.
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(pItem->getItemType()));
        return QUrl();
    }
    QM_GUARD_END(QUrl())
}

void PropertyTabPhoto::pushButtonSearchTheWebClickHdl()
{
    QM_GUARD_BEGIN
    const QUrl aUrl = getSearchUrl();
    if (!aUrl.isEmpty())
        PictureSearch::open(aUrl);
    QM_GUARD_END_VOID
}

// Writes the preview's state to the object. It also returns true when there is nothing to write or
// nowhere to write it: no change, no object, no database, or an item deleted in the meantime.
bool PropertyTabPhoto::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty() || (!pItem && !pTextBox))
        return true;
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
        return true;
    if (pItem)
    {
        if (pOrgaDB->hasThisItemBeenDeleted(pItem))
            return true;
        // Picture and colour are written together, even if only one was changed; the preview holds
        // both since setItem.
        pItem->setNewPhoto(pPreview->getPixmap());
        pItem->setBkdColor(pPreview->getBkdColor());
    }
    else
    {
        // A text box takes only the picture from this page, and update has it repainted with it.
        pTextBox->setPixmap(pPreview->getPixmap());
        pTextBox->update();
    }
    resetDirty();
    return true;
    QM_GUARD_END(false)
}

// Reads the object again through the matching setter, which drops changes not yet applied. If the
// object was deleted, both pointers are null and nothing happens.
void PropertyTabPhoto::reload()
{
    if (pItem)
        setItem(pItem);
    else if (pTextBox)
        setTextBox(pTextBox);
}
