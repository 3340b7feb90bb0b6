// The main window's menu tree and the captions it takes from the text table.

#include "main/FormKelpa.h"
#include "main/Kelpa.h"
#include "platform/forms/Handlers.h"
#include "transfer/FormHTTP.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <utility>

namespace {

// AddEntry applies each state. Disabled turns the entry off. Checked makes it checkable and
// ticked. Hidden turns it off and hides it. Normal keeps Qt's defaults.
enum class State { Normal, Disabled, Checked, Hidden };

// One row of the menu tree, in menu order. Top-level menus have level 0;
// separators have no name. textNumber 0 keeps the design caption.
struct MenuRow {
    // setupMenus puts a row into the last menu opened one level above it: level 1 goes into the
    // last top-level menu, and level 2 into the last submenu. The rows therefore depend on their
    // order.
    int level;
    // MenuEntry finds the entry by this object name, and setupMenus, SetCaptions and MenuURLListe
    // wiring all look entries up with it.
    const char* name;
    const char* designCaption;
    // SetCaptions uses this number as an index into KELPA::LanguageText. For example, "MenuFile"
    // takes LanguageText[199].
    int textNumber;
    // An empty string means the entry has no shortcut. The value must not be null, because
    // AddEntry reads its first character.
    const char* shortcut;
    State state;
};

// Only the "MenuClear" row opens a submenu, so every level-2 row must come after it. The six
// "MenuURLListe(n)" names must match the names that setupMenus builds for n = 1 to 6.
constexpr MenuRow MenuTree[] = {
    {0, "MenuFile", "&File", 199, "", State::Normal},
    {1, "MenuNew", "&New", 176, "Ctrl+N", State::Normal},
    {1, "MenuOpen", "&Open...", 177, "Ctrl+O", State::Normal},
    {1, nullptr, nullptr, 0, "", State::Normal},
    {1, "MenuStart", "&Start", 200, "F5", State::Disabled},
    {1, "MenuCancel", "&Cancel", 4, "Ctrl+C", State::Disabled},
    {1, "MenuAutoSequenz", "Auto Sequence", 174, "F8", State::Hidden},
    {1, nullptr, nullptr, 0, "", State::Normal},
    {1, "MenuChooseInputfile", "Choose &Inputfile...", 205, "", State::Normal},
    {1, "MenuOpenTask", "Open &Task...", 202, "", State::Normal},
    {1, "MenuSaveTask", "Save Task &As...", 203, "", State::Disabled},
    {1, nullptr, nullptr, 0, "", State::Normal},
    {1, "MenuSaveSettings", "Sa&ve Settings", 204, "F2", State::Normal},
    {1, "MenuSaveSettingsAutomatically", "Save Settings a&utomatically", 173, "", State::Checked},
    {1, nullptr, nullptr, 0, "", State::Normal},
    {1, "MenuStop", "Sto&p", 206, "", State::Disabled},
    {1, "MenuExit", "E&xit", 208, "Ctrl+X", State::Normal},
    {0, "MenuView", "&View", 215, "", State::Normal},
    {1, "MenuToolbar", "&Toolbar", 216, "", State::Checked},
    {1, "MenuProtocol", "&Protocol", 214, "", State::Checked},
    {1, nullptr, nullptr, 0, "", State::Normal},
    {1, "MenuHTTP", "&HTTP", 0, "", State::Normal},
    {1, "MenuOptions", "&Options", 218, "", State::Normal},
    {1, "MenuEdit", "&Read and Edit", 220, "", State::Normal},
    {1, "MenuPreview", "Pre&view", 219, "", State::Normal},
    {0, "MenuSpecial", "&Special", 209, "", State::Normal},
    {1, "MenuAssistant", "&Assistant...", 210, "", State::Normal},
    {1, nullptr, nullptr, 0, "", State::Normal},
    {1, "MenuURLListe(1)", "&1 ", 0, "", State::Disabled},
    {1, "MenuURLListe(2)", "&2 ", 0, "", State::Disabled},
    {1, "MenuURLListe(3)", "&3 ", 0, "", State::Disabled},
    {1, "MenuURLListe(4)", "&4 ", 0, "", State::Disabled},
    {1, "MenuURLListe(5)", "&5 ", 0, "", State::Disabled},
    {1, "MenuURLListe(6)", "&6 ", 0, "", State::Disabled},
    {1, nullptr, nullptr, 0, "", State::Normal},
    {1, "MenuClear", "&Clear...", 211, "", State::Normal},
    {2, "MenuClearInactive", "&Inactive Entries", 212, "", State::Disabled},
    {2, "MenuClearAll", "&All Entries", 213, "", State::Disabled},
    {2, nullptr, nullptr, 0, "", State::Normal},
    {2, "MenuClearProtocol", "&Protocol", 214, "", State::Disabled},
    {2, "MenuClearStatus", "&Status", 0, "F4", State::Disabled},
    {2, nullptr, nullptr, 0, "", State::Normal},
    {2, "MenuClearGenerated", "&Generated Files and Exit", 320, "F11", State::Normal},
    {0, "MenuWindows", "&Windows", 332, "", State::Normal},
    {1, "MenuAlign", "&Align", 175, "F6", State::Normal},
    {1, "MenuHide", "&Hide", 0, "F12", State::Normal},
    {1, nullptr, nullptr, 0, "", State::Normal},
    {1, "MenuPreviewTop", "Preview always on &Top", 331, "", State::Normal},
    {0, "MenuFragezeichen", "&?", 0, "", State::Normal},
    {1, "MenuMemo", "&Memo", 0, "", State::Normal},
    {1, nullptr, nullptr, 0, "", State::Normal},
    {1, "MenuLicense", "&License Information...", 171, "", State::Normal},
    {1, "MenuWebPage", "&Web page...", 223, "", State::Normal},
    {1, nullptr, nullptr, 0, "", State::Normal},
    {1, "MenuInfo", "&Info", 225, "", State::Normal},
};

// Creates the entry with its design caption, then applies the row's name, shortcut and state.
// Captions from the text table come later, from SetCaptions.
QAction* AddEntry(QMenu* menu, const MenuRow& row)
{
    QAction* action = menu->addAction(QString::fromUtf8(row.designCaption));
    action->setObjectName(QLatin1String(row.name));
    if (*row.shortcut)
        action->setShortcut(QKeySequence(QLatin1String(row.shortcut)));
    switch (row.state) {
    case State::Disabled:
        action->setEnabled(false);
        break;
    case State::Checked:
        action->setCheckable(true);
        action->setChecked(true);
        break;
    case State::Hidden:
        // Because the entry is also disabled, MenuKeysFirst does not claim F8 while it is hidden.
        action->setEnabled(false);
        action->setVisible(false);
        break;
    case State::Normal:
        break;
    }
    return action;
}

// Menu keys come before a text box's own editing keys (Ctrl+C, Ctrl+X): while
// an entry with that key is enabled, no control of the main window claims the
// key for itself.
class MenuKeysFirst final : public QObject {
public:
    // The filter is parented to the form, so it is deleted with the form.
    explicit MenuKeysFirst(FormKelpa* form) : QObject(form), form_(form) {}

protected:
    // Qt sends ShortcutOverride to the focused widget before it tries shortcuts. Returning true
    // keeps the event from that widget, so the widget cannot claim the key, and the menu shortcut
    // fires instead.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Widgets of other windows keep their own editing keys. Returning false lets the event
        // reach them unchanged.
        if (!widget || widget->window() != form_)
            return false;
        // For example, while a run has "MenuCancel" enabled, Ctrl+C in a text box of this window
        // cancels instead of copying. While "MenuCancel" is disabled, Ctrl+C copies as usual.
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        // Every key press scans all actions below the form and compares only each action's primary
        // shortcut.
        const auto actions = form_->findChildren<QAction*>();
        for (const QAction* action : actions)
            if (action->isEnabled() && !action->shortcut().isEmpty() &&
                action->shortcut() == pressed)
                return true;
        return false;
    }

private:
    FormKelpa* form_;
};

} // namespace

