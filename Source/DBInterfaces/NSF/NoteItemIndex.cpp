/*
 * Lists the items of a note once and answers look-ups by name from their positions in that list.
 * Names are matched through numbers: read stores each item's position under the number of its
 * folded name, and find turns the asked name into the same number. Clearing drops items and
 * positions but keeps names and numbers, so the next document reuses them.
 */
#include "DBInterfaces/NSF/NoteItemIndex.h"

#include "DBInterfaces/NSF/NotesInterface.h"

bool NoteItemIndex::read(const LNNote& rNote, LNSTATUS* puStatus)
{
    clear();
    *puStatus = rNote.GetItems(&aItems);
    if (*puStatus != LNNOERROR)
    {
        aItems = LNItemArray();
        return false;
    }
    const LNINT iCount = aItems.GetCount();
    for (LNINT i = 0; i < iCount; ++i)
    {
        const LNString aName = aItems[i].GetName();
        auto it = mapItemNameIds.find(aName.str());
        if (it == mapItemNameIds.end())
        {
            const QString strFolded = NotesInterface::getStringFromLNString(aName).toCaseFolded();
            it = mapItemNameIds.emplace(aName.str(), foldedNameId(strFolded)).first;
        }
        // The first item of a name is the one a look-up by name finds.
        int& rPosition = listPositions[static_cast<size_t>(it->second)];
        // With the items Form, Body and BODY, positions 0 and 1 are kept and position 2 is passed
        // over.
        if (rPosition < 0)
        {
            rPosition = static_cast<int>(i);
            listListedIds.push_back(it->second);
        }
    }
    bRead = true;
    return true;
}

int NoteItemIndex::foldedNameId(const QString& strFoldedName)
{
    auto it = mapFoldedNameIds.constFind(strFoldedName);
    if (it != mapFoldedNameIds.constEnd())
        return it.value();
    const int iId = static_cast<int>(listPositions.size());
    mapFoldedNameIds.insert(strFoldedName, iId);
    // The number just given is the index of this new entry, so both must grow together.
    listPositions.push_back(-1);
    return iId;
}

void NoteItemIndex::clear()
{
    // Resets just the positions the last listing set, however many names have been numbered so
    // far.
    for (const int iId : listListedIds)
        listPositions[static_cast<size_t>(iId)] = -1;
    listListedIds.clear();
    aItems = LNItemArray();
    bRead = false;
}

bool NoteItemIndex::find(const QString& strName, LNItem* pItem)
{
    if (!bRead)
        return false;
    auto it = mapAskedNameIds.constFind(strName);
    if (it == mapAskedNameIds.constEnd())
        it = mapAskedNameIds.insert(strName, foldedNameId(strName.toCaseFolded()));
    const int iPosition = listPositions[static_cast<size_t>(it.value())];
    if (iPosition < 0)
        return false;
    *pItem = aItems[iPosition];
    return true;
}
