#pragma once
// The placeholder on the right of a document window while it shows no
// view: a hand pointing to the navigator and the invitation to pick
// something there.

#include <QWidget>

class QLabel;

class ExplorerDummyDataWin : public QWidget
{
    Q_OBJECT

public:
    explicit ExplorerDummyDataWin(QWidget* pParent);
    ~ExplorerDummyDataWin() override = default;

    static QString getInvitationText();

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QLabel* pLabel = nullptr; // A child.
};
