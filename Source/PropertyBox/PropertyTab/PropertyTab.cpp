/*
 * Implements the edit protocol of the property pages and helpers for their list entries, labels
 * and picture files. A control's change reaches showApplyButton, which checks the fill flag and
 * whether the database can be edited, then shows the box's button and marks the page dirty through
 * setDirty. List entries hold an item twice, as a raw pointer and as a guarded one, and
 * getEntryItem prefers the guarded one. A list filled with raw pointers only must therefore go
 * through guardEntries while its items still exist.
 */
#include "PropertyBox/PropertyTab/PropertyTab.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Items/Item.h"
#include "MySettings/MySettings.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QTextEdit>

PropertyTab::PropertyTab(PropertyBox* pNewPropertyBox, int iNewHeight)
    : QWidget(pNewPropertyBox, Qt::WindowFlags()), pPropertyBox(pNewPropertyBox), iHeight(iNewHeight)
{
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_NoSystemBackground);
}

PropertyTab::~PropertyTab()
{
    // Deleting a child takes it out of its parent's list, so QWidget's destructor does not delete
    // it a second time.
    delete pDownloadManager;
    pDownloadManager = nullptr;
}

void PropertyTab::setDirty()
{
    if (!bIgnoreChanges)
        DirtyMarker::setDirty();
}

OrganizationDB* PropertyTab::getOrgaDB() const
{
    if (!pPropertyBox)
    {
        QM_WARN_NULL(pPropertyBox);
        return nullptr;
    }
    return pPropertyBox->getOrgaDB();
}

// Returns before touching the button or the dirty mark when it refuses. Hiding is not subject to
// the database check, and it leaves the dirty mark as it is: only resetting that mark ends the
// page's changes.
bool PropertyTab::showApplyButton(bool bShow)
{
    QM_GUARD_BEGIN
    if (bIgnoreChanges)
        return false;
    if (!pPropertyBox)
    {
        QM_LOG_NULL(pPropertyBox);
        return false;
    }
    // A database that can never be saved takes no edits: no Apply. The
    // application settings belong to no database, whichever one the box
    // still remembers.
    if (bShow && changesStoredData() && pPropertyBox->getCurrentMode() != PROP_APPLICATION &&
        !PropertyBox::canBeEdited(pPropertyBox->getOrgaDB()))
        return false;
    pPropertyBox->showApplyButton(bShow);
    if (bShow)
        setDirty();
    return true;
    QM_GUARD_END(false)
}

QString PropertyTab::selectPictureFileDialog()
{
    QM_GUARD_BEGIN
    MySettings aSettings;
    const QStringList strListDirs = aSettings.getLastPictureImportDirs();
    QString strDir = strListDirs.isEmpty() ? QString() : strListDirs.first();
    // Cuts every trailing slash: "C:/Pictures//" becomes "C:/Pictures".
    while (strDir.endsWith(QLatin1Char('/')))
        strDir.chop(1);
    const QString strFilter = tr("Images (") + Functions::getAvailablePictureFileFilter(false) + QStringLiteral(")") +
                              QStringLiteral(";;") + tr("All files (*.*)");
    // The directory list is passed on only when it offers a choice, that is, from two entries up;
    // a single one is already the start directory.
    const QString strFile = Prompter::getOpenFileName(this, tr("Load Picture File"), strDir, strFilter,
                                                      strListDirs.count() > 1 ? strListDirs : QStringList());
    if (!strFile.isEmpty())
        aSettings.addPictureImportDir(QFileInfo(strFile).absolutePath());
    return strFile;
    QM_GUARD_END(QString())
}

