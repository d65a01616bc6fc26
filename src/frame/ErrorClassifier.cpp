#include "frame/ErrorClassifier.h"

#include "frame/Connection.h"
#include "frame/Globals.h"
#include "platform/db/DbError.h"
#include "platform/dialogs/DialogService.h"
#include "platform/errors/RunTimeError.h"
#include "platform/widgets/Events.h"

#include <exception>
#include <utility>

namespace frame {

namespace {

constexpr QChar kBreak = QLatin1Char('\r');

const QString kErrorTitle = QStringLiteral("ZUVO - Mensagem de Erro");

/// The box of a failure the clerk can put right: true for Repetir.
bool askToRepeat(const QString& text)
{
    const bool repeat = dialogs().message(text, platform::MsgButtons::RetryCancel, platform::MsgIcon::Exclamation,
                                          kErrorTitle)
        == platform::MsgResult::Retry;
    platform::doEvents();
    return repeat;
}

/// The command in force (CommandScope).
Command& commandInForce()
{
    static Command command = Command::None;
    return command;
}

}  // namespace

RepeatWords repeatWords(Command command)
{
    // Each says what the box's Repetir runs again and what its Cancelar
    // leaves: "escolha Repetir para <again>, ou escolha Cancelar para
    // <givenUp>; os dados já gravados continuam como estavam."
    switch (command) {
    case Command::Save: return {QStringLiteral("gravar de novo"), QStringLiteral("desistir desta gravação")};
    case Command::OpenForm:
        // Given up, the form opens with what was read, and stores nothing
        // when it closes.
        return {QStringLiteral("ler de novo os dados do formulário"),
                QStringLiteral("abri-lo sem os dados que não puderam ser lidos")};
    case Command::OpeningRecord:
        // Only the writing that records the opening failed: everything was
        // read. Given up, nothing opens; repeated, the opening goes on.
        return {QStringLiteral("abrir o formulário de novo"), QStringLiteral("desistir de abri-lo")};
    case Command::Print:
        return {QStringLiteral("ler de novo os dados a imprimir"), QStringLiteral("desistir desta impressão")};
    case Command::ExerciseChange:
        return {QStringLiteral("ler de novo os dados do exercício escolhido"),
                QStringLiteral("seguir no exercício escolhido sem os dados que não puderam ser lidos")};
    case Command::Start:
        return {QStringLiteral("ler de novo os dados da abertura do sistema"),
                QStringLiteral("abrir o sistema sem os dados que não puderam ser lidos")};
    case Command::StartOpening:
        // Without its database the program cannot go on to the main window.
        return {QStringLiteral("abrir o banco de dados de novo"), QStringLiteral("encerrar o sistema")};
    case Command::ReReading:
        return {QStringLiteral("ler de novo os dados do banco de dados"),
                QStringLiteral("seguir sem os dados que não puderam ser lidos")};
    case Command::Reopening:
        return {QStringLiteral("abrir o banco de dados de novo"),
                QStringLiteral("desistir de abri-lo agora (sem ele o sistema terá de ser fechado e aberto "
                               "novamente)")};
    case Command::SubmissionFile:
        return {QStringLiteral("gerar o arquivo de envio de novo"), QStringLiteral("desistir da geração do arquivo")};
    case Command::OpenIssueCheck:
        return {QStringLiteral("verificar as pendências de novo"), QStringLiteral("desistir da verificação")};
    case Command::BodyRemoval:
        return {QStringLiteral("excluir o órgão de novo"), QStringLiteral("desistir da exclusão")};
    case Command::None:
    case Command::Reading: break;
    }
    return {QStringLiteral("ler os dados de novo"), QStringLiteral("desistir desta leitura")};
}

QString notDone(Command command)
{
    if (command == Command::OpeningRecord)
        return QStringLiteral("A abertura do formulário não pôde ser registrada.");
    return {};
}

Command currentCommand()
{
    return commandInForce();
}

CommandScope::CommandScope(Command command) : m_outer(commandInForce())
{
    const bool speaks = command == Command::OpenForm || command == Command::OpenIssueCheck ? m_outer == Command::None
                        : command == Command::OpeningRecord                                ? m_outer == Command::OpenForm
                                                                                           : true;
    if (speaks)
        commandInForce() = command;
}

CommandScope::~CommandScope()
{
    commandInForce() = m_outer;
}

QString generalFailureText(int number, const QString& description, const QString& name)
{
    return QStringLiteral("*** ATENÇÃO ***") + kBreak + kBreak
        + QStringLiteral("Ocorreu um erro inesperado !") + kBreak + kBreak + kBreak
        + QStringLiteral("Formulário : ") + name + kBreak
        + QStringLiteral("Nº do Erro : ") + QString::number(number) + kBreak
        + QStringLiteral("Descrição  : ") + description;
}

bool isWriteFailure(int number)
{
    return number == platform::RunTimeError::DiskFull || number == platform::RunTimeError::PermissionDenied
        || number == platform::RunTimeError::DeviceIo || number == platform::ErrorNumbers::FileInUse;
}

QString writeFailureAdvice(int number)
{
    switch (number) {
    case platform::RunTimeError::DiskFull: return QStringLiteral("Libere espaço no disco");
    case platform::RunTimeError::PermissionDenied:
        return QStringLiteral("Libere o arquivo e a sua pasta para gravação");
    case platform::ErrorNumbers::FileInUse: return QStringLiteral("Feche o programa que está usando o arquivo");
    default: return QStringLiteral("Verifique o disco ou a unidade de rede");
    }
}

bool keepsTypedAnswers(int number)
{
    return isWriteFailure(number) || number == platform::ErrorNumbers::FileReplaced;
}

QString writeFailureText(int number, Command command, platform::Access refused)
{
    QString cause;
    switch (number) {
    case platform::RunTimeError::DiskFull:
        cause = QStringLiteral("Disco cheio: não há espaço para gravar os dados.");
        break;
    case platform::RunTimeError::PermissionDenied:
        cause = QStringLiteral("O arquivo ou a sua pasta não aceita gravação (somente leitura ou protegido "
                               "contra gravação): os dados não podem ser gravados.");
        break;
    case platform::ErrorNumbers::FileInUse:
        cause = QStringLiteral("O arquivo de banco de dados \"ZUVOM.MDB\" está em uso por outro programa: os dados "
                               "não podem ser %1 enquanto ele o usar.")
                    .arg(refused == platform::Access::Read ? QStringLiteral("lidos") : QStringLiteral("gravados"));
        break;
    default:
        cause = QStringLiteral("Erro de E/S do dispositivo: o disco falhou ao gravar ou ler os dados.");
        break;
    }
    const RepeatWords words = repeatWords(command);
    const QString lead = notDone(command);
    return (lead.isEmpty() ? QString() : lead + QLatin1Char(' ')) + cause + kBreak + kBreak + writeFailureAdvice(number)
        + QStringLiteral(" e escolha Repetir para %1, ou escolha Cancelar para %2; os dados já gravados continuam "
                         "como estavam.")
              .arg(words.again, words.givenUp);
}

bool askToRepeatInUse(Command command, platform::Access refused, const QString& note)
{
    return askToRepeat(writeFailureText(platform::ErrorNumbers::FileInUse, command, refused)
                       + (note.isEmpty() ? QString() : kBreak + note));
}

bool repeatWhileInUse(const std::function<void()>& command, Command words)
{
    for (;;) {
        platform::Access refused = platform::Access::Write;
        // The box speaks the command in force while it runs: its own, or
        // that of a command it belongs to.
        Command spoken = words;
        try {
            const CommandScope inForce(words);
            spoken = currentCommand();
            command();
            return true;
        } catch (const platform::RunTimeError& e) {
            if (e.number() != platform::ErrorNumbers::FileInUse)
                throw;
            refused = e.refused();
        }
        // Nothing of the command is kept: it runs again whole, or not at all.
        if (!askToRepeatInUse(spoken, refused))
            return false;
    }
}

quint8 TrataErro(int number, const QString& description, const QString& name, Command command,
                 platform::Access refused)
{
    switch (number) {
    case 52:
        dialogs().message(QStringLiteral("Insira o disquete na unidade especificada !"),
                          platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, kErrorTitle);
        platform::doEvents();
        return ActionRepeat;
    case platform::RunTimeError::PermissionDenied:
    case platform::RunTimeError::DiskFull:
    case platform::RunTimeError::DeviceIo:
    case platform::ErrorNumbers::FileInUse:
        // Nothing is lost: the clerk may put the place right (or close the
        // other program that holds the file) and try again, or give the
        // writing up, which keeps what was stored before it. A place that
        // stays unwritable must not end the program.
    {
        // A save given up leaves its journal: when the file it was written
        // for could not be written down, the clerk must know it now.
        const QString unwritten = journalRecordUnwrittenNote(QString(kBreak));
        return askToRepeat(writeFailureText(number, command, refused)
                           + (unwritten.isEmpty() ? QString() : kBreak + unwritten))
            ? ActionRepeat
            : ActionLeave;
    }
    case platform::ErrorNumbers::FileReplaced:
        // The file in the program folder is not the one the connection
        // holds: no writing can ever reach it while the program runs, so
        // there is nothing to repeat. The procedure leaves having rolled
        // back, and the clerk is told to open the program again.
        reportDatabaseReplaced(NoConnection::ChangesLost);
        platform::doEvents();
        return ActionLeave;
    case 62:
    case 5701:
        return ActionRepeat;
    case -1605:
    case -1612:
    case -1613:
    case 3420:
        // With the connection gone every statement after this one would fail
        // the same way: skipping them in silence would lose what the user
        // types. The user is told and the procedure leaves.
        if (!isConnectionOpen()) {
            reportNoConnection();
            return ActionLeave;
        }
        return ActionNext;
    case 91:
    case 2627:
    case 3021:
        return ActionNext;
    case 426:
    case 547:
        return ActionEnd;
    case 3343:
        return ActionLeave;
    case 3061:
        return ActionLeave2;
    default:
        dialogs().message(generalFailureText(number, description, name), platform::MsgButtons::Ok,
                          platform::MsgIcon::Exclamation, platform::applicationTitle());
        platform::doEvents();
        return ActionEnd;
    }
}

std::vector<std::shared_ptr<LoadWatch::Report>>& LoadWatch::running()
{
    static std::vector<std::shared_ptr<Report>> loads;
    return loads;
}

LoadWatch::LoadWatch() : m_report(std::make_shared<Report>())
{
    running().push_back(m_report);
}

LoadWatch::~LoadWatch()
{
    std::erase(running(), m_report);
}

bool LoadWatch::finished() const
{
    return !m_report->left && !m_report->stepLost && !m_report->ended;
}

bool LoadWatch::ended() const
{
    return m_report->ended;
}

bool LoadWatch::openingGivenUp() const
{
    return m_report->openingGivenUp;
}

std::shared_ptr<LoadWatch::Report> LoadWatch::current()
{
    const auto& loads = running();
    return loads.empty() ? nullptr : loads.back();
}

Procedure::Procedure(QString name) : m_name(std::move(name)), m_load(LoadWatch::current())
{
    if (g().gConexao)
        m_baseDepth = g().gConexao->transactionDepth();
}

Procedure::~Procedure()
{
    // A procedure never leaves a transaction of its own open on the shared
    // connection, whichever way it ends.
    rollbackOwn();
}

void Procedure::rollbackOwn()
{
    if (!g().gConexao)
        return;
    platform::Database& conn = *g().gConexao;
    while (m_opened > 0 && conn.transactionDepth() > m_baseDepth) {
        try {
            conn.rollback();
        } catch (const platform::DbError&) {
            conn.rollbackAll();
        }
        --m_opened;
    }
    m_opened = 0;
}

bool Procedure::run(const std::function<void()>& statement)
{
    if (m_load && m_load->left && !m_left) {
        // Another procedure of the same load was told to leave: this one
        // leaves too, before its statement runs.
        rollbackOwn();
        m_left = true;
    }
    const bool wasLeft = m_left;
    const bool goOn = runStatement(statement);
    if (m_load) {
        // Left at the recording of the opening, and not by the program's end.
        m_load->openingGivenUp = m_load->openingGivenUp
            || (m_left && !wasLeft && !m_ended && currentCommand() == Command::OpeningRecord);
        m_load->left = m_load->left || m_left;
        m_load->stepLost = m_load->stepLost || m_stepLost;
        m_load->ended = m_load->ended || m_ended;
    }
    return goOn;
}

bool Procedure::runStatement(const std::function<void()>& statement)
{
    if (m_left || m_restart)
        return false;
    int silentRepeats = 0;
    int promptedRepeats = 0;
    for (;;) {
        int number = 0;
        QString description;
        platform::Access refused = platform::Access::Write;
        try {
            statement();
            return true;
        } catch (const std::exception& e) {
            // Database and file failures keep their own numbers (a missing
            // disk is asked for, a failed writing may be repeated or given
            // up); any other failure reaches the classifier as a
            // numbered run-time error too.
            const platform::RunTimeError failure = platform::RunTimeError::from(e);
            number = failure.number();
            description = failure.description();
            refused = failure.refused();
        }
        quint8 action = TrataErro(number, description, m_name, command(), refused);
        // A failed writing is repeated only as long as the clerk asks for it:
        // its box always lets him cancel.
        bool exhausted = false;
        if (number == platform::RunTimeError::BadFileNameOrNumber)
            exhausted = ++promptedRepeats > kMaxPromptedRepeats;
        else if (!isWriteFailure(number))
            exhausted = ++silentRepeats > kMaxRepeats;
        if (action == ActionRepeat && exhausted) {
            // A failure repeated without a message that keeps coming back is
            // treated as an unexpected one, so the program never hangs on it.
            dialogs().message(generalFailureText(number, description, m_name),
                              platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                              platform::applicationTitle());
            platform::doEvents();
            action = ActionEnd;
        }
        g().gAcaoErro = action;
        if (action == ActionRepeat && isWriteFailure(number) && m_opened > 0) {
            // The engine may have undone more than the statement (the whole
            // transaction): only the whole transaction can be run again.
            rollbackOwn();
            if (m_transactionBody > 0 && transactionSurvives()) {
                m_restart = true;
                return false;
            }
            m_left = true;
            m_cancelledFailure = number;
            return false;
        }
        switch (action) {
        case ActionRepeat:
            continue;
        case ActionNext:
            m_skipped = true;
            // A reading that found no row had nothing stored to read.
            m_stepLost = m_stepLost || number != platform::ErrorNumbers::NoCurrentRecord;
            return true;
        case ActionEnd:
            m_left = true;
            m_ended = true;
            m_opened = 0;
            endProgram();
            return false;
        default:
            rollbackOwn();
            m_left = true;
            m_cancelledFailure = keepsTypedAnswers(number) ? number : 0;
            return false;
        }
    }
}

Command Procedure::command() const
{
    const Command inForce = currentCommand();
    if (inForce != Command::None)
        return inForce;
    return m_opened > 0 || m_transactionBody > 0 ? Command::Save : Command::Reading;
}

bool Procedure::transactionSurvives() const
{
    // A transaction opened inside someone else's can be run again only
    // while the outer one still stands.
    return m_baseDepth == 0 || (g().gConexao && g().gConexao->transactionDepth() == m_baseDepth);
}

bool Procedure::transaction(const std::function<bool()>& body)
{
    // Only the outermost transaction of the procedure runs again: inner
    // ones were rolled back with it.
    const bool outermost = m_transactionBody == 0;
    for (;;) {
        if (outermost)
            m_restart = false;
        ++m_transactionBody;
        const bool done = begin() && body() && commit();
        --m_transactionBody;
        if (done)
            return true;
        if (!m_restart || !outermost)
            return false;
    }
}

bool Procedure::begin()
{
    return run([this] {
        db().begin();
        ++m_opened;
    });
}

bool Procedure::commit()
{
    return run([this] {
        if (m_opened == 0)
            return;
        db().commit();
        --m_opened;
    });
}

ProcedureScope::ProcedureScope(Procedure& caller, const QString& name)
    : m_caller(caller), m_callerName(std::exchange(caller.m_name, name))
{
}

ProcedureScope::~ProcedureScope()
{
    m_caller.m_name = m_callerName;
}

}  // namespace frame
