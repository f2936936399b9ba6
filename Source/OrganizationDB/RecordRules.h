#pragma once
// The reading rules that the record readers of workgroups, roles, material
// resources and servers share: identity, comments, tag fields, photos and
// the question for a record without a name.

#include "DBInterfaces/DBTypes.h"

#include <QPixmap>
#include <QString>
#include <QStringList>

class DataSet;
class DBDatabase;
class DBMapper;

namespace RecordRules
{
// For Notes the document's own IDs, for any other back end the common item
// fields 9002 and 9003.
void readIdentity(DataSet* pDataSet, int* piNoteID, QString* pstrUNID);

// Read only where the record type defines the field; with a mapping file
// whose switch for the kind is off they are plain text (flag false).
void readComments(DataSet* pDataSet, int iFieldID, const DBMapper* pDBMapper, bool bPlainTextSwitch,
                  QString* pstrComments, bool* pbRichText);

// A name list reduced to the abbreviated hierarchical form.
QStringList abbreviated(QStringList strListNames);

// The entries of a keyword or category field: split at ';', optionally
// trimmed, empty entries removed.
QStringList tagPaths(DataSet* pDataSet, int iFieldID, bool bTrim);

void sortAndUnique(QStringList* pList);

// Workgroup and role photos: the photo-file field, a Notes photo field, the
// record type's global attachment.
QPixmap readGroupPhoto(DataSet* pDataSet, int iPhotoFileField, int iPhotoField, DATA_SET_TYPE eType);

// Material and server photos, looked for under the item's prefixed name
// (Material::prefixedName).
QPixmap readMaterialPhoto(DataSet* pDataSet, const QString& strPrefixed, int iPhotoFileField, int iPhotoField,
                          DATA_SET_TYPE eType, bool bCheckPlugins);

// What to do with a record that has no name (the unnamed-object dialog);
// OK with nothing typed drops the record as Cancel does.
enum UnnamedAnswer
{
    UNNAMED_NAMED,   // the name was typed
    UNNAMED_DROPPED, // the user dropped the record
    UNNAMED_KEPT     // an answer the readers do not know; reading goes on
};
UnnamedAnswer askForName(DBDatabase* pDBDatabase, DataSet* pDataSet, int iUnnamedType, QString* pstrName);
} // namespace RecordRules
