// A perspective: identity, key, name, format values and marks.

#include "Matrix/Perspective.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspectives.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QDateTime>

// Holds the identity, format values and marks of one perspective and hands work on cells and boxes
// to its matrix. The setters store their value and then call setDirty(), which enters the
// perspective in the database's collection, tells the database and sets the perspective's own
// mark. Matrix and filter carry marks of their own, so isDirty(), resetDirty() and resetNew() deal
// with all three. New names and computed keys are checked against the same collection, which is
// reached through the database and is missing without one.
Perspective::Perspective(OrganizationDB* pNewOrgaDB, const QString& strName, const QString& strPerspectiveKey)
    : QObject(nullptr), pOrgaDB(pNewOrgaDB), strDisplayName(strName), strKey(strPerspectiveKey), aMatrix(this),
      aBkdBrush(QColor(Qt::lightGray), Qt::SolidPattern), aFillInBrush(QColor(255, 255, 191), Qt::SolidPattern),
      aGridLinePen(getDefaultGridLinePen())
{
    bValid = true;
    setNew();
}

Perspective::~Perspective() = default;

// ---- identity ----

QString Perspective::getAuthor(bool) const
{
    return strAuthor;
}

// Null without a database, so callers test the result before they use it.
Perspectives* Perspective::getPerspectives() const
{
    return pOrgaDB ? &pOrgaDB->getPerspectives() : nullptr;
}

QString Perspective::rewriteForKey(const QString& strText)
{
    QString strResult;
    // Each letter spelt out adds one unit, so eight of them fit before the string has to grow;
    // more still work.
    strResult.reserve(strText.size() + 8);
    for (const QChar c : strText)
    {
        // The cases are the codes of the single characters Ä, Ö, Ü, ß, ä, ö and ü: "Büro" gives
        // "Buero". An umlaut stored as a letter with a combining mark matches none of them and is
        // copied as it is.
        switch (c.unicode())
        {
        case 0xC4: strResult += QStringLiteral("Ae"); break;
        case 0xD6: strResult += QStringLiteral("Oe"); break;
        case 0xDC: strResult += QStringLiteral("Ue"); break;
        case 0xDF: strResult += QStringLiteral("ss"); break;
        case 0xE4: strResult += QStringLiteral("ae"); break;
        case 0xF6: strResult += QStringLiteral("oe"); break;
        case 0xFC: strResult += QStringLiteral("ue"); break;
        // Everything else stays, beyond Latin-1 too: a code 0 in its place
        // could stand neither in an XML file nor keep two names apart.
        default: strResult += c; break;
        }
    }
    return strResult;
}

QString Perspective::currentUserName(DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase || !pDBDatabase->getDBInterface())
        return QString();
    return pDBDatabase->getDBInterface()->getUserName(true);
    QM_GUARD_END(QString())
}

QString Perspective::computeKey(DBDatabase* pDBDatabase) const
{
    // The joined text is rewritten as a whole, so umlauts in the user name are spelt out too.
    QM_GUARD_BEGIN
    const QString strBase = rewriteForKey(strDisplayName + QLatin1Char('#') +
                                          QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char('#') +
                                          currentUserName(pDBDatabase));
    const Perspectives* pPerspectives = getPerspectives();
    // Numbers are put on strBase, not on the last candidate: if "X" and "X#2" are taken, the next
    // try is "X#3", not "X#2#3". Without a collection the loop does not run and the base is
    // returned unchecked.
    QString strCandidate = strBase;
    // Two saves in one second, or no user name at all, give the same text.
    for (int i = 2; pPerspectives && pPerspectives->isKeyTaken(strCandidate, this); ++i)
        strCandidate = strBase + QLatin1Char('#') + QString::number(i);
    return strCandidate;
    QM_GUARD_END(QString())
}

bool Perspective::setDisplayName(const QString& strName)
{
    // An unchanged name counts as success and sets no mark.
    QM_GUARD_BEGIN
    if (strName == strDisplayName)
        return true;
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        // Without a database the name is taken all the same, although the result is false; only a
        // name already in use leaves the old one in place.
        strDisplayName = strName;
        DirtyMarker::setDirty();
        return false;
    }
    const Perspectives* pPerspectives = getPerspectives();
    if (pPerspectives && pPerspectives->doesThisNameExist(strName, this))
    {
        AppWin::endWait();
        Prompter::information(nullptr, tr("Setting Name..."), tr("There already is a perspective '%1'.").arg(strName),
                              QMessageBox::Ok);
        return false;
    }
    strDisplayName = strName;
    setDirty();
    // setDirty() does not tell the database about a deleted perspective; this call does so in
    // either case.
    pOrgaDB->somethingChanged();
    // Without a window ("no main window") nobody needs telling.
    if (ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI())
        pExplorerMDI->perspectiveRenamed(this);
    return true;
    QM_GUARD_END(false)
}

void Perspective::setComments(const QString& strNewComments)
{
    strComments = strNewComments;
    setDirty();
}

bool Perspective::addTextBox(MatrixTextBox* pTextBox)
{
    QM_GUARD_BEGIN
    aMatrix.insertTextBox(pTextBox);
    return true;
    QM_GUARD_END(false)
}

