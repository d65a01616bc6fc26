#include "frame/MdiZUVO.h"

#include "frame/BackupForm.h"
#include "frame/BodyRemoval.h"
#include "frame/Connection.h"
#include "frame/ErrorClassifier.h"
#include "frame/FocusInView.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/FrameForms.h"
#include "frame/FrmApresentacao.h"
#include "frame/Globals.h"
#include "frame/HelpContents.h"
#include "frame/MainMenus.h"
#include "frame/MainWindowStore.h"
#include "frame/NavigationRoutes.h"
#include "frame/NavigationTree.h"
#include "frame/ProgramIcon.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/KeyStatePanel.h"
#include "platform/widgets/TreeView.h"
#include "platform/widgets/WindowButtons.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace frame {

namespace {

QPointer<MdiZUVO>& mainWindow()
{
    static QPointer<MdiZUVO> window;
    return window;
}

/// The icon of every form's window in the main window: the program's, one
/// icon for all. A window left without one makes a new icon from the style,
/// and each new icon adds its own scaled copy to Qt's pixmap cache when the
/// window is first painted: some 1.9 KB more for every form opened and
/// closed, until the cache holds its 10 MB.
const QIcon& formWindowIcon()
{
    return programIcon();
}

const QString kPrintMenu = QStringLiteral("frmMenuImpressao");

int annexHelpTopic(const QString& codigoTipoOrgao)
{
    return codigoTipoOrgao == u"03" ? 700 : 800;
}

}  // namespace

MdiZUVO::MdiZUVO(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mdiZUVO"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowIcon(programIcon());
    // A key held down acts once, from the first window on.
    platform::installKeyRules();
    m_helpContents = new HelpContents(this);
    createControls();
    createMenus();
    createToolBar();
    connectHandlers();
    resize(1024, 720);
    mainWindow() = this;

    FormManager& manager = FormManager::instance();
    manager.setHost([this](Form* form) { hostForm(form); });
    manager.setAfterModal([this] { MDIForm_Activate(); });
}

MdiZUVO::~MdiZUVO()
{
    FormManager& manager = FormManager::instance();
    manager.setHost(nullptr);
    manager.setAfterModal(nullptr);
}

MdiZUVO* MdiZUVO::instance()
{
    return mainWindow();
}

MdiZUVO* MdiZUVO::open()
{
    auto* window = new MdiZUVO;
    // Maximized; restoring it gives the first normal size of the constructor.
    window->showMaximized();
    window->MDIForm_Activate();
    return window;
}

void MdiZUVO::createControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    sspnlCabecalho = new QFrame(central);
    sspnlCabecalho->setObjectName(QStringLiteral("sspnlCabecalho"));
    sspnlCabecalho->setFrameShape(QFrame::Panel);
    sspnlCabecalho->setFrameShadow(QFrame::Raised);
    imgCabecalho = new QLabel(QStringLiteral("ZUVO - Zuvotrama"), sspnlCabecalho);
    imgCabecalho->setObjectName(QStringLiteral("imgCabecalho"));
    QFont font = imgCabecalho->font();
    font.setPointSize(font.pointSize() * 2);
    font.setBold(true);
    imgCabecalho->setFont(font);
    imgCabecalho->setStyleSheet(QStringLiteral("color: white; background: #20407a; padding: 6px;"));
    auto* header = new QHBoxLayout(sspnlCabecalho);
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(imgCabecalho);
    layout->addWidget(sspnlCabecalho);

    auto* splitter = new QSplitter(Qt::Horizontal, central);
    sspnlTreeView = new QFrame(splitter);
    sspnlTreeView->setObjectName(QStringLiteral("sspnlTreeView"));
    trvwPrincipal = new platform::TreeView(sspnlTreeView);
    trvwPrincipal->setHeaderHidden(true);
    trvwPrincipal->setObjectName(QStringLiteral("trvwPrincipal"));
    // Long node texts stay whole; the panel scrolls sideways instead.
    trvwPrincipal->setTextElideMode(Qt::ElideNone);
    trvwPrincipal->header()->setStretchLastSection(false);
    trvwPrincipal->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto* treeLayout = new QVBoxLayout(sspnlTreeView);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(trvwPrincipal);
    mdiArea = new QMdiArea(splitter);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // A form larger than the area stays whole: the area scrolls to it.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The box the clerk types into is always in sight: the area follows the focus.
    new FocusInView(mdiArea);
    // From the navigation tree the same keys close the form in front, the
    // one the clerk was in before she went to the tree.
    connect(platform::closeKeysAction(*sspnlTreeView, Qt::WidgetWithChildrenShortcut), &QAction::triggered, this, [this] {
        if (QMdiSubWindow* inFront = mdiArea->activeSubWindow())
            inFront->close();
    });
    splitter->addWidget(sspnlTreeView);
    splitter->addWidget(mdiArea);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({330, 694});
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    stsbrBarraStatus = new QStatusBar(this);
    stsbrBarraStatus->setObjectName(QStringLiteral("stsbrBarraStatus"));
    m_statusPanel = new QLabel(stsbrBarraStatus);
    m_statusPanel->setObjectName(QStringLiteral("Panel1"));
    stsbrBarraStatus->addWidget(m_statusPanel, 1);
    using platform::KeyStatePanel;
    for (const KeyStatePanel::Key key :
         {KeyStatePanel::Key::CapsLock, KeyStatePanel::Key::NumLock, KeyStatePanel::Key::Insert})
        stsbrBarraStatus->addPermanentWidget(new KeyStatePanel(key, stsbrBarraStatus));
    setStatusBar(stsbrBarraStatus);
}

