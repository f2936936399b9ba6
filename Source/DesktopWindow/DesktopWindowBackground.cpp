// DesktopWindow: the background (plain colour or texture, kept in the
// settings), painting the captions, the mouse and the background menu,
// closing, and what the desktop takes when something is dragged onto it.

#include "DesktopWindow/DesktopWindow.h"

#include "AppWin/AppWin.h"
#include "DesktopWindow/DesktopWindowItem.h"
#include "DragAndDrop/DragPool.h"
#include "Functions/Functions.h"
#include "Prompt/Prompter.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QSettings>

namespace
{
// The group is addressed in two forms, as beginGroup in setBkdBrush and as a path prefix in
// setShowTexture. Both reach the same key, DesktopWindow/TexturedWorkspace, so a new name has to
// serve both.
const char* const SETTINGS_GROUP = "DesktopWindow";
// Indexed by row number, so the order has to follow DESKTOP_WINDOW_ROW. The macro just marks the
// texts for translation; tr() looks them up when the captions are measured and drawn.
const char* const aCaptions[3] = {QT_TRANSLATE_NOOP("DesktopWindow", "Recent Databases"),
                                  QT_TRANSLATE_NOOP("DesktopWindow", "Recently Viewed Items"),
                                  QT_TRANSLATE_NOOP("DesktopWindow", "Recently Dropped Items")};
// File endings without the dot. dragEnterEvent and dropEvent share the list, so a file type
// offered as acceptable is also one the drop looks for.
const QStringList& shortcutEndings()
{
    static const QStringList strList{QStringLiteral("url"), QStringLiteral("shb")};
    return strList;
}

// The main window's drag pool, which carries the drags inside the program.
const DragPool* getDragPool()
{
    // Null without a main window, too; callers have to test the result before they ask what is
    // being dragged.
    DragPool* pDragPool = pAppWin ? pAppWin->getDragPool() : nullptr;
    if (!pDragPool)
        QM_LOG_ERROR("pDragPool is NULL");
    return pDragPool;
}
} // namespace

QPixmap DesktopWindow::makeTexture()
{
    // A quiet paper grain, the same on every start.
    QImage aImage(100, 100, QImage::Format_RGB32);
    QRandomGenerator aRandom(1971);
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
        {
            // bounded(18) yields 0 to 17, so the grain runs from -9 to 8.
            const int iGrain = int(aRandom.bounded(18)) - 9;
            // Darkens one pixel in 23 along slanted lines: x = 2, y = 3 gives 14 + 9 = 23 and is
            // hit. The channels then lie between 184 - 9 - 10 = 165 and 214 + 8 = 222, so qBound
            // takes effect only if the base colours or amplitudes are changed.
            const int iFibre = ((x * 7 + y * 3) % 23 == 0) ? -10 : 0;
            aImage.setPixel(x, y,
                            qRgb(qBound(0, 214 + iGrain + iFibre, 255), qBound(0, 205 + iGrain + iFibre, 255),
                                 qBound(0, 184 + iGrain + iFibre, 255)));
        }
    return QPixmap::fromImage(aImage);
}

// Applies a brush, derives the icons' shadow from it and, with bStore, saves it; the previous
// brush is returned. The parameter bTextured hides the member of the same name, which is not
// changed here: callers set the member themselves, or the menu's check mark and setShowTexture
// would work from the old state.
QBrush DesktopWindow::setBkdBrush(const QBrush& aBrush, bool bStore, bool bTextured)
{
    QM_GUARD_BEGIN
    // 1. and 2.
    const QBrush aOldBrush = Functions::setBkdBrush(this, aBrush);
    for (int iRow = 0; iRow < 3; ++iRow)
        for (DesktopWindowItem* pItem : qAsConst(aRows[iRow]))
            pItem->repaint();
    // 3. A texture brush has the colour black.
    const QColor aColor = aBrush.color();
    // A dark background gets a shadow of one and a half times its brightness, a light one a shadow
    // of half. If the default colour counts as light, its strongest channel falls from 252 to 126.
    // A texture gives black either way, since scaling black leaves it black.
    aShadowBrush =
        QBrush(Functions::isThisADarkColor(aColor) ? aColor.lighter(150) : aColor.darker(200), Qt::SolidPattern);
    // 4.
    if (bStore)
    {
        QSettings aSettings;
        aSettings.beginGroup(QLatin1String(SETTINGS_GROUP));
        aSettings.setValue(QStringLiteral("TexturedWorkspace"), bTextured);
        // For a texture this stores black, the brush's nominal colour. The saved colour therefore
        // describes the background only while TexturedWorkspace is false.
        aSettings.setValue(QStringLiteral("BkdColor"), Functions::getColorAsString(aColor, QLatin1Char(';')));
        aSettings.endGroup();
    }
    return aOldBrush;
    QM_GUARD_END(QBrush())
}

QBrush DesktopWindow::getDesktopItemShadowBrush() const
{
    QM_GUARD_BEGIN
    return aShadowBrush;
    QM_GUARD_END(QBrush(QColor(203, 203, 203), Qt::SolidPattern))
}

