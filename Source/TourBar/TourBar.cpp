/*
 * Runs a show of random database objects: a timer ticks once a second, a countdown falls from the
 * interval in the spin box, and at zero one object is handed to the document window. startStopHdl
 * is the switch; it also fixes how many recently shown objects are remembered. autoTimerHdl drives
 * the show through showNext, which draws a kind, lets pickOfKind find an object of it and tries
 * again while the pick was shown lately. When showNext reports false, the timer stays off. The
 * interval is loaded in the constructor and written back in the destructor.
 */
#include "TourBar/TourBar.h"

#include "AppWin/AppWin.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Functions/Functions.h"
#include "International/Country.h"
#include "International/Language.h"
#include "ItemGroup/ItemGroup.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "Tagging/Tag.h"
#include "Tagging/Tags.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

#include <algorithm>

namespace
{
// Does nothing when there is no application window, so the callers need no test of their own.
void setStatus(bool bWait, const QString& strText)
{
    if (pAppWin)
        pAppWin->myWait(bWait, strText, 0);
}

// Turns an invalid item into null, which the pick loops read as "try the next one". The result has
// lost its type, so whoever casts it back must know it from the window type that goes with it.
template <typename T>
void* acceptedItem(T* pItem)
{
    return pItem && pItem->isValid() ? static_cast<void*>(pItem) : nullptr;
}
} // namespace

// Builds the controls, loads the interval and leaves the show stopped. Without a database the bar
// is still built and only the log tells; showNext tests for null again before it uses the
// database.
TourBar::TourBar(QWidget* pParent, OrganizationDB* pNewOrgaDB)
    : QFrame(pParent, Qt::CustomizeWindowHint)
{
    // 2.
    aStartIcon = QApplication::style()->standardIcon(QStyle::SP_MediaPlay);
    aStopIcon = QApplication::style()->standardIcon(QStyle::SP_MediaStop);
    // 3.
    aTimer.setParent(this);
    // 4.
    setStatusTip(tr("Shows items randomly. This starts some kind of showroom mode which can be used in "
                    "presentations or at a fair."));
    setAutoFillBackground(true);
    Functions::setBkdBrush(this, QBrush(QColor(192, 192, 192)));
    resize(65, 28);
    // 5.
    pButtonStartStop = new QPushButton(aStartIcon, QString(), this);
    pButtonStartStop->setGeometry(2, 2, 24, 25);
    // The labels are at least as wide as their texts in the font in use,
    // and the controls after them move along.
    pLabelInterval = new QLabel(tr("Interval:"), this);
    // With a hint of 52 for this label and 50 for the box, the box starts at 30 + 52 + 5 = 87 and
    // the label after it at 87 + 50 + 4 = 141. The fixed numbers are minimum widths.
    const int iIntervalWidth = qMax(40, pLabelInterval->sizeHint().width());
    pLabelInterval->setGeometry(30, 1, iIntervalWidth, 25);
    pSpinBoxInterval = new QSpinBox(this);
    // The range has to be set before the stored interval, because the spin box clamps a value to
    // its range. The lower limit of 1 also keeps a restarted countdown above zero.
    pSpinBoxInterval->setRange(1, 6000);
    const int iBoxX = 30 + iIntervalWidth + 5;
    const int iBoxWidth = qMax(50, pSpinBoxInterval->sizeHint().width());
    pSpinBoxInterval->setGeometry(iBoxX, 3, iBoxWidth, 20);
    pLabelSeconds = new QLabel(tr("seconds"), this);
    pLabelSeconds->setGeometry(iBoxX + iBoxWidth + 4, 1, qMax(45, pLabelSeconds->sizeHint().width()), 25);
    // 6.
    pOrgaDB = pNewOrgaDB;
    if (!pOrgaDB)
        QM_LOG_NULL(pOrgaDB);
    // 7.
    MySettings aSettings;
    // Set before valueChanged is connected, so loading the interval does not reach numericHdl and
    // the countdown stays at 0 until the show starts.
    pSpinBoxInterval->setValue(aSettings.getTourBarInterval());
    // 8.
    connect(&aTimer, &QTimer::timeout, this, &TourBar::autoTimerHdl);
    connect(pSpinBoxInterval, QOverload<int>::of(&QSpinBox::valueChanged), this, &TourBar::numericHdl);
    connect(pButtonStartStop, &QPushButton::clicked, this, &TourBar::startStopHdl);
    // The timer measures single seconds, not the interval; the interval is counted in iCountdown,
    // which is what lets the status bar tell the remaining time.
    aTimer.setInterval(1000);
    aTimer.setSingleShot(false);
    // 9.
    aRandom.seed(static_cast<std::mt19937::result_type>(QDateTime::currentSecsSinceEpoch()));
    // Both stay 0 until startStopHdl starts a show. With a limit of 0, showNext neither consults
    // nor fills the list of recently shown objects.
    iObjectCount = 0;
    iRepeatLimit = 0;
    show();
}

