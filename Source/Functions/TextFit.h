#pragma once
// Fixed texts as wide as the font in use needs them. Pages and tables laid
// out with fixed geometry cut a text that is longer in another font, style
// or language ("Autosave ever"): these helpers widen such widgets and move
// what stands to their right on the same row along.

class QFont;
class QString;
class QStringList;
class QTableWidget;
class QWidget;

namespace TextFit
{
// The width the widget's text needs, its indicator and margins included;
// 0 for a widget that shows no single-line text.
int neededWidth(const QWidget* pWidget);
// Widens every label, check box and radio button below pRoot that is
// narrower than its text (never narrows one); the widgets to its right on
// its row move by as much.
void widenToText(QWidget* pRoot);
// Makes the font of a label, check box or radio button smaller (not below
// 6 points) until its text fits its width: for one that widening would push
// its right neighbour out of its frame.
void shrinkToWidth(QWidget* pWidget);
// The width the column's header needs for its text and sort indicator.
int neededHeaderWidth(const QTableWidget* pTable, int iColumn);
// Widens every column narrower than its header text.
void widenColumnsToHeaders(QTableWidget* pTable);
// The lines of a text wrapped to a width, at word boundaries where every word
// fits and anywhere inside a word that does not. With iMaxLines > 0 at most
// that many lines are given, the last one elided when text is left over, so
// that a small box never shows half a line.
QStringList wrapToWidth(const QFont& rFont, const QString& strText, int iWidth, int iMaxLines = 0);
} // namespace TextFit
