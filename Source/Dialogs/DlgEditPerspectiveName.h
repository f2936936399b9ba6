#pragma once
// The name of a new perspective ("Create a Perspective", opened with an
// empty name) or the new name of one being renamed ("Rename Perspective").
// A name another perspective of the collection carries, case ignored, is
// refused and the dialog stays open; the perspective being renamed does not
// count. exec answers 1024 (QMessageBox::Ok) when the name is taken, 0 when
// cancelled.

#include <QDialog>
#include <QString>

class Perspective;
class Perspectives;
class QLabel;
class QLineEdit;
class QPushButton;

class DlgEditPerspectiveName : public QDialog
{
    Q_OBJECT

public:
    // The parent is always the main window. pPerspectives may be null (no
    // check). pRenamed is the perspective whose name is edited; without one
    // a rename leaves out the perspective that carries the given name.
    DlgEditPerspectiveName(QWidget* pParent, const QString& strName, Perspectives* pPerspectives,
                           Perspective* pRenamed = nullptr);
    ~DlgEditPerspectiveName() override = default;

    QString getName() const;

    QLineEdit* getNameEdit() const { return pNameEdit; }
    QPushButton* getOKButton() const { return pOKButton; }
    QPushButton* getCancelButton() const { return pCancelButton; }
    QLabel* getPromptLabel() const { return pPromptLabel; }

public slots:
    void editModifiedHdl(const QString& rString);
    void accept() override;

private:
    Perspectives* pPerspectives = nullptr; // Not owned.
    const Perspective* pRenamed = nullptr;  // Not owned.
    QLabel* pPromptLabel = nullptr;         // The controls are children of the dialog.
    QLineEdit* pNameEdit = nullptr;
    QPushButton* pCancelButton = nullptr;
    QPushButton* pOKButton = nullptr;
};
