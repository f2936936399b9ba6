/*
 * Moves keywords between an available and an assigned list, one theme at a time. Choosing a theme
 * rebuilds both lists from the item and its database, and the button handlers then change only the
 * list rows. A keyword taken from one list is put into the other as a new row before the old row
 * is deleted. The add, remove and create buttons are shown and hidden by handlers that look at the
 * selection or the typed text. After the dialog ends, the caller reads the result from the
 * widgets, so the dialog must still exist then.
 */
#include "Dialogs/DlgEditKeywords.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

// The translated text serves both as the last entry of the combo box and as the mark by which
// selectThemeHdl recognises the catch-all theme, so both must take it from here.
QString DlgEditKeywords::otherKeywordsTheme()
{
    return tr("Other keywords");
}

DlgEditKeywords::DlgEditKeywords(QWidget* pParent, Item* pNewItem, QString strTheme, QStringList strListNewThemes)
    : QDialog(pParent), pItem(pNewItem), strListThemes(strListNewThemes)
{
    QM_GUARD_BEGIN
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Edit Keywords"));
    setFixedSize(584, 395);
    pLabelTheme = new QLabel(tr("Theme:"), this);
    pLabelTheme->setGeometry(4, 8, 71, 16);
    pComboBoxTheme = new QComboBox(this);
    pComboBoxTheme->setGeometry(76, 5, 381, 20);
    pComboBoxTheme->setEditable(false);
    pListWidgetAvailable = new QListWidget(this);
    pListWidgetAvailable->setGeometry(2, 33, 241, 289);
    // Only this list sorts itself, so returned rows fall into place. The assigned list keeps the
    // order in which rows were added, and getAssignedKeywords returns that order.
    pListWidgetAvailable->setSortingEnabled(true);
    pListWidgetAvailable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pListWidgetAvailable->setAlternatingRowColors(true);
    pButtonSelectAll = new QPushButton(tr("&Select all"), this);
    pButtonSelectAll->setGeometry(4, 328, 92, 22);
    pButtonDeselectAll = new QPushButton(tr("&Deselect all"), this);
    pButtonDeselectAll->setGeometry(104, 328, 92, 22);
    pButtonAdd = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), this);
    pButtonAdd->setGeometry(274, 123, 37, 22);
    pButtonAdd->hide();
    pListWidgetAssigned = new QListWidget(this);
    pListWidgetAssigned->setGeometry(342, 33, 241, 289);
    pListWidgetAssigned->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pListWidgetAssigned->setAlternatingRowColors(true);
    pButtonRemove = new QPushButton(tr("< &Remove"), this);
    pButtonRemove->setGeometry(246, 184, 92, 22);
    pButtonRemoveAll = new QPushButton(tr("<< Remove &all"), this);
    pButtonRemoveAll->setGeometry(246, 212, 92, 22);
    pLabelCreate = new QLabel(tr("Create:"), this);
    pLabelCreate->setGeometry(335, 330, 50, 20);
    pLineEditCreate = new QLineEdit(this);
    pLineEditCreate->setGeometry(389, 328, 163, 20);
    pButtonCreate = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QString(), this);
    pButtonCreate->setGeometry(554, 326, 27, 25);
    pButtonCreate->hide();
    pGroupBoxRule = new QGroupBox(this);
    pGroupBoxRule->setGeometry(4, 358, 577, 5);
    pButtonCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this);
    pButtonCancel->setGeometry(281, 371, 89, 22);
    pButtonOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this);
    pButtonOK->setGeometry(179, 371, 89, 22);

    // The widgets already exist at this point, so the getters return valid pointers even if the
    // item or its database is null.
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return;
    }
    if (!pItem->getOrgaDB())
    {
        QM_LOG_ERROR("pOrgaDB is NULL");
        return;
    }
    QStringList strListSorted = strListThemes;
    // Sorts a copy, ignoring case: "alpha" comes before "Zoo", which a plain comparison would turn
    // round. The catch-all entry is added after sorting and thus stays last.
    std::stable_sort(strListSorted.begin(), strListSorted.end(), [](const QString& strA, const QString& strB) {
        return QString::compare(strA, strB, Qt::CaseInsensitive) < 0;
    });
    pComboBoxTheme->addItems(strListSorted);
    pComboBoxTheme->addItem(otherKeywordsTheme());
    // An unknown or empty theme gives index -1, so no entry is current and getTheme returns an
    // empty string. The lists are then filled by the name that was passed in, not by the combo
    // box.
    pComboBoxTheme->setCurrentIndex(pComboBoxTheme->findText(strTheme, Qt::MatchExactly | Qt::MatchCaseSensitive));
    selectThemeHdl(strTheme);

    // Connected only after the first fill, so that adding entries and setting the index above do
    // not fill the lists as well.
    connect(pComboBoxTheme, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { selectThemeHdl(pComboBoxTheme->currentText()); });
    connect(pButtonAdd, &QPushButton::clicked, this, &DlgEditKeywords::symbolButtonAddSelectedHdl);
    connect(pButtonSelectAll, &QPushButton::clicked, this, &DlgEditKeywords::selectAllHdl);
    connect(pButtonDeselectAll, &QPushButton::clicked, this, &DlgEditKeywords::deselectAllHdl);
    connect(pButtonRemove, &QPushButton::clicked, this, &DlgEditKeywords::removeSelectedHdl);
    connect(pButtonRemoveAll, &QPushButton::clicked, this, &DlgEditKeywords::removeAllHdl);
    connect(pLineEditCreate, &QLineEdit::textEdited, this, &DlgEditKeywords::editModifiedHdl);
    connect(pButtonCreate, &QPushButton::clicked, this, &DlgEditKeywords::addNewKeywordHdl);
    connect(pButtonCancel, &QPushButton::clicked, this, &DlgEditKeywords::reject);
    connect(pButtonOK, &QPushButton::clicked, this, &DlgEditKeywords::accept);
    connect(pListWidgetAssigned, &QListWidget::itemSelectionChanged, this, &DlgEditKeywords::currentKeywordsSelectHdl);
    connect(pListWidgetAvailable, &QListWidget::itemSelectionChanged, this,
            &DlgEditKeywords::availableKeywordsSelectHdl);
    pComboBoxTheme->setFocus();
    QM_GUARD_END_VOID
}

