/*
 * Sorts an item's keywords into up to six theme boxes and one box for the rest, and puts them
 * together again for saving. A keyword is a path such as Sport\Ball: the box title holds the first
 * part and the box text the remainder. setItem names the boxes through setThemes and then
 * distributes the keywords through setKeywords, in that order, since the titles decide the match.
 * The dialogs change only the boxes; apply collects their text and writes it to the item.
 */
#include "PropertyBox/PropertyTab/PropertyTabKeywords.h"

#include "Dialogs/DlgEditKeywords.h"
#include "Dialogs/DlgInheritTags.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace
{
// Joins the keywords in a box and splits them again on reading. The box text is the only store for
// pending keywords, so both directions must use the same separator.
const QString strSeparator = QStringLiteral("; ");

QIcon editIcon()
{
    return QIcon(QStringLiteral(":/images/win") + QStringLiteral("/dialogs/Resources/Edit16x16.png"));
}
} // namespace

// The text field is read-only; its content changes only through the methods here. The six numbered
// themes are created with an empty title and get their names in setThemes.
void PropertyTabKeywords::makeTheme(Theme* pTheme, const QRect& aText, const QRect& aButton, const QRect& aBox,
                                    const QString& strTitle)
{
    pTheme->pText = new QTextEdit(this);
    pTheme->pText->setGeometry(aText);
    pTheme->pText->setReadOnly(true);
    pTheme->pText->setFrameShape(QFrame::NoFrame);
    pTheme->pButton = new QPushButton(editIcon(), QString(), this);
    pTheme->pButton->setGeometry(aButton);
    pTheme->pBox = new QGroupBox(strTitle, this);
    pTheme->pBox->setGeometry(aBox);
    // The text field and the button lie on top of their box.
    pTheme->pBox->lower();
}

