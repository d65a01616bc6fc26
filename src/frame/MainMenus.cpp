/*
 * Keeps the main window's menus and tool bar as static tables and turns them into Qt objects.
 * buildMenus walks the menu table in order and records each created menu by object name, so later
 * rows can name it as their parent. A parent's Menu row must therefore come before its children.
 * buildToolBar adds one text action per button row. commandOf maps an object name back to its
 * MainCommand by searching the menu table and then the tool-bar table.
 */
#include "frame/MainMenus.h"

#include "platform/widgets/MenuBarStyle.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace frame {

// The table is a function-local static built on the first call. The three name strings are rebuilt
// on each call but are read only during that first initialization.
const QList<MenuRow>& mainMenuTable()
{
    using K = MenuRow::Kind;
    using C = MainCommand;
    const QString formulario = QStringLiteral("mnuFormulario");
    const QString seguranca = QStringLiteral("mnuFerrSeguranca");
    const QString ajuda = QStringLiteral("mnuAjuda");
    // Menu and Separator rows leave command at its default. commandOf ignores it because it looks
    // only at Command rows. The Cópia de segurança submenu comes after Ferramentas, the menu it
    // belongs to.
    static const QList<MenuRow> table = {
        {K::Menu, {}, formulario, QStringLiteral("&Formulário"), {}},
        {K::Command, formulario, QStringLiteral("mnuFormExercicio"), QStringLiteral("Informar &exercício"),
         QKeySequence(Qt::CTRL | Qt::Key_E), C::Exercicio},
        {K::Separator, formulario, QStringLiteral("mnuSeparador1"), {}, {}},
        {K::Command, formulario, QStringLiteral("mnuFormConfImpressora"), QStringLiteral("Co&nfigurar impressora"),
         {}, C::ConfImpressora},
        {K::Command, formulario, QStringLiteral("mnuFormImprimir"), QStringLiteral("Im&primir"),
         QKeySequence(Qt::CTRL | Qt::Key_P), C::Imprimir},
        {K::Separator, formulario, QStringLiteral("mnuSeparador3"), {}, {}},
        {K::Command, formulario, QStringLiteral("mnuFormGerarArquivo"),
         QStringLiteral("Ger&ar arquivo para o KOLMA"), QKeySequence(Qt::CTRL | Qt::Key_A), C::GerarArquivo},
        {K::Command, formulario, QStringLiteral("mnuFormPendencias"), QStringLiteral("Visuali&zar pendências"),
         QKeySequence(Qt::CTRL | Qt::Key_Z), C::Pendencias},
        {K::Separator, formulario, QStringLiteral("mnuSeparador4"), {}, {}},
        {K::Command, formulario, QStringLiteral("mnuFormSair"), QStringLiteral("Sai&r"),
         QKeySequence(Qt::CTRL | Qt::Key_S), C::Sair},

        {K::Menu, {}, QStringLiteral("mnuFerramentas"), QStringLiteral("Fe&rramentas"), {}},
        {K::Menu, QStringLiteral("mnuFerramentas"), seguranca, QStringLiteral("&Cópia de segurança..."), {}},
        {K::Command, seguranca, QStringLiteral("mnuFerrSegurancaGravar"), QStringLiteral("&Gravar"),
         QKeySequence(Qt::CTRL | Qt::Key_G), C::SegurancaGravar},
        {K::Command, seguranca, QStringLiteral("mnuFerrRestaurar"), QStringLiteral("&Restaurar"),
         QKeySequence(Qt::CTRL | Qt::Key_R), C::Restaurar},

        {K::Menu, {}, ajuda, QStringLiteral("A&juda"), {}},
        {K::Command, ajuda, QStringLiteral("mnuAjudaConteudo"), QStringLiteral("Conteúdo"),
         QKeySequence(Qt::Key_F1), C::AjudaConteudo},
        {K::Separator, ajuda, QStringLiteral("mnuSeparador5"), {}, {}},
        {K::Command, ajuda, QStringLiteral("mnuAjudaSobre"), QStringLiteral("Sobre..."), {}, C::AjudaSobre},
    };
    // The reference stays valid for the whole run because it points at the static table.
    return table;
}

