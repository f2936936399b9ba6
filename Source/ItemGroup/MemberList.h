#pragma once
// The member storage of an item collection: an ordered sequence of
// (sort key, item) entries with index access. It is kept in blocks of at
// most a few hundred entries, so inserting or removing in the middle of a
// collection of 100,000 items moves only one block instead of the whole
// list, and index access costs a binary search over the blocks. The order
// of the entries is the caller's business; this class keeps what it is
// given where it is given.

#include <QString>
#include <QVector>

class Item;

struct MemberEntry
{
    QString strKey;
    Item* pItem = nullptr; // Not owned.
    // A person's sort-key stamp when it was filed (Person::getSortKeyStamp);
    // other kinds carry none.
    quint32 iKeyStamp = 0;
    bool bStamped = false;
};

class MemberList
{
public:
    int size() const { return iSize; }
    bool isEmpty() const { return iSize == 0; }
    const MemberEntry& at(int iPosition) const;
    const QString& keyAt(int iPosition) const { return at(iPosition).strKey; }
    Item* itemAt(int iPosition) const { return at(iPosition).pItem; }
    const MemberEntry& last() const { return at(iSize - 1); }

    void append(const MemberEntry& rEntry);
    void insert(int iPosition, const MemberEntry& rEntry);
    void removeAt(int iPosition);
    void clear();
    // Room for so many entries; the blocks are allocated as they fill.
    void reserve(int iCount);

    // Calls rFunction(entry) for every entry in order; stops early when it
    // returns false.
    template <typename F> void forEach(F&& rFunction) const
    {
        for (const QVector<MemberEntry>& rBlock : aBlocks)
            for (const MemberEntry& rEntry : rBlock)
                if (!rFunction(rEntry))
                    return;
    }

private:
    // Finds the block that holds iPosition (for insertion also the end of
    // the last block) and the offset inside it.
    void locate(int iPosition, int* pBlock, int* pOffset) const;
    void recomputeStarts(int iFromBlock);

    static constexpr int iMaxBlockSize = 512;

    QVector<QVector<MemberEntry>> aBlocks;
    QVector<int> aBlockStarts; // position of the first entry of each block
    int iSize = 0;
};
