#pragma once
// Tells the user that a picture file cannot be loaded or saved because its
// type is not among the picture formats available, lists the formats that
// are, and offers not to show the warning again.

#include <QDialog>
#include <QPixmap>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

class DlgPictureTypeNotSupported : public QDialog
{
    Q_OBJECT

public:
    DlgPictureTypeNotSupported(QWidget* pParent, const QString& strFile, const QPixmap& aPixmap, bool bSave);
    ~DlgPictureTypeNotSupported() override = default;

    bool isDontShowThisAgain() const;

    QLabel* getMessageLabel() const { return pMessageLabel; }
    QLabel* getPictureLabel() const { return pPictureLabel; }
    QCheckBox* getDontShowAgainBox() const { return pDontShowAgainBox; }
    QPushButton* getOKButton() const { return pOKButton; }

private:
    QLabel* pPictureLabel = nullptr; // Only when a picture is given.
    QLabel* pMessageLabel = nullptr;
    QCheckBox* pDontShowAgainBox = nullptr;
    QPushButton* pOKButton = nullptr;
};
