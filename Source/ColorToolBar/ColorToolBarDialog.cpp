/*
 * Lets the user edit the tool bar's colours as rows of a list and stores that list on OK. The rows
 * are the working copy: fillColorListBox takes them from the bar, addRow keeps the exact colour in
 * each item, and getColorsAsList reads them back for saving. A newly chosen colour waits in the
 * pixmap of the example label, written by newColorHdl and read by addHdl. The controls have fixed
 * places from the constructor, and resizeEvent moves those that depend on the window's size.
 */
#include "ColorToolBar/ColorToolBarDialog.h"

#include "ColorToolBar/ColorToolBar.h"
#include "Functions/Functions.h"
#include "MySettings/MySettings.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QStyle>

namespace
{
// The constructor reads and the destructor writes under this one key,
// "Windows/ColorToolBarDialog/size", so both must keep using it.
QString sizeKey()
{
    return QStringLiteral("Windows") + QStringLiteral("/ColorToolBarDialog/size");
}

QString resourcePicture(const char* pszName)
{
    return QStringLiteral(":/images/win") + QStringLiteral("/colortoolbar/Resources/") + QLatin1String(pszName);
}

// The size equals the list's icon size set in the constructor, so a swatch is shown unscaled.
// Change both together.
QPixmap rowPixmap(const QColor& aColor)
{
    QPixmap aPixmap(37, 34);
    aPixmap.fill(aColor);
    return aPixmap;
}
} // namespace

// The bar is also the Qt parent, and the controls are children of the dialog, so Qt deletes them.
// The two trash pixmaps are loaded in the initializer list because showTrash needs them in the
// body.
ColorToolBarDialog::ColorToolBarDialog(ColorToolBar* pNewColorToolBar)
    : QDialog(pNewColorToolBar, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      pColorToolBar(pNewColorToolBar), aPixmapTrashOpen(resourcePicture("TrashcanOpen.png")),
      aPixmapTrashClosed(resourcePicture("TrashcanClosed.png"))
{
    QM_GUARD_BEGIN
    setWindowTitle(tr("Add or Remove Colors"));
    setSizeGripEnabled(true);
    setMinimumSize(350, 300);

    pListColors = new QListWidget(this);
    pListColors->setGeometry(0, 0, 95, 250);
    pListColors->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pListColors->setAlternatingRowColors(true);
    pListColors->setIconSize(QSize(37, 34));

    pGroupNewColor = new QGroupBox(tr("New color:"), this);
    pGroupNewColor->setGeometry(100, 5, 185, 107);
    pButtonAdd = new QPushButton(tr("<< &Add"), this);
    pButtonAdd->setGeometry(105, 30, 71, 22);
    // Hidden until newColorHdl has put a colour into the example label.
    pButtonAdd->hide();
    pButtonChoose = new QPushButton(tr("&Choose..."), this);
    pButtonChoose->setGeometry(105, 75, 71, 22);
    pLabelExample = new QLabel(this);
    pLabelExample->setGeometry(195, 30, 67, 67);

    pButtonRemove = new QPushButton(tr("&Remove selected >>"), this);
    pButtonRemove->setGeometry(100, 214, 125, 22);
    pButtonRemove->hide();
    pLabelTrash = new QLabel(this);
    pLabelTrash->setGeometry(230, 172, 44, 61);
    showTrash(false);

    pButtonCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this);
    pButtonCancel->setGeometry(310, 190, 71, 22);
    pButtonOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this);
    pButtonOk->setGeometry(310, 228, 71, 22);
    pButtonOk->setDefault(true);

    // The list is as wide as an icon and a colour name need in this font;
    // the controls beside it make room.
    const int iNeeded = 37 + pListColors->fontMetrics().horizontalAdvance(QStringLiteral("#000000")) + 16 +
                        pListColors->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With a text of 50 pixels and a scroll bar of 17, iNeeded is 37 + 50 + 16 + 17 = 120, so
    // iExtra is 25 over the list's 95. A smaller need gives 0, and the list never shrinks.
    const int iExtra = qMax(0, iNeeded - pListColors->width());
    if (iExtra > 0)
    {
        pListColors->resize(pListColors->width() + iExtra, pListColors->height());
        // OK and Cancel are left out because resizeEvent places them from the right edge. The
        // casts give the braced list one element type, which the loop needs to deduce it.
        for (QWidget* pControl : {static_cast<QWidget*>(pGroupNewColor), static_cast<QWidget*>(pButtonAdd),
                                  static_cast<QWidget*>(pButtonChoose), static_cast<QWidget*>(pLabelExample),
                                  static_cast<QWidget*>(pButtonRemove), static_cast<QWidget*>(pLabelTrash)})
            pControl->move(pControl->x() + iExtra, pControl->y());
    }

    // Filled before the signals are connected, so the first filling calls none of the handlers.
    fillColorListBox();

    connect(pButtonChoose, &QPushButton::clicked, this, &ColorToolBarDialog::newColorHdl);
    connect(pListColors, &QListWidget::itemSelectionChanged, this, &ColorToolBarDialog::selectHdl);
    connect(pButtonAdd, &QPushButton::clicked, this, &ColorToolBarDialog::addHdl);
    connect(pButtonRemove, &QPushButton::clicked, this, &ColorToolBarDialog::removeHdl);
    connect(pButtonOk, &QPushButton::clicked, this, &ColorToolBarDialog::accept);
    connect(pButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Qt keeps the size within the minimum set above: the default of 393 by 261 becomes 393 by
    // 300.
    resize(QSettings().value(sizeKey(), QSize(393, 261)).toSize());
    QM_GUARD_END_VOID
}