// With a backslash as separator, "Colours\Red" gives "Colours", and so does "Colours" alone. A
// keyword that equals a theme name therefore counts as part of that theme. Without an item or
// database the backslash is used.
QString DlgEditKeywords::firstSection(const QString& strKeyword) const
{
    const QChar cDelimiter = pItem && pItem->getOrgaDB() ? pItem->getOrgaDB()->getTagPathDelimiter()
                                                         : QLatin1Char('\\');
    const int iDelimiter = strKeyword.indexOf(cDelimiter);
    return iDelimiter < 0 ? strKeyword : strKeyword.left(iDelimiter);
}

void DlgEditKeywords::addRow(QListWidget* pList, const QString& strText) const
{
    // Constructing the row with a list as parent inserts it there, and the list owns it from then
    // on.
    auto* pRow = new QListWidgetItem(strText, pList);
    if (pAppWin)
        pRow->setIcon(QIcon(pAppWin->getPixmapKeyword()));
}

// Compares whole texts with their case, so "red" and "Red" are two keywords.
bool DlgEditKeywords::holds(const QListWidget* pList, const QString& strText)
{
    return !pList->findItems(strText, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty();
}

// Fills the left list with the theme's keywords, then the right one with those the item has, and
// takes the latter out of the left. An empty name is treated like the catch-all theme, except that
// the fields for a new keyword stay hidden.
void DlgEditKeywords::selectThemeHdl(const QString& rStringTheme)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return;
    }
    OrganizationDB* pOrgaDB = pItem->getOrgaDB();
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return;
    }
    pListWidgetAvailable->clear();
    const bool bOthers = rStringTheme == otherKeywordsTheme();
    const bool bCatchAll = rStringTheme.isEmpty() || bOthers;
    const QStringList strListCandidates =
        bCatchAll ? pOrgaDB->getAllKeywordPaths() : pOrgaDB->getKeywordsOfThisGroupAsStringList(rStringTheme);
    pLabelCreate->setVisible(bOthers);
    pLineEditCreate->setVisible(bOthers);
    // The filter applies to the catch-all theme only. With the single theme "Colours",
    // "Colours\Red" is left out and "Urgent" is listed; for a named theme the database's answer is
    // taken whole.
    for (const QString& strCandidate : strListCandidates)
        if (!bCatchAll || !strListThemes.contains(firstSection(strCandidate)))
            addRow(pListWidgetAvailable, strCandidate);

    pListWidgetAssigned->clear();
    // The catch-all theme shows the item's keywords of no theme: taking the
    // keywords below a group called "Other keywords" instead would show
    // none, and confirming would then drop them all from the item.
    const QStringList strListAssigned =
        bCatchAll ? pItem->getKeywordsAsStringList(true) : pItem->getKeywordsAsStringList(rStringTheme);
    for (const QString& strKeyword : strListAssigned)
    {
        if (bCatchAll && strListThemes.contains(firstSection(strKeyword)))
            continue;
        addRow(pListWidgetAssigned, strKeyword);
        // Keeps a keyword from standing on both sides. Deleting a list item also removes it from
        // its list, and a keyword the database does not list simply has no match.
        const QList<QListWidgetItem*> listSame =
            pListWidgetAvailable->findItems(strKeyword, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!listSame.isEmpty())
            delete listSame.first();
    }
    // Called directly because the constructor's first fill happens before the signals are
    // connected. The rebuilt list has no selection, so this hides the add button.
    availableKeywordsSelectHdl();
    QM_GUARD_END_VOID
}

