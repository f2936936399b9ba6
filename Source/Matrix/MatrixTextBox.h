#pragma once
// A text or picture box lying on the perspective graph, anchored to a cell
// or to a point of the workspace. It reads and writes its own record: in an
// IBM Notes database a document of form "fa_MatrixTextBox" that names its
// perspective's key, in an XML file a "TextBox" element inside the
// perspective's record. The matrix that holds it owns it.
//
// The class-wide defaults (for new boxes, changed by the text box page)
// hold for one program run. What storage leaves out as "default" is the
// fixed built-in set, so that a file reads back the same in every run.

#include "DirtyMarker/DirtyMarker.h"
#include "Matrix/Cell.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

class DataSet;
class DBDatabase;
class DBTable;
class Matrix;
class MatrixGraphWorkspace;
class OrganizationDB;
class Perspective;

class MatrixTextBox : public QObject, public DirtyMarker
{
    Q_OBJECT

public:
    // For reading from a Notes document: no matrix, no cell, size (-1,-1);
    // new and dirty.
    explicit MatrixTextBox(OrganizationDB* pOrgaDB);
    // A free box at a point of the workspace, 100 x 57.
    MatrixTextBox(OrganizationDB* pOrgaDB, Matrix* pMatrix, const QPoint& aPosition);
    // A box anchored to a cell, 100 x 57; the XML reader uses (-1,-1).
    MatrixTextBox(OrganizationDB* pOrgaDB, Matrix* pMatrix, const Cell& aCell);
    ~MatrixTextBox() override = default;

    // ---- class-wide defaults of new boxes ----
    static bool setDefaultValues(const QColor& aBkdColor, const QColor& aFontColor, const QFont& aFont,
                                 bool bTransparent);
    static QColor getDefaultBkdColor();
    static QColor getDefaultFontColor();
    static QFont getDefaultFont();
    static bool getDefaultIsTransparent();
    // The fixed defaults that storage leaves out and reads back: white,
    // black, "MS Sans Serif" 8 point light, not transparent.
    static QColor getStoredDefaultBkdColor();
    static QColor getStoredDefaultFontColor();
    static QFont getStoredDefaultFont();
    static bool getStoredDefaultIsTransparent() { return false; }
    // The text a new box shows until the user writes one: no text.
    static QString getPlaceholderText() { return QStringLiteral("Please enter your text here."); }

    // ---- setters ----
    void setText(const QString& strText);
    void setFontColor(const QColor& aColor);
    // The transparent colour makes the box transparent.
    void setBackgroundColor(const QColor& aColor);
    void setTransparent(bool bTransparent);
    void setFont(const QFont& aFont);
    void setPosition(const QPoint& aPosition);
    void setCell(const Cell& aCell);
    // At least 50 x 20.
    void setSize(const QSize& aSize);
    void setPixmap(const QPixmap& aPixmap);
    void setSelected(bool bSelected);
    // The matrix that holds the box (set when the matrix takes it).
    void setMatrix(Matrix* pNewMatrix) { pMatrix = pNewMatrix; }

    // ---- getters ----
    QString getText() const { return strContent; }
    QString getPerspectiveKey() const { return strPerspectiveKey; }
    int getNoteID() const { return iNoteID; }
    void setNoteID(int iNewNoteID) { iNoteID = iNewNoteID; }
    QString getUniversalID() const { return strUniversalID; }
    Cell getCell() const { return Cell(iRow, iColumn); }
    QPoint getPosition() const { return QPoint(iPosX, iPosY); }
    QSize getSize() const { return QSize(iWidth, iHeight); }
    QColor getBackgroundColor() const { return aBkdColor; }
    QColor getFontColor() const { return aFontColor; }
    QFont getFont() const { return aFont; }
    bool isTransparent() const { return bTransparent; }
    bool isSelected() const { return bSelected; }
    QPixmap getPixmap() const { return aPixmap; }
    bool isPictureChanged() const { return bPictureChanged; }
    Matrix* getMatrix() const { return pMatrix; }
    // The own database, else the matrix's.
    OrganizationDB* getOrgaDB() const;
    MatrixGraphWorkspace* getMatrixGraphWorkspace() const;

    // A text that is neither empty nor the placeholder.
    bool hasText() const;
    // A picture, or a text (the placeholder counts).
    bool isValid() const;
    // Repaints the box's area; nothing while no workspace shows it.
    void update();
    // Off the graph: the matrix keeps it among its deleted boxes until the
    // next save removes its document.
    bool doDelete();

    // ---- marks ----
    // The matrix is marked changed too.
    void setDirty() override;
    // The box forgets its matrix and is changed and deleted.
    void setDeleted() override;

    // ---- storage (MatrixTextBoxStorage.cpp) ----
    bool loadFromDataSet(DataSet* pDataSet);
    // Writes the box as the sub-tag "TextBox" of the record (an XML record)
    // or into the record itself (a Notes document).
    bool saveIntoDataSet(DBDatabase* pDBDatabase, Perspective* pPerspective, OrganizationDB* pOrgaDB,
                         DataSet* pDataSet);
    // Notes: reopens or creates the box's document and writes it.
    bool save(DBDatabase* pDBDatabase, DBTable* pDBTable, Perspective* pPerspective, OrganizationDB* pOrgaDB);

private:
    void takeClassDefaults();

    QString strContent;
    QString strPerspectiveKey;
    int iNoteID = -1;
    QString strUniversalID;
    int iRow = -1;
    int iColumn = -1;
    int iPosX = 0;
    int iPosY = 0;
    int iWidth = 100;
    int iHeight = 57;
    QColor aBkdColor;
    QColor aFontColor;
    QFont aFont;
    bool bTransparent = false;
    bool bSelected = false;
    QPixmap aPixmap;
    bool bPictureChanged = false;
    Matrix* pMatrix = nullptr;         // Not owned: it owns the box.
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
};
