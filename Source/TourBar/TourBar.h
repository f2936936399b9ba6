#pragma once
// The strip at the foot of the navigator: a show of the database that, once
// started, shows a random object every few seconds in the document window
// and counts the seconds down in the status bar. The interval outlives the
// bar in the settings.

#include <QFrame>
#include <QIcon>
#include <QList>
#include <QTimer>

#include <random>

class OrganizationDB;
class QLabel;
class QPushButton;
class QSpinBox;

class TourBar : public QFrame
{
    Q_OBJECT

public:
    TourBar(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~TourBar() override;

    // Stops a running show as the button would; true unless an exception
    // struck.
    bool stopTimer();
    // Picks and shows one object; false when nothing was shown and the
    // show must not go on.
    bool showNext();

    bool isRunning() const { return aTimer.isActive(); }
    int getCountdown() const { return iCountdown; }
    int getObjectCount() const { return iObjectCount; }
    int getRepeatLimit() const { return iRepeatLimit; }
    QList<const void*> getRecentlyShown() const { return aListRecentlyShown; }
    QPushButton* getStartStopButton() const { return pButtonStartStop; }
    QSpinBox* getIntervalBox() const { return pSpinBoxInterval; }
    QTimer* getTimer() { return &aTimer; }


public slots:
    void startStopHdl();
    void numericHdl(int iNewValue);
    void autoTimerHdl();

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    // Timer off, start icon, status bar "Ready".
    void stopShow();
    // The empty-show end: stop and tell the user.
    void stopShowWithMessage();
    // A kind of object (1 person ... 10 language, as the draw numbers them)
    // among those still in the list, 1 and 10 half as often as the others.
    int drawKind(const QList<int>& aListKinds);
    // An acceptable object of the kind and its window type: a random one,
    // or, when that one is not acceptable, the next acceptable one after
    // it; null only when the database has none of the kind.
    void* pickOfKind(int iKind, int* piWindowType);
    int randomIndex(int iCount);

    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    int iCountdown = 0;
    QPushButton* pButtonStartStop = nullptr;
    QIcon aStartIcon;
    QIcon aStopIcon;
    QSpinBox* pSpinBoxInterval = nullptr;
    QLabel* pLabelInterval = nullptr;
    QLabel* pLabelSeconds = nullptr;
    QTimer aTimer;
    QList<const void*> aListRecentlyShown; // Only compared, never dereferenced.
    int iObjectCount = 0;
    int iRepeatLimit = 0;
    // The bar's own generator, seeded from the time when the bar is made.
    std::mt19937 aRandom;
};
