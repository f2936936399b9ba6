#include "TourBar/TourBar.h"

#include "AppWin/AppWin.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Functions/Functions.h"
#include "International/Country.h"
#include "International/Language.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/Perspective.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

#include <algorithm>

namespace
{
void setStatus(bool bWait, const QString& strText)
{
    if (pAppWin)
        pAppWin->myWait(bWait, strText, 0);
}

template <typename T>
void* acceptedItem(T* pItem)
{
    return pItem && pItem->isValid() ? static_cast<void*>(pItem) : nullptr;
}
} // namespace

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
    const int iIntervalWidth = qMax(40, pLabelInterval->sizeHint().width());
    pLabelInterval->setGeometry(30, 1, iIntervalWidth, 25);
    pSpinBoxInterval = new QSpinBox(this);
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
    pSpinBoxInterval->setValue(aSettings.getTourBarInterval());
    // 8.
    connect(&aTimer, &QTimer::timeout, this, &TourBar::autoTimerHdl);
    connect(pSpinBoxInterval, QOverload<int>::of(&QSpinBox::valueChanged), this, &TourBar::numericHdl);
    connect(pButtonStartStop, &QPushButton::clicked, this, &TourBar::startStopHdl);
    aTimer.setInterval(1000);
    aTimer.setSingleShot(false);
    // 9. The program's random generator needs no seed: its sequence is its own.
    iObjectCount = 0;
    iRepeatLimit = 0;
    show();
}

TourBar::~TourBar()
{
    QM_GUARD_BEGIN
    aTimer.stop();
    MySettings aSettings;
    aSettings.setTourBarInterval(pSpinBoxInterval->value());
    QM_GUARD_END_VOID
}

bool TourBar::stopTimer()
{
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
    aTimer.start();
    iCountdown = pSpinBoxInterval->value();
    pButtonStartStop->setIcon(aStopIcon);
    iObjectCount = 0;
    if (pOrgaDB)
        iObjectCount = pOrgaDB->getPerspectives().count() + pOrgaDB->countItems(false, false) +
                       pOrgaDB->countLanguages(false) + pOrgaDB->countCountries(false);
    iRepeatLimit = std::max(20, iObjectCount >= 1 ? iObjectCount / 10 : 0);
    QM_GUARD_END_VOID
}

void TourBar::numericHdl(int iNewValue)
{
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
        const bool bWasRunning = aTimer.isActive();
        aTimer.stop();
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

void* TourBar::drawObject(int* piWindowType) const
{
    const int iDraw = Functions::getRandomInt(1, 10);
    const bool bCoin = Functions::getRandomBool();
    switch (iDraw)
    {
    case 1:
        *piWindowType = EWT_ITEM_GRAPH;
        return acceptedItem(pOrgaDB->getARandomPerson());
    case 2:
        *piWindowType = bCoin ? EWT_ITEM_GRAPH : EWT_DEPARTMENT_GRAPH;
        return acceptedItem(pOrgaDB->getARandomDepartment());
    case 3:
        *piWindowType = EWT_ITEM_GRAPH;
        return acceptedItem(pOrgaDB->getARandomRole());
    case 4:
        *piWindowType = bCoin ? EWT_ITEM_GRAPH : EWT_WORKGROUP_GRAPH;
        return acceptedItem(pOrgaDB->getARandomWorkgroup());
    case 5:
        *piWindowType = EWT_ITEM_GRAPH;
        return acceptedItem(pOrgaDB->getARandomMaterial());
    case 6:
        *piWindowType = EWT_KEYWORD_GRAPH;
        return acceptedItem(pOrgaDB->getARandomKeyword());
    case 7:
        *piWindowType = EWT_PERSPECTIVE;
        return pOrgaDB->getARandomPerspective();
    case 8:
        *piWindowType = EWT_CATEGORY_GRAPH;
        return acceptedItem(pOrgaDB->getARandomCategory());
    case 9:
        *piWindowType = EWT_COUNTRY_GRAPH;
        return pOrgaDB->getARandomCountry(false);
    case 10:
        *piWindowType = EWT_LANGUAGE_GRAPH;
        return pOrgaDB->getARandomLanguage(false);
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled random value: %1").arg(iDraw));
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
    // 3. to 6. Draws until one is accepted and not shown lately, but never
    // without end: a database whose objects are all unacceptable stops the
    // show as an empty one does.
    void* pObject = nullptr;
    int iWindowType = EWT_NONE;
    for (int iDraw = 0; iDraw < iMaxDraws && !pObject; ++iDraw)
    {
        setStatus(true, tr("Next item is being loaded..."));
        pObject = drawObject(&iWindowType);
        if (pObject && iRepeatLimit > 0 && aListRecentlyShown.contains(pObject))
        {
            aListRecentlyShown.removeOne(pObject);
            pObject = nullptr;
        }
    }
    if (!pObject)
    {
        QM_LOG_WARN(QStringLiteral("No showable object after %1 draws").arg(iMaxDraws));
        stopShowWithMessage();
        return false;
    }
    // 7.
    const bool bShown = pExplorerMDI->showThis(pObject, static_cast<EXPLORER_WINDOW_TYPES>(iWindowType), false, true,
                                               HGT_NONE, false);
    // 8.
    if (iRepeatLimit > 0)
    {
        aListRecentlyShown.append(pObject);
        while (aListRecentlyShown.count() > iRepeatLimit)
            aListRecentlyShown.removeFirst();
    }
    return bShown;
    QM_GUARD_END(false)
}

void TourBar::paintEvent(QPaintEvent* pEvent)
{
    QFrame::paintEvent(pEvent);
    QPainter aPainter(this);
    aPainter.setPen(QColor(160, 160, 164));
    aPainter.drawLine(0, 0, width(), 0);
    aPainter.drawLine(0, height() - 1, width(), height() - 1);
}