// The result is an index, not a count: with items in rows 2 and 5 it is 5. A result of 0 can mean
// an item in row 0 or no item at all.
int Perspective::getOptRowCount() const
{
    QM_GUARD_BEGIN
    // "Not empty" is "holds an item": every row has cells.
    for (int iRow = aMatrix.getRowCount() - 1; iRow >= 0; --iRow)
        if (aMatrix.getHighestEntryPos(iRow) >= 0)
            return iRow;
    return 0;
    QM_GUARD_END(0)
}

int Perspective::getOptColumnCount() const
{
    QM_GUARD_BEGIN
    return aMatrix.getHighestNonEmptyColumn();
    QM_GUARD_END(0)
}

// ---- format values ----

QPen Perspective::getDefaultGridLinePen()
{
    return QPen(QBrush(QColor(192, 192, 192, 255), Qt::SolidPattern), 1.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
}

// Qt draws a pen of width 0 as a line one pixel wide, so a painter has to ask here to leave the
// lines out.
bool Perspective::getHideGridLines() const
{
    return aGridLinePen.style() == Qt::NoPen || aGridLinePen.widthF() == 0.0;
}

// Unlike getHideGridLines(), this does not look at the width: a solid pen of width 0 hides the
// lines but does not make the grid transparent.
bool Perspective::isGridTransparent() const
{
    return bTransparent || aGridLinePen.style() == Qt::NoPen;
}

void Perspective::setZoom(int iNewZoom)
{
    // Stored unchecked; getZoom() turns 0 and negative values into 100 when reading.
    iZoom = iNewZoom;
    setDirty();
}

void Perspective::setInclination(int iNewInclination)
{
    iInclination = iNewInclination;
    setDirty();
}

void Perspective::setVertGridSize(int iSize)
{
    iVertGridSize = iSize;
    setDirty();
}

void Perspective::setHorGridSize(int iSize)
{
    iHorGridSize = iSize;
    setDirty();
}

void Perspective::setZGridSize(int iSize)
{
    iZGridSize = iSize;
    setDirty();
}

void Perspective::setZGridSizeSelected(int iSize)
{
    iZGridSizeSelected = iSize;
    setDirty();
}

void Perspective::setBkdBrush(const QBrush& aBrush)
{
    aBkdBrush = aBrush;
    setDirty();
}

// Sets the fill-in brush of the cells; the background has its own setter, setBkdBrush().
void Perspective::setBrush(const QBrush& aBrush)
{
    aFillInBrush = aBrush;
    setDirty();
}

// The constructor gives this brush no value, so until it is set or loaded it is Qt's default
// brush, which paints nothing.
void Perspective::setSelectedItemsBrush(const QBrush& aBrush)
{
    aSelectedCellsBrush = aBrush;
    setDirty();
}

void Perspective::setGridLinePen(const QPen& aPen)
{
    aGridLinePen = aPen;
    setDirty();
}

void Perspective::setShowMembersAtCrosspoints(bool bShow)
{
    bShowMembersAtCrosspoints = bShow;
    setDirty();
}

void Perspective::setPaintEmptyCells(bool bPaint)
{
    bPaintEmptyCells = bPaint;
    setDirty();
}

bool Perspective::setRowCount(int iRows)
{
    QM_GUARD_BEGIN
    const bool bResult = aMatrix.setRowCount(iRows);
    // The mark is set whatever the matrix answered; the caller learns the outcome from the result
    // alone.
    setDirty();
    return bResult;
    QM_GUARD_END(false)
}

bool Perspective::setColumnCount(int iColumns)
{
    QM_GUARD_BEGIN
    const bool bResult = aMatrix.setColumnCount(iColumns);
    setDirty();
    return bResult;
    QM_GUARD_END(false)
}

// Replaces picture, position, size and transparency together under one mark. A null pixmap is
// stored like any other and leaves the perspective without a picture.
bool Perspective::setBackgroundPixmap(BACKGROUND_BMP_POSITIONS ePosition, BACKGROUND_BMP_SIZES eSize,
                                      const QPixmap& aPixmap, bool bGridTransparent)
{
    QM_GUARD_BEGIN
    eBackgroundPosition = ePosition;
    eBackgroundSize = eSize;
    aBackgroundPixmap = aPixmap;
    // "Paint empty cells" is an option of its own, set on the format page.
    bTransparent = bGridTransparent;
    setDirty();
    return true;
    QM_GUARD_END(false)
}

// ---- marks ----

bool Perspective::isDirty() const
{
    return DirtyMarker::isDirty() || aMatrix.isDirty() || aFilter.isDirty();
}

// A perspective marked deleted is kept out of the collection here, otherwise a later setter call
// would bring it back.
void Perspective::setDirty()
{
    QM_GUARD_BEGIN
    if (!isDeleted() && pOrgaDB)
    {
        pOrgaDB->getPerspectives().addPerspective(this);
        pOrgaDB->somethingChanged();
    }
    // The qualified call reaches the base class; a plain setDirty() would call this method again
    // without end. It stands outside the test, so the mark is also set without a database or after
    // deletion.
    DirtyMarker::setDirty();
    QM_GUARD_END_VOID
}

// All three marks have to go, since isDirty() stays true as long as one of them is set.
void Perspective::resetDirty()
{
    DirtyMarker::resetDirty();
    aMatrix.resetDirty();
    aFilter.resetDirty();
}

// Ends the new state that began in the constructor, for the matrix and the filter as well.
void Perspective::resetNew()
{
    DirtyMarker::resetNew();
    aMatrix.resetNew();
    aFilter.resetNew();
}