TourBar::~TourBar()
{
    QM_GUARD_BEGIN
    aTimer.stop();
    MySettings aSettings;
    // The interval is saved here and not in numericHdl, so a change reaches the settings when the
    // bar is destroyed.
    aSettings.setTourBarInterval(pSpinBoxInterval->value());
    QM_GUARD_END_VOID
}

bool TourBar::stopTimer()
{
    // startStopHdl is a toggle: without the test for a running timer this call would start a show
    // instead of stopping one.
    QM_GUARD_BEGIN
    if (aTimer.isActive())
        startStopHdl();
    return true;
    QM_GUARD_END(false)
}

void TourBar::stopShow()
{
    aTimer.stop();
    pButtonStartStop->setIcon(aStartIcon);
    setStatus(false, QString());
}

// The show is stopped before the message appears, so no tick is due while the user reads it.
void TourBar::stopShowWithMessage()
{
    stopShow();
    Prompter::information(this, tr("Showing Random Items"),
                          tr("There are no items available.\nThe timer has been stopped."), QMessageBox::Ok);
}

void TourBar::startStopHdl()
{
    QM_GUARD_BEGIN
    if (aTimer.isActive())
    {
        stopShow();
        return;
    }
    // With an interval of 5 the ticks bring the countdown to 4, 3, 2, 1 and 0, and the first
    // object appears on the fifth tick.
    aTimer.start();
    iCountdown = pSpinBoxInterval->value();
    pButtonStartStop->setIcon(aStopIcon);
    iObjectCount = 0;
    if (pOrgaDB)
        iObjectCount = pOrgaDB->getPerspectives().count() + pOrgaDB->countItems(false, false) +
                       pOrgaDB->countLanguages(false) + pOrgaDB->countCountries(false);
    // A tenth of the objects is remembered, but at least 20: 150 objects give 20, 350 give 35. The
    // count is taken at the start and not renewed during the show.
    iRepeatLimit = std::max(20, iObjectCount >= 1 ? iObjectCount / 10 : 0);
    QM_GUARD_END_VOID
}

void TourBar::numericHdl(int iNewValue)
{
    // A change during the show takes effect at once: the running countdown begins again from the
    // new value.
    iCountdown = iNewValue;
}

void TourBar::autoTimerHdl()
{
    QM_GUARD_BEGIN
    // 1.
    --iCountdown;
    // 2.
    if (iCountdown <= 0)
    {
        // The timer rests while the next object is loaded, so that no tick can enter this handler
        // a second time. It is restarted only if it ran before, so a direct call does not start a
        // show.
        const bool bWasRunning = aTimer.isActive();
        aTimer.stop();
        // After a failure the timer stays off, and no countdown text replaces what showNext left
        // in the status bar.
        if (!showNext())
            return;
        if (bWasRunning)
            aTimer.start();
        iCountdown = pSpinBoxInterval->value();
    }
    // 3.
    if (pAppWin)
    {
        const QString strText =
            iCountdown == 1 ? tr("Next item in 1 second.") : tr("Next item in %L1 seconds.").arg(iCountdown);
        pAppWin->myWait(false, strText, 0);
    }
    QM_GUARD_END_VOID
}