void MdiZUVO::createMenus()
{
    const BuiltMenus built = buildMenus(menuBar(), mainMenuTable());
    const auto menu = [&](const char* name) { return built.menus.value(QString::fromLatin1(name)); };
    const auto action = [&](const char* name) { return built.actions.value(QString::fromLatin1(name)); };
    mnuFormulario = menu("mnuFormulario");
    mnuFormExercicio = action("mnuFormExercicio");
    mnuFormConfImpressora = action("mnuFormConfImpressora");
    mnuFormImprimir = action("mnuFormImprimir");
    mnuFormGerarArquivo = action("mnuFormGerarArquivo");
    mnuFormPendencias = action("mnuFormPendencias");
    mnuFormSair = action("mnuFormSair");
    mnuFerramentas = menu("mnuFerramentas");
    mnuFerrSeguranca = menu("mnuFerrSeguranca");
    mnuFerrSegurancaGravar = action("mnuFerrSegurancaGravar");
    mnuFerrRestaurar = action("mnuFerrRestaurar");
    mnuAjuda = menu("mnuAjuda");
    mnuAjudaConteudo = action("mnuAjudaConteudo");
    mnuAjudaSobre = action("mnuAjudaSobre");
    for (auto it = built.actions.cbegin(); it != built.actions.cend(); ++it) {
        const std::optional<MainCommand> command = commandOf(it.key());
        Q_ASSERT(command);
        connect(it.value(), &QAction::triggered, this, [this, c = *command] { runCommand(c); });
    }
}

void MdiZUVO::createToolBar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    buildToolBar(Toolbar1, toolBarTable());
}

void MdiZUVO::connectHandlers()
{
    connect(trvwPrincipal, &platform::TreeView::nodeClick, this, &MdiZUVO::nodeChosen);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &MdiZUVO::subWindowActivated);
    connect(Toolbar1, &QToolBar::actionTriggered, this, &MdiZUVO::Toolbar1_ButtonClick);
}

// ---- activation ----------------------------------------------------------

void MdiZUVO::MDIForm_Activate()
{
    // An activation asked for while one runs (the exercise picker it opens
    // closes) is run again once the current one has finished.
    if (m_activating) {
        m_activationPending = true;
        return;
    }
    m_activating = true;
    // A reading given up before is asked once more now; one given up in
    // this activation waits for the next.
    m_treeReadingGivenUp = false;
    do {
        m_activationPending = false;
        activateOnce();
    } while (m_activationPending);
    m_activating = false;
}

void MdiZUVO::activateOnce()
{
    Globals& globals = g();
    // After a reopening that failed (back-up, restore) every step below that
    // reads would say that the database is not open: it is said once, and
    // what depends on the stored data is read at the first activation with
    // a connection.
    const bool connected = isConnectionOpen();
    if (!connected) {
        reportNoConnection();
    } else if (!m_treeBuilt) {
        m_treeBuilt = true;
        buildTree();
    } else {
        readTreeOwed(!m_treeReadingGivenUp);
    }
    const bool yearKnown = !globals.gAnoExercicio.isEmpty();
    HabilitaBotoes(yearKnown);
    HabilitaArvore(yearKnown);
    HabilitaMenus(yearKnown);
    if (!yearKnown) {
        dialogs().message(QStringLiteral("Atenção, você precisa informar o ano do exercício!"),
                          platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                          platform::applicationTitle());
        mnuFormExercicio_Click();
    }
    if (connected)
        m_presenceUnread = !VerificaDadosGerais();
    AtualizaTitulo();
}