// Switching the texture off leads to the default colour, not to the one chosen before: after red,
// texture on and texture off, the desktop has (252, 237, 198).
void DesktopWindow::setShowTexture(bool bShow)
{
    QM_GUARD_BEGIN
    if (bShow == bTextured)
        return;
    bTextured = bShow;
    setBkdBrush(bShow ? QBrush(aTexture) : QBrush(getDefaultBkdColor(), Qt::SolidPattern), true, bShow);
    update();
    QSettings aSettings;
    aSettings.setValue(QStringLiteral("%1/TexturedWorkspace").arg(QLatin1String(SETTINGS_GROUP)), bShow);
    QM_GUARD_END_VOID
}

void DesktopWindow::toggleShowTexture()
{
    setShowTexture(!bTextured);
}

// Does not go through setShowTexture(false), which returns at once when the texture is already off
// and would leave a chosen plain colour in place.
void DesktopWindow::setDefaultBkdColor()
{
    QM_GUARD_BEGIN
    bTextured = false;
    setBkdBrush(QBrush(getDefaultBkdColor(), Qt::SolidPattern), true, false);
    update();
    QM_GUARD_END_VOID
}

void DesktopWindow::chooseBkdColor()
{
    QM_GUARD_BEGIN
    const QColor aColor = Prompter::getColor(getDefaultBkdColor(), this, tr("Please select a color"));
    // An invalid colour means that none was chosen; background, texture flag and settings then
    // stay as they are.
    if (!aColor.isValid())
        return;
    bTextured = false;
    setBkdBrush(QBrush(aColor, Qt::SolidPattern), true, false);
    update();
    QM_GUARD_END_VOID
}

// Without a main window there is no colour cursor to fetch, so a request for it restores the
// normal cursor and still returns true.
bool DesktopWindow::changeToColorCursor(bool bColorCursor)
{
    QM_GUARD_BEGIN
    if (bColorCursor && pAppWin)
        setCursor(pAppWin->getCursorDropColor());
    else
        unsetCursor();
    return true;
    QM_GUARD_END(false)
}

void DesktopWindow::openDatabase()
{
    QM_GUARD_BEGIN
    if (pAppWin)
        pAppWin->fileOpen();
    QM_GUARD_END_VOID
}

QRect DesktopWindow::getCaptionRect(const QFontMetrics& rMetrics, int iRow) const
{
    const QRect aBounds = rMetrics.boundingRect(tr(aCaptions[iRow]));
    // The box is the text's size plus 13 pixels in width and 5 in height: a text of 120 by 15 gets
    // 133 by 20. The horizontal offset is not used, so the captions keep their place when the
    // icons scroll.
    return QRect(ITEM_LEFT, getCaptionTop(iRow), aBounds.width() + 13, aBounds.height() + 5);
}

void DesktopWindow::paintEvent(QPaintEvent*)
{
    QM_GUARD_BEGIN
    QPainter aPainter(this);
    // Must precede fontMetrics(), as the caption boxes are measured with the font that draws the
    // text.
    aPainter.setFont(aLabelFont);
    const QFontMetrics aMetrics = aPainter.fontMetrics();
    for (int iRow = 0; iRow < 3; ++iRow)
    {
        // 1. and 2.
        const QRect aCaption = getCaptionRect(aMetrics, iRow);
        // Set anew for every row, because the hint below leaves the pen dark blue.
        aPainter.setPen(Qt::black);
        aPainter.setOpacity(1.0);
        aPainter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
        aPainter.drawRoundedRect(aCaption, 6, 6, Qt::AbsoluteSize);
        aPainter.drawText(aCaption, Qt::AlignCenter, tr(aCaptions[iRow]));
        // 3.
        if (iRow == DESKTOP_ROW_RECENTLY_DROPPED_ITEMS && aRows[iRow].count() < 3)
        {
            // Shown with up to two dropped entries; from the third on the space beside the caption
            // stays empty.
            const QString strHint = tr("(= IBM Notes documents or shortcut files (.url) dropped here)");
            aPainter.setPen(Qt::darkBlue);
            aPainter.drawText(QRect(aCaption.right() + 15, aCaption.top(), aMetrics.boundingRect(strHint).width() + 2,
                                    aCaption.height()),
                              Qt::AlignCenter, strHint);
        }
    }
    QM_GUARD_END_VOID
}

void DesktopWindow::mousePressEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    const QColor aColor = pAppWin ? pAppWin->getCursorColor() : QColor();
    // While the main window holds a cursor colour, a left click colours the desktop and returns
    // before the selection is touched. Other buttons, or an invalid colour, go on to deselect the
    // icons.
    if (aColor.isValid() && pEvent->button() == Qt::LeftButton)
    {
        bTextured = false;
        setBkdBrush(QBrush(aColor, Qt::SolidPattern), true, false);
        update();
        return;
    }
    selectAll(false, nullptr);
    pEvent->accept();
    QM_GUARD_END_VOID
}