void FormKelpa::setupMenus()
{
    // The filter is installed on the whole application so it sees the events of every widget. Each
    // call adds another filter and a second copy of the menus, so setupMenus must run once.
    qApp->installEventFilter(new MenuKeysFirst(this));
    // parents[0] holds the current top-level menu and parents[1] the "MenuClear" submenu. Levels
    // stop at 2, so parents[2] is never read.
    QMenu* parents[3] = {nullptr, nullptr, nullptr};
    for (const MenuRow& row : MenuTree) {
        // The name goes on the menu's action as well as the menu, so MenuEntry, which searches for
        // actions, can find top-level menus. SetCaptions can then rename them.
        if (row.level == 0) {
            parents[0] = menuBar()->addMenu(QString::fromUtf8(row.designCaption));
            parents[0]->menuAction()->setObjectName(QLatin1String(row.name));
            parents[0]->setObjectName(QLatin1String(row.name));
            continue;
        }
        // A level-1 row placed before any level-0 row would read a null menu here.
        QMenu* menu = parents[row.level - 1];
        if (!row.name) {
            menu->addSeparator();
        } else if (row.level == 1 && qstrcmp(row.name, "MenuClear") == 0) {
            parents[1] = menu->addMenu(QString::fromUtf8(row.designCaption));
            parents[1]->menuAction()->setObjectName(QLatin1String(row.name));
        } else {
            AddEntry(menu, row);
        }
    }
    // Each handler is bound by name, and MenuEntry returns null for any name missing from
    // MenuTree.
    platform::On(MenuEntry("MenuExit"), &QAction::triggered, this, &FormKelpa::CommandExit_Click);
    platform::On(MenuEntry("MenuStart"), &QAction::triggered, this, &FormKelpa::CommandStart_Click);
    platform::On(MenuEntry("MenuStop"), &QAction::triggered, this, &FormKelpa::CommandStop_Click);
    platform::On(MenuEntry("MenuHTTP"), &QAction::triggered, this, &FormKelpa::MenuHTTP_Click);
    platform::On(MenuEntry("MenuOpenTask"), &QAction::triggered, this,
                 &FormKelpa::MenuOpenTask_Click);
    platform::On(MenuEntry("MenuSaveTask"), &QAction::triggered, this,
                 &FormKelpa::MenuSaveTask_Click);
    platform::On(MenuEntry("MenuCancel"), &QAction::triggered, this, &FormKelpa::MenuCancel_Click);
    platform::On(MenuEntry("MenuHide"), &QAction::triggered, this, &FormKelpa::MenuHide_Click);
    const std::pair<const char*, void (FormKelpa::*)()> commands[] = {
        {"MenuNew", &FormKelpa::MenuNew_Click},
        {"MenuChooseInputfile", &FormKelpa::MenuChooseInputFile_Click},
        {"MenuSaveSettings", &FormKelpa::MenuSaveSettings_Click},
        {"MenuOptions", &FormKelpa::MenuOptions_Click},
        {"MenuEdit", &FormKelpa::MenuEdit_Click},
        {"MenuPreview", &FormKelpa::MenuPreview_Click},
        {"MenuAssistant", &FormKelpa::MenuAssistant_Click},
        {"MenuClearInactive", &FormKelpa::MenuClearInactive_Click},
        {"MenuClearAll", &FormKelpa::MenuClearAll_Click},
        {"MenuClearProtocol", &FormKelpa::MenuClearProtocol_Click},
        {"MenuClearStatus", &FormKelpa::MenuClearStatus_Click},
        {"MenuClearGenerated", &FormKelpa::MenuClearGenerated_Click},
        {"MenuAutoSequenz", &FormKelpa::MenuAutoSequenz_Click},
        {"MenuAlign", &FormKelpa::MenuAlign_Click},
        {"MenuMemo", &FormKelpa::MenuMemo_Click},
        {"MenuLicense", &FormKelpa::MenuLicense_Click},
        {"MenuWebPage", &FormKelpa::MenuWebPage_Click},
        {"MenuInfo", &FormKelpa::MenuInfo_Click},
    };
    for (const auto& [name, handler] : commands)
        platform::On(MenuEntry(name), &QAction::triggered, this, handler);
    // "MenuOpen" is bound to the transfer window's file chooser, not to a handler of this form.
    platform::On(MenuEntry("MenuOpen"), &QAction::triggered, &FormHTTP::Instance(),
                 &FormHTTP::CommandChooseFile_Click);
    // The toggles flip their check mark themselves (they are also called from
    // code): the flip Qt made on the user's click is undone first.
    MenuEntry("MenuPreviewTop")->setCheckable(true);
    // "MenuPreviewTop" is made checkable only here, so it starts unticked. The other three toggles
    // start ticked because their rows have State::Checked.
    const std::pair<const char*, void (FormKelpa::*)()> toggles[] = {
        {"MenuToolbar", &FormKelpa::MenuToolbar_Click},
        {"MenuProtocol", &FormKelpa::MenuProtocol_Click},
        {"MenuSaveSettingsAutomatically", &FormKelpa::MenuSaveSettingsAutomatically_Click},
        {"MenuPreviewTop", &FormKelpa::MenuPreviewTop_Click},
    };
    for (const auto& [name, handler] : toggles) {
        QAction* entry = MenuEntry(name);
        // By the time triggered fires, Qt has already flipped the tick, and checked holds the new
        // state. The lambda puts the old state back so the handler can flip it itself. For
        // example, with "MenuToolbar" ticked, a click unticks it and checked is false. The lambda
        // ticks it again, and MenuToolbar_Click then decides the state.
        connect(entry, &QAction::triggered, this, [this, entry, handler = handler](bool checked) {
            entry->setChecked(!checked);
            platform::runGuarded([&] { (this->*handler)(); });
        });
    }
    // Each recent-URL entry passes its own number, 1 to 6, to MenuURLListe_Click. The built name
    // must match the table's spelling exactly.
    for (int16_t i = 1; i <= 6; ++i) {
        const QByteArray name = "MenuURLListe(" + QByteArray::number(i) + ")";
        connect(MenuEntry(name.constData()), &QAction::triggered, this,
                [this, i] { platform::runGuarded([&] { MenuURLListe_Click(i); }); });
    }
}

