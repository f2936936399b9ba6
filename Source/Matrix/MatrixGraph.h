#pragma once
// The perspective matrix view of one perspective: the window in which its
// matrix is drawn. So far it holds what the property box reads of it: its
// perspective, that perspective's database, whether the window still
// exists, and the one selected text box.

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

private:
    bool bValid = true;
    QPointer<Perspective> pPerspective; // Not owned.
};
