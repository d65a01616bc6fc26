#include "frame/FrmApresentacao.h"

#include "frame/Connection.h"
#include "frame/ErrorClassifier.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "frame/Startup.h"
#include "frame/StartupWork.h"
#include "platform/db/DatabaseJournal.h"
#include "platform/dialogs/DialogService.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace frame {

namespace {

int g_timerInterval = 4000;

bool selectionComplete()
{
    return !g().gAnoExercicio.isEmpty() && !g().gCodigoMunicipio.isEmpty();
}

/// Whether the municipality list knows the code. A code it does not know
/// (a parameter file edited by hand, or from another installation) would
/// give forms without a municipality name and rows for no municipality.
bool municipioConhecido(const QString& codigo)
{
    bool known = false;
    Procedure proc(QStringLiteral("frmApresentacao"));
    proc.run([&] {
        known = db().scalar(QStringLiteral("SELECT count(*) FROM Municipios WHERE CodigoMunicipio = ?"),
                            {codigo})
                    .toInt()
            > 0;
    });
    return known;
}

void showPicker(const QString& name)
{
    FormManager& manager = FormManager::instance();
    manager.showModal(manager.form(name));
}

}  // namespace

int FrmApresentacao::timerInterval()
{
    return g_timerInterval;
}

void FrmApresentacao::setTimerInterval(int ms)
{
    g_timerInterval = ms;
}

FrmApresentacao::FrmApresentacao(QWidget* parent)
    : Form(QStringLiteral("frmApresentacao"), parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(platform::applicationTitle());

    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    SSPanel1->setLineWidth(2);

    picLogoMorvast = new QLabel(SSPanel1);
    picLogoMorvast->setObjectName(QStringLiteral("picLogoMorvast"));
    picLogoMorvast->setText(QStringLiteral("MORVAST"));
    picLogoMorvast->setAlignment(Qt::AlignRight);

    Image2 = new QLabel(SSPanel1);
    Image2->setObjectName(QStringLiteral("Image2"));

    Shape1 = new QFrame(SSPanel1);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);

    Label1 = new QLabel(QStringLiteral("ZUVO"), Shape1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);

    Label2 = new QLabel(QStringLiteral("Zuvotrama"), Shape1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);

    Line1 = new QFrame(SSPanel1);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);

    lblModulo = createModuloLabel();
    lblModulo->setParent(SSPanel1);
    lblModulo->setAlignment(Qt::AlignCenter);

    Label4 = new QLabel(SSPanel1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);

    auto* inner = new QVBoxLayout(SSPanel1);
    inner->setContentsMargins(24, 16, 24, 16);
    auto* logos = new QHBoxLayout;
    logos->addWidget(Image2);
    logos->addStretch();
    logos->addWidget(picLogoMorvast);
    inner->addLayout(logos);
    auto* name = new QVBoxLayout(Shape1);
    name->addWidget(Label1);
    name->addWidget(Label2);
    inner->addWidget(Shape1);
    inner->addWidget(Line1);
    inner->addWidget(lblModulo);
    inner->addWidget(Label4);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(SSPanel1);
    resize(420, 260);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(false);
    // A coarse timer may end up to a twentieth of its interval early or late:
    // the splash stays its whole time, and not longer.
    Timer1->setTimerType(Qt::PreciseTimer);
    connectHandlers();
}

FrmApresentacao::~FrmApresentacao() = default;

void FrmApresentacao::connectHandlers()
{
    connect(Timer1, &QTimer::timeout, this, &FrmApresentacao::Timer1_Timer);
}

void FrmApresentacao::formLoad()
{
    lblModulo->setText(g().gModo);
    Label4->setText(QStringLiteral("Versão ") + versionText());
    if (g().gInicio)
        m_work = std::make_unique<StartupWork>();
    Timer1->start(g_timerInterval);
}

void FrmApresentacao::paintEvent(QPaintEvent* event)
{
    Form::paintEvent(event);
    // The work begins once the splash is on the screen; the timer keeps
    // running from the load.
    if (m_work && !m_workStarted) {
        m_workStarted = true;
        scheduleWorkStep();
    }
}

void FrmApresentacao::scheduleWorkStep()
{
    // One step per pass of the event loop, so that the splash is repainted
    // between the steps.
    QTimer::singleShot(0, this, [this] {
        if (m_work->finished())
            return;
        m_work->runStep();
        if (!m_work->finished())
            scheduleWorkStep();
    });
}

void FrmApresentacao::Timer1_Timer()
{
    Timer1->stop();
    if (m_work)
        startSelection();
    unloadForm();
}

