#pragma once
// The perspective matrix view of one perspective: the window in which its
// matrix is drawn. So far the least the document window and the property
// box ask of it: its perspective and database, whether the window still
// exists, the one selected text box, a plain drawing of the matrix (the
// perspective's name and a grid of its cells) and that drawing as a picture.

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class MatrixTextBox;
class OrganizationDB;
class Perspective;

class MatrixGraph : public QWidget
{
    Q_OBJECT

public:
    MatrixGraph(Perspective* pPerspective, QWidget* pParent);
    // Tells the property box that the window closes.
    ~MatrixGraph() override;

    // Whether the window still exists (its validity mark).
    bool isValid() const { return bValid; }
    // The perspective shown, null once it is gone.
    Perspective* getPerspective() const;
    OrganizationDB* getOrgaDB() const;
    // The selected text box when exactly one is selected, else null.
    MatrixTextBox* getOnlySelectedTextBox() const;
    // The matrix as it is drawn now.
    QPixmap getPicture();
    // The picture on the system clipboard; false when nothing could be drawn.
    bool copyAsPicture();

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    bool bValid = true;
    QPointer<Perspective> pPerspective; // Not owned.
};
