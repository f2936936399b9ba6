#pragma once
// Groups, keys and defaults of the per-user settings file. One definition of
// each: the settings store (MySettings) and the few places that read or write
// the file with a settings object of their own (start-up, the start of
// logging, the Notes property page, the graph backgrounds) all use these.
//
// The names are stored in users' files: never change a text here, typos
// included ("PictureSeachWebsite"), nor the blank in "Lotus Notes".

#include <QPoint>
#include <QSize>

namespace SettingsKeys
{
// Groups
inline constexpr char GROUP_STARTUP[] = "Startup";
inline constexpr char GROUP_COMPATIBILITY[] = "Compatibility";
inline constexpr char GROUP_TRASHCAN[] = "Trashcan";
inline constexpr char GROUP_AUTOSAVE[] = "AutoSave";
inline constexpr char GROUP_LOGGING[] = "Logging";
inline constexpr char GROUP_PATHS[] = "Paths";
inline constexpr char GROUP_XML[] = "XML";
inline constexpr char GROUP_LOTUS_NOTES[] = "Lotus Notes";
inline constexpr char GROUP_ADDRESS_BOOKS[] = "AddressBooks";
inline constexpr char GROUP_HIERARCHICAL_IDS[] = "HierarchicalIDs";
inline constexpr char GROUP_PICTURE_HANDLING[] = "PictureHandling";
inline constexpr char GROUP_DATABASE_APPEARANCE[] = "DatabaseAppearance";
inline constexpr char GROUP_APPWIN[] = "AppWin";
inline constexpr char GROUP_TOUR_BAR[] = "TourBar";
inline constexpr char GROUP_COLOR_TOOL_BAR[] = "ColorToolBar";
inline constexpr char GROUP_DEPARTMENT_GRAPH[] = "DepartmentGraph";
inline constexpr char GROUP_WORKGROUP_GRAPH[] = "WorkgroupGraph";

// Startup
inline constexpr char SHOW_SPLASH_SCREEN[] = "ShowSplashScreen";
inline constexpr bool DEFAULT_SHOW_SPLASH_SCREEN = true;
inline constexpr char CHECK_DB_BEFORE_SAVING[] = "CheckDBBeforeSaving";
inline constexpr bool DEFAULT_CHECK_DB_BEFORE_SAVING = true;
inline constexpr char CHECK_DB_ON_LOADING[] = "CheckDBOnLoading";
inline constexpr bool DEFAULT_CHECK_DB_ON_LOADING = true;

// Compatibility
inline constexpr char PERSON_CAN_BE_IN_MULTIPLE_DEPARTMENTS[] = "PersonCanBeInMultipleDepartments";
inline constexpr bool DEFAULT_PERSON_CAN_BE_IN_MULTIPLE_DEPARTMENTS = true;

// Trashcan
inline constexpr char ASK_BEFORE_DELETION[] = "AskBeforeDeletion";
inline constexpr bool DEFAULT_ASK_BEFORE_DELETION = true;

// AutoSave
inline constexpr char AUTOSAVE_SAVE[] = "Save";
inline constexpr bool DEFAULT_AUTOSAVE_SAVE = true;
inline constexpr char ASK_BEFORE_AUTOSAVE[] = "AskBeforeAutosave";
inline constexpr bool DEFAULT_ASK_BEFORE_AUTOSAVE = true;
inline constexpr char AUTOSAVE_INTERVAL[] = "SaveInterval"; // minutes; 0 stops the timer
inline constexpr int DEFAULT_AUTOSAVE_INTERVAL = 0;

// Logging (read by the start of logging; effective at the next start)
inline constexpr char USE_PROPERTIES_FILE[] = "UsePropertiesFile";
inline constexpr bool DEFAULT_USE_PROPERTIES_FILE = true;
inline constexpr char PROPERTIES_FILE[] = "PropertiesFile";
inline constexpr char DEFAULT_PROPERTIES_FILE[] = "logging.properties";
inline constexpr char TARGET_FILE[] = "TargetFile";
// "${TEMP}" is replaced by the temporary directory when logging starts.
inline constexpr char DEFAULT_TARGET_FILE[] = "${TEMP}/Quillmont.log";
inline constexpr char MAX_LOG_FILE_INDEX[] = "MaxLogFileIndex";
inline constexpr int DEFAULT_MAX_LOG_FILE_INDEX = 0;
inline constexpr char MAX_TARGET_FILE_SIZE[] = "MaxTargetFileSize"; // KB
inline constexpr int DEFAULT_MAX_TARGET_FILE_SIZE = 256;
inline constexpr char CLEAR_LOG_FILE_ON_STARTUP[] = "ClearLogFileOnStartup";
inline constexpr bool DEFAULT_CLEAR_LOG_FILE_ON_STARTUP = true;
inline constexpr char LOG_LEVEL[] = "LogLevel"; // log4cxx level number
inline constexpr int DEFAULT_LOG_LEVEL = 20000;
inline constexpr char SEND_ERROR_REPORTS[] = "SendErrorReports";
inline constexpr bool DEFAULT_SEND_ERROR_REPORTS = true;
// No built-in recipient: without a stored address no report goes out unasked.
inline constexpr char ERROR_REPORT_EMAIL_ADDRESS[] = "ErrorReportEMailAddress";
inline constexpr char DEFAULT_ERROR_REPORT_EMAIL_ADDRESS[] = "";

// Paths
inline constexpr char HELP_FILE_TITLE[] = "HelpFileTitle";
inline constexpr char HELP_FILE[] = "HelpFile";
inline constexpr char LAST_VCF_IMPORT_DIR[] = "LastVCFImportDir";
inline constexpr char LAST_PICTURE_IMPORT_DIRS[] = "LastPictureImportDirs";
inline constexpr char LAST_PICTURE_EXPORT_DIRS[] = "LastPictureExportDirs";
inline constexpr char LAST_XML_IMPORT_DIRS[] = "LastXMLImportDirs";
inline constexpr char LAST_XML_EXPORT_DIRS[] = "LastXMLExportDirs";
inline constexpr int MAX_LAST_DIRS = 5;

// XML (the picture flags are stored as the texts "1" and "0")
inline constexpr char XML_FILE_ENCODING[] = "XMLEncoding";
inline constexpr char XML_ENCODE_PICTURES[] = "XMLEncodePicturesInXMLFile";
inline constexpr char XML_COMPRESS_PICTURES[] = "XMLCompressPicturesInXMLFile";

// Lotus Notes (also written directly by the Notes page of the application properties)
inline constexpr char LOTUS_NOTES_APP_DIR[] = "AppDir";
inline constexpr char LOTUS_NOTES_DATA_DIR[] = "DataDir";
inline constexpr char LOTUS_NOTES_INI_FILE[] = "IniFile";

// AddressBooks (each a text of entries joined with ';', without escaping)
inline constexpr char ADDRESS_BOOK_TITLES[] = "Titles";
inline constexpr char ADDRESS_BOOK_PATHS[] = "Paths";

// HierarchicalIDs
inline constexpr char INCLUDE_COUNTRY[] = "IncludeCountry";
inline constexpr bool DEFAULT_INCLUDE_COUNTRY = false;
inline constexpr char INCLUDE_ORGANIZATION[] = "IncludeOrganization";
inline constexpr bool DEFAULT_INCLUDE_ORGANIZATION = true;
inline constexpr char COUNTRY_BELOW_ORGANIZATION[] = "CountryBelowOrganization";
inline constexpr bool DEFAULT_COUNTRY_BELOW_ORGANIZATION = true;

// PictureHandling
inline constexpr char PICTURE_SEARCH_WEBSITE[] = "PictureSeachWebsite";
inline constexpr char SHOW_PICTURE_IMPORT_EXPORT_ERRORS[] = "ShowPictureImportExportErrors";
inline constexpr bool DEFAULT_SHOW_PICTURE_IMPORT_EXPORT_ERRORS = true;
// The largest photo (pixels a side) a picture read from outside becomes;
// a larger one is scaled down to fit (PictureReader).
inline constexpr char MAX_PHOTO_WIDTH[] = "MaxPhotoWidth";
inline constexpr char MAX_PHOTO_HEIGHT[] = "MaxPhotoHeight";

// DatabaseAppearance
inline constexpr char SHOW_WHAT[] = "ShowWhat"; // an EXPLORER_WINDOW_TYPES value
inline constexpr int DEFAULT_SHOW_WHAT = 1;      // department graph
inline constexpr char REMEMBER_LAST_WINDOW_TYPE[] = "RememberLastWindowType";
inline constexpr bool DEFAULT_REMEMBER_LAST_WINDOW_TYPE = false;
inline constexpr char WINDOW_APPEARANCE[] = "WindowAppearance"; // arrangement mode; 5 = tabs
inline constexpr int DEFAULT_WINDOW_APPEARANCE = 5;
inline constexpr char LAST_MDI_POS[] = "LastMDIPos";
inline constexpr QPoint DEFAULT_LAST_MDI_POS{0, 0};
inline constexpr char LAST_MDI_SIZE[] = "LastMDISize";
inline constexpr QSize DEFAULT_LAST_MDI_SIZE{200, 200};
inline constexpr char MDIS_ARE_MAXIMIZED[] = "MDIsAreMaximized";
inline constexpr bool DEFAULT_MDIS_ARE_MAXIMIZED = true;
inline constexpr char SPLITTER[] = "Splitter";

// AppWin
inline constexpr char SHOW_TOOL_BAR_LABELS[] = "ShowToolBarLabels";
inline constexpr bool DEFAULT_SHOW_TOOL_BAR_LABELS = true;
inline constexpr char WINDOW_STATE[] = "windowState"; // written at close, never read back

// TourBar
inline constexpr char TOUR_BAR_INTERVAL[] = "Interval"; // seconds
inline constexpr int DEFAULT_TOUR_BAR_INTERVAL = 5;

// ColorToolBar: "Color0", "Color1", ... each "r;g;b"; the first missing index ends the list
inline constexpr char COLOR_KEY_PREFIX[] = "Color";

// DepartmentGraph / WorkgroupGraph: brush texts. An empty or missing
// background reads as a solid brush of the colour below.
inline constexpr char UNIT_GRAPH_BKG_COLOR[] = "UnitGraphBkgColor";
inline constexpr int DEFAULT_UNIT_GRAPH_BKG_RED = 252;
inline constexpr int DEFAULT_UNIT_GRAPH_BKG_GREEN = 237;
inline constexpr int DEFAULT_UNIT_GRAPH_BKG_BLUE = 198;
inline constexpr char WG_GRAPH_BKG_COLOR[] = "WGGraphBkgColor";
inline constexpr int DEFAULT_WG_GRAPH_BKG_RED = 196;
inline constexpr int DEFAULT_WG_GRAPH_BKG_GREEN = 203;
inline constexpr int DEFAULT_WG_GRAPH_BKG_BLUE = 170;
inline constexpr char WORKGROUP_BKD_COLOR[] = "WorkgroupBkdColor";
} // namespace SettingsKeys