int TourBar::randomIndex(int iCount)
{
    // Covers the empty list as well, for which the distribution would have no valid range. The
    // pick loops do not use the index when the count is 0.
    if (iCount <= 1)
        return 0;
    return std::uniform_int_distribution<int>(0, iCount - 1)(aRandom);
}

// The list must not be empty; showNext checks that before each call. For the kinds 1, 3 and 10 the
// weights add up to 4: a draw of 0 gives kind 1, 1 or 2 give kind 3, and 3 gives kind 10.
int TourBar::drawKind(const QList<int>& aListKinds)
{
    // The first and the last kind weigh 1, the others 2: the shares of a
    // draw of 1 to 10 rounded to the nearest whole number.
    int iTotal = 0;
    for (int iKind : aListKinds)
        iTotal += (iKind == 1 || iKind == 10) ? 1 : 2;
    int iDraw = std::uniform_int_distribution<int>(0, iTotal - 1)(aRandom);
    for (int iKind : aListKinds)
    {
        iDraw -= (iKind == 1 || iKind == 10) ? 1 : 2;
        if (iDraw < 0)
            return iKind;
    }
    return aListKinds.last();
}

namespace
{
// A random acceptable entry of the list: the drawn one, or the next
// acceptable one after it (round the end); null when none is acceptable.
template <typename T, typename Accept>
void* pickFrom(const QList<T*>& aList, int iStart, Accept fAccept)
{
    // With 5 entries and a start of 3 the order is 3, 4, 0, 1, 2, so each entry is tested once at
    // most.
    const int iCount = aList.count();
    for (int i = 0; i < iCount; ++i)
    {
        T* pEntry = aList.at((iStart + i) % iCount);
        if (fAccept(pEntry))
            return static_cast<void*>(pEntry);
    }
    return nullptr;
}

void* pickFromGroup(const ItemGroup& rGroup, int iStart)
{
    const int iCount = rGroup.count();
    for (int i = 0; i < iCount; ++i)
        if (void* pItem = acceptedItem(rGroup.at((iStart + i) % iCount)))
            return pItem;
    return nullptr;
}

bool isAcceptedTag(const Tag* pTag)
{
    return pTag && pTag->isValid();
}

bool isGiven(const void* pObject)
{
    return pObject != nullptr;
}
} // namespace

// Sets the window type before it looks for an object, so the type is filled in even when null
// comes back. It belongs to the object of the same call and must not be kept for a later one.
void* TourBar::pickOfKind(int iKind, int* piWindowType)
{
    // Departments and workgroups can be shown in two kinds of window, and the coin chooses between
    // them; the other kinds ignore it.
    const bool bCoin = std::uniform_int_distribution<int>(0, 1)(aRandom) != 0;
    switch (iKind)
    {
    case 1:
        *piWindowType = EWT_ITEM_GRAPH;
        return pickFromGroup(pOrgaDB->getPersons(), randomIndex(pOrgaDB->getPersons().count()));
    case 2:
        *piWindowType = bCoin ? EWT_ITEM_GRAPH : EWT_DEPARTMENT_GRAPH;
        return pickFromGroup(pOrgaDB->getDepartments(), randomIndex(pOrgaDB->getDepartments().count()));
    case 3:
        *piWindowType = EWT_ITEM_GRAPH;
        return pickFromGroup(pOrgaDB->getRoles(), randomIndex(pOrgaDB->getRoles().count()));
    case 4:
        *piWindowType = bCoin ? EWT_ITEM_GRAPH : EWT_WORKGROUP_GRAPH;
        return pickFromGroup(pOrgaDB->getWorkgroups(), randomIndex(pOrgaDB->getWorkgroups().count()));
    case 5:
        *piWindowType = EWT_ITEM_GRAPH;
        return pickFromGroup(pOrgaDB->getMaterials(), randomIndex(pOrgaDB->getMaterials().count()));
    case 6:
    case 8:
    {
        *piWindowType = iKind == 6 ? EWT_KEYWORD_GRAPH : EWT_CATEGORY_GRAPH;
        const Tags& rTags = iKind == 6 ? pOrgaDB->getKeywords() : pOrgaDB->getCategories();
        const QList<Tag*> aListTags = rTags.getTopLevelTagsAsList(false, true);
        return pickFrom(aListTags, randomIndex(aListTags.count()), isAcceptedTag);
    }
    case 7:
    {
        *piWindowType = EWT_PERSPECTIVE;
        const QList<Perspective*> aList = pOrgaDB->getPerspectives().getPerspectivesAsList();
        return pickFrom(aList, randomIndex(aList.count()), isGiven);
    }
    case 9:
    {
        *piWindowType = EWT_COUNTRY_GRAPH;
        // The full list asks every country about every item: only when the
        // quick pick found none.
        if (Country* pCountry = pOrgaDB->getARandomCountry(false))
            return pCountry;
        const QList<Country*> aList = pOrgaDB->getCountriesAsList(false);
        return pickFrom(aList, randomIndex(aList.count()), isGiven);
    }
    case 10:
    {
        *piWindowType = EWT_LANGUAGE_GRAPH;
        if (Language* pLanguage = pOrgaDB->getARandomLanguage(false))
            return pLanguage;
        const QList<Language*> aList = pOrgaDB->getLanguagesAsList(false);
        return pickFrom(aList, randomIndex(aList.count()), isGiven);
    }
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled random value: %1").arg(iKind));
        return nullptr;
    }
}

