#pragma once
// What the tests of the group and material pages share: typing into a
// field, answering the picker, finding the entry of an item, and saving and
// reloading the sample.

#include "PropertyBoxFixture.h"

#include "Dialogs/DlgAddSomething.h"
#include "ModalDriver.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include <functional>

namespace GroupPagesSupport
{
// A value as text for the failure messages.
inline QString show(const QVariant& aValue)
{
    if (aValue.type() == QVariant::StringList)
        return QStringLiteral("[") + aValue.toStringList().join(QStringLiteral("|")) + QStringLiteral("]");
    return aValue.toString();
}

inline void type(QLineEdit* pEdit, const QString& strText)
{
    pEdit->selectAll();
    if (strText.isEmpty())
        QTest::keyClick(pEdit, Qt::Key_Delete);
    else
        QTest::keyClicks(pEdit, strText);
}

// Typed at the end of the field, as a user would.
inline void typeInto(QTextEdit* pEdit, const QString& strText)
{
    pEdit->moveCursor(QTextCursor::End);
    QTest::keyClicks(pEdit, strText);
}

inline QListWidgetItem* entryOf(QListWidget* pList, const Item* pItem)
{
    for (int i = 0; i < pList->count(); ++i)
        if (PropertyTab::getEntryItem(pList->item(i)) == pItem)
            return pList->item(i);
    return nullptr;
}

inline int countEntriesOf(QListWidget* pList, const Item* pItem)
{
    int iCount = 0;
    for (int i = 0; i < pList->count(); ++i)
        if (PropertyTab::getEntryItem(pList->item(i)) == pItem)
            ++iCount;
    return iCount;
}

// The next picker selects exactly these items and is confirmed.
inline void pick(ModalDriver& rDriver, const QList<Item*>& listItems)
{
    rDriver.queue([listItems](DlgAddSomething* pDialog) {
        QListWidget* pList = pDialog->getList();
        pList->clearSelection();
        for (Item* pItem : listItems)
            if (QListWidgetItem* pEntry = entryOf(pList, pItem))
                pEntry->setSelected(true);
        pDialog->getOKButton()->click();
    });
}

// The next picker is confirmed as it came up.
inline void confirmPicker(ModalDriver& rDriver)
{
    rDriver.queue([](DlgAddSomething* pDialog) { pDialog->getOKButton()->click(); });
}

// Saves the sample, closes it and loads the file again; false when one
// step failed.
inline bool saveAndReload(PropertyBoxFixture& f)
{
    if (!f.pOrgaDB->save(false))
        return false;
    TestSupport::prompts().queueButton(QMessageBox::No);
    if (!f.pOrgaDB->close(true))
        return false;
    f.pOrgaDB = f.window()->getDatabases()->loadXMLDatabase(f.strSampleFile);
    if (f.pOrgaDB)
        f.window()->getDatabases()->pCurrentOrgaDB = f.pOrgaDB;
    return f.pOrgaDB != nullptr;
}

inline bool applyVisible(PropertyBoxFixture& f)
{
    return f.box()->getApplyButton()->isVisibleTo(f.box());
}
} // namespace GroupPagesSupport