void MdiZUVO::buildTree()
{
    m_nameUnread = !readMunicipalityName();
    m_treeReadingGivenUp = m_treeReadingGivenUp || m_nameUnread;
    trvwPrincipal->clear();
    addFixedNodes(*trvwPrincipal);
    rebuildBodyNodes();
}

bool MdiZUVO::readMunicipalityName()
{
    Globals& globals = g();
    if (globals.gCodigoMunicipio == u"0000")
        return true;
    Procedure proc(objectName());
    const std::optional<QString> name = frame::readMunicipalityName(proc);
    if (name)
        globals.gNomeMunicipio = *name;
    return name.has_value();
}

void MdiZUVO::readTreeOwed(bool givenUpToo)
{
    // What could not be read (another program held the database and the
    // clerk chose Cancelar) is read at her next step: the tree never goes
    // on without her bodies for good, and a box she cancelled does not come
    // straight back.
    if (m_nameUnread && givenUpToo) {
        m_nameUnread = !readMunicipalityName();
        m_treeReadingGivenUp = m_treeReadingGivenUp || m_nameUnread;
        AtualizaTitulo();
    }
    // The bodies' nodes always belong to the exercise in force, so no node
    // opens or deletes a body of another exercise.
    if ((m_bodyNodesStale && givenUpToo) || m_treeExercicio != g().gAnoExercicio)
        rebuildBodyNodes();
}

void MdiZUVO::nodeChosen(const QString& key)
{
    if (isConnectionOpen() && m_treeBuilt) {
        m_treeReadingGivenUp = false;
        readTreeOwed(true);
        // Whether the general information is stored, which locks the other
        // nodes, is known before the node opens.
        if (m_presenceUnread)
            m_presenceUnread = !VerificaDadosGerais();
    }
    trvwPrincipal_NodeClick(key);
}

void MdiZUVO::rebuildBodyNodes()
{
    Globals& globals = g();
    for (const AnnexKind& kind : annexKinds()) {
        for (const QString& child : trvwPrincipal->childKeys(kind.parentKey)) {
            if (child != kind.newBodyKey)
                trvwPrincipal->remove(child);
        }
    }
    m_treeExercicio = globals.gAnoExercicio;

    Procedure proc(objectName());
    const std::optional<QList<StoredBody>> bodies = readAnnexedBodies(proc);
    // Given up, the bodies are read again at the clerk's next step.
    m_bodyNodesStale = !bodies;
    m_treeReadingGivenUp = m_treeReadingGivenUp || !bodies;
    if (!bodies)
        return;
    for (const StoredBody& body : *bodies) {
        const AnnexKind* kind = annexKindOfType(body.codigoTipoOrgao);
        if (!kind)
            continue;
        globals.gChavePai = kind->parentKey;
        globals.gChaveOrgao = kind->newBodyKey + body.codigoTipoOrgao + body.sequenciaOrgao;
        AdicionaNosOrgao(globals.gChavePai, globals.gChaveOrgao, body.razaoOrgao);
    }
}

void MdiZUVO::AdicionaNosOrgao(const QString& parentKey, const QString& bodyKey, const QString& text)
{
    addBodyNodes(*trvwPrincipal, parentKey, bodyKey, text);
}

void MdiZUVO::HabilitaBotoes(bool enabled)
{
    const QList<QAction*> buttons = Toolbar1->actions();
    // The last button (help) keeps its state.
    for (qsizetype i = 0; i + 1 < buttons.size(); ++i)
        buttons.at(i)->setEnabled(enabled);
}

void MdiZUVO::HabilitaArvore(bool enabled)
{
    trvwPrincipal->setEnabled(enabled);
}

void MdiZUVO::HabilitaMenus(bool enabled)
{
    for (QAction* item : {mnuFormExercicio, mnuFormConfImpressora, mnuFormImprimir, mnuFormGerarArquivo,
                          mnuFormPendencias, mnuFerrSegurancaGravar, mnuFerrRestaurar})
        item->setEnabled(enabled);
    mnuFerramentas->setEnabled(enabled);
    mnuFerramentas->menuAction()->setEnabled(enabled);
    mnuFerrSeguranca->setEnabled(enabled);
    mnuFerrSeguranca->menuAction()->setEnabled(enabled);
}

