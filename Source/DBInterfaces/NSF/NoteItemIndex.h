#pragma once
// The items of one open Notes document by name, for the readers of a
// record: the items are listed with one call per document instead of a
// look-up by name for each field.
//
// A walk over a view lists one document after another, and their items
// have few names between them. So each name is converted and case-folded
// once per record, not once per document: names get numbers, and a
// document's listing only notes the position of each number.

#include "Notes/LNNotes.h"

#include <QHash>
#include <QString>

#include <string>
#include <unordered_map>
#include <vector>

class NoteItemIndex
{
public:
    // Lists the items of the open note. False with the status when they
    // cannot be listed; the index is then not read.
    bool read(const LNNote& rNote, LNSTATUS* puStatus);
    bool isRead() const { return bRead; }
    // Forgets the items (after a write, or for the next document).
    void clear();
    // The first item of that name, case ignored; false when there is none.
    bool find(const QString& strName, LNItem* pItem);

private:
    // The number of a case-folded name, a new one for a name not seen yet.
    int foldedNameId(const QString& strFoldedName);

    LNItemArray aItems;
    bool bRead = false;
    // By the platform text of an item's name, and by a name as readers ask
    // for it: the number of its case-folded form.
    std::unordered_map<std::string, int> mapItemNameIds;
    QHash<QString, int> mapAskedNameIds;
    QHash<QString, int> mapFoldedNameIds;
    // By number: the position of the first listed item of that name, or -1.
    std::vector<int> listPositions;
    // The numbers whose position the last listing set.
    std::vector<int> listListedIds;
};
