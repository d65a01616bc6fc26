#pragma once

#include <QString>

#include <functional>

namespace frame {

/// Answers of the error classifier.
enum ErrorAction : quint8 {
    ActionRepeat = 0,  // run the failing statement again
    ActionNext = 1,    // go on with the next statement
    ActionEnd = 2,     // roll back the open transaction and end the program
    ActionLeave = 3,   // leave the procedure
    ActionLeave2 = 4,  // leave the procedure
};

/// Classifies a run-time failure by its number; may show a box first.
/// Names the form (its object name) or the shared procedure in the
/// general failure box.
quint8 TrataErro(int number, const QString& description, const QString& name);

/// The text of the general failure box.
QString generalFailureText(int number, const QString& description, const QString& name);

/// The handler protocol of every procedure that reads or writes the
/// database on behalf of a form. A procedure makes one Procedure with its
/// name and runs its statements through run(); a failure goes to the
/// classifier and its answer decides what happens:
///  - repeat: the statement runs again (at most kMaxRepeats times in a row
///    without a message; after that the failure is treated as unknown);
///  - next: run() returns true and the procedure goes on;
///  - end: the open transaction is rolled back and the program ends;
///  - leave: the transactions the procedure opened are rolled back and
///    run() returns false: the procedure must return at once.
/// begin() and commit() open and close the procedure's own transactions.
class Procedure {
public:
    explicit Procedure(QString name);
    ~Procedure();
    Procedure(const Procedure&) = delete;
    Procedure& operator=(const Procedure&) = delete;

    /// Runs one statement under the protocol; false means "leave now".
    bool run(const std::function<void()>& statement);

    /// Opens a transaction of this procedure (through run()).
    bool begin();
    /// Commits the innermost transaction this procedure opened.
    bool commit();
    /// Rolls back every transaction this procedure opened and still holds.
    void rollbackOwn();

    /// True once the procedure has been told to leave or the program ended.
    bool left() const { return m_left; }
    const QString& name() const { return m_name; }

    static constexpr int kMaxRepeats = 3;
    /// After a disk message the user may put things right; a place that
    /// stays unwritable (a read-only folder) must not hold the user in the
    /// message for ever.
    static constexpr int kMaxPromptedRepeats = 10;

private:
    QString m_name;
    int m_baseDepth = 0;
    int m_opened = 0;
    bool m_left = false;
};

}  // namespace frame