// Copies the selected texts first, because deleteSelectedEntries still needs the selection and
// destroys the rows. A text that the right list already holds is not copied again, yet its row on
// the left goes too.
void DlgEditKeywords::symbolButtonAddSelectedHdl()
{
    QM_GUARD_BEGIN
    for (const QListWidgetItem* pRow : pListWidgetAvailable->selectedItems())
        if (!pRow->text().isEmpty() && !holds(pListWidgetAssigned, pRow->text()))
            addRow(pListWidgetAssigned, pRow->text());
    Functions::deleteSelectedEntries(pListWidgetAvailable);
    pButtonAdd->hide();
    QM_GUARD_END_VOID
}

// The way back, with the same order of steps. A keyword typed in this dialog also lands on the
// left and can be added again until the lists are rebuilt.
void DlgEditKeywords::removeSelectedHdl()
{
    QM_GUARD_BEGIN
    for (const QListWidgetItem* pRow : pListWidgetAssigned->selectedItems())
        if (!holds(pListWidgetAvailable, pRow->text()))
            addRow(pListWidgetAvailable, pRow->text());
    Functions::deleteSelectedEntries(pListWidgetAssigned);
    pButtonRemove->hide();
    QM_GUARD_END_VOID
}

// Ignores the selection. The rows are read by index while the list is unchanged, and it is cleared
// only after the loop.
void DlgEditKeywords::removeAllHdl()
{
    QM_GUARD_BEGIN
    for (int i = 0; i < pListWidgetAssigned->count(); ++i)
    {
        const QString strText = pListWidgetAssigned->item(i)->text();
        if (!strText.isEmpty() && !holds(pListWidgetAvailable, strText))
            addRow(pListWidgetAvailable, strText);
    }
    pListWidgetAssigned->clear();
    pButtonRemove->hide();
    QM_GUARD_END_VOID
}

// On an empty list nothing becomes selected, and the handler keeps the add button hidden.
void DlgEditKeywords::selectAllHdl()
{
    pListWidgetAvailable->selectAll();
    availableKeywordsSelectHdl();
}

void DlgEditKeywords::deselectAllHdl()
{
    pListWidgetAvailable->clearSelection();
    availableKeywordsSelectHdl();
}

// Bound to typing, so the button comes back with the next edit after addNewKeywordHdl has hidden
// it.
void DlgEditKeywords::editModifiedHdl(const QString& rString)
{
    pButtonCreate->setVisible(!rString.isEmpty());
}

void DlgEditKeywords::addNewKeywordHdl()
{
    QM_GUARD_BEGIN
    pButtonCreate->hide();
    const QString strText = pLineEditCreate->text();
    // A keyword that stands in the left list is not created again; the add button moves it.
    if (!strText.isEmpty() && !holds(pListWidgetAvailable, strText))
        addRow(pListWidgetAssigned, strText);
    QM_GUARD_END_VOID
}

void DlgEditKeywords::currentKeywordsSelectHdl()
{
    pButtonRemove->setVisible(!pListWidgetAssigned->selectedItems().isEmpty());
}

void DlgEditKeywords::availableKeywordsSelectHdl()
{
    pButtonAdd->setVisible(!pListWidgetAvailable->selectedItems().isEmpty());
}

QString DlgEditKeywords::getTheme() const
{
    QM_GUARD_BEGIN
    return pComboBoxTheme->currentText();
    QM_GUARD_END(QString())
}

// Holds the rows of the current theme only, so it has to be read together with getTheme.
QStringList DlgEditKeywords::getAssignedKeywords() const
{
    QM_GUARD_BEGIN
    return Functions::getAllEntries(pListWidgetAssigned);
    QM_GUARD_END(QStringList())
}

// Leaves the lists as they are, so the caller must look at the dialog's result before using the
// assigned keywords.
void DlgEditKeywords::reject()
{
    QDialog::reject();
}

void DlgEditKeywords::accept()
{
    QDialog::accept();
}
