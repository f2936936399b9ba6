#pragma once
// The one order of sort keys that every item collection uses, for sorting
// and for the first-letter narrowing of its searches alike. It does not
// depend on the process locale, so a collection sorts the same on every
// machine and under LANG=C.
//
// Keys are compared in three levels, each unit by unit over UTF-16 code
// units:
//   1. the folded unit: lower case of the base letter (accents and case
//      ignored, so "Émile", "emile" and "Emile" sort together);
//   2. the lower-cased unit (accents count, case does not);
//   3. the raw unit (case counts).
// Two keys compare equal only when they are identical, so equal-key runs in
// a collection hold identical keys. The letter of a key is the folded form
// of its first unit; since level 1 starts with that unit, the letter order
// (plain numeric order of the folded units) always agrees with the key
// order. That agreement is what keeps the narrowing from ever excluding the
// true position of a key.

#include <QChar>
#include <QString>

class SortKeyOrder
{
public:
    // < 0, 0 or > 0 as strKeyA sorts before, equal to or after strKeyB.
    static int compare(const QString& strKeyA, const QString& strKeyB);
    // The folded form of one code unit (level 1).
    static ushort fold(QChar cUnit);
    // The letter under which a key is counted: the folded first unit; a null
    // character for an empty key.
    static QChar letterOf(const QString& strKey);
    // The order of two letters as the collections keep them.
    static int compareLetters(QChar cLetterA, QChar cLetterB);
    // Whether every unit of the text folds here as its case-folded form
    // does (no surrogates, no letter such as the long s whose case folding
    // is another letter's). Texts of such units that are equal with case
    // ignored are equal at the first level, so they lie in one run of a
    // collection.
    static bool foldsWithCase(const QString& strText);
    // A key for hashing texts compared with case ignored (QString::compare
    // with Qt::CaseInsensitive): two texts that compare equal get the same
    // key. Surrogates all share one placeholder, so texts that differ may
    // share a key too: a hash on it is a filter whose finds are compared.
    static QString caseKey(const QString& strText);
};
