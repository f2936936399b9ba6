/*
 * Fits fixed layouts to the text they show, measured with the font and style in use at the time of
 * the call. One width measure for single-line widgets serves two opposite remedies: widening the
 * widget and pushing its row along, or reducing its font. Table headers are measured through their
 * style in the same spirit, and free text is broken into lines without touching a widget. Nothing
 * is remembered between calls, so texts, fonts and geometry must be set before fitting; a later
 * change needs another call.
 */
#include "Functions/TextFit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStringList>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QTextLayout>

#include <algorithm>

namespace
{
// A label that wraps or holds line breaks has no single width to aim for, so it is left out, as
// are empty labels and those set to rich text.
bool isFittedKind(const QWidget* pWidget)
{
    if (const QLabel* pLabel = qobject_cast<const QLabel*>(pWidget))
        return !pLabel->wordWrap() && !pLabel->text().isEmpty() && !pLabel->text().contains(QLatin1Char('\n')) &&
               pLabel->textFormat() != Qt::RichText;
    return qobject_cast<const QCheckBox*>(pWidget) || qobject_cast<const QRadioButton*>(pWidget);
}

// The siblings that stand to the right of the widget on its row.
QList<QWidget*> rightNeighbours(const QWidget* pWidget)
{
    QList<QWidget*> aList;
    const QWidget* pParent = pWidget->parentWidget();
    if (!pParent)
        return aList;
    const QRect aRect = pWidget->geometry();
    for (QObject* pObject : pParent->children())
    {
        QWidget* pSibling = qobject_cast<QWidget*>(pObject);
        // A child that is a window has its position on the screen, not in the parent, so comparing
        // it here would be meaningless.
        if (!pSibling || pSibling == pWidget || pSibling->isWindow())
            continue;
        const QRect aOther = pSibling->geometry();
        // The strict comparison ignores an overlap of one pixel row: with y 10 and height 20 the
        // bottom is 29, so a sibling starting at 29 is on another row, one at 28 is not.
        const bool bSameRow = aOther.top() < aRect.bottom() && aOther.bottom() > aRect.top();
        if (bSameRow && aOther.left() > aRect.right())
            aList.append(pSibling);
    }
    return aList;
}
} // namespace

int TextFit::neededWidth(const QWidget* pWidget)
{
    if (!pWidget || !isFittedKind(pWidget))
        return 0;
    return pWidget->sizeHint().width();
}

void TextFit::widenToText(QWidget* pRoot)
{
    if (!pRoot)
        return;
    QList<QWidget*> aListWidgets = pRoot->findChildren<QWidget*>();
    // Left to right, so that a widget moved by its neighbour is widened at
    // its new place.
    std::stable_sort(aListWidgets.begin(), aListWidgets.end(),
                     [](const QWidget* pA, const QWidget* pB) { return pA->x() < pB->x(); });
    for (QWidget* pWidget : aListWidgets)
    {
        const int iNeeded = neededWidth(pWidget);
        const int iGrowth = iNeeded - pWidget->width();
        if (iNeeded <= 0 || iGrowth <= 0)
            continue;
        // Collected before the resize: a label at x 10, 50 wide and needing 70, ends at 79
        // afterwards, and a neighbour at 65 would no longer count as right of it. Moved by the
        // growth of 20, it lands at 85 and keeps its gap.
        const QList<QWidget*> aListRight = rightNeighbours(pWidget);
        pWidget->resize(iNeeded, pWidget->height());
        for (QWidget* pRight : aListRight)
            pRight->move(pRight->x() + iGrowth, pRight->y());
    }
}

void TextFit::shrinkToWidth(QWidget* pWidget)
{
    if (!pWidget || !isFittedKind(pWidget))
        return;
    QFont aFont = pWidget->font();
    // This is -1 for a font sized in pixels, so the loop does not start.
    qreal fPointSize = aFont.pointSizeF();
    // A font sized in pixels stays as it is.
    while (fPointSize > 6 && neededWidth(pWidget) > pWidget->width())
    {
        fPointSize -= 0.5;
        aFont.setPointSizeF(fPointSize);
        // The new font changes the size hint, which the loop condition measures again.
        pWidget->setFont(aFont);
    }
}

int TextFit::neededHeaderWidth(const QTableWidget* pTable, int iColumn)
{
    if (!pTable)
        return 0;
    const QTableWidgetItem* pItem = pTable->horizontalHeaderItem(iColumn);
    if (!pItem || pItem->text().isEmpty())
        return 0;
    // The header's own measure: text, margins and the sort indicator.
    const QHeaderView* pHeader = pTable->horizontalHeader();
    QStyleOptionHeader aOption;
    aOption.initFrom(pHeader);
    aOption.text = pItem->text();
    aOption.fontMetrics = pHeader->fontMetrics();
    // Set whether or not the column is sorted, so that sorting later does not cut the text.
    aOption.sortIndicator = QStyleOptionHeader::SortDown;
    return pHeader->style()->sizeFromContents(QStyle::CT_HeaderSection, &aOption, QSize(), pHeader).width();
}

void TextFit::widenColumnsToHeaders(QTableWidget* pTable)
{
    if (!pTable)
        return;
    for (int iColumn = 0; iColumn < pTable->columnCount(); ++iColumn)
    {
        const int iNeeded = neededHeaderWidth(pTable, iColumn);
        if (pTable->columnWidth(iColumn) < iNeeded)
            pTable->setColumnWidth(iColumn, iNeeded);
    }
}

QStringList TextFit::wrapToWidth(const QFont& rFont, const QString& strText, int iWidth, int iMaxLines)
{
    QStringList aListLines;
    if (strText.isEmpty() || iWidth <= 0)
        return aListLines;
    QTextOption aOption;
    aOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A line break in the text ends a line as it does when Qt paints it.
    for (const QString& strParagraph : strText.split(QLatin1Char('\n')))
    {
        QTextLayout aLayout(strParagraph, rFont);
        aLayout.setTextOption(aOption);
        aLayout.beginLayout();
        for (QTextLine aLine = aLayout.createLine(); aLine.isValid(); aLine = aLayout.createLine())
        {
            // The width decides where the line breaks; its start and length are only known after
            // this.
            aLine.setLineWidth(iWidth);
            aListLines.append(strParagraph.mid(aLine.textStart(), aLine.textLength()).trimmed());
        }
        aLayout.endLayout();
        if (strParagraph.isEmpty())
            aListLines.append(QString());
    }
    // With five lines and a limit of three, lines three to five are joined into one and elided.
    // Zero means no limit.
    if (iMaxLines > 0 && aListLines.size() > iMaxLines)
    {
        // The last line that fits takes the rest of the text, elided.
        const QString strRest = aListLines.mid(iMaxLines - 1).join(QLatin1Char(' ')).simplified();
        aListLines.erase(aListLines.begin() + (iMaxLines - 1), aListLines.end());
        aListLines.append(QFontMetrics(rFont).elidedText(strRest, Qt::ElideRight, iWidth));
    }
    return aListLines;
}
