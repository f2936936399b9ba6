// A text or picture box: construction, class-wide defaults, setters, marks.

#include "Matrix/MatrixTextBox.h"

#include "AppWin/AppWin.h"
#include "Matrix/Matrix.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"
#include "PropertyBox/PropertyBoxNotices.h"
#include "log4cxx/LogMacros.h"

namespace
{
// The one set of defaults shared by all boxes of a program run. It starts out equal to the fixed
// stored defaults and moves away from them once setDefaultValues is called.
struct ClassDefaults
{
    QColor aBkdColor = QColor(Qt::white);
    QColor aFontColor = QColor(Qt::black);
    QFont aFont = MatrixTextBox::getStoredDefaultFont();
    bool bTransparent = false;
};

// The set is built at the first call and not at program start, because a QFont should not be made
// before the application object exists.
ClassDefaults& classDefaults()
{
    static ClassDefaults aDefaults;
    return aDefaults;
}
} // namespace

MatrixTextBox::MatrixTextBox(OrganizationDB* pNewOrgaDB) : QObject(nullptr), DirtyMarker(true, true), pOrgaDB(pNewOrgaDB)
{
    takeClassDefaults();
    // Replaces the 100 x 57 of the class declaration. loadFromDataSet later sets both values,
    // falling back to 100 and 57.
    iWidth = -1;
    iHeight = -1;
}

// The row and column stay -1, which marks the box as free. The constructor only remembers the
// matrix; putting the box into the matrix's list is up to the caller.
MatrixTextBox::MatrixTextBox(OrganizationDB* pNewOrgaDB, Matrix* pNewMatrix, const QPoint& aPosition)
    : QObject(nullptr), DirtyMarker(true, false), iPosX(aPosition.x()), iPosY(aPosition.y()), pMatrix(pNewMatrix),
      pOrgaDB(pNewOrgaDB)
{
    takeClassDefaults();
}

MatrixTextBox::MatrixTextBox(OrganizationDB* pNewOrgaDB, Matrix* pNewMatrix, const Cell& aCell)
    : QObject(nullptr), DirtyMarker(true, false), iRow(aCell.getRow()), iColumn(aCell.getColumn()),
      pMatrix(pNewMatrix), pOrgaDB(pNewOrgaDB)
{
    takeClassDefaults();
}

// Copies the values, so a later setDefaultValues leaves existing boxes as they are. The members
// are set directly, because setDirty would mark the matrix as changed for a box it does not hold
// yet.
void MatrixTextBox::takeClassDefaults()
{
    const ClassDefaults& rDefaults = classDefaults();
    aBkdColor = rDefaults.aBkdColor;
    aFontColor = rDefaults.aFontColor;
    aFont = rDefaults.aFont;
    bTransparent = rDefaults.bTransparent;
}

// ---- class-wide defaults ----

bool MatrixTextBox::setDefaultValues(const QColor& aBkdColor, const QColor& aFontColor, const QFont& aFont,
                                     bool bTransparent)
{
    ClassDefaults& rDefaults = classDefaults();
    rDefaults.aBkdColor = aBkdColor;
    rDefaults.aFontColor = aFontColor;
    rDefaults.aFont = aFont;
    rDefaults.bTransparent = bTransparent;
    return true;
}

QColor MatrixTextBox::getDefaultBkdColor()
{
    return classDefaults().aBkdColor;
}

QColor MatrixTextBox::getDefaultFontColor()
{
    return classDefaults().aFontColor;
}

QFont MatrixTextBox::getDefaultFont()
{
    return classDefaults().aFont;
}

bool MatrixTextBox::getDefaultIsTransparent()
{
    return classDefaults().bTransparent;
}

// Has to stay fixed, like the two below: storage writes an empty text for a colour or font equal
// to these. If this became grey, each white box stored so far would read back grey.
QColor MatrixTextBox::getStoredDefaultBkdColor()
{
    return QColor(Qt::white);
}

QColor MatrixTextBox::getStoredDefaultFontColor()
{
    return QColor(Qt::black);
}

QFont MatrixTextBox::getStoredDefaultFont()
{
    QFont aDefault(QStringLiteral("MS Sans Serif"), 8, QFont::Light, false);
    return aDefault;
}

// ---- setters ----

void MatrixTextBox::setText(const QString& strText)
{
    strContent = strText;
    setDirty();
}

