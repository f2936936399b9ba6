#pragma once
// The format preview: the sample chart without a graph, its lines and
// fields, its zoom, its refusals, and a preview that keeps its own graph.

#include <QObject>

class TestGraphPreview : public QObject
{
    Q_OBJECT

private slots:
    void sampleWithoutAGraph();
    void sampleBelowEachOther();
    void slantedLineIsRefused();
    void zoomWithoutAGraph();
    void setAlignmentWithoutAGraph();
    void keepsItsGraphUntilItGoes();
    void realDepartmentsInThePreviewSet();
};
