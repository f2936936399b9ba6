#pragma once
// The departments a walk over the chart's tree has met. Stored parents and
// sub-department lists may form a loop; every walk up or down carries one
// and stops at a repeat. The first few are kept in place without an
// allocation, since most walks are short and there is one per box.

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>

template <typename T>
class VisitedSet
{
public:
    // False when the pointer was met before.
    bool visit(const T* p)
    {
        if (aSet.isEmpty())
        {
            if (std::find(aFirst.begin(), aFirst.end(), p) != aFirst.end())
                return false;
            if (aFirst.size() < FIRST)
            {
                aFirst.append(p);
                return true;
            }
            aSet = QSet<const T*>(aFirst.begin(), aFirst.end());
        }
        if (aSet.contains(p))
            return false;
        aSet.insert(p);
        return true;
    }

private:
    static constexpr int FIRST = 24;
    QVarLengthArray<const T*, FIRST> aFirst;
    QSet<const T*> aSet;
};