// Separators, rows with number 0 and names not found keep their current text. "MenuProtocol" and
// "MenuClearProtocol" share text 214.
void FormKelpa::SetCaptions()
{
    for (const MenuRow& row : MenuTree)
        if (row.name && row.textNumber > 0)
            if (QAction* entry = MenuEntry(row.name))
                entry->setText(KELPA::LanguageText[row.textNumber]);
}

// A run asks for the same entries after every file: each is searched among
// the window's children once and then remembered while it lives and keeps
// its name.
QAction* FormKelpa::MenuEntry(const char* name) const
{
    // The function-local static is shared by every FormKelpa. QPointer turns null once an action
    // is destroyed, so a deleted entry is never returned.
    static QHash<QByteArray, QPointer<QAction>> found;
    const QLatin1String wanted(name);
    // operator[] adds a null slot the first time a name is asked for.
    QPointer<QAction>& entry = found[QByteArray(name)];
    // A remembered action that has since been renamed is searched for again.
    if (entry && entry->objectName() == wanted)
        return entry;
    // The search goes through all descendants of the form. If several actions share the name, the
    // first one found is taken. If none matches, null is stored, so the next call searches again.
    const auto actions = findChildren<QAction*>(wanted);
    entry = actions.isEmpty() ? nullptr : actions.first();
    return entry;
}
