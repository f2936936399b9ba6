#pragma once

#include <QObject>

class TestWorkgroupCompact : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void compactArrangementsMatchTheWalk_data();
    void compactArrangementsMatchTheWalk();
    void arrangementsInTurnMatchTheWalk();
    void placedTwiceMovesFromTheFirstPlace();
    void foreignBoxWalksTheBoxes();
};
