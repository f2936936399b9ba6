/*
 * Turns an untyped pointer and a window type into a reference that can be checked before use. The
 * constructor fixes the kind once, and the kind decides which member holds the object: the guarded
 * pWatched or the plain pRegistered. The typed getters test the kind before they cast; get() and
 * isGone() build on them, so what counts as gone is decided only in getItem, getTag and
 * getPerspective.
 */
#include "ExplorerMDI/ShownObject.h"

#include "International/Country.h"
#include "International/Language.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Item.h"
#include "Matrix/Perspective.h"
#include "Tagging/Tag.h"

ShownObject::SHOWN_OBJECT_KIND ShownObject::getKindOfWindowType(EXPLORER_WINDOW_TYPES eWindowType)
{
    switch (eWindowType)
    {
    case EWT_DEPARTMENT_GRAPH:
    case EWT_WORKGROUP_GRAPH:
    case EWT_ITEM_GRAPH:
        return SOK_ITEM;
    case EWT_PERSPECTIVE:
        return SOK_PERSPECTIVE;
    case EWT_KEYWORD_GRAPH:
    case EWT_CATEGORY_GRAPH:
        return SOK_TAG;
    case EWT_COUNTRY_GRAPH:
        return SOK_COUNTRY;
    case EWT_LANGUAGE_GRAPH:
        return SOK_LANGUAGE;
    default:
        return SOK_NONE;
    }
}

ShownObject::ShownObject(void* pObject, EXPLORER_WINDOW_TYPES eWindowType)
{
    // Without an object the kind stays SOK_NONE even for a graph window type, so hasObject() and
    // isGone() both give false.
    if (!pObject)
        return;
    eKind = getKindOfWindowType(eWindowType);
    // Every caller converts the pointer of the kind's own class (or, for
    // items, of a subclass whose first base is Item) to the untyped one.
    switch (eKind)
    {
    case SOK_ITEM:
        // The untyped pointer must first become the class it was converted from; only then can the
        // compiler find the QObject part that QPointer watches.
        pWatched = static_cast<Item*>(pObject);
        break;
    case SOK_TAG:
        pWatched = static_cast<Tag*>(pObject);
        break;
    case SOK_PERSPECTIVE:
        pWatched = static_cast<Perspective*>(pObject);
        break;
    case SOK_COUNTRY:
    case SOK_LANGUAGE:
        pRegistered = pObject;
        break;
    case SOK_NONE:
        return;
    }
    // Reached only for a kind that keeps its object: a pointer passed with EWT_PERSON_TABLE (5)
    // has returned above, and hasObject() stays false.
    pAddress = pObject;
}

bool ShownObject::isGone() const
{
    switch (eKind)
    {
    case SOK_ITEM:
    case SOK_TAG:
    case SOK_PERSPECTIVE:
        // These kinds are set only together with a non-null pointer, so null from get() can only
        // mean destroyed or marked deleted.
        return !get();
    case SOK_COUNTRY:
    case SOK_LANGUAGE:
    case SOK_NONE:
        return false;
    }
    return false;
}

void* ShownObject::get() const
{
    switch (eKind)
    {
    case SOK_ITEM:
        return getItem();
    case SOK_TAG:
        return getTag();
    case SOK_PERSPECTIVE:
        return getPerspective();
    case SOK_COUNTRY:
    case SOK_LANGUAGE:
        return pRegistered;
    case SOK_NONE:
        return nullptr;
    }
    return nullptr;
}

Item* ShownObject::getItem() const
{
    if (eKind != SOK_ITEM)
        return nullptr;
    // QPointer gives null once the object is destroyed, and qobject_cast passes null on, so
    // isDeleted() is called on a living item only.
    Item* pItem = qobject_cast<Item*>(pWatched.data());
    return pItem && !pItem->isDeleted() ? pItem : nullptr;
}

Department* ShownObject::getDepartment() const
{
    return qobject_cast<Department*>(getItem());
}

Workgroup* ShownObject::getWorkgroup() const
{
    return qobject_cast<Workgroup*>(getItem());
}

Tag* ShownObject::getTag() const
{
    if (eKind != SOK_TAG)
        return nullptr;
    Tag* pTag = qobject_cast<Tag*>(pWatched.data());
    return pTag && !pTag->isDeleted() ? pTag : nullptr;
}

Perspective* ShownObject::getPerspective() const
{
    if (eKind != SOK_PERSPECTIVE)
        return nullptr;
    Perspective* pPerspective = qobject_cast<Perspective*>(pWatched.data());
    return pPerspective && !pPerspective->isDeleted() ? pPerspective : nullptr;
}

Country* ShownObject::getCountry() const
{
    return eKind == SOK_COUNTRY ? static_cast<Country*>(pRegistered) : nullptr;
}

Language* ShownObject::getLanguage() const
{
    return eKind == SOK_LANGUAGE ? static_cast<Language*>(pRegistered) : nullptr;
}
