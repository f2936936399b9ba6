#pragma once
// Perspectives stored with their database: the golden XML file written and
// read again byte for byte, edits, broken and doubled records, deletions,
// the selective-save row, export, and formulas that quote their values.

#include <QObject>
#include <QString>

class TestPerspectiveStorage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void writeGoldenFile();
    void goldenRoundTrip();
    void picturesBesideTheFile();
    void editOnePerspective();
    void cellsOfThingsThatAreGone();
    void recordsWithoutOrWithTheSameKey();
    void deletingInXML();
    void deletingAllInXML();
    void selectiveSaveRow();
    void exportLeavesPerspectivesAlone();
    void samplePerspectives();
    void deletedItemLeavesEveryPerspective();
    void formulasQuoteTheKey_data();
    void formulasQuoteTheKey();

private:
    QString copyGolden(const QString& strName);
    QString strDir;
};
