#pragma once
// The strip at the foot of the navigator: a show of the database that, once
// started, shows a random object every few seconds in the document window
// and counts the seconds down in the status bar. The interval outlives the
// bar in the settings.

#include <QFrame>
#include <QIcon>
#include <QList>
#include <QTimer>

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

    // The most draws one pick may take before the show gives up.
    static constexpr int iMaxDraws = 100;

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
    // One draw: the object and its window type, null when the draw is not
    // acceptable.
    void* drawObject(int* piWindowType) const;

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
};
