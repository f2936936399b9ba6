#pragma once
// A small organisation in memory for the perspective tests: one item of
// each kind (with fixed universal IDs), a keyword and a category tree, and
// the main window for the country and language registries.

#include "AppWin/AppWin.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QPixmap>
#include <QString>

#include <memory>

class Department;
class Material;
class Person;
class Role;
class Workgroup;

class MatrixFixture
{
public:
    MatrixFixture();
    ~MatrixFixture();
    MatrixFixture(const MatrixFixture&) = delete;
    MatrixFixture& operator=(const MatrixFixture&) = delete;

    OrganizationDB* db() const { return pOrgaDB.get(); }
    // The database's ownership moves to the caller (a Databases list).
    OrganizationDB* release() { return pOrgaDB.release(); }

    // Fills a database with the items below (UNIDs "unid-ann", ...).
    static void fill(OrganizationDB* pOrgaDB);
    static Person* ann(OrganizationDB* pOrgaDB);
    static Person* bob(OrganizationDB* pOrgaDB);
    static Department* sales(OrganizationDB* pOrgaDB);
    static Workgroup* team(OrganizationDB* pOrgaDB);
    static Role* mentor(OrganizationDB* pOrgaDB);
    static Material* beamer(OrganizationDB* pOrgaDB);

    // A plain picture of one colour.
    static QPixmap pixmap(const QColor& aColor, int iSize = 8);

private:
    AppWin* pOldAppWin = nullptr;
    std::unique_ptr<AppWin> pWindow;
    std::unique_ptr<OrganizationDB> pOrgaDB;
};