void FrmApresentacao::startSelection()
{
    Globals& globals = g();
    const QString title = QStringLiteral("ZUVO ") + globals.gVersao;
    // Up to the main window's first reading, the start is what she asked for.
    const CommandScope start(Command::Start);
    // What the work did not do while the splash was shown is done now; its
    // failures are told only now that the splash's time is over.
    m_work->finish();
    // An opening that put an interrupted save back is told once the
    // program can go on, even when a later try opened the database.
    bool savePutBack = m_work->savePutBack();
    // Another program holding the file keeps the start waiting only as long
    // as she wants: she closes that program and repeats the whole work, or
    // gives the start up, which ends the program. What was set aside beside
    // the file is told in the first box.
    while (m_work->inUse()) {
        FechaConexao();
        if (!askToRepeatInUse(Command::StartOpening, m_work->refused(), journalSetAsideText(QStringLiteral("\r")))) {
            endProgram(1);
            return;
        }
        m_work = std::make_unique<StartupWork>();
        m_work->finish();
        savePutBack = savePutBack || m_work->savePutBack();
    }
    if (const std::optional<platform::DbError>& failure = m_work->openFailure()) {
        // Without its database the program cannot work: say so and end. A
        // file the password opens but which is damaged or cut short is
        // named as the check names it, with its remedy.
        if (failure->number() == platform::ErrorNumbers::DatabaseDamaged) {
            reportUnusableDatabase(databaseFilePath(), checkOfOpenFailure(*failure));
        } else if (platform::journalRecordUnreadable(databaseFilePath())) {
            // Whose the journal beside the file is cannot be told: the clerk
            // decides, and the file is left as it is until then.
            reportUnreadableJournalRecord();
        } else if (failure->number() == platform::ErrorNumbers::FileReplaced) {
            // Not opened: the journal beside the file is another file's,
            // and could not be set aside.
            reportJournalOfAnotherFile();
        } else if (platform::hasInterruptedChange(databaseFilePath())) {
            // The file's own interrupted change could not be rolled back into
            // it: what keeps it, and what the clerk puts right before she
            // opens the program again.
            dialogs().message(QStringLiteral("Não foi possível abrir o banco de dados \"ZUVOM.MDB\".\r")
                                  + interruptedChangeText(*failure, QStringLiteral("\r")) + journalSetAsideText(QStringLiteral("\r"))
                                  + QStringLiteral("\rO sistema será encerrado."),
                              platform::MsgButtons::Ok, platform::MsgIcon::Critical, title);
        } else {
            MostraErro(*failure);
            // A database that is not there has the same remedy as a damaged
            // one: the clerk's back-up copied in its place.
            const QString database = databaseFilePath();
            const QString remedy = QFileInfo::exists(database) ? QString()
                                                               : QStringLiteral("\r") + restoreByHandAdvice(database);
            dialogs().message(QStringLiteral("Não foi possível abrir o banco de dados \"ZUVOM.MDB\".") + remedy
                                  + journalSetAsideText(QStringLiteral("\r"))
                                  + QStringLiteral("\rO sistema será encerrado."),
                              platform::MsgButtons::Ok, platform::MsgIcon::Critical, title);
        }
        endProgram(1);
        return;
    }
    // An empty, damaged, incomplete or read-only file: its own box, then the end.
    if (!ConfereBancoDeDados(m_work->check())) {
        endProgram(1);
        return;
    }
    tellJournalSetAsideAtStart();
    if (savePutBack)
        tellInterruptedSavePutBack();

    // A code the municipality list does not know counts as missing.
    if (!globals.gCodigoMunicipio.isEmpty() && !municipioConhecido(globals.gCodigoMunicipio))
        globals.gCodigoMunicipio.clear();

    while (!selectionComplete()) {
        if (globals.gCodigoMunicipio.isEmpty()) {
            showPicker(QStringLiteral("frmMunicipios"));
            showPicker(QStringLiteral("frmExercicio"));
        } else if (globals.gAnoExercicio.isEmpty()) {
            showPicker(QStringLiteral("frmExercicio"));
        }
        if (selectionComplete())
            break;
        const platform::MsgResult answer = dialogs().message(
            QStringLiteral("O município e o exercício devem ser selecionados. Deseja continuar?"),
            platform::MsgButtons::YesNo, platform::MsgIcon::Question, title);
        if (answer != platform::MsgResult::Yes) {
            endProgram(0);
            return;
        }
    }

    GravaParametros();
    MdiZUVO::open();
}

}  // namespace frame
