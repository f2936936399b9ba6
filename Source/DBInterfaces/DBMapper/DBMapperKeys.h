#pragma once
// The keys of a mapping file with their defaults: the one table from which
// DBMapper's getters, its storage and its group readers are made. A getter
// is named by the key: get<Key> for texts, lists, numbers and characters of
// the top level and of [Tagging] and [Surrogation], is<Key> for switches,
// get<Group><Key> for the keys of the kind groups ([NotePerson] ...).
//
// Entries of the top-level kind: X(group, Key, default); the group is
// General for keys outside any section (QSettings keeps them there).

// Texts.
#define QM_MAPPER_TEXTS(X) \
    X(General, Title, "") \
    X(General, Version, "") \
    X(General, KeyView, "") \
    X(General, Type, "") \
    X(General, Form, "") \
    X(General, Owner, "") \
    X(General, SourceDB, "") \
    X(Tagging, KeywordView, "") \
    X(Surrogation, SurrogationEnabledValue, "") \
    X(Surrogation, SurrogationDisabledValue, "")

// Decimal numbers. OpenView is read by its own reader.
#define QM_MAPPER_INTS(X) \
    X(General, DatabaseType, 0) \
    X(General, OpenView, 0)

// Lists of views. Empty entries are removed from all but ViewPersons.
#define QM_MAPPER_LISTS(X) \
    X(General, ViewPersons) \
    X(General, ViewUnits) \
    X(General, ViewWorkgroups) \
    X(General, ViewRoles) \
    X(General, ViewMaterials) \
    X(General, ViewServers) \
    X(General, ViewKeywords) \
    X(General, ViewPerspectives) \
    X(General, ViewPerspectivesTextBoxes) \
    X(General, ViewAll)

// Path separators: the first character; empty or missing gives the backslash.
#define QM_MAPPER_DELIMITERS(X) \
    X(General, UnitPathDelimiter) \
    X(General, WGPathDelimiter) \
    X(General, RolePathDelimiter) \
    X(General, TagPathDelimiter)

// Switches. PersonsAreSortedByLastName is read only when the last entry of
// ViewPersons is not empty.
#define QM_MAPPER_SWITCHES(X) \
    X(General, PersonsAreSortedByLastName, true) \
    X(General, LoadInSafeMode, false) \
    X(General, RoleHoldersStandInPersonDocs, true) \
    X(General, UnitMembersStandInPersonDocs, true) \
    X(General, UnitManagersStandInPersonDocs, true) \
    X(General, UnitHasOnlyParentNoUnitPath, false) \
    X(General, WGMembersStandInPersonDocs, true) \
    X(General, WGManagersStandInPersonDocs, true) \
    X(General, OnlySubWGsAreKnownPerWG, true) \
    X(General, ParentWGsAreKnownPerWG, false) \
    X(General, SubWGsAndWGMembersAreMixed, true) \
    X(General, PersonsAndWorkgroupsHaveMultipleFullNames, true) \
    X(General, PersonsAndMaterialsCanHaveMultipleShortNames, false) \
    X(General, PersonsCanBeInMultipleDepartments, false) \
    X(General, FullNameFieldContainsTrailingCompany, false) \
    X(General, SaveDepartmentMembersInCanonicalFormat, false) \
    X(General, SaveWorkgroupMembersInCanonicalFormat, false) \
    X(General, SaveRoleHoldersInCanonicalFormat, false) \
    X(General, SavePersonNameInCanonicalFormat, false) \
    X(General, MergeDepartments, false) \
    X(General, MergeWorkgroups, false) \
    X(General, MergeRoles, false) \
    X(General, PersonCommentsArePlainText, false) \
    X(General, MaterialCommentsArePlainText, false) \
    X(General, ServerCommentsArePlainText, false) \
    X(General, RoleCommentsArePlainText, false) \
    X(General, DepartmentCommentsArePlainText, false) \
    X(General, WorkgroupCommentsArePlainText, false) \
    X(Tagging, SeparateSettingsDatabase, false) \
    X(Tagging, CategoriesCanBeEdited, false) \
    X(Tagging, KeywordsCanBeEdited, false) \
    X(Tagging, SeparateKeywordPool, true) \
    X(Tagging, KeywordsAreStoredInGroups, false) \
    X(Surrogation, SurrogatesAreSplit, false)