QWidget* MdiZUVO::workArea() const
{
    return mdiArea;
}

QString MdiZUVO::statusText() const
{
    return m_statusPanel->text();
}

// ---- hosting of the forms ------------------------------------------------

void MdiZUVO::hostForm(Form* form)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub) {
        // The form opens whole: at the size it was designed for, or larger
        // where its controls need more.
        const QSize designed = form->testAttribute(Qt::WA_Resized) ? form->size() : QSize();
        const QSize wanted = designed.expandedTo(form->sizeHint()).expandedTo(form->minimumSizeHint());
        sub = mdiArea->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setWindowIcon(formWindowIcon());
        platform::closeOnKeys(*sub);
        if (form->windowTitle().isEmpty())
            sub->setWindowTitle(form->moduloCaption());
        connect(form, &Form::unloaded, sub, [sub] {
            sub->hide();
            sub->deleteLater();
        });
        QMargins frame = sub->contentsMargins();
        if (sub->layout())
            frame += sub->layout()->contentsMargins();
        sub->resize(wanted.grownBy(frame));
        // Never narrower than its title, which the title bar would cut.
        platform::fitTitle(*sub);
        // At the top left of the area, whatever the room; the area scrolls
        // to the rest.
        sub->move(0, 0);
    }
    form->show();
    sub->show();
    mdiArea->setActiveSubWindow(sub);
    activateHostedForm(form);
    // A form whose load and activation placed no focus opens with its
    // first box focused, as every other does.
    form->focusFirstBoxIfNone();
    // The form just opened is what the clerk works in next: the main window
    // comes in front of the program's other windows (the open-issue report
    // beside it) and takes the keys.
    if (isVisible())
        platform::bringForward(*this);
}

void MdiZUVO::subWindowActivated(QMdiSubWindow* window)
{
    // Only a move to another of the program's forms activates it; the
    // active form losing and regaining the focus (a message box) does not.
    if (!window)
        return;
    if (auto* form = qobject_cast<Form*>(window->widget()); form && !form->isUnloaded())
        activateHostedForm(form);
}

void MdiZUVO::activateHostedForm(Form* form)
{
    if (m_activeForm == form)
        return;
    m_activeForm = form;
    form->activateForm();
}

// ---- navigation ----------------------------------------------------------

void MdiZUVO::trvwPrincipal_NodeClick(const QString& key)
{
    Globals& globals = g();
    if (!globals.gExisteDadosGerais && key != u"P01" && key != u"F011") {
        avisaBloqueio();
        return;
    }

    if (const Route* route = routeOf(key)) {
        // A value refused in an open form keeps it, and the node opens
        // nothing.
        if (route->closesForms && !DescarregaFormularios())
            return;
        if (route->codigoTipoOrgao) {
            globals.gCodigoTipoOrgao = QString::fromUtf16(route->codigoTipoOrgao);
            globals.gSequenciaOrgao = QString::fromUtf16(route->sequenciaOrgao);
        }
        QString form = QString::fromUtf16(route->form);
        if (key == u"P02" && globals.gAnoExercicio.toInt() > 2008)
            form = QStringLiteral("frmEconomicoFinanceiroApos2009");
        const QString node = trvwPrincipal->text(key);
        QString caption = node;
        if (route->caption == Caption::P01AndNode) {
            caption = trvwPrincipal->text(QStringLiteral("P01")) + QStringLiteral(" - ") + node;
        } else if (route->caption == Caption::ParentAndNode) {
            const QString selected = trvwPrincipal->selectedKey();
            const QString parent = trvwPrincipal->parentKey(selected.isEmpty() ? key : selected);
            caption = trvwPrincipal->text(parent) + QStringLiteral(" - ") + node;
        }
        openForm(form, caption, route->helpTopic);
    } else if (annexKindOfNewBodyKey(key)) {
        openNewBody(key);
    } else {
        openBodyNode(key);
    }
    trvwPrincipal->viewport()->update();
}

void MdiZUVO::openForm(const QString& name, const QString& caption, int helpTopic)
{
    FormManager& manager = FormManager::instance();
    QPointer<Form> form = manager.form(name);
    if (!form) {
        avisaFormularioIndisponivel();
        return;
    }
    form->setModuloCaption(caption);
    if (helpTopic >= 0)
        form->setHelpContextId(helpTopic);
    // A form whose loading failed has closed itself already.
    if (form && !form->isUnloaded())
        manager.show(form);
}

