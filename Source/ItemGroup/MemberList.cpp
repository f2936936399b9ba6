/*
 * Maps positions in one long sequence to a block and an offset. aBlocks and aBlockStarts run in
 * parallel, no block stays empty, and iSize is the sum of the block sizes. Every change in the
 * middle goes through locate() and then recomputeStarts(), because the binary search relies on
 * correct, ascending starts.
 */
#include "ItemGroup/MemberList.h"

#include <algorithm>

void MemberList::locate(int iPosition, int* pBlock, int* pOffset) const
{
    // The last block whose start is <= iPosition.
    auto it = std::upper_bound(aBlockStarts.constBegin(), aBlockStarts.constEnd(), iPosition);
    // With starts 0 and 512, position 511 gives block 0, offset 511, and position 512 gives block
    // 1, offset 0.
    int iBlock = int(it - aBlockStarts.constBegin()) - 1;
    if (iBlock < 0)
        iBlock = 0;
    *pBlock = iBlock;
    *pOffset = iPosition - aBlockStarts.at(iBlock);
}

const MemberEntry& MemberList::at(int iPosition) const
{
    Q_ASSERT(iPosition >= 0 && iPosition < iSize);
    int iBlock = 0;
    int iOffset = 0;
    locate(iPosition, &iBlock, &iOffset);
    return aBlocks.at(iBlock).at(iOffset);
}

void MemberList::recomputeStarts(int iFromBlock)
{
    // Builds on the start of the block before iFromBlock, which must already be right. An
    // iFromBlock equal to the block count changes nothing.
    int iStart = iFromBlock > 0 ? aBlockStarts.at(iFromBlock - 1) + aBlocks.at(iFromBlock - 1).size() : 0;
    for (int i = iFromBlock; i < aBlocks.size(); ++i)
    {
        aBlockStarts[i] = iStart;
        iStart += aBlocks.at(i).size();
    }
}

void MemberList::append(const MemberEntry& rEntry)
{
    if (aBlocks.isEmpty() || aBlocks.last().size() >= iMaxBlockSize)
    {
        aBlocks.append(QVector<MemberEntry>());
        // The first block grows as it fills: most lists (one person's
        // memberships) hold a few entries, and a full block for each of them
        // would cost megabytes per thousand persons.
        if (aBlocks.size() > 1)
            aBlocks.last().reserve(iMaxBlockSize);
        // iSize is not yet raised, so it is the position of the new entry.
        aBlockStarts.append(iSize);
    }
    aBlocks.last().append(rEntry);
    ++iSize;
}

void MemberList::insert(int iPosition, const MemberEntry& rEntry)
{
    Q_ASSERT(iPosition >= 0 && iPosition <= iSize);
    // Also covers the empty list, for which locate() would have no block to read.
    if (iPosition == iSize)
    {
        append(rEntry);
        return;
    }
    int iBlock = 0;
    int iOffset = 0;
    locate(iPosition, &iBlock, &iOffset);
    QVector<MemberEntry>& rBlock = aBlocks[iBlock];
    rBlock.insert(iOffset, rEntry);
    ++iSize;
    if (rBlock.size() > iMaxBlockSize)
    {
        // Split the full block in two halves.
        const int iHalf = rBlock.size() / 2;
        // A block of 513 entries keeps 256 and passes 257 on.
        QVector<MemberEntry> aSecond;
        aSecond.reserve(iMaxBlockSize);
        for (int i = iHalf; i < rBlock.size(); ++i)
            aSecond.append(rBlock.at(i));
        rBlock.resize(iHalf);
        // This may move the blocks in memory, so rBlock must not be used afterwards. The start 0
        // is a placeholder that recomputeStarts() overwrites.
        aBlocks.insert(iBlock + 1, aSecond);
        aBlockStarts.insert(iBlock + 1, 0);
    }
    recomputeStarts(iBlock + 1);
}

void MemberList::removeAt(int iPosition)
{
    Q_ASSERT(iPosition >= 0 && iPosition < iSize);
    int iBlock = 0;
    int iOffset = 0;
    locate(iPosition, &iBlock, &iOffset);
    aBlocks[iBlock].remove(iOffset);
    --iSize;
    if (aBlocks.at(iBlock).isEmpty())
    {
        aBlocks.remove(iBlock);
        aBlockStarts.remove(iBlock);
        // The next block has moved up to iBlock, so the recount starts there.
        recomputeStarts(iBlock);
    }
    else
    {
        recomputeStarts(iBlock + 1);
    }
}

void MemberList::clear()
{
    aBlocks.clear();
    aBlockStarts.clear();
    iSize = 0;
}

void MemberList::reserve(int iCount)
{
    // Rounds up: 512 entries need one block, 513 need two.
    const int iBlockCount = (iCount + iMaxBlockSize - 1) / iMaxBlockSize;
    if (iBlockCount > aBlocks.capacity())
    {
        aBlocks.reserve(iBlockCount);
        aBlockStarts.reserve(iBlockCount);
    }
}
