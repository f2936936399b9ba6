// The main window's status bar: the status text with the wait state, the
// progress bar of long operations and the zoom display of the active graph.

#include "AppWin/AppWin.h"

#include "ExplorerMDI/ExplorerMDI.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>

namespace
{
QString zoomText(int iPercent)
{
    return AppWin::tr("%L1 %").arg(iPercent);
}
} // namespace

bool AppWin::createStatusBar()
{
    QM_GUARD_BEGIN
    QStatusBar* pStatusBar = statusBar();
    pStatusBar->showMessage(tr("Ready"));

    pZoomOutButton = new QPushButton(QStringLiteral("-"), pStatusBar);
    pZoomOutButton->setFlat(true);
    pZoomOutButton->setMaximumSize(20, 16);
    pZoomOutButton->hide();
    connect(pZoomOutButton, &QPushButton::clicked, this, &AppWin::zoomOut);

    pZoomSlider = new QSlider(Qt::Horizontal, pStatusBar);
    pZoomSlider->setRange(5, 3000);
    pZoomSlider->setMaximumSize(100, 14);
    pZoomSlider->hide();
    connect(pZoomSlider, &QSlider::sliderMoved, this, &AppWin::zoomSliderMoved);

    pZoomInButton = new QPushButton(QStringLiteral("+"), pStatusBar);
    pZoomInButton->setFlat(true);
    pZoomInButton->setMaximumSize(20, 16);
    pZoomInButton->hide();
    connect(pZoomInButton, &QPushButton::clicked, this, &AppWin::zoomIn);

    pZoomLabel = new QLabel(pStatusBar);
    // As wide as its widest text: a label that narrows while the slider is
    // dragged would move the slider away under the pointer.
    pZoomLabel->setMinimumWidth(
        pZoomLabel->fontMetrics().horizontalAdvance(zoomText(pZoomSlider->maximum())));
    pZoomLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pZoomLabel->hide();

    pProgressBar = new QProgressBar(this);
    pProgressBar->setMinimumHeight(14);
    pProgressBar->setMaximumHeight(14);
    pProgressBar->setMinimumWidth(150);
    pProgressBar->setLayoutDirection(Qt::RightToLeft);
    pProgressBar->setInvertedAppearance(true);
    pProgressBar->hide();

    pStatusBar->addPermanentWidget(pZoomOutButton);
    pStatusBar->addPermanentWidget(pZoomSlider);
    pStatusBar->addPermanentWidget(pZoomInButton);
    pStatusBar->addPermanentWidget(pZoomLabel);
    pStatusBar->addPermanentWidget(pProgressBar, 1);
    return true;
    QM_GUARD_END(false)
}

void AppWin::myWait(bool bWait, const QString& strText, int iTimeOut)
{
    try
    {
        // Nested wait states never stack override cursors.
        if (bWait != bWaiting)
        {
            if (bWait)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            else
                QApplication::restoreOverrideCursor();
            bWaiting = bWait;
        }
        statusBar()->showMessage(strText.isEmpty() ? tr("Ready") : strText, iTimeOut);
    }
    catch (const std::exception& rException)
    {
        logErrorException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

void AppWin::showWait(const QString& strText)
{
    QM_GUARD_BEGIN
    if (pAppWin)
        pAppWin->myWait(true, strText);
    QM_GUARD_END_VOID
}

void AppWin::endWait(const QString& strText, int iTimeOut)
{
    QM_GUARD_BEGIN
    if (pAppWin)
        pAppWin->myWait(false, strText, iTimeOut);
    QM_GUARD_END_VOID
}

bool AppWin::isCancelRequested()
{
    return pAppWin && pAppWin->bCancelRequested;
}

void AppWin::setCancelRequested(bool bCancel)
{
    if (pAppWin)
        pAppWin->bCancelRequested = bCancel;
}

void AppWin::clearStatusText()
{
    statusBar()->clearMessage();
}

QProgressBar* AppWin::showProgressBar(const QString& strText, int iMinimum, int iMaximum)
{
    QM_GUARD_BEGIN
    if (!pProgressBar)
    {
        QM_LOG_NULL(pProgressBar);
        return nullptr;
    }
    myWait(true, strText);
    if (pZoomLabel)
        pZoomLabel->hide();
    pProgressBar->setFormat(strText + (iMaximum <= 512 ? QStringLiteral(" %p% of %m")
                                                       : QStringLiteral(" %p% (= %v of %m)")));
    pProgressBar->setRange(iMinimum, iMaximum);
    pProgressBar->setValue(iMinimum);
    pProgressBar->setTextVisible(true);
    pProgressBar->show();
    return pProgressBar;
    QM_GUARD_END(nullptr)
}

void AppWin::hideProgressBar()
{
    QM_GUARD_BEGIN
    myWait(false, QString());
    if (pProgressBar)
        pProgressBar->hide();
    // The bar only borrowed the label's place: while the zoom widgets of a
    // graph are shown, the label with its percent comes back with them,
    // rather than leaving a slider without its value after every save.
    if (pZoomLabel && pZoomSlider && !pZoomSlider->isHidden())
        pZoomLabel->show();
    QM_GUARD_END_VOID
}

bool AppWin::isProgressBarVisible() const
{
    // Asked of the bar itself: the window may be hidden (no window shown yet, tests).
    return pProgressBar && !pProgressBar->isHidden();
}

void AppWin::showZoomFactor(int iPercent)
{
    QM_GUARD_BEGIN
    if (!pZoomLabel || !pZoomSlider || !pZoomInButton || !pZoomOutButton)
        return;
    const bool bShow = iPercent > 0;
    pZoomLabel->setVisible(bShow);
    pZoomInButton->setVisible(bShow);
    pZoomSlider->setVisible(bShow);
    pZoomOutButton->setVisible(bShow);
    if (bShow)
        pZoomSlider->setValue(iPercent);
    pZoomLabel->setText(zoomText(iPercent));
    QM_GUARD_END_VOID
}

void AppWin::zoomSliderMoved(int iValue)
{
    QM_GUARD_BEGIN
    ExplorerMDI* pExplorerMDI = getActiveExplorerMDI();
    if (!pExplorerMDI)
    {
        QM_WARN_NULL(pExplorerMDI);
        return;
    }
    // While the slider emits its move it has not stored the new value yet:
    // the signal's value is the one the handle shows.
    pExplorerMDI->setZoomFactor(iValue);
    QM_GUARD_END_VOID
}
