#pragma once
// The main window's progress bar for one long pass over a collection (the
// second load pass, saving, the searches and statistics of the database
// check): shown with the pass's text over the collection's size, moved at
// every n-th step (Functions::getProgressBarDivider), and hidden again on
// every way out of the pass, also when an exception leaves it. Without a
// main window nothing is shown and nothing runs.

#include <QElapsedTimer>
#include <QString>

class QProgressBar;

class PassProgress
{
public:
    // iFirst is the counter's first value (the resolving passes count from
    // 0, the others from 1).
    PassProgress(bool bShow, const QString& strText, int iCount, int iFirst = 1);
    ~PassProgress();
    PassProgress(const PassProgress&) = delete;
    PassProgress& operator=(const PassProgress&) = delete;

    bool isShown() const { return pProgressBar != nullptr; }
    // Sets the bar to the counter when it is a multiple of the step; true
    // when it did.
    bool step(int iCounter);
    // The same with the pass's own counter, which then advances by one.
    // Within a large-heap scope (a load or a save) it also lets the heap ask
    // for huge pages for what the pass has grown it by.
    bool next();
    // next(), and where the bar moved the window repaints and handles its
    // other events for a moment: for the passes of a long load.
    void nextAndBreathe();
    // The same for the writers of a save, whose steps are short: the bar
    // moves at the first n-th step and then at an n-th step only when it
    // has stood for a tenth of a second. Its text shows the value, so each
    // move repaints it at once; moved at every n-th step a save of 100,000
    // persons repainted it 1,500 times.
    void nextAndBreatheWhenDue();

    // Delivers the main window's pending paint events and processes other
    // events for at most 50 ms. User input stays queued (and socket
    // notifications too): a close, delete or drop must not run while the
    // collections hold half-resolved names and pointers.
    static void letTheWindowBreathe();

private:
    QProgressBar* pProgressBar = nullptr; // The main window's, not owned.
    int iStep = 1;
    int iCounter = 1;
    QElapsedTimer aSinceMoved; // Invalid until the bar first moved.
};