// The kind groups, in the order their keys are read: X(Group, Key, default).
// Item names; IsStaffPosition alone defaults to "0".
#define QM_MAPPER_GROUP_TEXTS(X) \
    X(NoteItem, Name, "") \
    X(NoteItem, ID, "") \
    X(NoteItem, NoteID, "") \
    X(NoteItem, UNID, "") \
    X(NoteItem, bHasPhoto, "") \
    X(NotePerson, FormName, "") \
    X(NotePerson, TypeValue, "") \
    X(NotePerson, NonEmptyField, "") \
    X(NotePerson, NotAllowedChars, "") \
    X(NotePerson, FirstName, "") \
    X(NotePerson, MiddleInitial, "") \
    X(NotePerson, LastName, "") \
    X(NotePerson, FullName, "") \
    X(NotePerson, DisplayName, "") \
    X(NotePerson, Title, "") \
    X(NotePerson, Salutation, "") \
    X(NotePerson, Sex, "") \
    X(NotePerson, Status, "") \
    X(NotePerson, CanonicalName, "") \
    X(NotePerson, Unit, "") \
    X(NotePerson, UnitPath, "") \
    X(NotePerson, ManagerOfUnit, "") \
    X(NotePerson, ManagerOfUnitPath, "") \
    X(NotePerson, Workgroups, "") \
    X(NotePerson, WorkgroupPath, "") \
    X(NotePerson, ManagerOfWGs, "") \
    X(NotePerson, ManagerOfWorkgroupPath, "") \
    X(NotePerson, Roles, "") \
    X(NotePerson, ResShortName, "") \
    X(NotePerson, ResType, "") \
    X(NotePerson, Comments, "") \
    X(NotePerson, ID, "") \
    X(NotePerson, Fax, "") \
    X(NotePerson, MobileNumber, "") \
    X(NotePerson, MailAddress, "") \
    X(NotePerson, PID, "") \
    X(NotePerson, Manager, "") \
    X(NotePerson, Login, "") \
    X(NotePerson, OfficePhoneNumber, "") \
    X(NotePerson, Position, "") \
    X(NotePerson, Language, "") \
    X(NotePerson, URL, "") \
    X(NotePerson, Location, "") \
    X(NotePerson, Company, "") \
    X(NotePerson, Birthday, "") \
    X(NotePerson, Categories, "") \
    X(NotePerson, Keywords, "") \
    X(NotePerson, BackgroundBrush, "") \
    X(NotePerson, Photo, "") \
    X(NotePerson, PhotoAttachment, "") \
    X(NotePerson, PhotoAttachmentName, "") \
    X(NotePerson, SurrogationEnabled, "") \
    X(NotePerson, Surrogates, "") \
    X(NotePerson, SurrogateGroups, "") \
    X(NotePerson, Icon, "") \
    X(NotePerson, Country, "") \
    X(NotePerson, Currency, "") \
    X(NotePerson, StandardWage, "") \
    X(NotePerson, StandardWageUnit, "") \
    X(NotePerson, StandardWageType, "") \
    X(NotePerson, StandardWageTypeTxt, "") \
    X(NotePerson, HourlyRate, "") \
    X(NotePerson, DueDate, "") \
    X(NotePerson, MaxUnits, "") \
    X(NotePerson, InvoiceLimit, "") \
    X(NotePerson, OvertimeMultiplier, "") \
    X(NotePerson, OvertimeWage, "") \
    X(NotePerson, OvertimeWageUnit, "") \
    X(NotePerson, CostPerAssignment, "") \
    X(NotePerson, CostCenter, "") \
    X(NotePerson, BaseCalendar, "") \
    X(NotePerson, CostTypeTxt, "") \
    X(NotePerson, OvertimeWageType, "") \
    X(NotePerson, OvertimeWageTypeTxt, "") \
    X(NotePerson, CostPerUseTypeTxt, "") \
    X(NotePerson, CostPerUseType, "") \
    X(NoteMaterial, FormName, "") \
    X(NoteMaterial, TypeValue, "") \
    X(NoteMaterial, NonEmptyField, "") \
    X(NoteMaterial, Name, "") \
    X(NoteMaterial, Unit, "") \
    X(NoteMaterial, UnitPath, "") \
    X(NoteMaterial, Workgroups, "") \
    X(NoteMaterial, WorkgroupPath, "") \
    X(NoteMaterial, Roles, "") \
    X(NoteMaterial, ResShortName, "") \
    X(NoteMaterial, ResType, "") \
    X(NoteMaterial, Description, "") \
    X(NoteMaterial, Comments, "") \
    X(NoteMaterial, ID, "") \
    X(NoteMaterial, PID, "") \
    X(NoteMaterial, MailAddress, "") \
    X(NoteMaterial, BackgroundBrush, "") \
    X(NoteMaterial, URL, "") \
    X(NoteMaterial, NotAllowedChars, "") \
    X(NoteMaterial, Capacity, "") \
    X(NoteMaterial, PhoneNumber, "") \
    X(NoteMaterial, Locations, "") \
    X(NoteMaterial, Categories, "") \
    X(NoteMaterial, Keywords, "") \
    X(NoteMaterial, Icon, "") \
    X(NoteMaterial, MaterialType, "") \
    X(NoteMaterial, Photo, "") \
    X(NoteMaterial, PhotoAttachment, "") \
    X(NoteMaterial, PhotoAttachmentName, "") \
    X(NoteMaterial, BaseCalendar, "") \
    X(NoteMaterial, CostCenter, "") \
    X(NoteMaterial, CostPerAssignment, "") \
    X(NoteMaterial, CostPerUseType, "") \
    X(NoteMaterial, CostPerUseTypeTxt, "") \
    X(NoteMaterial, CostTypeTxt, "") \
    X(NoteMaterial, Currency, "") \
    X(NoteMaterial, DueDate, "") \
    X(NoteMaterial, HourlyRate, "") \
    X(NoteMaterial, InvoiceLimit, "") \
    X(NoteMaterial, MaxUnits, "") \
    X(NoteMaterial, OvertimeMultiplier, "") \
    X(NoteMaterial, OvertimeWage, "") \
    X(NoteMaterial, OvertimeWageType, "") \
    X(NoteMaterial, OvertimeWageTypeTxt, "") \
    X(NoteMaterial, OvertimeWageUnit, "") \
    X(NoteMaterial, StandardWage, "") \
    X(NoteMaterial, StandardWageUnit, "") \
    X(NoteMaterial, StandardWageType, "") \
    X(NoteMaterial, StandardWageTypeTxt, "") \
    X(NoteServer, FormName, "") \
    X(NoteServer, Name, "") \
    X(NoteServer, Title, "") \
    X(NoteServer, PhoneNumber, "") \
    X(NoteServer, Country, "") \
    X(NoteServer, Location, "") \
    X(NoteServer, Department, "") \
    X(NoteServer, Comment, "") \
    X(NoteServer, Description, "") \
    X(NoteServer, URL, "") \
    X(NoteServer, Photo, "") \
    X(NoteServer, PhotoAttachment, "") \
    X(NoteServer, PhotoAttachmentName, "") \
    X(NoteServer, Categories, "") \
    X(NoteServer, Keywords, "") \
    X(NoteServer, BackgroundColor, "") \
    X(NoteServer, Icon, "") \
    X(NoteUnit, FormName, "") \
    X(NoteUnit, TypeValue, "") \
    X(NoteUnit, NonEmptyField, "") \
    X(NoteUnit, Name, "") \
    X(NoteUnit, UnitPath, "") \
    X(NoteUnit, IsStaffPosition, "0") \
    X(NoteUnit, Description, "") \
    X(NoteUnit, Comments, "") \
    X(NoteUnit, DesiredHierarchicalLevel, "") \
    X(NoteUnit, Manager, "") \
    X(NoteUnit, ManagerByLogin, "") \
    X(NoteUnit, Members, "") \
    X(NoteUnit, MembersByLogin, "") \
    X(NoteUnit, BackgroundColor, "") \
    X(NoteUnit, FontColor, "") \
    X(NoteUnit, ParentUnit, "") \
    X(NoteUnit, SubUnits, "") \
    X(NoteUnit, Arrangement, "") \
    X(NoteUnit, SubDeptArrangement, "") \
    X(NoteUnit, ID, "") \
    X(NoteUnit, NotAllowedChars, "") \
    X(NoteUnit, LeftNeighbourName, "") \
    X(NoteUnit, Categories, "") \
    X(NoteUnit, Keywords, "") \
    X(NoteUnit, Icon, "") \
    X(NoteUnit, Company, "") \
    X(NoteUnit, Location, "") \
    X(NoteUnit, Country, "") \
    X(NoteUnit, Photo, "") \
    X(NoteUnit, PhotoAttachment, "") \
    X(NoteUnit, PhotoAttachmentName, "") \
    X(NoteUnit, SurrogationEnabled, "") \
    X(NoteUnit, Surrogates, "") \
    X(NoteUnit, SurrogateGroups, "") \
    X(NoteWorkgroup, FormName, "") \
    X(NoteWorkgroup, TypeValue, "") \
    X(NoteWorkgroup, NonEmptyField, "") \
    X(NoteWorkgroup, NotAllowedChars, "") \
    X(NoteWorkgroup, Name, "") \
    X(NoteWorkgroup, SubWGs, "") \
    X(NoteWorkgroup, Description, "") \
    X(NoteWorkgroup, Comments, "") \
    X(NoteWorkgroup, Manager, "") \
    X(NoteWorkgroup, ManagerByLogin, "") \
    X(NoteWorkgroup, Members, "") \
    X(NoteWorkgroup, MembersByLogin, "") \
    X(NoteWorkgroup, BackgroundColor, "") \
    X(NoteWorkgroup, FontColor, "") \
    X(NoteWorkgroup, Animated, "") \
    X(NoteWorkgroup, PosX, "") \
    X(NoteWorkgroup, PosY, "") \
    X(NoteWorkgroup, ID, "") \
    X(NoteWorkgroup, ParentWGs, "") \
    X(NoteWorkgroup, URL, "") \
    X(NoteWorkgroup, MailAddress, "") \
    X(NoteWorkgroup, GroupType, "") \
    X(NoteWorkgroup, Categories, "") \
    X(NoteWorkgroup, Keywords, "") \
    X(NoteWorkgroup, Icon, "") \
    X(NoteWorkgroup, Photo, "") \
    X(NoteWorkgroup, PhotoAttachment, "") \
    X(NoteWorkgroup, PhotoAttachmentName, "") \
    X(NoteWorkgroup, SurrogationEnabled, "") \
    X(NoteWorkgroup, Surrogates, "") \
    X(NoteWorkgroup, SurrogateGroups, "") \
    X(NoteRole, FormName, "") \
    X(NoteRole, TypeValue, "") \
    X(NoteRole, NonEmptyField, "") \
    X(NoteRole, NameAndParameter, "") \
    X(NoteRole, Name, "") \
    X(NoteRole, Parameter, "") \
    X(NoteRole, Description, "") \
    X(NoteRole, Comments, "") \
    X(NoteRole, Holders, "") \
    X(NoteRole, HoldersByLogin, "") \
    X(NoteRole, ID, "") \
    X(NoteRole, NotAllowedChars, "") \
    X(NoteRole, BackgroundColor, "") \
    X(NoteRole, FontColor, "") \
    X(NoteRole, Categories, "") \
    X(NoteRole, Keywords, "") \
    X(NoteRole, Icon, "") \
    X(NoteRole, Photo, "") \
    X(NoteRole, PhotoAttachment, "") \
    X(NoteRole, PhotoAttachmentName, "") \
    X(NoteRole, SurrogationEnabled, "") \
    X(NoteRole, Surrogates, "") \
    X(NoteRole, SurrogateGroups, "")

// Icon numbers written for an item without an icon of its own.
#define QM_MAPPER_GROUP_INTS(X) \
    X(NotePerson, IconValue, -1) \
    X(NoteMaterial, IconValue, -1) \
    X(NoteServer, IconValue, 54) \
    X(NoteUnit, IconValue, -1) \
    X(NoteWorkgroup, IconValue, -1) \
    X(NoteRole, IconValue, -1)

// "label|number" entries: workgroup types and resource types.
#define QM_MAPPER_GROUP_LISTS(X) \
    X(NoteMaterial, ResourceTypes) \
    X(NoteWorkgroup, GroupTypes)