void MdiZUVO::openNewBody(const QString& key)
{
    Globals& globals = g();
    if (!DescarregaFormularios())
        return;
    const AnnexKind* kind = annexKindOfNewBodyKey(key);
    globals.gCodigoTipoOrgao = kind->codigoTipoOrgao;
    if (dialogs().message(QStringLiteral("Deseja incluir uma nova ") + kind->kindName + QStringLiteral("?"),
                          platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                          platform::applicationTitle(), 2)
        != platform::MsgResult::Yes) {
        return;
    }
    Procedure proc(objectName());
    const std::optional<int> last = readLastBodySequence(proc);
    if (!last) {
        // Without the last sequence stored no new one is given: it could
        // be one in use. A reading given up was told by its own box.
        if (!proc.left()) {
            dialogs().message(QStringLiteral("Os órgãos já incluídos não puderam ser lidos: nenhum órgão foi "
                                             "incluído. Tente novamente."),
                              platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                              platform::applicationTitle());
        }
        return;
    }
    globals.gNovoOrgao = true;
    const int next = *last + 1;
    if (next > 999) {
        // A body sequence has three digits, and so has its node key.
        globals.gNovoOrgao = false;
        dialogs().message(QStringLiteral("Não é possível incluir mais órgãos deste tipo no exercício."),
                          platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                          platform::applicationTitle());
        return;
    }
    globals.gSequenciaOrgao = QStringLiteral("%1").arg(next, 3, 10, QLatin1Char('0'));
    globals.gChavePai = trvwPrincipal->parentKey(key);
    globals.gChaveOrgao = key + globals.gCodigoTipoOrgao + globals.gSequenciaOrgao;
    if (!DescarregaFormularios())
        return;
    openForm(QStringLiteral("frmAnexos"), kind->kindName + QLatin1Char(' ') + trvwPrincipal->text(key),
             annexHelpTopic(globals.gCodigoTipoOrgao));
}

void MdiZUVO::openBodyNode(const QString& key)
{
    Globals& globals = g();
    if (!DescarregaFormularios())
        return;
    if (key.size() < 11)
        return;  // a grouping node of the annex only closes the open forms
    globals.gCodigoTipoOrgao = key.mid(6, 2);
    globals.gSequenciaOrgao = key.mid(8, 3);
    globals.gChavePai = trvwPrincipal->parentKey(key);
    globals.gChaveOrgao = key;
    globals.gNovoOrgao = false;
    globals.gTextoNoOrgao = trvwPrincipal->text(globals.gChavePai);

    const int child = key.size() == 11 ? 0 : key.right(1).toInt();
    if (child == 0) {
        trvwPrincipal_NodeClick(key + QLatin1Char('1'));
    } else if (child >= 1 && child <= 7) {
        openForm(bodyChildForm(child), trvwPrincipal->text(key),
                 annexHelpTopic(globals.gCodigoTipoOrgao));
    } else if (child == 8) {
        deleteBody(key);
    }
}

void MdiZUVO::deleteBody(const QString& key)
{
    if (!DescarregaFormularios())
        return;
    const QString bodyKey = trvwPrincipal->parentKey(key);
    if (dialogs().message(QStringLiteral("Deseja realmente excluir ") + trvwPrincipal->text(bodyKey)
                              + QStringLiteral("?"),
                          platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                          platform::applicationTitle(), 2)
        != platform::MsgResult::Yes) {
        return;
    }
    // The nodes go only with the body itself: a failed removal keeps both.
    const CommandScope removal(Command::BodyRemoval);
    if (ExcluiInfOrgao())
        trvwPrincipal->remove(bodyKey);
}

// ---- menus and tool bar --------------------------------------------------

void MdiZUVO::mnuFormExercicio_Click()
{
    // The reading of the exercise chosen follows the picker (the
    // activation after it).
    const CommandScope change(Command::ExerciseChange);
    // A form kept open would store what was typed for one exercise into
    // the next one.
    if (!closeFormsOrTell(QStringLiteral("O exercício não foi mudado.")))
        return;
    FormManager& manager = FormManager::instance();
    const QString exercicio = g().gAnoExercicio;
    manager.showModal(manager.form(QStringLiteral("frmExercicio")));
    // The print menu lists the bodies of the exercise it was opened for.
    if (g().gAnoExercicio != exercicio)
        manager.unload(kPrintMenu);
}

void MdiZUVO::mnuFormConfImpressora_Click()
{
    dialogs().printerSetup(m_printer);
}

