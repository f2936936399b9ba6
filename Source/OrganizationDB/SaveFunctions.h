#pragma once
// The main window's "&Save" follows the database of the active document
// window only; a change in any database enables "Save All". Without a main
// window nothing happens.

class OrganizationDB;

// bEnable: the database changed (true) or was saved (false).
void enableSaveFunctionsFor(const OrganizationDB* pOrgaDB, bool bEnable);