bool TourBar::showNext()
{
    QM_GUARD_BEGIN
    // 1.
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI();
    if (!pExplorerMDI)
    {
        QM_LOG_NULL(pExplorerMDI);
        return false;
    }
    // 2.
    if (pOrgaDB->isEmpty())
    {
        stopShowWithMessage();
        return false;
    }
    // 3. to 6. A kind is drawn among the kinds the database still has an
    // acceptable object of, and an acceptable object of it is taken, so a
    // pick that can succeed always does. An object shown lately is skipped
    // once (it leaves the list) and the pick starts again.
    void* pObject = nullptr;
    int iWindowType = EWT_NONE;
    QList<int> aListKinds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The loop ends because each round without a result shortens a list: either the kind leaves
    // aListKinds or the object leaves aListRecentlyShown. So even a database with fewer objects
    // than the repeat limit gets something to show.
    while (!pObject && !aListKinds.isEmpty())
    {
        setStatus(true, tr("Next item is being loaded..."));
        const int iKind = drawKind(aListKinds);
        pObject = pickOfKind(iKind, &iWindowType);
        if (!pObject)
            aListKinds.removeOne(iKind);
        else if (iRepeatLimit > 0 && aListRecentlyShown.removeOne(pObject))
            pObject = nullptr;
    }
    if (!pObject)
    {
        stopShowWithMessage();
        return false;
    }
    // 7.
    const bool bShown = pExplorerMDI->showThis(pObject, static_cast<EXPLORER_WINDOW_TYPES>(iWindowType), false, true,
                                               HGT_NONE, false);
    // 8.
    if (iRepeatLimit > 0)
    {
        // The object was not in the list, or the loop would have refused it, so there are no
        // duplicates. At a limit of 20 the 21st entry pushes out the oldest.
        aListRecentlyShown.append(pObject);
        while (aListRecentlyShown.count() > iRepeatLimit)
            aListRecentlyShown.removeFirst();
    }
    return bShown;
    QM_GUARD_END(false)
}

void TourBar::paintEvent(QPaintEvent* pEvent)
{
    // The frame is painted first so that the two border lines lie on top of it. The lower one is
    // drawn at height() - 1, the last visible row.
    QFrame::paintEvent(pEvent);
    QPainter aPainter(this);
    aPainter.setPen(QColor(160, 160, 164));
    aPainter.drawLine(0, 0, width(), 0);
    aPainter.drawLine(0, height() - 1, width(), height() - 1);
}
