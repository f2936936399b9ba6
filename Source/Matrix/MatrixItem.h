#pragma once
// The content of one matrix cell: an organisation item, a keyword or
// category tag, a country, a language or a plain label, and the common
// members last painted into it (so that a click finds the member under the
// mouse). Points to objects of the database and owns none of them.
//
// A cell is stored as one text entry of six ';'-joined parts (encode): row;
// column; the item's universal ID, "Keyword:" or "Category:" (empty for
// labels, countries and languages); the sort key, tag path or label; the
// country's id ("0" without one); the language's id (empty without one).

#include "Functions/Prefetch.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

#include <cstddef>
#include <memory>

class Country;
class Department;
class Item;
class Language;
class Material;
class OrganizationDB;
class Person;
class PerspectiveLoadIndex;
class Role;
class SlotPool;
class Tag;
class Workgroup;

class MatrixItem : public QObject
{
    Q_OBJECT

public:
    explicit MatrixItem(Item* pItem);
    explicit MatrixItem(Tag* pTag);
    MatrixItem(const QString& strLabel, Country* pCountry);
    MatrixItem(const QString& strLabel, Language* pLanguage);
    // Decodes the parts of a stored entry. pIndex, when given, finds items
    // by universal ID without walking the database.
    MatrixItem(const QStringList& strListParts, OrganizationDB* pOrgaDB, const PerspectiveLoadIndex* pIndex = nullptr);
    // The same from the parts of the entry as they lie in its text (split
    // at ';' by QString::splitRef): a large axis is read without a text
    // made for every part of every entry.
    MatrixItem(const QVector<QStringRef>& aListParts, OrganizationDB* pOrgaDB, const PerspectiveLoadIndex* pIndex);
    ~MatrixItem() override;

    // Items live in the slots of one pool (SlotPool), in the order they
    // are made: a grid filled cell by cell holds its items one after
    // another, and a clear or a turn that walks the cells in that order
    // reads memory in order instead of all over the heap.
    static void* operator new(std::size_t iSize);
    static void operator delete(void* pItem, std::size_t iSize);
    // Test view: the pool of the items.
    static const SlotPool& memory();

    // Asks for the toolkit's private part of the item, a separate
    // allocation that its destruction reads and frees. Only once the item
    // itself has been read: the pointer to that part lies in it.
    void prefetchPrivate() const
    {
        const char* pPrivate = reinterpret_cast<const char*>(d_ptr.data());
        Prefetch::lineForWrite(pPrivate);
        Prefetch::lineForWrite(pPrivate + 64);
    }

    // The stored form of the cell at (iRow, iColumn); empty on failure.
    QString encode(int iRow, int iColumn) const;
    // A marker in place of the universal ID of an item that has none: the
    // reader then finds the item by its sort key.
    static QString sortKeyMarker() { return QStringLiteral("SortKey:"); }

    Item* getItem() const { return pItem; }
    Tag* getTag() const { return pTag; }
    QString getLabel() const { return strLabel; }
    Country* getCountry() const { return pCountry; }
    Language* getLanguage() const { return pLanguage; }
    bool isValid() const { return bValid; }
    bool isSelected() const { return bSelected; }
    void setSelected(bool bNewSelected)
    {
        if (bNewSelected != bSelected)
            ++selectionChanges();
        bSelected = bNewSelected;
    }
    // Counts every change of any cell's selection mark, so that what is
    // derived from the marks (the matrix's row summary) knows when to be
    // made again.
    static quint64& selectionChanges();

    // A tag cell's path, an item cell's sort key, else empty.
    QString getKey() const;
    QString getItemUniversalID() const;
    // The item's ORGA_ITEM_TYPE, 0 without item.
    int getOrgaItemType() const;
    bool isKeywordItem() const;
    bool isCategoryItem() const;
    // Whether the pointer is the cell's item or tag.
    bool showsThis(const void* pVoid) const;
    void setBackgroundColor(const QColor& aColor);
    // The picture becomes the photo of the cell's item.
    bool dropPicture(const QPixmap& aPixmap);
    bool speaksOneOfTheseLanguages(const QList<Language*>& aListLanguages) const;
    bool belongsToOneOfTheseCountries(const QList<Country*>& aListCountries) const;

    // The members the painter drew into the cell.
    void clearMemberLists();
    void addToMemberList(const QRect& aRect, const QString& strName, Item* pMember);
    QString getMemberName(const QPoint& aPoint) const;
    Item* getMember(const QPoint& aPoint) const;
    int countMembers() const { return pPainted ? pPainted->arrRects.size() : 0; }

    // The cell's text for tool tips and the status bar.
    QString getPopupLabel() const;

    // The selection queries of the matrix.
    bool containsThisPerson(const Person* pPerson) const;
    bool containsThisMaterial(const Material* pMaterial) const;
    bool containsThisDepartment(const Department* pDepartment) const;
    bool containsAMemberOfThisDepartment(const Department* pTargetDepartment) const;
    bool containsThisWorkgroup(const Workgroup* pWorkgroup) const;
    bool containsAMemberOfThisWorkgroup(const Workgroup* pTargetWorkgroup) const;
    bool containsThisRole(const Role* pRole) const;
    bool containsAMemberOfThisRole(const Role* pTargetRole) const;
    bool containsThisTag(const Tag* pSearchTag) const;
    bool containsItemsTaggedWithThisTag(Tag* pSearchTag) const;

private:
    void decode(const QVector<QStringRef>& aListParts, OrganizationDB* pOrgaDB, const PerspectiveLoadIndex* pIndex);

    Item* pItem = nullptr;       // Not owned.
    Tag* pTag = nullptr;         // Not owned.
    QString strLabel;
    Country* pCountry = nullptr;   // Not owned.
    Language* pLanguage = nullptr; // Not owned.
    bool bValid = true;
    bool bSelected = false;

    // The members painted into the cell, made at its first painting and
    // kept (emptied, not freed) for the next: a cell that is only loaded or
    // saved stays small, and a large axis reads and writes far less memory.
    // Room for 16 members: repainting a cell of the usual size allocates
    // nothing.
    struct PaintedMembers
    {
        QVarLengthArray<QRect, 16> arrRects;
        QStringList strListNames;
        QVarLengthArray<Item*, 16> arrItems;
    };
    std::unique_ptr<PaintedMembers> pPainted;
};
