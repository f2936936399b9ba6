#pragma once
// The "&Basics" page of a perspective: its name, which the user may change,
// and its key, author, creation and modification dates and the user's
// access, shown read-only. The page shows the perspective of a matrix view.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class MatrixGraph;
class Perspective;
class QLabel;
class QLineEdit;

class PropertyTabPerspectiveBasics : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabPerspectiveBasics(PropertyBox* pPropertyBox, MatrixGraph* pMatrixGraph);

    // Shows the perspective of another matrix view, or none.
    void setMatrixGraph(MatrixGraph* pMatrixGraph);
    bool apply() override;

    Perspective* getPerspective() const;
    QLineEdit* getNameEdit() const { return pEditName; }
    QLabel* getKeyLabel() const { return pLabelKey; }
    QLabel* getAuthorLabel() const { return pLabelAuthor; }
    QLabel* getCreatedLabel() const { return pLabelCreated; }
    QLabel* getLastModifiedLabel() const { return pLabelLastModified; }
    QLabel* getAccessRightsLabel() const { return pLabelAccessRights; }

public slots:
    void editModifiedHdl(const QString& rText);

private:
    QPointer<Perspective> pPerspective; // Not owned: its database's collection owns it.
    QLabel* pCaptionName = nullptr;
    QLabel* pCaptionKey = nullptr;
    QLabel* pCaptionAuthor = nullptr;
    QLabel* pCaptionCreated = nullptr;
    QLabel* pCaptionLastModified = nullptr;
    QLabel* pCaptionAccessRights = nullptr;
    QLineEdit* pEditName = nullptr;
    QLabel* pLabelKey = nullptr;
    QLabel* pLabelAuthor = nullptr;
    QLabel* pLabelCreated = nullptr;
    QLabel* pLabelLastModified = nullptr;
    QLabel* pLabelAccessRights = nullptr;
};
