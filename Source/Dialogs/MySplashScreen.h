#pragma once
// The start-up picture shown while the main window is being built.

#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QSplashScreen>
#include <QString>

class MySplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    // The argument is not used: the splash screen has no parent.
    explicit MySplashScreen(QWidget* pParent = nullptr);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    // Watches the whole program: a modal dialog or question being shown
    // hides the splash, which would otherwise stay on top of it and hide
    // it from the user.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    QLabel* pLogoLabel = nullptr;
    QString strFirstText;
    QPoint aFirstTextPoint;
    QString strSecondText;
    QPoint aSecondTextPoint;
    QPixmap aBetaPixmap;
};
