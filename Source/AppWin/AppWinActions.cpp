// The main window's actions, its two menu sets, the nine tool bars and the
// rules that enable the actions for the active document window.

#include "AppWin/AppWin.h"

#include "ColorToolBar/ColorToolBar.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace
{
// How createActions sets the importance of an action. PRIO_NORMAL and PRIO_HIGH are passed to
// QAction::setPriority.
enum ACTION_PRIORITY
{
    // Makes no setPriority call, so the action keeps Qt's own default, which is NormalPriority. In
    // effect it equals PRIO_NORMAL.
    PRIO_DEFAULT,
    PRIO_NORMAL,
    PRIO_HIGH
};

// One row per action, in creation order (the order of AppWin::APP_ACTION).
struct ActionRow
{
    // The index under which createActions stores the action in aActions. Lookups go by this value
    // and not by the row's position, so each value must occur once. The assertion below the table
    // compares only the number of rows with AA_COUNT and would not notice a doubled value beside a
    // missing one.
    AppWin::APP_ACTION eAction;
    // Only marked for translation here with QT_TRANSLATE_NOOP, because the table is built before
    // main() can install a translator. createActions calls tr() on it at run time. It is null for
    // the separator, which has no text, and for AA_HELP_ABOUT, whose text is put together from
    // names.
    const char* strText;       // translated in the context "AppWin"
    const char* strIcon;       // below ":/images/win"; null for none
    // Takes precedence over strKeys: only when this is NO_KEY does createActions look at the fixed
    // combination.
    QKeySequence::StandardKey eStandardKey;
    const char* strKeys;       // a fixed key combination, or null
    const char* strStatusTip;  // translated; null for none
    ACTION_PRIORITY ePriority;
    // The state right after creation. updateMenusAndToolBars and the enable methods change it
    // later for the actions that depend on a window or a selection, while actions such as
    // AA_FILE_NEW keep it.
    bool bEnabled;
    bool bCheckable;
    // Connected to QAction::triggered; null only for the separator. The table lies outside the
    // class, so a method must be accessible from here to be named in a row.
    void (AppWin::*pSlot)();
};

// UnknownKey is Qt's value for a key without a binding, used here as the mark for rows that have
// no standard key.
const QKeySequence::StandardKey NO_KEY = QKeySequence::UnknownKey;

// clang-format off
const ActionRow ACTION_TABLE[] = {
    {AppWin::AA_FILE_NEW, QT_TRANSLATE_NOOP("AppWin", "&New XML DB"), "/Menu-File/Resources/FileNew.png", QKeySequence::New, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Create a new xml database"), PRIO_HIGH, true, false, &AppWin::fileNew},
    {AppWin::AA_FILE_OPEN, QT_TRANSLATE_NOOP("AppWin", "&Open..."), "/Menu-File/Resources/FileOpen.png", QKeySequence::Open, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Open a database (either IBM Notes (.nsf or similar) or XML)"), PRIO_HIGH, true, false, &AppWin::fileOpen},
    {AppWin::AA_FILE_SAVE, QT_TRANSLATE_NOOP("AppWin", "&Save"), "/Menu-File/Resources/FileSave.png", QKeySequence::Save, nullptr,
     nullptr, PRIO_HIGH, false, false, &AppWin::fileSave},
    {AppWin::AA_FILE_SAVE_AS, QT_TRANSLATE_NOOP("AppWin", "Save &As..."), "/Menu-File/Resources/FilesaveAs.png", NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Save as xml database"), PRIO_NORMAL, false, false, &AppWin::fileSaveAs},
    {AppWin::AA_FILE_SAVE_ALL, QT_TRANSLATE_NOOP("AppWin", "Save All"), "/Menu-File/Resources/FileSaveAll.png", NO_KEY, nullptr,
     nullptr, PRIO_NORMAL, false, false, &AppWin::fileSaveAll},
    {AppWin::AA_FILE_IMPORT_VCF, QT_TRANSLATE_NOOP("AppWin", "vCard (vcf) Files..."), "/Menu-File/Resources/FileImport.png", NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Import visit card files (.vcf) into the current database. - Currently only persons can be imported."),
     PRIO_NORMAL, true, false, &AppWin::fileImportVCFiles},
    {AppWin::AA_FILE_EXPORT_XML, QT_TRANSLATE_NOOP("AppWin", "to XML File..."), "/Menu-File/Resources/FileExport.png", NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Export current database into an xml file"), PRIO_NORMAL, true, false, &AppWin::fileExportToXML},
    {AppWin::AA_FILE_EXPORT_PICTURE, QT_TRANSLATE_NOOP("AppWin", "to Picture File..."), nullptr, NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Save current graphic into a picture file"), PRIO_NORMAL, true, false, &AppWin::fileExportToPictureFile},
    {AppWin::AA_FILE_EXIT, QT_TRANSLATE_NOOP("AppWin", "&Exit"), nullptr, QKeySequence::Quit, nullptr,
     nullptr, PRIO_DEFAULT, true, false, &AppWin::fileExit},
    {AppWin::AA_EDIT_PROPERTIES, QT_TRANSLATE_NOOP("AppWin", "P&roperties..."), "/Menu-Edit/Resources/EditProperties.png", NO_KEY, "Alt+Return",
     nullptr, PRIO_DEFAULT, true, false, &AppWin::editShowProperties},
    {AppWin::AA_EDIT_CUT, QT_TRANSLATE_NOOP("AppWin", "Cu&t"), "/Menu-Edit/Resources/EditCut.png", QKeySequence::Cut, nullptr,
     nullptr, PRIO_NORMAL, false, false, &AppWin::editCut},
    {AppWin::AA_EDIT_COPY, QT_TRANSLATE_NOOP("AppWin", "&Copy"), "/Menu-Edit/Resources/EditCopy.png", QKeySequence::Copy, nullptr,
     nullptr, PRIO_NORMAL, false, false, &AppWin::editCopy},
    {AppWin::AA_EDIT_COPY_AS_PICTURE, QT_TRANSLATE_NOOP("AppWin", "Copy as &Picture"), "/Menu-Edit/Resources/EditCopyAsPicture.png", NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Copy current graphic into the (system-wide) clipboard"), PRIO_NORMAL, false, false, &AppWin::editCopyAsPicture},
    {AppWin::AA_EDIT_PASTE, QT_TRANSLATE_NOOP("AppWin", "&Paste"), "/Menu-Edit/Resources/EditPaste.png", QKeySequence::Paste, nullptr,
     nullptr, PRIO_NORMAL, false, false, &AppWin::editPaste},
    {AppWin::AA_EDIT_DELETE, QT_TRANSLATE_NOOP("AppWin", "&Delete"), "/Menu-Edit/Resources/EditDelete.png", QKeySequence::Delete, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Delete selected items"), PRIO_NORMAL, false, false, &AppWin::editDelete},
    {AppWin::AA_EDIT_SELECT_ALL, QT_TRANSLATE_NOOP("AppWin", "Select &All"), nullptr, NO_KEY, "Ctrl+A",
     nullptr, PRIO_NORMAL, false, false, &AppWin::editSelectAll},
    {AppWin::AA_CREATE_DEPARTMENT, QT_TRANSLATE_NOOP("AppWin", "New &Department..."), "/Menu-Database/Resources/ComposeDepartment.png", NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Create a new department"), PRIO_NORMAL, false, false, &AppWin::createDepartment},
    {AppWin::AA_CREATE_MATERIAL, QT_TRANSLATE_NOOP("AppWin", "New &Material Resource..."), "/Menu-Database/Resources/ComposeMaterial.png", NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Create a material resource"), PRIO_NORMAL, false, false, &AppWin::createMaterial},
    {AppWin::AA_CREATE_PERSON, QT_TRANSLATE_NOOP("AppWin", "New &Person..."), "/Menu-Database/Resources/ComposePerson.png", NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Create a person"), PRIO_NORMAL, false, false, &AppWin::createPerson},
    {AppWin::AA_CREATE_ROLE, QT_TRANSLATE_NOOP("AppWin", "New &Role..."), "/Menu-Database/Resources/ComposeRole.png", NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Create a role"), PRIO_NORMAL, false, false, &AppWin::createRole},
    {AppWin::AA_CREATE_WORKGROUP, QT_TRANSLATE_NOOP("AppWin", "New &Workgroup..."), "/Menu-Database/Resources/ComposeWorkgroup.png", NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Create a workgroup"), PRIO_NORMAL, false, false, &AppWin::createWorkgroup},
    {AppWin::AA_CREATE_TEXT_BOX, QT_TRANSLATE_NOOP("AppWin", "New &Text Box..."), "/Menu-Database/Resources/ComposeTextBox.png", NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Create a text box to enter comments, descriptions, etc."), PRIO_NORMAL, false, false, &AppWin::createTextBox},
    {AppWin::AA_CREATE_PICTURE_BOX, QT_TRANSLATE_NOOP("AppWin", "New P&icture Box..."), "/Menu-Database/Resources/ComposePictureBox.png", NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Create a picture box and select a picture to display."), PRIO_NORMAL, false, false, &AppWin::createPictureBox},
    {AppWin::AA_DATABASE_PROPERTIES, QT_TRANSLATE_NOOP("AppWin", "&Properties..."), nullptr, NO_KEY, nullptr,
     nullptr, PRIO_HIGH, false, false, &AppWin::showDatabaseProperties},
    {AppWin::AA_DATABASE_CONSISTENCY, QT_TRANSLATE_NOOP("AppWin", "&Consistency..."), "/Menu-Database/Resources/DatabaseCheckConsistency.png", NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Check current database for errors or inconsistencies"), PRIO_NORMAL, false, false, &AppWin::showDatabaseConsistency},
    {AppWin::AA_DATABASE_STATISTICS, QT_TRANSLATE_NOOP("AppWin", "Statistics..."), "/Menu-Database/Resources/Statistics.png", NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Show a statistic of the current database"), PRIO_NORMAL, false, false, &AppWin::showDatabaseStatistics},
    {AppWin::AA_DATABASE_ACCESS_RIGHTS, QT_TRANSLATE_NOOP("AppWin", "Access Rights..."), nullptr, NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Shows your level of access for the current database"), PRIO_NORMAL, false, false, &AppWin::showDatabaseCurrentAccessRights},
    {AppWin::AA_VIEW_DRAG_AND_DROP_TOOL, QT_TRANSLATE_NOOP("AppWin", "&Drag && Drop Tool"), nullptr, NO_KEY, "Ctrl+D",
     QT_TRANSLATE_NOOP("AppWin", "Display a listbox for fast drag & drop insertions"), PRIO_NORMAL, false, false, &AppWin::viewDragAndDropTool},
    {AppWin::AA_VIEW_TOOL_BAR_LABELS, QT_TRANSLATE_NOOP("AppWin", "Tool Bar &Labels"), nullptr, NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Show or hide tool bar labels"), PRIO_NORMAL, true, true, &AppWin::viewToggleToolBarLabels},
    {AppWin::AA_WINDOW_CASCADE, QT_TRANSLATE_NOOP("AppWin", "&Cascade"), nullptr, NO_KEY, "Shift+F5",
     nullptr, PRIO_NORMAL, true, false, &AppWin::windowCascade},
    {AppWin::AA_WINDOW_TILE, QT_TRANSLATE_NOOP("AppWin", "&Tile"), nullptr, NO_KEY, "Shift+F4",
     nullptr, PRIO_NORMAL, true, false, &AppWin::windowTile},
    {AppWin::AA_WINDOW_TILE_HORIZONTALLY, QT_TRANSLATE_NOOP("AppWin", "Tile &Horizontally"), nullptr, NO_KEY, nullptr,
     nullptr, PRIO_NORMAL, true, false, &AppWin::windowTileHorizontally},
    {AppWin::AA_WINDOW_TILE_VERTICALLY, QT_TRANSLATE_NOOP("AppWin", "Tile &Vertically"), nullptr, NO_KEY, nullptr,
     nullptr, PRIO_NORMAL, true, false, &AppWin::windowTileVertically},
    {AppWin::AA_WINDOW_MINIMIZE_ALL, QT_TRANSLATE_NOOP("AppWin", "&Minimize All"), nullptr, NO_KEY, nullptr,
     nullptr, PRIO_NORMAL, true, false, &AppWin::windowMinimizeAll},
    {AppWin::AA_WINDOW_SEPARATOR, nullptr, nullptr, NO_KEY, nullptr, nullptr, PRIO_DEFAULT, true, false, nullptr},
    {AppWin::AA_HELP_ABOUT, nullptr, nullptr, NO_KEY, nullptr, nullptr, PRIO_NORMAL, true, false, &AppWin::helpAbout},
    {AppWin::AA_HELP_ABOUT_QT, QT_TRANSLATE_NOOP("AppWin", "About &Qt..."), nullptr, NO_KEY, nullptr,
     nullptr, PRIO_NORMAL, true, false, &AppWin::helpAboutQt},
    {AppWin::AA_NAVIGATE_BACK, QT_TRANSLATE_NOOP("AppWin", "Back"), "/ToolBar/Resources/Back.png", QKeySequence::Back, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Navigate back to the last view or graphic"), PRIO_NORMAL, false, false, &AppWin::navigateBack},
    {AppWin::AA_NAVIGATE_FORWARD, QT_TRANSLATE_NOOP("AppWin", "Forward"), "/ToolBar/Resources/Forward.png", QKeySequence::Forward, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Navigate forward to the next view or graphic"), PRIO_NORMAL, false, false, &AppWin::navigateForward},
    {AppWin::AA_ZOOM_IN, QT_TRANSLATE_NOOP("AppWin", "Zoom +"), "/ToolBar/Resources/ZoomIn.png", QKeySequence::ZoomIn, nullptr,
     nullptr, PRIO_NORMAL, false, false, &AppWin::zoomIn},
    {AppWin::AA_ZOOM_OUT, QT_TRANSLATE_NOOP("AppWin", "Zoom -"), "/ToolBar/Resources/ZoomOut.png", QKeySequence::ZoomOut, nullptr,
     nullptr, PRIO_NORMAL, false, false, &AppWin::zoomOut},
    {AppWin::AA_ZOOM_100, QT_TRANSLATE_NOOP("AppWin", "100 %"), "/ToolBar/Resources/Zoom100.png", NO_KEY, nullptr,
     nullptr, PRIO_NORMAL, false, false, &AppWin::zoom100Percent},
    {AppWin::AA_COLORS, QT_TRANSLATE_NOOP("AppWin", "Colors..."), "/ToolBar/Resources/Colours.png", NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Show the color tool bar"), PRIO_NORMAL, true, false, &AppWin::showOrHideColorToolBar},
    {AppWin::AA_CANCEL, QT_TRANSLATE_NOOP("AppWin", "Cancel"), "/ToolBar/Resources/Stop.png", NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Cancel current action"), PRIO_HIGH, false, false, &AppWin::cancel},
    {AppWin::AA_IBM_NOTES, QT_TRANSLATE_NOOP("AppWin", "-> IBM Notes"), nullptr, NO_KEY, nullptr,
     QT_TRANSLATE_NOOP("AppWin", "Open current item or database in IBM Notes"), PRIO_NORMAL, true, false, &AppWin::openLotusNotes},
};
// clang-format on
static_assert(sizeof(ACTION_TABLE) / sizeof(ACTION_TABLE[0]) == AppWin::AA_COUNT, "one row per action");

// The tool bars: the English title is also the object name.
struct ToolBarRow
{
    // The index in aToolBars. The order of the rows is the order in which createToolBars adds the
    // bars, so moving a row moves the bar on the screen.
    AppWin::APP_TOOL_BAR eToolBar;
    const char* strTitle;
    // The buttons from left to right. They are the same QAction objects that the menus show, so
    // enabling, hiding or checking an action acts on its menu entry and its button together.
    QList<AppWin::APP_ACTION> listActions;
};

// The table is a local static because its rows hold QList objects: it is built on the first call
// and lives until the program ends, so the returned reference stays valid.
const QList<ToolBarRow>& toolBarTable()
{
    static const QList<ToolBarRow> aTable = {
        {AppWin::TB_FILE, QT_TRANSLATE_NOOP("AppWin", "File"), {AppWin::AA_FILE_NEW, AppWin::AA_FILE_OPEN, AppWin::AA_FILE_SAVE}},
        {AppWin::TB_EDIT,
         QT_TRANSLATE_NOOP("AppWin", "Edit"),
         {AppWin::AA_EDIT_PROPERTIES, AppWin::AA_EDIT_CUT, AppWin::AA_EDIT_COPY, AppWin::AA_EDIT_COPY_AS_PICTURE,
          AppWin::AA_EDIT_PASTE, AppWin::AA_EDIT_DELETE}},
        {AppWin::TB_NAVIGATE, QT_TRANSLATE_NOOP("AppWin", "Navigate"), {AppWin::AA_NAVIGATE_BACK, AppWin::AA_NAVIGATE_FORWARD}},
        {AppWin::TB_ZOOM, QT_TRANSLATE_NOOP("AppWin", "Zoom"), {AppWin::AA_ZOOM_IN, AppWin::AA_ZOOM_OUT, AppWin::AA_ZOOM_100}},
        {AppWin::TB_CHECKS,
         QT_TRANSLATE_NOOP("AppWin", "Checks"),
         {AppWin::AA_DATABASE_CONSISTENCY, AppWin::AA_DATABASE_STATISTICS}},
        {AppWin::TB_CREATE,
         QT_TRANSLATE_NOOP("AppWin", "Create"),
         {AppWin::AA_CREATE_DEPARTMENT, AppWin::AA_CREATE_MATERIAL, AppWin::AA_CREATE_PERSON, AppWin::AA_CREATE_ROLE,
          AppWin::AA_CREATE_WORKGROUP, AppWin::AA_CREATE_TEXT_BOX, AppWin::AA_CREATE_PICTURE_BOX}},
        {AppWin::TB_COLORS, QT_TRANSLATE_NOOP("AppWin", "Colors"), {AppWin::AA_COLORS}},
        {AppWin::TB_CANCEL, QT_TRANSLATE_NOOP("AppWin", "Cancel"), {AppWin::AA_CANCEL}},
        {AppWin::TB_IBM_NOTES, QT_TRANSLATE_NOOP("AppWin", "IBM Notes"), {AppWin::AA_IBM_NOTES}},
    };
    return aTable;
}
} // namespace

// Creates every action from ACTION_TABLE and then the menus, still empty. It must run before
// installMenus, createToolBars and the methods that enable actions, since these take their actions
// from aActions, and several use the pointer without a check for null.
bool AppWin::createActions()
{
    QM_GUARD_BEGIN
    for (const ActionRow& rRow : ACTION_TABLE)
    {
        // The window is the parent and so the owner. Menus and tool bars only refer to the action,
        // which is why installMenus can clear and refill the menus without losing it.
        QAction* pAction = new QAction(this);
        aActions[rRow.eAction] = pAction;
        // The name is made from the number of the enum value, so the value 3 gives "action3".
        // Inserting or moving a value in APP_ACTION therefore renames the actions after it.
        pAction->setObjectName(QStringLiteral("action%1").arg(rRow.eAction));
        // The separator leaves the loop here, before its null text could reach tr(). The remaining
        // columns of its row have no effect.
        if (rRow.eAction == AA_WINDOW_SEPARATOR)
        {
            pAction->setSeparator(true);
            continue;
        }
        if (rRow.eAction == AA_HELP_ABOUT)
        {
            // The entry reads "About", organization, product, or only "About", product when no
            // organization is set, which avoids a double space. The organization name must be set
            // on the application before this runs, as the text is not built again here later.
            const QString strOrganization = QCoreApplication::organizationName();
            const QString strProduct = QString::fromLatin1(ApplicationInfo::PRODUCT_NAME);
            // The form of arg() with two strings replaces %1 and %2 in one pass, so a percent sign
            // followed by a digit inside the organization name is not taken for a placeholder.
            pAction->setText(strOrganization.isEmpty() ? tr("&About %1 ...").arg(strProduct)
                                                       : tr("&About %1 %2 ...").arg(strOrganization, strProduct));
        }
        else
            pAction->setText(tr(rRow.strText));
        // This icon comes from getPixmapIBMNotes and not from the resources, so the row's strIcon
        // is null and would be ignored if it were set.
        if (rRow.eAction == AA_IBM_NOTES)
            pAction->setIcon(QIcon(getPixmapIBMNotes()));
        else if (rRow.strIcon)
            pAction->setIcon(QIcon(QString::fromLatin1(ApplicationInfo::RESOURCE_PREFIX) +
                                   QString::fromLatin1(rRow.strIcon)));
        if (rRow.eStandardKey != NO_KEY)
        {
            // A standard key can have several bindings or none, depending on the platform. All of
            // them are set as shortcuts; with an empty list the action simply has no shortcut.
            QList<QKeySequence> listKeys = QKeySequence::keyBindings(rRow.eStandardKey);
            // Where the platform has no key to quit, Alt+F4 does.
            if (listKeys.isEmpty() && rRow.eStandardKey == QKeySequence::Quit)
                listKeys.append(QKeySequence(QStringLiteral("Alt+F4")));
            pAction->setShortcuts(listKeys);
        }
        else if (rRow.strKeys)
            pAction->setShortcut(QKeySequence(QString::fromLatin1(rRow.strKeys)));
        // The status tip serves as tool tip too. Without one, Qt derives the tool tip from the
        // action's text, so such a button still shows something.
        if (rRow.strStatusTip)
        {
            pAction->setStatusTip(tr(rRow.strStatusTip));
            pAction->setToolTip(pAction->statusTip());
        }
        if (rRow.ePriority == PRIO_HIGH)
            pAction->setPriority(QAction::HighPriority);
        else if (rRow.ePriority == PRIO_NORMAL)
            pAction->setPriority(QAction::NormalPriority);
        // Only AA_VIEW_TOOL_BAR_LABELS is checkable. Its check mark is set by showToolBarLabels.
        pAction->setCheckable(rRow.bCheckable);
        pAction->setEnabled(rRow.bEnabled);
        if (rRow.pSlot)
            connect(pAction, &QAction::triggered, this, rRow.pSlot);
    }

    // The menus are created once, as children of the window, and stay empty until installMenus
    // fills them. Both menu sets reuse the same objects, so pointers to them remain valid when the
    // set changes.
    pMenuFile = new QMenu(tr("&File"), this);
    pMenuImport = new QMenu(tr("&Import"), this);
    pMenuExport = new QMenu(tr("E&xport"), this);
    pMenuEdit = new QMenu(tr("&Edit"), this);
    pMenuDatabase = new QMenu(tr("&Database"), this);
    pMenuCreate = new QMenu(tr("Create"), this);
    pMenuView = new QMenu(tr("&View"), this);
    pMenuWindow = new QMenu(tr("&Window"), this);
    pMenuHelp = new QMenu(tr("&Help"), this);
    // The window menu is brought up to date each time it is about to open, in addition to the call
    // in installMenus, so changes between two openings need no call of their own.
    connect(pMenuWindow, &QMenu::aboutToShow, this, &AppWin::updateWindowMenu);
    return true;
    QM_GUARD_END(false)
}

// Returns null for a value outside 0 to AA_COUNT - 1; AA_COUNT itself is the number of actions and
// not an action. Within the range the result is what createActions stored.
QAction* AppWin::getAction(APP_ACTION eAction) const
{
    if (eAction < 0 || eAction >= AA_COUNT)
        return nullptr;
    return aActions[eAction];
}

// Works like getAction: null for a value outside the range, otherwise the bar that createToolBars
// stored.
QToolBar* AppWin::getToolBar(APP_TOOL_BAR eToolBar) const
{
    if (eToolBar < 0 || eToolBar >= TB_COUNT)
        return nullptr;
    return aToolBars[eToolBar];
}

// Rebuilds the whole menu bar from the existing menus and actions. The short set shows File, Edit,
// View, Window and Help; the long set adds Database between Edit and View and more entries in File
// and Edit. It does not touch bLongMenusShown, which its callers keep in step.
void AppWin::installMenus(bool bLong)
{
    QMenuBar* pMenuBar = menuBar();
    // Emptying the bar and the menus first keeps entries from appearing twice after a change of
    // set. The actions and submenus survive this because the menus do not own them; the separators
    // made by addSeparator belong to their menu and are deleted. pMenuWindow is not in the list,
    // as its content is left to updateWindowMenu.
    pMenuBar->clear();
    for (QMenu* pMenu : {pMenuFile, pMenuImport, pMenuExport, pMenuEdit, pMenuDatabase, pMenuCreate, pMenuView,
                         pMenuHelp})
        pMenu->clear();

    pMenuFile->addAction(getAction(AA_FILE_NEW));
    pMenuFile->addAction(getAction(AA_FILE_OPEN));
    pMenuFile->addSeparator();
    // With the short set this block is skipped and File holds New, Open, a separator and Exit. The
    // import and export menus then stay empty and unattached.
    if (bLong)
    {
        pMenuFile->addAction(getAction(AA_FILE_SAVE));
        pMenuFile->addAction(getAction(AA_FILE_SAVE_AS));
        pMenuFile->addAction(getAction(AA_FILE_SAVE_ALL));
        pMenuFile->addSeparator();
        pMenuImport->addAction(getAction(AA_FILE_IMPORT_VCF));
        // addMenu inserts the submenu's own menu action. That action belongs to the submenu, so
        // clearing pMenuFile the next time only detaches it.
        pMenuFile->addMenu(pMenuImport);
        pMenuExport->addAction(getAction(AA_FILE_EXPORT_XML));
        pMenuExport->addAction(getAction(AA_FILE_EXPORT_PICTURE));
        pMenuFile->addMenu(pMenuExport);
        pMenuFile->addSeparator();
    }
    pMenuFile->addAction(getAction(AA_FILE_EXIT));
    pMenuBar->addMenu(pMenuFile);

    pMenuBar->addSeparator();
    pMenuEdit->addAction(getAction(AA_EDIT_PROPERTIES));
    if (bLong)
    {
        pMenuEdit->addSeparator();
        pMenuEdit->addAction(getAction(AA_EDIT_CUT));
        pMenuEdit->addAction(getAction(AA_EDIT_COPY));
        pMenuEdit->addAction(getAction(AA_EDIT_COPY_AS_PICTURE));
        pMenuEdit->addAction(getAction(AA_EDIT_PASTE));
        pMenuEdit->addAction(getAction(AA_EDIT_DELETE));
        pMenuEdit->addSeparator();
        pMenuEdit->addAction(getAction(AA_EDIT_SELECT_ALL));
    }
    pMenuBar->addMenu(pMenuEdit);

    if (bLong)
    {
        pMenuBar->addSeparator();
        for (APP_ACTION eAction : {AA_CREATE_DEPARTMENT, AA_CREATE_MATERIAL, AA_CREATE_PERSON, AA_CREATE_ROLE,
                                   AA_CREATE_WORKGROUP, AA_CREATE_TEXT_BOX, AA_CREATE_PICTURE_BOX})
            pMenuCreate->addAction(getAction(eAction));
        pMenuDatabase->addMenu(pMenuCreate);
        pMenuDatabase->addSeparator();
        for (APP_ACTION eAction :
             {AA_DATABASE_PROPERTIES, AA_DATABASE_CONSISTENCY, AA_DATABASE_STATISTICS, AA_DATABASE_ACCESS_RIGHTS})
            pMenuDatabase->addAction(getAction(eAction));
        pMenuBar->addMenu(pMenuDatabase);
    }

    pMenuBar->addSeparator();
    // Part of both sets, so with the short menus it is visible but disabled, as
    // updateMenusAndToolBars turns it off when no explorer window is active.
    pMenuView->addAction(getAction(AA_VIEW_DRAG_AND_DROP_TOOL));
    pMenuView->addSeparator();
    pMenuView->addAction(getAction(AA_VIEW_TOOL_BAR_LABELS));
    pMenuBar->addMenu(pMenuView);

    pMenuBar->addSeparator();
    pMenuBar->addMenu(pMenuWindow);
    updateWindowMenu();

    pMenuBar->addSeparator();
    pMenuHelp->addAction(getAction(AA_HELP_ABOUT));
    pMenuHelp->addAction(getAction(AA_HELP_ABOUT_QT));
    pMenuBar->addMenu(pMenuHelp);
    setMenuBar(pMenuBar);
}

// Changes to the short set if the long one is shown. With bLongMenusShown false it returns without
// building anything, so the flag must start as true if the very first call is to fill the menu
// bar.
bool AppWin::createShortMenus()
{
    QM_GUARD_BEGIN
    if (!bLongMenusShown)
        return true;
    installMenus(false);
    // Set after the menus are built, so that an exception in installMenus leaves the old value and
    // a later call tries again.
    bLongMenusShown = false;
    return true;
    QM_GUARD_END(false)
}

// Counterpart of createShortMenus. It returns at once when the long set is already there, so
// updateMenusAndToolBars can call it on every update without rebuilding the bar.
bool AppWin::createLongMenus()
{
    QM_GUARD_BEGIN
    if (bLongMenusShown)
        return true;
    installMenus(true);
    bLongMenusShown = true;
    return true;
    QM_GUARD_END(false)
}

// Creates the bars in the order of toolBarTable. createActions must have run, as the buttons are
// its actions. The first row of the screen gets File, Edit, Navigate and Zoom, the second one the
// remaining five.
bool AppWin::createToolBars()
{
    QM_GUARD_BEGIN
    for (const ToolBarRow& rRow : toolBarTable())
    {
        // With their labels the nine bars do not fit into one row of a
        // common screen: the database's bars start a second row.
        if (rRow.eToolBar == TB_CHECKS)
            addToolBarBreak(Qt::TopToolBarArea);
        QToolBar* pToolBar = addToolBar(tr(rRow.strTitle));
        // QMainWindow::saveState and restoreState recognize a bar by its object name. The
        // untranslated title keeps that name the same in every language, and it must be unique
        // among the bars.
        pToolBar->setObjectName(QString::fromLatin1(rRow.strTitle));
        for (APP_ACTION eAction : rRow.listActions)
            pToolBar->addAction(getAction(eAction));
        aToolBars[rRow.eToolBar] = pToolBar;
    }
    // Mirrors this bar, so that with labels shown the text stands to the left of the icon and the
    // arrow in "-> IBM Notes" points at it.
    aToolBars[TB_IBM_NOTES]->setLayoutDirection(Qt::RightToLeft);
    return true;
    QM_GUARD_END(false)
}

// Sets the actions from the state of the active explorer window, or turns the window-dependent
// ones off when there is none. Once bClosing is set it does nothing. AA_CANCEL is not handled
// here; it follows enableCancelAction alone.
void AppWin::updateMenusAndToolBars()
{
    QM_GUARD_BEGIN
    if (bClosing)
        return;
    const auto fnEnable = [this](APP_ACTION eAction, bool bEnable) {
        if (QAction* pAction = getAction(eAction))
            pAction->setEnabled(bEnable);
    };
    const QList<APP_ACTION> listCreating = {AA_CREATE_DEPARTMENT, AA_CREATE_MATERIAL, AA_CREATE_PERSON,
                                            AA_CREATE_ROLE, AA_CREATE_WORKGROUP};
    const QList<APP_ACTION> listDatabase = {AA_DATABASE_PROPERTIES, AA_DATABASE_CONSISTENCY, AA_DATABASE_STATISTICS,
                                            AA_DATABASE_ACCESS_RIGHTS, AA_VIEW_DRAG_AND_DROP_TOOL};
    // Null when no explorer window is active, which does not mean that no database is open. The
    // else branch asks getDatabaseCount for that.
    ExplorerMDI* pExplorerMDI = getActiveExplorerMDI();
    if (pExplorerMDI)
    {
        createLongMenus();
        fnEnable(AA_FILE_SAVE, pExplorerMDI->isThereSomethingToSave());
        fnEnable(AA_FILE_SAVE_AS, true);
        fnEnable(AA_FILE_SAVE_ALL, true);
        pMenuImport->setEnabled(true);
        pMenuExport->setEnabled(true);
        fnEnable(AA_EDIT_CUT, pExplorerMDI->isCutPossible());
        fnEnable(AA_EDIT_COPY, pExplorerMDI->isCopyPossible());
        fnEnable(AA_EDIT_COPY_AS_PICTURE, pExplorerMDI->isCopyAsPicturePossible());
        fnEnable(AA_EDIT_PASTE, pExplorerMDI->isPastePossible());
        fnEnable(AA_EDIT_DELETE, pExplorerMDI->isDeletePossible());
        fnEnable(AA_EDIT_SELECT_ALL, true);
        for (APP_ACTION eAction : listCreating)
            fnEnable(eAction, true);
        // These two are hidden and not greyed when the window cannot take such a box, which
        // removes the menu entry and the tool bar button at once. They still have to be enabled
        // below, because their rows in ACTION_TABLE start them as disabled.
        getAction(AA_CREATE_TEXT_BOX)->setVisible(pExplorerMDI->isCreateTextBoxPossible());
        getAction(AA_CREATE_PICTURE_BOX)->setVisible(pExplorerMDI->isCreatePictureBoxPossible());
        fnEnable(AA_CREATE_TEXT_BOX, true);
        fnEnable(AA_CREATE_PICTURE_BOX, true);
        for (APP_ACTION eAction : listDatabase)
            fnEnable(eAction, true);
        fnEnable(AA_NAVIGATE_BACK, pExplorerMDI->isNavigateBackPossible());
        fnEnable(AA_NAVIGATE_FORWARD, pExplorerMDI->isNavigateForwardPossible());
        fnEnable(AA_ZOOM_100, pExplorerMDI->isZoomingPossible());
        fnEnable(AA_ZOOM_IN, pExplorerMDI->isZoomInPossible());
        fnEnable(AA_ZOOM_OUT, pExplorerMDI->isZoomOutPossible());
    }
    else
    {
        // The short menus return only when the last database is gone. With one database open but
        // no explorer window active, the present menus stay and the actions below are merely
        // disabled, so the bar is not rebuilt when the focus moves.
        if (getDatabaseCount() == 0)
            createShortMenus();
        for (APP_ACTION eAction :
             {AA_FILE_SAVE, AA_FILE_SAVE_AS, AA_FILE_SAVE_ALL, AA_EDIT_CUT, AA_EDIT_COPY, AA_EDIT_COPY_AS_PICTURE,
              AA_EDIT_PASTE, AA_EDIT_DELETE, AA_EDIT_SELECT_ALL, AA_NAVIGATE_BACK, AA_NAVIGATE_FORWARD, AA_ZOOM_IN,
              AA_ZOOM_OUT, AA_ZOOM_100})
            fnEnable(eAction, false);
        for (APP_ACTION eAction : listCreating)
            fnEnable(eAction, false);
        for (APP_ACTION eAction : listDatabase)
            fnEnable(eAction, false);
        getAction(AA_CREATE_TEXT_BOX)->setVisible(false);
        getAction(AA_CREATE_PICTURE_BOX)->setVisible(false);
    }
    // The members repeat the state of the four actions. Reading it back from the actions here
    // covers both branches above and replaces what setSomethingSelected or enablePasteAction
    // stored before.
    bCutEnabled = getAction(AA_EDIT_CUT)->isEnabled();
    bCopyEnabled = getAction(AA_EDIT_COPY)->isEnabled();
    bDeleteEnabled = getAction(AA_EDIT_DELETE)->isEnabled();
    bPasteEnabled = getAction(AA_EDIT_PASTE)->isEnabled();
    QM_GUARD_END_VOID
}

// "Save" follows bEnable in both directions. The setting holds until the next
// updateMenusAndToolBars, which asks the active window again through isThereSomethingToSave.
bool AppWin::enableSaveFunctions(bool bEnable)
{
    QM_GUARD_BEGIN
    getAction(AA_FILE_SAVE)->setEnabled(bEnable);
    // Another database may still hold unsaved changes: only enabling is
    // passed on to "Save All".
    if (bEnable)
        getAction(AA_FILE_SAVE_ALL)->setEnabled(true);
    return true;
    QM_GUARD_END(false)
}

// Changes paste alone, without a full update. Member and action are set together so that they
// agree; the next updateMenusAndToolBars replaces both with the answer of the active window.
void AppWin::enablePasteAction(bool bEnable)
{
    QM_GUARD_BEGIN
    bPasteEnabled = bEnable;
    if (QAction* pAction = getAction(AA_EDIT_PASTE))
        pAction->setEnabled(bEnable);
    QM_GUARD_END_VOID
}

// Takes over a changed selection without asking the active window. As in enablePasteAction,
// members and actions must change together, and the next full update overwrites them.
void AppWin::setSomethingSelected(bool bCut, bool bCopy, bool bDelete)
{
    QM_GUARD_BEGIN
    bCutEnabled = bCut;
    bCopyEnabled = bCopy;
    bDeleteEnabled = bDelete;
    getAction(AA_EDIT_CUT)->setEnabled(bCut);
    getAction(AA_EDIT_COPY)->setEnabled(bCopy);
    getAction(AA_EDIT_DELETE)->setEnabled(bDelete);
    QM_GUARD_END_VOID
}

void AppWin::enableCancelAction(bool bEnable)
{
    QM_GUARD_BEGIN
    if (QAction* pAction = getAction(AA_CANCEL))
        pAction->setEnabled(bEnable);
    QM_GUARD_END_VOID
}

// Sets all bars to the same style, skipping those not created yet. The color tool bar is not in
// aToolBars and keeps its own style. The check mark is set here too, so it is right whether the
// call comes from the menu or from elsewhere; setChecked does not emit triggered and so does not
// start viewToggleToolBarLabels again.
bool AppWin::showToolBarLabels(bool bShow)
{
    QM_GUARD_BEGIN
    for (QToolBar* pToolBar : aToolBars)
        if (pToolBar)
            pToolBar->setToolButtonStyle(bShow ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    getAction(AA_VIEW_TOOL_BAR_LABELS)->setChecked(bShow);
    return true;
    QM_GUARD_END(false)
}

// Decides by the style of the file bar, which stands for all bars because showToolBarLabels treats
// them alike. Qt has already flipped the check mark when this slot runs, so the mark is not asked.
// If the bar shows icons only, the comparison gives true and the labels appear; the next call
// gives false. Without a file bar the labels are turned on.
void AppWin::viewToggleToolBarLabels()
{
    QM_GUARD_BEGIN
    const QToolBar* pFile = getToolBar(TB_FILE);
    showToolBarLabels(!pFile || pFile->toolButtonStyle() != Qt::ToolButtonTextBesideIcon);
    QM_GUARD_END_VOID
}

// A bar that exists but was hidden otherwise is shown again and not created a second time.
// isHidden tells only whether the bar itself was hidden, so a bar in a minimized window still
// counts as shown and is removed.
void AppWin::showOrHideColorToolBar()
{
    QM_GUARD_BEGIN
    if (pColorToolBar && !pColorToolBar->isHidden())
    {
        hideColorToolBar();
        return;
    }
    if (!pColorToolBar)
        pColorToolBar = new ColorToolBar(this);
    pColorToolBar->show();
    // Puts the bar at the left edge each time it is shown, even if it was docked elsewhere before
    // it was hidden.
    addToolBar(Qt::LeftToolBarArea, pColorToolBar);
    QM_GUARD_END_VOID
}

// Deletes the bar and does not just hide it, so the next showOrHideColorToolBar starts with a new
// object. Without a bar the call has no effect.
void AppWin::hideColorToolBar()
{
    QM_GUARD_BEGIN
    if (!pColorToolBar)
        return;
    ColorToolBar* pToolBar = pColorToolBar;
    // Cleared before the bar is removed and deleted, so that code running during these steps finds
    // null and not a pointer to a dying object; a nested call would return at once.
    pColorToolBar = nullptr;
    removeToolBar(pToolBar);
    delete pToolBar;
    QM_GUARD_END_VOID
}
