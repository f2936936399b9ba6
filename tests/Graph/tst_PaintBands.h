#pragma once

#include <QObject>

// A frame painted in bands on several threads has exactly the pixels of
// the frame painted in one piece; the painters that may be split are told
// apart from those that may not; fonts copied for a thread draw the
// original's pixels.
class TestPaintBands : public QObject
{
    Q_OBJECT

private slots:
    // Lines, curves, polygons, text and images across the band edges, in
    // rows and columns, with more bands than threads, over and over.
    void bandsSameAsOnePiece_data();
    void bandsSameAsOnePiece();
    // The threads stay from frame to frame, with the fonts they loaded.
    void threadsStay();
    // Each band of a frame on the thread that drew it in the frame before:
    // what a thread keeps of the stretch it painted serves it again.
    void bandsKeepTheirThreads();
    void bandCountOfPainters_data();
    void bandCountOfPainters();
    void threadFontsDrawTheSame_data();
    void threadFontsDrawTheSame();
    // Bands that do not cover the area, a band that fails or throws, a
    // frame that cannot be split: false, and the frame is left as it was
    // where nothing was drawn.
    void failuresReported_data();
    void failuresReported();
    // A window's own paint whose clip lets the whole area through gets a
    // frame over its backing store's own pixels; one whose clip cuts the
    // area (a window over part of it, a painter's clip, a region exposed
    // in pieces) does not.
    void backingStoreWrappedWhereTheClipHoldsTheArea_data();
    void backingStoreWrappedWhereTheClipHoldsTheArea();
    // Work in pieces on the band threads: every item once, in pieces of
    // the size asked for, on other threads too; a piece that fails or
    // throws makes the whole false, the others are still done.
    void piecesDoEveryItemOnce_data();
    void piecesDoEveryItemOnce();
    // Jobs of every width one after another, growing and shrinking the
    // threads taking part, and objects made and ended at once: every item
    // once, the threads stay as many as the bands at once (a thread that
    // missed a job would hang the run, one that took a job twice would do
    // items twice).
    void threadsTakeJobsOfEveryWidth();
    // The bands' inline test of which cards and line pieces reach them
    // answers as QRect::intersects for every pair of valid rectangles:
    // apart, touching, overlapping by a pixel, one within the other, on
    // either side and of every small size.
    void rectsMeetAsTheyIntersect();
};
