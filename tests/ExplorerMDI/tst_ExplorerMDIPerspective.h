/*
 * Declares the tests of a perspective shown in a document window; QtTest runs init() before each
 * of them.
 */
#pragma once

#include <QObject>

class TestExplorerMDIPerspective : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void perspectiveIsShownAndCopiedAsPicture();
    void allPerspectivesDeletedWhileShownGoesBack();
    void perspectivePagesReachable();
    void closingTheBoxResetsTheHighlights();
    void theWindowsCommandsReachTheGraph();
    void theColourCursorReachesThePerspectiveGraph();
};