void MatrixTextBox::setFontColor(const QColor& aColor)
{
    aFontColor = aColor;
    setDirty();
}

void MatrixTextBox::setBackgroundColor(const QColor& aColor)
{
    aBkdColor = aColor;
    // Transparency follows the colour both ways: an opaque colour also switches it off. The whole
    // colour is compared, and Qt::transparent is black with alpha 0, so white with alpha 0 does
    // not count as transparent.
    bTransparent = aColor == QColor(Qt::transparent);
    setDirty();
}

void MatrixTextBox::setTransparent(bool bNewTransparent)
{
    bTransparent = bNewTransparent;
    update();
    // A change nobody stored would be lost at the next save.
    setDirty();
}

void MatrixTextBox::setFont(const QFont& aNewFont)
{
    aFont = aNewFont;
    setDirty();
}

void MatrixTextBox::setPosition(const QPoint& aPosition)
{
    // A box put back where it was is not marked, so neither it nor its matrix needs saving.
    if (aPosition == getPosition())
        return;
    iPosX = aPosition.x();
    iPosY = aPosition.y();
    setDirty();
}

void MatrixTextBox::setCell(const Cell& aCell)
{
    iRow = aCell.getRow();
    iColumn = aCell.getColumn();
    setDirty();
}

void MatrixTextBox::setSize(const QSize& aSize)
{
    // Raises each side on its own: 30 x 100 becomes 50 x 100. Sizes read by loadFromDataSet do not
    // pass through here.
    iWidth = qMax(aSize.width(), 50);
    iHeight = qMax(aSize.height(), 20);
    setDirty();
}

void MatrixTextBox::setPixmap(const QPixmap& aNewPixmap)
{
    aPixmap = aNewPixmap;
    // Without this mark saveIntoDataSet would leave the old picture in a document that is
    // reopened.
    bPictureChanged = true;
    setDirty();
}

void MatrixTextBox::setSelected(bool bNewSelected)
{
    // The selection is not stored, so it leaves the marks alone.
    if (bSelected != bNewSelected)
        bSelected = bNewSelected;
}

// ---- getters ----

OrganizationDB* MatrixTextBox::getOrgaDB() const
{
    if (pOrgaDB)
        return pOrgaDB;
    return pMatrix ? pMatrix->getOrgaDB() : nullptr;
}

MatrixGraphWorkspace* MatrixTextBox::getMatrixGraphWorkspace() const
{
    return pMatrix ? pMatrix->getMatrixGraphWorkspace() : nullptr;
}

bool MatrixTextBox::hasText() const
{
    return !strContent.isEmpty() && strContent != getPlaceholderText();
}

bool MatrixTextBox::isValid() const
{
    // Decides in loadTextBoxes whether a record becomes a box of the matrix. Unlike hasText it
    // accepts the placeholder.
    return !aPixmap.isNull() || !strContent.isEmpty();
}

void MatrixTextBox::update()
{
    // Without a workspace showing the perspective there is nothing to repaint.
    if (MatrixGraphWorkspace* pWorkspace = getMatrixGraphWorkspace())
        pWorkspace->invalidateTextBoxArea(getCell(), this);
}

bool MatrixTextBox::doDelete()
{
    QM_GUARD_BEGIN
    // A box deleted before belongs to its matrix's deleted boxes.
    if (isDeleted())
        return true;
    // Remembered here because setDeleted clears pMatrix. For the same reason the matrix has to be
    // told before setDeleted runs.
    const bool bWithoutMatrix = pMatrix == nullptr;
    if (pMatrix)
        pMatrix->textBoxDeleted(this);
    else
        QM_LOG_WARN("pMatrix is NULL");
    setDeleted();
    PropertyBoxNotices::textBoxDeleted(this);
    // Nobody holds a box without a matrix: it goes once the caller is done.
    if (bWithoutMatrix)
        deleteLater();
    return true;
    QM_GUARD_END(false)
}

// ---- marks ----

void MatrixTextBox::setDirty()
{
    if (pMatrix)
        pMatrix->setDirty();
    DirtyMarker::setDirty();
}

void MatrixTextBox::setDeleted()
{
    // Cleared first: from here on update finds no workspace, and setDirty no longer reaches the
    // matrix. The note ID stays, as it is needed to delete the document.
    pMatrix = nullptr;
    DirtyMarker::setDirty();
    DirtyMarker::setDeleted();
}
