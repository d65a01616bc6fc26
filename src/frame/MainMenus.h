#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

/// The main window's menus and tool bar as data: what each entry is called,
/// its object name, its shortcut and the command it runs. The window builds
/// them from these tables and runs every command in one place.
namespace frame {

/// The commands of the main window's menus and tool bar.
enum class MainCommand {
    Exercicio,
    ConfImpressora,
    Imprimir,
    GerarArquivo,
    Pendencias,
    Sair,
    SegurancaGravar,
    Restaurar,
    AjudaConteudo,
    AjudaSobre,
};

/// One row of the menu table, in the order the menus show it.
struct MenuRow {
    enum class Kind {
        /// A menu of the menu bar (no parent) or a submenu of `parent`.
        Menu,
        /// A command of the menu `parent`.
        Command,
        /// A separator line in the menu `parent`.
        Separator,
    };
    Kind kind;
    QString parent;
    QString name;
    QString caption;
    QKeySequence shortcut;
    MainCommand command = MainCommand::Exercicio;
};

/// One button of the tool bar, in order.
struct ToolButtonRow {
    QString name;
    QString caption;
    QString toolTip;
    MainCommand command;
};

const QList<MenuRow>& mainMenuTable();
const QList<ToolButtonRow>& toolBarTable();

/// The menus and command entries built from a table, by object name.
struct BuiltMenus {
    QHash<QString, QMenu*> menus;
    QHash<QString, QAction*> actions;
};
/// Adds the table's menus to the menu bar, which shows the title that has
/// the keys lit (platform::MenuBarStyle).
BuiltMenus buildMenus(QMenuBar* bar, const QList<MenuRow>& table);
/// Adds the table's buttons to the tool bar.
void buildToolBar(QToolBar* toolBar, const QList<ToolButtonRow>& table);
/// The command of a tool-bar button or menu entry by its object name; no
/// value for a name no table holds.
std::optional<MainCommand> commandOf(const QString& name);

}  // namespace frame