const QList<ToolButtonRow>& toolBarTable()
{
    using C = MainCommand;
    // Button names differ from menu entry names, yet several share a command. For example,
    // GravarCopia and mnuFerrSegurancaGravar both give SegurancaGravar.
    static const QList<ToolButtonRow> table = {
        {QStringLiteral("MudarExercicio"), QStringLiteral("Exercício"), QStringLiteral("Muda o exercício corrente"),
         C::Exercicio},
        {QStringLiteral("ImprimirDados"), QStringLiteral("Imprimir"),
         QStringLiteral("Possibilita a impressão dos dados do exercício"), C::Imprimir},
        {QStringLiteral("VerificarPendencia"), QStringLiteral("Pendências"),
         QStringLiteral("Verifica e exibe eventuais pendências encontradas"), C::Pendencias},
        {QStringLiteral("GerarArquivo"), QStringLiteral("Gerar arquivo"),
         QStringLiteral("Gera o arquivo de envio para o KOLMA"), C::GerarArquivo},
        {QStringLiteral("GravarCopia"), QStringLiteral("Gravar cópia"),
         QStringLiteral("Realiza cópia de segurança do banco de dados"), C::SegurancaGravar},
        {QStringLiteral("RestaurarCopia"), QStringLiteral("Restaurar cópia"),
         QStringLiteral("Rastaura a cópia de segurança"), C::Restaurar},
        {QStringLiteral("Ajuda"), QStringLiteral("Ajuda"), QStringLiteral("Ajuda do sistema"), C::AjudaConteudo},
    };
    return table;
}

BuiltMenus buildMenus(QMenuBar* bar, const QList<MenuRow>& table)
{
    platform::MenuBarStyle::apply(*bar);
    BuiltMenus built;
    for (const MenuRow& row : table) {
        // QHash::value returns nullptr for a parent not yet built. The assertion catches a child
        // placed before its parent, but only in debug builds.
        QMenu* parent = row.parent.isEmpty() ? nullptr : built.menus.value(row.parent);
        Q_ASSERT(row.parent.isEmpty() || parent);
        switch (row.kind) {
        case MenuRow::Kind::Menu: {
            // A Menu row with no parent becomes a menu-bar title; with a parent it becomes a
            // submenu.
            QMenu* menu = parent ? parent->addMenu(row.caption) : bar->addMenu(row.caption);
            menu->setObjectName(row.name);
            built.menus.insert(row.name, menu);
            break;
        }
        case MenuRow::Kind::Command: {
            // Command and Separator rows need a parent menu; the tables hold no top-level command.
            QAction* action = parent->addAction(row.caption);
            action->setObjectName(row.name);
            // Rows without a shortcut, such as Sobre..., keep the action's default of no key.
            if (!row.shortcut.isEmpty())
                action->setShortcut(row.shortcut);
            // QHash::insert replaces an existing entry, so a repeated name would keep only its
            // last action here.
            built.actions.insert(row.name, action);
            break;
        }
        case MenuRow::Kind::Separator:
            // Separators get an object name but are not recorded in BuiltMenus.
            parent->addSeparator()->setObjectName(row.name);
            break;
        }
    }
    return built;
}

void buildToolBar(QToolBar* toolBar, const QList<ToolButtonRow>& table)
{
    for (const ToolButtonRow& row : table) {
        // Each button is a text-only action. Its object name is what commandOf uses to find its
        // command.
        QAction* action = toolBar->addAction(row.caption);
        action->setObjectName(row.name);
        action->setToolTip(row.toolTip);
    }
}

// A linear search. The name of a Menu row, for example mnuFormulario, gives no value; Ajuda gives
// AjudaConteudo from the tool-bar table.
std::optional<MainCommand> commandOf(const QString& name)
{
    for (const MenuRow& row : mainMenuTable()) {
        if (row.kind == MenuRow::Kind::Command && row.name == name)
            return row.command;
    }
    for (const ToolButtonRow& row : toolBarTable()) {
        if (row.name == name)
            return row.command;
    }
    return std::nullopt;
}

}  // namespace frame
