#pragma once

#include <QObject>

// The fast paint of a relation graph gives the same picture, pixel for
// pixel, as the plain paint that draws everything: on the sample database
// and on a wide department tree whose outer rings stack their cards, with
// curved and straight lines, faded, selected and unframed cards, photos,
// and after shifts of the plane.
class TestItemGraphPaintShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sameAsThePlainPaint_data();
    void sameAsThePlainPaint();
    // A window exposed piece by piece, each piece painted with only the
    // cards and lines that reach it, ends with the picture of one whole
    // paint: direction marks that stand beside a line's rectangle too.
    void piecesSameAsTheWhole_data();
    void piecesSameAsTheWhole();
    // The frame drawn in bands on several threads gives the picture of the
    // plain paint on one thread: band edges across cards, lines and names,
    // frame after frame and after a drag step that breaks names anew.
    // The names' lines broken on the band threads, each in its own copy of
    // the card's font, are those the painter's own font breaks on this
    // thread: the same texts, glyphs and places, frame after frame of a
    // drag.
    void namesBrokenAsByThePainter_data();
    void namesBrokenAsByThePainter();
    void keptNameLinesAsBrokenAnew_data();
    void keptNameLinesAsBrokenAnew();
    void bandsSameAsOneThread_data();
    void bandsSameAsOneThread();
    // The relation lines and the names worked out on the band threads in
    // one start of them are those of two starts, one for each: the same
    // name lines, bounds and pixels through a drag, with one start a
    // frame.
    void linesAndNamesInOnePassAsInTwo_data();
    void linesAndNamesInOnePassAsInTwo();
    // The bands of about equal cost lie in order, each at least a row
    // high, and together cover the part to paint exactly, also with more
    // bands asked for than it has rows.
    void bandsOfEqualCostCoverTheArea_data();
    void bandsOfEqualCostCoverTheArea();
    // The covering pass's mask holds the frames and shadows of the opaque
    // cards: it covers a rectangle exactly when every pixel of it on the
    // device lies under one, across the mask's words and at the device's
    // edges.
    void coverHoldsTheOpaqueCards_data();
    void coverHoldsTheOpaqueCards();
    // The covering pass whose looks are begun on the band threads gives
    // what the pass on one thread gives, card by card: the same hidden
    // parts, bounds, name lines and drawn looks, and the same mask, on a
    // crowded tree, across the edges, with the fonts known before or
    // found in the pass, and with every font set on the painter.
    void coverOnThreadsAsOnOneThread_data();
    void coverOnThreadsAsOnOneThread();
    // A card keeps the picture of its kind between frames, and the looks
    // are placed on the band threads then; a change of what the picture
    // is fetched from shows in the next frame as in the plain paint: a
    // photo given, the sex, the manager's picture, a workgroup's type, a
    // skill's name, the window gone, and the card sizes of a drag step.
    void keptPicturesFollowTheirInputs_data();
    void keptPicturesFollowTheirInputs();
    // The relation lines worked out on several threads, each into a slot
    // of its own, are the pieces of the walk on one thread, in its order:
    // curved and straight, faded (whose pieces end the batches of arcs),
    // lines under the cards left out, part of the widget.
    void linePiecesOnThreadsAsInTheWalk_data();
    void linePiecesOnThreadsAsInTheWalk();
    // The cards of one size share one font found by its size and weight:
    // the same fonts, line heights, name lines and pixels as when every
    // card's font is set on the painter and compared, frame after frame of
    // a drag, and again after the window's font changes.
    void cardFontsFoundByTheirKeys_data();
    void cardFontsFoundByTheirKeys();
    // A thread's copies of the frame's fonts, made once for each list of
    // fonts, follow the list: a font added within a frame, the list
    // emptied, or another list of the same length, on this thread and on
    // another one.
    void threadFontsFollowTheFrameFonts();
    // The screen places and sizes of a large tree worked out on the band
    // threads before the pruning walk are those the walk works out alone,
    // card for card, through a drag that prunes, on a flat view and after
    // the dome changes.
    void screenPlacesOnThreadsAsOnOneThread_data();
    void screenPlacesOnThreadsAsOnOneThread();
    // The window's own paint paints in bands, with the same picture;
    // off-screen renders and the plain paint do not.
    void bandsThroughThePaintEvent();
    void bandsInsideALargerWindow();
    // The fast paint leaves a window that lies over part of the graph as
    // it was: its pixels are those of the plain paint, and so are the
    // graph's around it.
    void bandsBesideAWindowOverTheGraph();
    // A plain opaque background is filled by the graph's own paint, in
    // the bands too, and gives the toolkit's pixels, over whatever the
    // window held; any other background stays the toolkit's to fill.
    void ownBackgroundAsTheToolkitsFill_data();
    void ownBackgroundAsTheToolkitsFill();
};