// The search covers nested children too, and only controls that exist at the time of the call:
// ones added later stay editable. Nothing here switches the controls back.
void PropertyTab::setReadOnlyControls()
{
    QM_GUARD_BEGIN
    for (QLineEdit* pEdit : findChildren<QLineEdit*>())
        pEdit->setReadOnly(true);
    for (QTextEdit* pEdit : findChildren<QTextEdit*>())
        pEdit->setReadOnly(true);
    for (QPlainTextEdit* pEdit : findChildren<QPlainTextEdit*>())
        pEdit->setReadOnly(true);
    for (QAbstractButton* pButton : findChildren<QAbstractButton*>())
        pButton->setEnabled(false);
    // A combo box has no read-only mode, so it is disabled as a whole.
    for (QComboBox* pBox : findChildren<QComboBox*>())
        pBox->setEnabled(false);
    for (QAbstractSpinBox* pBox : findChildren<QAbstractSpinBox*>())
        pBox->setReadOnly(true);
    QM_GUARD_END_VOID
}

void PropertyTab::downloadProgress(qlonglong iBytesReceived, qlonglong iBytesTotal)
{
    QM_GUARD_BEGIN
    if (pAppWin)
        pAppWin->myWait(false, tr("Downloading %L1 of %L2").arg(iBytesReceived).arg(iBytesTotal), 0);
    QM_GUARD_END_VOID
}

namespace
{
const int iGuardRole = Qt::UserRole + 1;
} // namespace

void PropertyTab::setEntryItem(QListWidgetItem* pEntry, Item* pItem)
{
    if (!pEntry)
        return;
    pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pItem)));
    // The QPointer turns null when the item is destroyed, while the raw pointer under the user
    // role would dangle.
    pEntry->setData(iGuardRole, QVariant::fromValue(QPointer<QObject>(pItem)));
}

Item* PropertyTab::getEntryItem(const QListWidgetItem* pEntry)
{
    if (!pEntry)
        return nullptr;
    const QVariant aGuard = pEntry->data(iGuardRole);
    // A valid variant means that a guard was stored, not that the item is alive. A deleted item
    // thus yields null here and never falls through to the stale raw pointer below.
    if (aGuard.isValid())
        return qobject_cast<Item*>(aGuard.value<QPointer<QObject>>().data());
    return static_cast<Item*>(pEntry->data(Qt::UserRole).value<void*>());
}

// Builds each guard from the raw pointer, so it has to run before any of the items can be deleted.
// Entries that already have a guard are skipped, which makes repeated calls harmless.
void PropertyTab::guardEntries(QListWidget* pList)
{
    if (!pList)
        return;
    // setData would otherwise make the list emit itemChanged for each entry.
    const QSignalBlocker aBlocker(pList);
    for (int i = 0; i < pList->count(); ++i)
    {
        QListWidgetItem* pEntry = pList->item(i);
        if (!pEntry->data(iGuardRole).isValid())
            pEntry->setData(iGuardRole, QVariant::fromValue(QPointer<QObject>(
                                            static_cast<Item*>(pEntry->data(Qt::UserRole).value<void*>()))));
    }
}

// Indexes do not match rows once an item is gone: with three entries and the second item deleted,
// the third item is at index 1.
QList<Item*> PropertyTab::getEntryItems(const QListWidget* pList)
{
    QList<Item*> listItems;
    if (!pList)
        return listItems;
    for (int i = 0; i < pList->count(); ++i)
        if (Item* pItem = getEntryItem(pList->item(i)))
            listItems << pItem;
    return listItems;
}

void PropertyTab::fitTextToWidth(QLabel* pLabel)
{
    if (!pLabel || pLabel->wordWrap())
        return;
    QFont aFont = pLabel->font();
    qreal fPointSize = aFont.pointSizeF();
    // A font sized in pixels stays as it is.
    if (fPointSize <= 0)
        return;
    // Steps down by half a point until the text fits or the size is no longer above 6. From 9 the
    // lowest result is 6; from 8.25 it is 5.75, since 6.25 still allows one more step. Text too
    // wide even then keeps that last size.
    while (fPointSize > 6 && QFontMetrics(aFont).horizontalAdvance(pLabel->text()) > pLabel->width())
    {
        fPointSize -= 0.5;
        aFont.setPointSizeF(fPointSize);
    }
    pLabel->setFont(aFont);
}