// Stores the size however the dialog was closed, by OK or by Cancel. An exception that left a
// destructor would terminate the program, hence the catch here.
ColorToolBarDialog::~ColorToolBarDialog()
{
    try
    {
        QSettings().setValue(sizeKey(), size());
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// Rebuilds the rows from the bar and drops unsaved changes to them. Without a bar the list stays
// empty. isListed is not asked, so a colour the bar holds twice gets two rows.
void ColorToolBarDialog::fillColorListBox()
{
    QM_GUARD_BEGIN
    pListColors->clear();
    if (!pColorToolBar)
    {
        QM_LOG_NULL(pColorToolBar);
        return;
    }
    for (const QColor& rColor : pColorToolBar->getCurrentColors())
        if (rColor.isValid())
            addRow(rColor);
    QM_GUARD_END_VOID
}

void ColorToolBarDialog::addRow(const QColor& aColor)
{
    // Passing the list to the item's constructor appends the row and makes the list its owner.
    auto* pItem = new QListWidgetItem(QIcon(rowPixmap(aColor)), aColor.name(), pListColors);
    // The row's text is only "#rrggbb" and lacks the alpha value, so the colour itself is kept as
    // data for getColor.
    pItem->setData(Qt::UserRole, aColor);
}

QColor ColorToolBarDialog::getColor(int iRow) const
{
    QM_GUARD_BEGIN
    const QListWidgetItem* pItem = pListColors->item(iRow);
    if (!pItem)
        return QColor();
    const QColor aColor = pItem->data(Qt::UserRole).value<QColor>();
    // A row without a stored colour is judged by its icon instead.
    return aColor.isValid() ? aColor : ColorToolBar::getIconColor(pItem->icon());
    QM_GUARD_END(QColor())
}

QList<QColor> ColorToolBarDialog::getColorsAsList() const
{
    QM_GUARD_BEGIN
    QList<QColor> aListColors;
    for (int iRow = 0; iRow < pListColors->count(); ++iRow)
        aListColors.append(getColor(iRow));
    return aListColors;
    QM_GUARD_END(QList<QColor>())
}

// rgb() ignores alpha, so colours that differ only in transparency count as the same. An invalid
// colour reads as black here, which is why addHdl asks isValid first.
bool ColorToolBarDialog::isListed(const QColor& aColor) const
{
    for (int iRow = 0; iRow < pListColors->count(); ++iRow)
        if (getColor(iRow).rgb() == aColor.rgb())
            return true;
    return false;
}

bool ColorToolBarDialog::saveColorToolBarInSettings()
{
    QM_GUARD_BEGIN
    QList<QColor> aListColors = getColorsAsList();
    return MySettings().saveColorToolBarColors(&aListColors);
    QM_GUARD_END(false)
}

// Saving comes before QDialog::accept, which emits accepted(): whoever reacts to that signal finds
// the new list in the settings.
void ColorToolBarDialog::accept()
{
    QM_GUARD_BEGIN
    saveColorToolBarInSettings();
    QDialog::accept();
    QM_GUARD_END_VOID
}

void ColorToolBarDialog::newColorHdl()
{
    QM_GUARD_BEGIN
    const QColor aColor = Prompter::getColor(Qt::white, this, tr("New color"));
    // A prompt that yields no colour leaves the earlier example and the Add button as they were.
    if (!aColor.isValid())
        return;
    showExamplePixmap(aColor);
    pButtonAdd->show();
    QM_GUARD_END_VOID
}

// Fills the whole label with one colour, so addHdl can take it from any pixel.
void ColorToolBarDialog::showExamplePixmap(const QColor& aColor)
{
    QPixmap aPixmap(pLabelExample->size());
    aPixmap.fill(aColor);
    pLabelExample->setPixmap(aPixmap);
}

void ColorToolBarDialog::addHdl()
{
    QM_GUARD_BEGIN
    const QPixmap aPixmap = pLabelExample->pixmap(Qt::ReturnByValue);
    if (!aPixmap.isNull())
    {
        const QColor aColor = aPixmap.toImage().pixelColor(0, 0);
        // A colour listed already would become a second button of it.
        if (aColor.isValid() && !isListed(aColor))
            addRow(aColor);
    }
    pButtonAdd->hide();
    QM_GUARD_END_VOID
}

void ColorToolBarDialog::selectHdl()
{
    QM_GUARD_BEGIN
    const bool bSelection = !pListColors->selectedItems().isEmpty();
    pButtonRemove->setVisible(bSelection);
    showTrash(bSelection);
    QM_GUARD_END_VOID
}

// Deleting rows can change the selection and so run selectHdl. The button and the trash are
// therefore set after the deletion: the can stays open until the next change of selection.
void ColorToolBarDialog::removeHdl()
{
    QM_GUARD_BEGIN
    Functions::deleteSelectedEntries(pListColors);
    pButtonRemove->hide();
    showTrash(true);
    QM_GUARD_END_VOID
}

void ColorToolBarDialog::showTrash(bool bOpen)
{
    bTrashOpen = bOpen;
    pLabelTrash->setPixmap(bOpen ? aPixmapTrashOpen : aPixmapTrashClosed);
}

// OK is placed from the lower right corner, Cancel from OK, and Remove and the trash from Cancel,
// so the order of the moves matters. At 393 by 300, OK goes to (318, 254) and Cancel to y = 254 -
// 22 - 4 = 228, which Remove and the trash share.
void ColorToolBarDialog::resizeEvent(QResizeEvent* pEvent)
{
    QM_GUARD_BEGIN
    QDialog::resizeEvent(pEvent);
    const int iWidth = width();
    const int iHeight = height();
    pListColors->setGeometry(pListColors->x(), pListColors->y(), pListColors->width(), iHeight);
    pButtonOk->move(iWidth - pButtonOk->width() - 4, iHeight - pButtonOk->height() - 24);
    pButtonCancel->move(pButtonOk->x(), pButtonOk->y() - pButtonCancel->height() - 4);
    pButtonRemove->move(pButtonRemove->x(), pButtonCancel->y());
    pLabelTrash->move(pLabelTrash->x(), pButtonCancel->y());
    QM_GUARD_END_VOID
}
