#pragma once

#include "support/GivenUpBoxes.h"
#include "support/RefusalDesk.h"
#include "support/StoredRows.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <span>

namespace testing {

class KeyAnswerer;
class OtherProgramAtStatement;
class OtherProgramLock;

/// The boxes about a form not read whole, as RecordedDialogs records them.
namespace givenup {

/// A message box with that text, as recorded.
QString message(const QString& text);
/// What the program showed, as RecordedDialogs::shownText gives it.
QString said(const QStringList& entries);

}  // namespace givenup

/// The autarchy every given-up desk stores; its node's key ends in its type
/// and sequence.
inline const QString kGivenUpBodyNode = QStringLiteral("F0431103001");

/// A form of a family as the clerk opens it from the tree while another
/// program holds the database.
struct GivenUpForm {
    const char* tag;
    QString node;
    const char* form;
    /// Its load only reads, its registry row too: the other program holds
    /// the file from the start.
    bool onlyReads;
};

/// A form of each family, and of the city hall and the autarchy.
std::span<const GivenUpForm> givenUpForms();
/// The index of one of them by its tag.
int givenUpFormOf(const char* tag);

/// Does what the clerk does in each modal window of a kind the program
/// shows, once it takes the keys, for as long as it lives; each window once.
class ModalAnswers final : public QObject {
public:
    ModalAnswers(std::function<bool(const QWidget&)> which, std::function<void(QWidget&)> does);

private:
    QTimer m_timer;
    QList<QPointer<QWidget>> m_answered;
};

/// Whether a window is a message box whose text starts so.
bool boxSaying(const QWidget& modal, const QString& start);

/// The clerk's desk of RefusalDesk where another program holds the database
/// as she opens forms: she answers the box about the file in use with
/// Escape (Cancelar), reads every other box and answers it with Enter, and
/// closes every other window a command opens with Escape.
class GivenUpDesk : protected RefusalDesk {
protected:
    GivenUpDesk();
    ~GivenUpDesk();

    /// init(): the desk started, the boxes answered so.
    bool startGivenUpDesk();
    /// cleanup().
    void endGivenUpDesk();

    /// What the desk holds: the general information, the city hall and the
    /// autarchy stored (its name, its objective, its servants, its nodes of
    /// the tree), the registry of the exercise made unless `registry` is
    /// false. False (after the failed check) otherwise.
    bool setUpDesk(bool registry = true);
    /// Another program holds the file whole as the form's node is clicked
    /// (from the start for a form whose load only reads, from the reading
    /// of the form's registry row on for the others, or from the
    /// `occurrence`-th statement holding `atStatement` on); she gives the
    /// load up, is told once, and the
    /// other program ends. Gives the form, null (after the failed check)
    /// otherwise.
    frame::Form* openGivenUp(const GivenUpForm& form, const QString& atStatement = {}, int occurrence = 1);
    /// What the program showed since the clerk last read a box: the box
    /// about the file in use, once, then the one that tells that the form
    /// does not show all that is stored (the failed check otherwise).
    void askedOnceThenToldNotAllRead() const;
    /// The clerk's actions in the form, through the X server: those of
    /// actOnX, and "page NAME" (a click on the tab of the page that holds
    /// the control NAME, unless it is shown), "tick NAME" (a click on the
    /// box of the check box or option button NAME) and "line NAME:ROW" (a
    /// click on line ROW of the list NAME).
    bool act(const QStringList& actions);
    /// Every stored row of every table is as `before` holds it, but for
    /// the tables named in `apart` or starting so; the first table that
    /// changed is named otherwise.
    static void storedAsBefore(const DatabaseDump& before, const QStringList& apart = {});

    std::unique_ptr<KeyAnswerer> m_cancelInUse;
    std::unique_ptr<KeyAnswerer> m_readBoxes;
    std::unique_ptr<OtherProgramLock> m_other;
    std::unique_ptr<OtherProgramAtStatement> m_otherAt;
};

}  // namespace testing
