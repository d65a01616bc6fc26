#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace frame {

class Form;

/// Keeps the program's forms by design name: a form is created and loaded
/// on first touch and forgotten when it unloads, so that every caller
/// reaches the one open form of a name.
class FormManager {
public:
    using Factory = std::function<Form*()>;
    using Host = std::function<void(Form*)>;

    static FormManager& instance();

    /// Declares how a form is made (each subsystem registers its forms).
    void registerForm(const QString& name, Factory factory);
    bool isRegistered(const QString& name) const;
    /// The names of every registered form, sorted.
    QStringList registeredForms() const;

    /// The form of that name, created and loaded when not yet open; nullptr
    /// when no such form is registered.
    Form* form(const QString& name);
    template <typename T>
    T* form(const QString& name) { return qobject_cast<T*>(form(name)); }
    /// The open form of that name, or nullptr.
    Form* find(const QString& name) const;
    bool isOpen(const QString& name) const { return find(name) != nullptr; }
    QStringList openForms() const;

    /// Shows a form modelessly (inside the main window when it hosts them).
    void show(Form* form);
    void setHost(Host host) { m_host = std::move(host); }

    /// Shows a form modally: it is loaded and activated, the call returns
    /// when the user has closed it, and the form is unloaded then. Moving
    /// back from it to the main window is an activation of the main window:
    /// the hook installed with setAfterModal runs.
    int showModal(Form* form);
    void setAfterModal(std::function<void()> hook) { m_afterModal = std::move(hook); }

    /// Closes the form of that name through its closing step, if open.
    void unload(const QString& name);

    /// Called by a form when it unloads.
    void forget(Form* form);
    /// Drops every open form without closing steps and every factory
    /// (test isolation).
    void reset();

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<Form>> m_open;
    Host m_host;
    std::function<void()> m_afterModal;
};

/// Shows a window (a picker, the back-up form) modally through the dialog
/// service, centred on the main window (on the screen before there is one)
/// and kept inside the screen.
int execModal(QWidget& window);
/// Sizes a window that was not sized yet (never narrower than its title),
/// then centres it on `anchor` (the screen when null or hidden), inside the
/// screen's free area.
void centreOn(QWidget& window, const QWidget* anchor);

/// Asks every form DescarregaFormularios closes, in its order, whether it
/// may end (Form::mayEnd); false at the first that may not: that form has
/// come in front with the clerk in the box that refused her value, told
/// once, and what wanted the forms ended must not go on.
bool formsMayEnd();

/// Closes every questionnaire, sub-menu and picker form in the fixed order,
/// each through its closing step (its save and open-issue rewrite), once
/// each has said it may end (Form::mayEnd). A value a box refuses keeps
/// every form open (none is closed half-way): its form has come in front
/// with the clerk in that box, told once, and the result is false; what
/// wanted the forms closed must not go on. Otherwise true; a failure while
/// closing one form does not stop the others.
bool DescarregaFormularios();

/// Closes every form as DescarregaFormularios does, for what needs every
/// answer stored (leaving the program, another exercise, a back-up or a
/// restore). False when a value a box refused kept the forms open (the
/// box has told the clerk), or when a form stayed open because the clerk
/// cancelled its save (a failed writing: a full disk, a write-protected
/// file or folder, a failing device) and kept what he typed: the clerk has
/// then been told, in a box opened by `refused`, that it was not done and
/// why. The caller must not go on.
bool closeFormsOrTell(const QString& refused);

/// The forms DescarregaFormularios closes, in order.
const QStringList& formsClosedTogether();

}  // namespace frame