// The menu opens on release; by then the press has usually cleared the selection. The position is
// in widget coordinates, which popUpMenu maps to the screen.
void DesktopWindow::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    pEvent->accept();
    setMouseOverItems(false, nullptr);
    if (pEvent->button() == Qt::RightButton)
        executePopupMenu(pEvent->pos());
    QM_GUARD_END_VOID
}

QMenu* DesktopWindow::createPopupMenu()
{
    QM_GUARD_BEGIN
    QMenu* pMenu = new QMenu(this);
    // The check mark is brought up to date here because the colour commands change bTextured
    // without touching the action.
    pActionTexture->setChecked(bTextured);
    // addAction does not take ownership of an existing action, so the four actions outlive the
    // menu and serve the next one.
    pMenu->addAction(pActionTexture);
    pMenu->addAction(pActionDefaultColor);
    pMenu->addAction(pActionChooseColor);
    pMenu->addSeparator();
    pMenu->addAction(pActionOpenDatabase);
    return pMenu;
    QM_GUARD_END(nullptr)
}

void DesktopWindow::popUpMenu(QMenu* pMenu, const QWidget* pWidget, const QPoint& aPosition)
{
    QM_GUARD_BEGIN
    if (!pMenu || !pWidget)
        return;
    // Not run modally: the menu deletes itself when it closes.
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    // popup() returns at once, so the caller must not delete the menu or rely on it afterwards.
    // The delete attribute has to be set before this call.
    pMenu->popup(pWidget->mapToGlobal(aPosition));
    QM_GUARD_END_VOID
}

void DesktopWindow::executePopupMenu(const QPoint& aPosition)
{
    popUpMenu(createPopupMenu(), this, aPosition);
}

void DesktopWindow::closeEvent(QCloseEvent* pEvent)
{
    QM_GUARD_BEGIN
    // The desktop never closes itself: the main window deletes it when it
    // shuts down.
    pEvent->ignore();
    // No question when the main window is already closing or does not exist; the event has been
    // ignored by then on every path.
    if (!pAppWin || pAppWin->bClosing)
        return;
    const QMessageBox::StandardButton eAnswer = Prompter::question(
        this, tr("Close Application"),
        tr("Would you like to close the %1?").arg(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME)),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    if (eAnswer == QMessageBox::Ok)
        pAppWin->fileExit();
    QM_GUARD_END_VOID
}

// Qt delivers a drop only after the enter event was accepted. A drop event starts out ignored, so
// the early returns refuse the drag. source() is non-null for a drag begun in this program.
void DesktopWindow::dragEnterEvent(QDragEnterEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (pEvent->source())
    {
        // From inside the program only a colour of the colour tool bar.
        const DragPool* pDragPool = getDragPool();
        if (!pDragPool)
            return;
        if (pDragPool->whatIsIn() == DP_COLOR)
            pEvent->acceptProposedAction();
        return;
    }
    const QMimeData* pMimeData = pEvent->mimeData();
    // The shell's file name on Windows, the URL list elsewhere.
    if (Functions::containsOneOfTheseFileTypes(pMimeData, shortcutEndings()) ||
        !Functions::getFileNames(pMimeData, shortcutEndings()).isEmpty() || Functions::containsNotesLink(pMimeData))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
    QM_GUARD_END_VOID
}

// Takes a colour from inside the program, or else shortcut files and then XML data from outside.
// This order matters: the XML is looked at only if no file could be used.
void DesktopWindow::dropEvent(QDropEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (pEvent->source())
    {
        const DragPool* pDragPool = getDragPool();
        if (!pDragPool)
            return;
        if (pDragPool->whatIsIn() != DP_COLOR)
            return;
        bTextured = false;
        setBkdBrush(QBrush(pDragPool->getColor(), Qt::SolidPattern), true, false);
        update();
        pEvent->acceptProposedAction();
        return;
    }
    const QMimeData* pMimeData = pEvent->mimeData();
    // The first file that can be read ends the drop. If the first of three fails and the second
    // succeeds, the third is not tried.
    for (const QString& strFile : Functions::getFileNames(pMimeData, shortcutEndings()))
        if (dropLotusNotesShortcutFile(strFile))
        {
            pEvent->acceptProposedAction();
            return;
        }
    if (pMimeData->hasFormat(QStringLiteral("XMLData")))
    {
        QByteArray aData = pMimeData->data(QStringLiteral("XMLData"));
        // The data may carry a terminating zero and bytes behind it; the text ends at the first
        // zero, so "abc", zero, "xy" becomes "abc".
        const int iZero = aData.indexOf('\0');
        if (iZero >= 0)
            aData.truncate(iZero);
        const QString strXML = QString::fromUtf8(aData);
        if (!strXML.isEmpty() && strXML.contains(QLatin1String("notes:///"), Qt::CaseInsensitive))
        {
            pEvent->acceptProposedAction();
            dropLotusNotesXMLShortcut(strXML);
        }
    }
    QM_GUARD_END_VOID
}