PropertyTabKeywords::PropertyTabKeywords(PropertyBox* pPropertyBox, Item* pNewItem) : PropertyTab(pPropertyBox, 313)
{
    QM_GUARD_BEGIN
    setWindowTitle(tr("Key"));
    resize(427, 313);
    bIgnoreChanges = true;
    pLabelCurrent = new QLabel(tr("Current keywords:"), this);
    pLabelCurrent->setGeometry(2, 3, 142, 16);
    pButtonRemoveAll = new QPushButton(tr("&Remove all"), this);
    pButtonRemoveAll->setGeometry(182, 2, 119, 20);
    pButtonInherit = new QPushButton(tr("&Inherit from..."), this);
    pButtonInherit->setGeometry(304, 2, 119, 20);

    // Each row is one theme: text field, button, surrounding box. Two themes stand side by side,
    // in three rows.
    const QRect aRects[6][3] = {
        {QRect(2, 36, 182, 52), QRect(188, 36, 21, 21), QRect(1, 21, 210, 71)},
        {QRect(214, 36, 180, 52), QRect(398, 36, 21, 21), QRect(213, 21, 208, 71)},
        {QRect(2, 107, 182, 52), QRect(188, 107, 21, 21), QRect(1, 92, 210, 71)},
        {QRect(214, 107, 180, 52), QRect(398, 107, 21, 21), QRect(213, 92, 208, 71)},
        {QRect(2, 177, 182, 52), QRect(188, 177, 21, 21), QRect(1, 162, 210, 71)},
        {QRect(214, 177, 180, 52), QRect(398, 177, 21, 21), QRect(213, 162, 208, 71)},
    };
    for (int i = 0; i < 6; ++i)
        makeTheme(&aThemes[i], aRects[i][0], aRects[i][1], aRects[i][2], QString());
    makeTheme(&aOthers, QRect(2, 248, 395, 62), QRect(398, 248, 21, 21), QRect(1, 233, 420, 81),
              DlgEditKeywords::otherKeywordsTheme());

    // The theme widgets must exist by now, as this fills them.
    setItem(pNewItem);

    connect(pButtonRemoveAll, &QPushButton::clicked, this, &PropertyTabKeywords::removeAllHdl);
    connect(pButtonInherit, &QPushButton::clicked, this, &PropertyTabKeywords::inheritFromHdl);
    connect(aThemes[0].pButton, &QPushButton::clicked, this, &PropertyTabKeywords::changeTheme1Hdl);
    connect(aThemes[1].pButton, &QPushButton::clicked, this, &PropertyTabKeywords::changeTheme2Hdl);
    connect(aThemes[2].pButton, &QPushButton::clicked, this, &PropertyTabKeywords::changeTheme3Hdl);
    connect(aThemes[3].pButton, &QPushButton::clicked, this, &PropertyTabKeywords::changeTheme4Hdl);
    connect(aThemes[4].pButton, &QPushButton::clicked, this, &PropertyTabKeywords::changeTheme5Hdl);
    connect(aThemes[5].pButton, &QPushButton::clicked, this, &PropertyTabKeywords::changeTheme6Hdl);
    connect(aOthers.pButton, &QPushButton::clicked, this, &PropertyTabKeywords::changeOthersHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

// Shares the lookup with the const overload. Casting const away is allowed because this object is
// not const here.
PropertyTabKeywords::Theme* PropertyTabKeywords::theme(int iTheme)
{
    return const_cast<Theme*>(static_cast<const PropertyTabKeywords*>(this)->theme(iTheme));
}

// Themes are numbered from 1, the array from 0: theme 1 is aThemes[0] and theme 6 is aThemes[5].
// Other numbers except OTHERS give a warning and null, which callers must check.
const PropertyTabKeywords::Theme* PropertyTabKeywords::theme(int iTheme) const
{
    if (iTheme >= 1 && iTheme <= 6)
        return &aThemes[iTheme - 1];
    if (iTheme == OTHERS)
        return &aOthers;
    QM_LOG_WARN(QStringLiteral("Unhandled iTheme: %1").arg(iTheme));
    return nullptr;
}

QGroupBox* PropertyTabKeywords::getThemeBox(int iTheme) const
{
    const Theme* pTheme = theme(iTheme);
    return pTheme ? pTheme->pBox : nullptr;
}

QTextEdit* PropertyTabKeywords::getThemeText(int iTheme) const
{
    const Theme* pTheme = theme(iTheme);
    return pTheme ? pTheme->pText : nullptr;
}

QPushButton* PropertyTabKeywords::getThemeButton(int iTheme) const
{
    const Theme* pTheme = theme(iTheme);
    return pTheme ? pTheme->pButton : nullptr;
}

// Without a database the backslash stands in. matchesTheme and getKeywordsAsStringList both ask
// here, so paths are taken apart and rebuilt with the same character.
QChar PropertyTabKeywords::delimiter() const
{
    const OrganizationDB* pOrgaDB = getOrgaDB();
    return pOrgaDB ? pOrgaDB->getTagPathDelimiter() : QLatin1Char('\\');
}

// The flag goes with the text: left standing, it would make the next reading take a keyword for
// the theme's own. The titles stay.
void PropertyTabKeywords::emptyBoxes()
{
    for (Theme& rTheme : aThemes)
    {
        rTheme.pText->clear();
        rTheme.bThemeItself = false;
    }
    aOthers.pText->clear();
    aOthers.bThemeItself = false;
}

// The separator goes only between entries: "Ball" added to an empty box gives "Ball", and then
// "Golf" gives "Ball; Golf".
void PropertyTabKeywords::appendToBox(Theme* pTheme, const QString& strText)
{
    const QString strOld = pTheme->pText->toPlainText();
    pTheme->pText->setPlainText(strOld.isEmpty() ? strText : strOld + strSeparator + strText);
}

// Also works with a null item, which leaves the boxes empty and "Remove all" hidden. The result is
// that of setThemes; the keywords are placed even if it is false.
bool PropertyTabKeywords::setItem(Item* pNewItem)
{
    QM_GUARD_BEGIN
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pItem = pNewItem;
    // Under the fill flag its request for the Apply button is ignored.
    removeAllHdl();
    const bool bResult = setThemes();
    if (pItem)
        setKeywords(pItem->getKeywordsAsStringList(true));
    // What was just loaded equals the item, so nothing is left to apply.
    resetDirty();
    bIgnoreChanges = bWasFilling;
    return bResult;
    QM_GUARD_END(false)
}

// Only the first six groups get a box; keywords of further groups end up among the others. An
// empty group list returns early and leaves titles, visibility and strListThemes as they are.
bool PropertyTabKeywords::setThemes()
{
    QM_GUARD_BEGIN
    if (!pItem)
        return true;
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    const QList<Tag*> listGroups = pOrgaDB->getAllKeywordsAsList();
    if (listGroups.isEmpty())
        return true;
    strListThemes.clear();
    for (int i = 0; i < 6; ++i)
    {
        Theme& rTheme = aThemes[i];
        const bool bThere = i < listGroups.count();
        rTheme.pText->setVisible(bThere);
        rTheme.pButton->setVisible(bThere);
        rTheme.pBox->setVisible(bThere);
        // An empty title marks an unused theme: matchesTheme refuses it, so no keyword can land in
        // a hidden box.
        if (!bThere)
        {
            rTheme.pBox->setTitle(QString());
            continue;
        }
        const QString strName = listGroups.at(i)->getName();
        rTheme.pBox->setTitle(strName);
        strListThemes << strName;
    }
    // Only the list for the dialog is sorted; the boxes keep the order of the groups. Sorting
    // ignores case, but removeDuplicates does not, so "Sport" and "sport" both stay.
    std::stable_sort(strListThemes.begin(), strListThemes.end(), [](const QString& strA, const QString& strB) {
        return QString::compare(strA, strB, Qt::CaseInsensitive) < 0;
    });
    strListThemes.removeDuplicates();
    return true;
    QM_GUARD_END(false)
}

// Replaces the content of all boxes. Returns how many keywords were placed, not counting empty
// ones.
int PropertyTabKeywords::setKeywords(QStringList strListKeywords)
{
    QM_GUARD_BEGIN
    emptyBoxes();
    pButtonRemoveAll->setVisible(!strListKeywords.isEmpty());
    int iPlaced = 0;
    for (const QString& strTag : qAsConst(strListKeywords))
    {
        if (strTag.isEmpty())
        {
            QM_WARN_EMPTY(strTag);
            continue;
        }
        bool bPlaced = false;
        // The first matching theme takes the keyword and ends the search, so it never appears in
        // two boxes.
        for (int iTheme = 1; iTheme <= 6 && !bPlaced; ++iTheme)
            if (matchesTheme(iTheme, strTag))
                bPlaced = addToTheme(iTheme, strTag);
        // Stored with its full path, as this box has no theme name to put back in front later.
        if (!bPlaced)
            appendToBox(&aOthers, strTag);
        ++iPlaced;
    }
    return iPlaced;
    QM_GUARD_END(-1)
}

bool PropertyTabKeywords::matchesTheme(int iTheme, QString strKeyword)
{
    QM_GUARD_BEGIN
    const Theme* pTheme = theme(iTheme);
    if (!pTheme || pTheme->pBox->title().isEmpty())
        return false;
    const QChar cDelimiter = delimiter();
    // Ends the keyword with exactly one delimiter, so that only whole path parts match. For the
    // theme "Sport", both "Sport" and "Sport\Ball" fit, while "Sportswear" does not, because
    // "Sportswear\" does not start with "Sport\". Case counts.
    while (strKeyword.endsWith(cDelimiter))
        strKeyword.chop(1);
    strKeyword += cDelimiter;
    return strKeyword.startsWith(pTheme->pBox->title() + cDelimiter, Qt::CaseSensitive);
    QM_GUARD_END(false)
}

// Expects a keyword that matchesTheme has accepted, since it cuts by length alone. With "Sport" (5
// characters), mid(6) turns "Sport\Ball" into "Ball"; "Sport" and "Sport\" both leave nothing and
// stand for the theme itself.
bool PropertyTabKeywords::addToTheme(int iTheme, QString strKeyword)
{
    QM_GUARD_BEGIN
    Theme* pTheme = theme(iTheme);
    if (!pTheme)
        return false;
    const QString strTitle = pTheme->pBox->title();
    if (strTitle.isEmpty())
        return false;
    const QString strRest = strKeyword.mid(strTitle.length() + 1);
    if (!strRest.isEmpty())
    {
        appendToBox(pTheme, strRest);
        return true;
    }
    // The theme's own keyword: it would show nowhere and be lost at the next
    // apply. It stands first, under the theme's name.
    if (!pTheme->bThemeItself)
    {
        pTheme->bThemeItself = true;
        const QString strOld = pTheme->pText->toPlainText();
        pTheme->pText->setPlainText(strOld.isEmpty() ? strTitle : strTitle + strSeparator + strOld);
    }
    return true;
    QM_GUARD_END(false)
}

// Compares titles exactly. A name that no numbered box bears, including that of the last box,
// gives OTHERS.
int PropertyTabKeywords::getThemeNumber(QString strTheme)
{
    // Tested first because unused boxes have empty titles and would match an empty name.
    QM_GUARD_BEGIN
    if (strTheme.isEmpty())
        return OTHERS;
    for (int i = 0; i < 6; ++i)
        if (aThemes[i].pBox->title() == strTheme)
            return i + 1;
    return OTHERS;
    QM_GUARD_END(-1)
}

// Replaces the box text. With the flag set and the title "Sport", the list "Ball", "Golf" becomes
// "Sport; Ball; Golf".
bool PropertyTabKeywords::fillTheme(int iTheme, QStringList strListKeywords)
{
    QM_GUARD_BEGIN
    Theme* pTheme = theme(iTheme);
    if (!pTheme)
        return false;
    // The editor lists only the keywords below a theme; the theme's own
    // keyword stays as it was.
    if (pTheme->bThemeItself)
        strListKeywords.prepend(pTheme->pBox->title());
    pTheme->pText->setPlainText(strListKeywords.join(strSeparator));
    return true;
    QM_GUARD_END(false)
}

// The reverse of addToTheme: puts the title back in front of each part. Parts in the OTHERS box
// are already full paths and are taken as they are.
QStringList PropertyTabKeywords::getKeywordsAsStringList(int iTheme)
{
    QM_GUARD_BEGIN
    const Theme* pTheme = theme(iTheme);
    if (!pTheme)
        return QStringList();
    const QString strTitle = iTheme == OTHERS ? QString() : pTheme->pBox->title();
    // A copy, used up by the first match. addToTheme and fillTheme put the theme's own name first,
    // so with the flag set "Sport; Sport; Ball" reads as "Sport", "Sport\Sport" and "Sport\Ball".
    bool bThemeItself = pTheme->bThemeItself;
    QStringList strList;
    for (const QString& strPart : pTheme->pText->toPlainText().split(strSeparator, Qt::KeepEmptyParts))
    {
        // An empty box splits into one empty part, which must not become a keyword.
        if (strPart.isEmpty())
            continue;
        if (strTitle.isEmpty())
            strList << strPart;
        else if (bThemeItself && strPart == strTitle)
        {
            bThemeItself = false;
            strList << strTitle;
        }
        else
            strList << strTitle + delimiter() + strPart;
    }
    return strList;
    QM_GUARD_END(QStringList())
}

// Gives the keywords box by box, the others last, so their order can differ from the item's. The
// cast is needed because the reading method is not const, though it changes nothing.
QStringList PropertyTabKeywords::getShownKeywords() const
{
    auto* pThis = const_cast<PropertyTabKeywords*>(this);
    QStringList strList;
    for (int iTheme = 1; iTheme <= 6; ++iTheme)
        strList << pThis->getKeywordsAsStringList(iTheme);
    strList << pThis->getKeywordsAsStringList(OTHERS);
    return strList;
}

// True also when there is nothing to write or the item is no longer in the database. If writing
// fails, the page stays dirty, so a later apply tries again.
bool PropertyTabKeywords::apply()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!isDirty() || !pItem || !pOrgaDB)
        return true;
    if (!pOrgaDB->doesThisItemExist(pItem))
        return true;
    const bool bResult = pItem->setKeywords(getShownKeywords(), true);
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}

