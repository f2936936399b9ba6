#pragma once
// What a paste does by the kind of its target and the clipboard's content,
// from the same and from another database: link the clipboard's items with
// the target, make copies (related to the target or not), or refuse.

#include <QObject>

class TestPasteTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pasteByTargetAndContent_data();
    void pasteByTargetAndContent();
    void emptyClipboardPastesNothing();
    void unhandledCardKind();
};
