#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QPrinter>

#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace platform {
class TreeView;
}

namespace frame {

class Form;
class HelpContents;
enum class MainCommand;

/// The main window: navigation tree, menus, tool bar and status bar, with
/// the questionnaire forms inside it. Each activation refreshes what
/// depends on the exercise; closing it ends the program after a question.
class MdiZUVO final : public QMainWindow {
    Q_OBJECT

public:
    explicit MdiZUVO(QWidget* parent = nullptr);
    ~MdiZUVO() override;

    /// The main window of the run, or nullptr before it is shown.
    static MdiZUVO* instance();
    /// Creates the main window, shows it and runs its first activation.
    static MdiZUVO* open();

    /// Runs the activation steps (first show, and back from one of the
    /// program's modal windows).
    void MDIForm_Activate();
    /// Opens what a node of the navigation tree stands for.
    void trvwPrincipal_NodeClick(const QString& key);

    platform::TreeView* tree() const { return trvwPrincipal; }
    /// The work area the forms open in, below the menu and the tool bar.
    QWidget* workArea() const;
    /// The printer set up through the main window (also lent to previews).
    QPrinter& printer() { return m_printer; }
    QString statusText() const;
    /// Adds the nodes of one annexed body below its kind.
    void AdicionaNosOrgao(const QString& parentKey, const QString& bodyKey, const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createMenus();
    void createToolBar();
    void connectHandlers();

    void activateOnce();
    void buildTree();
    /// The municipality's name, into gNomeMunicipio; false when its reading
    /// was given up.
    bool readMunicipalityName();
    void rebuildBodyNodes();
    /// Reads again what the tree shows from the database where it is out
    /// of date (another exercise, a restored copy) or where its reading was
    /// given up; a reading given up since the clerk's last step only when
    /// `givenUpToo`.
    void readTreeOwed(bool givenUpToo);
    /// A click on a node, or Enter on it: the clerk's next step.
    void nodeChosen(const QString& key);
    void HabilitaBotoes(bool enabled);
    void HabilitaArvore(bool enabled);
    void HabilitaMenus(bool enabled);
    bool MDIForm_QueryUnload();

    void hostForm(Form* form);
    void subWindowActivated(QMdiSubWindow* window);
    void activateHostedForm(Form* form);
    /// Opens a form by name after setting its caption strip and help topic;
    /// says so when the form is not available in this version.
    void openForm(const QString& name, const QString& caption, int helpTopic = -1);
    /// Shows a modeless form of another part of the program by name.
    void showNamedForm(const QString& name, const QString& windowTitle);
    void openNewBody(const QString& key);
    void openBodyNode(const QString& key);
    void deleteBody(const QString& key);

    void mnuFormExercicio_Click();
    void mnuFormConfImpressora_Click();
    void mnuFormImprimir_Click();
    void mnuFormGerarArquivo_Click();
    void mnuFormPendencias_Click();
    void mnuFormSair_Click();
    void mnuFerrSegurancaGravar_Click();
    void mnuFerrRestaurar_Click();
    /// The reading of the database again after a back-up or a restore.
    void readAgain();
    void mnuAjudaConteudo_Click();
    void mnuAjudaSobre_Click();
    void Toolbar1_ButtonClick(QAction* button);
    /// Runs a command of the menus or the tool bar.
    void runCommand(MainCommand command);

    QFrame* sspnlCabecalho = nullptr;
    QLabel* imgCabecalho = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QFrame* sspnlTreeView = nullptr;
    platform::TreeView* trvwPrincipal = nullptr;
    QMdiArea* mdiArea = nullptr;
    QStatusBar* stsbrBarraStatus = nullptr;
    QLabel* m_statusPanel = nullptr;

    QMenu* mnuFormulario = nullptr;
    QAction* mnuFormExercicio = nullptr;
    QAction* mnuFormConfImpressora = nullptr;
    QAction* mnuFormImprimir = nullptr;
    QAction* mnuFormGerarArquivo = nullptr;
    QAction* mnuFormPendencias = nullptr;
    QAction* mnuFormSair = nullptr;
    QMenu* mnuFerramentas = nullptr;
    QMenu* mnuFerrSeguranca = nullptr;
    QAction* mnuFerrSegurancaGravar = nullptr;
    QAction* mnuFerrRestaurar = nullptr;
    QMenu* mnuAjuda = nullptr;
    QAction* mnuAjudaConteudo = nullptr;
    QAction* mnuAjudaSobre = nullptr;

    // At the printer's own resolution the report columns keep their widths.
    QPrinter m_printer{QPrinter::HighResolution};
    QPointer<Form> m_activeForm;
    bool m_treeBuilt = false;
    QString m_treeExercicio;
    bool m_bodyNodesStale = false;
    bool m_nameUnread = false;
    /// Whether the general information is stored was not read whole for
    /// the exercise in force.
    bool m_presenceUnread = false;
    /// A reading of the tree was given up (Cancelar) since the clerk's last
    /// step: the activations that follow it do not ask again.
    bool m_treeReadingGivenUp = false;
    bool m_activating = false;
    bool m_activationPending = false;
    bool m_closing = false;
    HelpContents* m_helpContents = nullptr;
};

/// The window title for the current municipality and exercise.
QString tituloJanela();
/// Sets the main window's title.
void AtualizaTitulo();
/// Whether the general-information row of the municipality and exercise
/// exists, into gExisteDadosGerais; false, gExisteDadosGerais kept as it
/// was, when it was not read whole (given up, or passed over).
bool VerificaDadosGerais();
/// Adds the nodes of one annexed body to the main window's tree.
void AdicionaNosOrgao(const QString& parentKey, const QString& bodyKey, const QString& text);
/// Sets the text of a node of the main window's tree (a body renamed).
void AlteraTextoNo(const QString& key, const QString& text);
/// Selects node "F011" and opens it as a click on it does.
void SelecionaNoF011();
/// The short box of a form that this version does not have yet.
void avisaFormularioIndisponivel();

}  // namespace frame

namespace frame {
/// The box shown for a form locked until "Informações Gerais" is opened.
void avisaBloqueio();
}  // namespace frame
