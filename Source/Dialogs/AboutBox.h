#pragma once
// The modal about box: the program's name, version and build, the
// libraries it is built with and their notices.

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget* pParent);
    ~AboutBox() override = default;

    // The text of the browser, from the application's names and the
    // program file's date.
    static QString getAboutText();

public slots:
    // Ends the dialog with the message box's Ok value.
    void accept() override;
    void qtLogoClicked();

private:
    QGroupBox aGroupBox;
    QTextBrowser aTextBrowser;
    QPushButton aButtonOK;
    QLabel aLabelLogo;
    QPushButton aButtonQtLogo;
    QLabel aLabelCreatedUsing;
    QLabel aLabelQtVersion;
};