// Drops changes that were not applied: the boxes are filled from the item and the dirty mark is
// cleared.
void PropertyTabKeywords::reload()
{
    setItem(pItem);
}

// Opens the dialog on one theme and waits for it. The changes go into the box and stay pending
// until apply.
void PropertyTabKeywords::changeTheme(QString strTheme)
{
    QM_GUARD_BEGIN
    if (!pItem || !getOrgaDB())
        return;
    DlgEditKeywords aDialog(this, pItem, strTheme, strListThemes);
    const int iResult = aDialog.exec();
    // 0 is what a rejected QDialog returns; both results leave the boxes untouched.
    if (iResult == 0 || iResult == QMessageBox::Cancel)
        return;
    // Asks the dialog for the theme instead of using strTheme, so the keywords go to the theme the
    // dialog reports at its end.
    const int iTheme = getThemeNumber(aDialog.getTheme());
    if (iTheme == -1)
        return;
    fillTheme(iTheme, aDialog.getAssignedKeywords());
    showApplyButton(true);
    QM_GUARD_END_VOID
}

// Like its siblings below, reads the title at the time of the click, since setThemes can rename
// the boxes.
void PropertyTabKeywords::changeTheme1Hdl()
{
    changeTheme(aThemes[0].pBox->title());
}

void PropertyTabKeywords::changeTheme2Hdl()
{
    changeTheme(aThemes[1].pBox->title());
}