void MdiZUVO::mnuFormImprimir_Click()
{
    const CommandScope printing(Command::Print);
    if (!DescarregaFormularios())
        return;
    showNamedForm(kPrintMenu, {});
}

void MdiZUVO::mnuFormGerarArquivo_Click()
{
    if (!DescarregaFormularios())
        return;
    showNamedForm(QStringLiteral("frmExportaTXT"), QStringLiteral("Geração do arquivo de envio ao KOLMA"));
}

void MdiZUVO::showNamedForm(const QString& name, const QString& windowTitle)
{
    FormManager& manager = FormManager::instance();
    QPointer<Form> form = manager.form(name);
    if (!form) {
        avisaFormularioIndisponivel();
        return;
    }
    if (!windowTitle.isEmpty())
        form->setWindowTitle(windowTitle);
    if (!form->isUnloaded())
        manager.show(form);
}

void MdiZUVO::mnuFormPendencias_Click()
{
    if (procedures().VisualizaPendencias)
        procedures().VisualizaPendencias();
    else
        avisaFormularioIndisponivel();
}

void MdiZUVO::mnuFormSair_Click()
{
    close();
}

void MdiZUVO::mnuFerrSegurancaGravar_Click()
{
    // A back-up that was refused or failed changed nothing, and its box
    // said why: reading the database again would only meet the same cause
    // in a second box.
    if (abreCopiaSeguranca(true))
        readAgain();
}

void MdiZUVO::mnuFerrRestaurar_Click()
{
    // A value refused in an open form stops the restore before anything
    // is closed.
    if (!formsMayEnd())
        return;
    // A restored copy may hold other bodies than the print menu lists.
    FormManager::instance().unload(kPrintMenu);
    if (!abreCopiaSeguranca(false))
        return;
    // A restored copy may hold other bodies: their nodes are read again.
    m_bodyNodesStale = true;
    readAgain();
}

void MdiZUVO::readAgain()
{
    const CommandScope reading(Command::ReReading);
    MDIForm_Activate();
}

void MdiZUVO::mnuAjudaConteudo_Click()
{
    m_helpContents->show();
}

void MdiZUVO::mnuAjudaSobre_Click()
{
    g().gInicio = false;
    FormManager::instance().showModal(new FrmApresentacao(this));
}

void MdiZUVO::Toolbar1_ButtonClick(QAction* button)
{
    if (const std::optional<MainCommand> command = commandOf(button->objectName()))
        runCommand(*command);
}

void MdiZUVO::runCommand(MainCommand command)
{
    switch (command) {
    case MainCommand::Exercicio: mnuFormExercicio_Click(); break;
    case MainCommand::ConfImpressora: mnuFormConfImpressora_Click(); break;
    case MainCommand::Imprimir: mnuFormImprimir_Click(); break;
    case MainCommand::GerarArquivo: mnuFormGerarArquivo_Click(); break;
    case MainCommand::Pendencias: mnuFormPendencias_Click(); break;
    case MainCommand::Sair: mnuFormSair_Click(); break;
    case MainCommand::SegurancaGravar: mnuFerrSegurancaGravar_Click(); break;
    case MainCommand::Restaurar: mnuFerrRestaurar_Click(); break;
    case MainCommand::AjudaConteudo: mnuAjudaConteudo_Click(); break;
    case MainCommand::AjudaSobre: mnuAjudaSobre_Click(); break;
    }
}

// ---- shut-down -----------------------------------------------------------

void MdiZUVO::closeEvent(QCloseEvent* event)
{
    if (m_closing || MDIForm_QueryUnload()) {
        m_closing = true;
        event->accept();
    } else {
        event->ignore();
    }
}

bool MdiZUVO::MDIForm_QueryUnload()
{
    // Asked from the task bar while minimized, the program's end comes back
    // to the main window as it was before anything is asked or told, and
    // after "Não" she is there where she was.
    platform::bringForwardToTell(*this);
    if (!closeFormsOrTell(QStringLiteral("O sistema não foi encerrado.")))
        return false;
    if (dialogs().message(QStringLiteral("Deseja sair do sistema?"), platform::MsgButtons::YesNo,
                          platform::MsgIcon::Question, platform::applicationTitle(), 2)
        != platform::MsgResult::Yes) {
        return false;
    }
    m_statusPanel->setText(QStringLiteral("Encerrando o sistema. Por favor, aguarde..."));
    m_statusPanel->repaint();
    endProgram(0);
    return true;
}

}  // namespace frame
