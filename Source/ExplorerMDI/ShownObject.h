#pragma once
// The object a document window shows or is asked to show, together with
// its kind, which the window type decides. The history and the pending show
// request keep objects this way instead of as plain addresses: items, tags
// and perspectives are watched, so that a destroyed one reads as gone and
// never leads to freed memory, and one marked deleted (it stays alive until
// the next save) reads as gone too. Countries and languages belong to the
// main window's registries for the whole run and are kept as they are.

#include "ExplorerMDI/ExplorerWindowTypes.h"

#include <QObject>
#include <QPointer>

class Country;
class Department;
class Item;
class Language;
class Perspective;
class Tag;
class Workgroup;

class ShownObject
{
public:
    enum SHOWN_OBJECT_KIND
    {
        SOK_NONE,
        SOK_ITEM,
        SOK_TAG,
        SOK_PERSPECTIVE,
        SOK_COUNTRY,
        SOK_LANGUAGE
    };

    ShownObject() = default;
    // The kind follows from the window type: 1, 2 and 9 an item, 8 a
    // perspective, 10 and 11 a tag, 12 a country, 13 a language; every other
    // type shows no object, and one passed with it is not kept.
    ShownObject(void* pObject, EXPLORER_WINDOW_TYPES eWindowType);

    static SHOWN_OBJECT_KIND getKindOfWindowType(EXPLORER_WINDOW_TYPES eWindowType);

    SHOWN_OBJECT_KIND getKind() const { return eKind; }
    // The address given, kept for comparisons only: never dereferenced.
    const void* getAddress() const { return pAddress; }
    bool hasObject() const { return pAddress != nullptr; }
    // An object was given but is destroyed or marked deleted.
    bool isGone() const;
    // The object, or null when there is none or it is gone.
    void* get() const;
    Item* getItem() const;
    // The item when it is of that kind.
    Department* getDepartment() const;
    Workgroup* getWorkgroup() const;
    Tag* getTag() const;
    Perspective* getPerspective() const;
    Country* getCountry() const;
    Language* getLanguage() const;

    bool refersTo(const void* pObject) const { return pObject && pAddress == pObject; }
    bool operator==(const ShownObject& rOther) const { return eKind == rOther.eKind && pAddress == rOther.pAddress; }
    bool operator!=(const ShownObject& rOther) const { return !(*this == rOther); }

private:
    SHOWN_OBJECT_KIND eKind = SOK_NONE;
    const void* pAddress = nullptr;
    QPointer<QObject> pWatched;  // items, tags and perspectives
    void* pRegistered = nullptr; // countries and languages
};