void PropertyTabKeywords::changeTheme3Hdl()
{
    changeTheme(aThemes[2].pBox->title());
}

void PropertyTabKeywords::changeTheme4Hdl()
{
    changeTheme(aThemes[3].pBox->title());
}

void PropertyTabKeywords::changeTheme5Hdl()
{
    changeTheme(aThemes[4].pBox->title());
}

void PropertyTabKeywords::changeTheme6Hdl()
{
    changeTheme(aThemes[5].pBox->title());
}

void PropertyTabKeywords::changeOthersHdl()
{
    changeTheme(aOthers.pBox->title());
}

// Empties the boxes only; the item loses its keywords when this is applied. setItem uses it too,
// as its first step in filling.
void PropertyTabKeywords::removeAllHdl()
{
    QM_GUARD_BEGIN
    emptyBoxes();
    pButtonRemoveAll->hide();
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabKeywords::inheritFromHdl()
{
    QM_GUARD_BEGIN
    Item* pChosen = DlgInheritTags::askForItem(this, getOrgaDB(), TM_KEYWORDS);
    if (!pChosen)
        return;
    // Replaces the shown keywords instead of adding to them, as setKeywords empties the boxes
    // first.
    setKeywords(pChosen->getKeywordsAsStringList(true));
    showApplyButton(true);
    QM_GUARD_END_VOID
}
