#pragma once

#include "platform/widgets/ControlArray.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace platform {
class Frame;
class TabControl;
}  // namespace platform

namespace frame {

class Procedure;

/// A window of the program with one life cycle for every form:
/// loaded on first touch (formLoad), activated when the user moves to it
/// (formActivate), and closed through its closing step, which always runs to
/// its end and cannot be cancelled once the form may end (mayEnd: no box
/// refuses the value the clerk left in it). Forms are created and found
/// through the FormManager by their design name (the object name).
///
/// The closing step runs formUnload and then, for a form that stores its
/// answers, one transaction holding the form's save (formSave) and the
/// rewrite of its open issues (VerificaPendencias): both are committed
/// together or neither is. A form that reads the database does not open
/// while no connection is open, and a closing that cannot store says so.
///
/// An opening whose recording (the form's registry mark, the exercise's
/// registry) the clerk gave up opens nothing: the form goes away unseen,
/// with no word about data not read, since every reading succeeded.
///
/// A load that did not read everything stored stores nothing: whatever
/// stops it before its end (a procedure of the load told to leave, a failed
/// statement passed over, the program ended, an exception out of formLoad)
/// leaves the form open with what was read, tells the clerk once, and makes
/// every way the form ends store neither its answers nor its open issues.
/// A list of the form read again later (after a line was added, altered or
/// removed) that is not read whole counts the same. Such a form, once the
/// clerk has typed or changed anything in it, tells her as it ends that
/// nothing of it was stored; one she did not touch ends without a word.
class Form : public QWidget {
    Q_OBJECT

public:
    explicit Form(const QString& formName, QWidget* parent = nullptr);
    ~Form() override;

    /// The form's design name, as passed to the error classifier.
    QString formName() const { return objectName(); }

    bool isLoaded() const { return m_loaded; }
    /// False once the load did not read everything stored; the closing step
    /// then stores nothing.
    bool loadFinished() const { return m_loadFinished; }
    /// For what writes while a form is open (a list's Adicionar, Alterar or
    /// Remover): false, after telling the clerk, when the form that holds
    /// `inside` did not read everything stored, so that a list never read
    /// is not written over the stored one.
    static bool mayWriteIn(const QObject* inside);
    /// For a list of the form that holds `inside`, read again while the
    /// form is open: its reading did not read everything stored (the clerk
    /// gave it up, or a statement of it was passed over). The form then
    /// stores nothing, as after a load not read whole, and tells the clerk
    /// so now and as it ends. Nothing happens while the form loads: its
    /// load hears of it itself.
    static void listNotReadWhole(const QObject* inside);
    bool isUnloaded() const { return m_unloaded; }
    /// Runs the load step once.
    void ensureLoaded();
    /// Runs the activation step (the window manager calls it when the user
    /// moves to this form; forms call it themselves where needed).
    void activateForm();
    /// Whether the form may end now: the box the clerk is in is left, its
    /// leave rule run as between two boxes. A value the rule refuses (an
    /// impossible date, a wrong C.N.P.J.) keeps the form: it comes in front
    /// of the main window's other forms, on the page of that box, the rule
    /// tells the clerk once with the box's own message and puts her back in
    /// the box; then false, and whatever wanted to end the form stops. A
    /// form that is not in front, or is minimized, comes forward (restored)
    /// before the rule speaks, without the activation steps (the clerk's
    /// page and box stay). Every
    /// way of ending a form asks it: its closing step first of all, and
    /// what ends several forms asks each before it closes any.
    bool mayEnd();
    /// Runs the closing step once and destroys the form: the form is asked
    /// whether it may end (mayEnd), then formUnload and the save run.
    /// Returns false when the form was already unloaded, when a value its
    /// box refused keeps it open, or when it stays open because the clerk
    /// kept it after its save failed (keepOpenAfterCancelledSave). The form
    /// is gone even when its closing step throws; the exception is then
    /// passed on.
    bool unloadForm();
    /// The failed writing (61, 70, 57, 3045 or 3043, see keepsTypedAnswers)
    /// after which the clerk kept the form open with what he typed, not
    /// stored; 0 when its values were not kept back so.
    int keptUnsavedAfter() const { return m_keptUnsavedAfter; }

    /// Gives the form's first box the focus when no box of the form has it
    /// (nothing inside the form, or only the form itself or a tab strip):
    /// the first box open to the keys on the page shown, or in the form.
    /// The main window calls it once a form it opens has been activated.
    void focusFirstBoxIfNone();

    /// Caption strip shown at the top of questionnaire forms; writing it is
    /// the navigation's first touch of the form.
    void setModuloCaption(const QString& caption);
    QString moduloCaption() const;
    QLabel* moduloLabel() const { return m_lblModulo; }

    int helpContextId() const { return m_helpContextId; }
    void setHelpContextId(int topic) { m_helpContextId = topic; }

signals:
    void unloaded(const QString& formName);

protected:
    virtual void formLoad() {}
    virtual void formActivate() {}
    virtual void formUnload() {}

    /// True for a form whose closing step stores its answers.
    virtual bool savesOnClose() const { return false; }
    /// True for a form that keeps the clerk's answers, whether or not its
    /// closing will store them this time: a load of it that did not read
    /// everything stored is told to her.
    virtual bool keepsAnswers() const { return savesOnClose(); }
    /// The save of the closing step, inside the closing's transaction. Its
    /// own transactions nest in that one. False when the procedure was told
    /// to leave (or the save failed otherwise): nothing is then committed.
    virtual bool formSave(Procedure& /*proc*/) { return true; }
    /// The open-issue rewrite of the closing step, after the save and in
    /// the same transaction; false as for formSave.
    virtual bool VerificaPendencias(Procedure& /*proc*/) { return true; }
    /// What follows a committed save of the closing step, outside its
    /// transaction (the navigation tree's nodes of what was stored): a save
    /// that stored nothing never reaches it.
    virtual void formStored() {}
    /// False for the few forms that open without a database connection.
    virtual bool usesDatabase() const { return true; }
    /// For a closing step whose save the clerk cancelled after the failed
    /// writing `failure` (a full disk, a write-protected file or folder, a
    /// failing device): asks whether to close anyway and lose what was
    /// typed. Unless he says so, the form stays open with its values (so
    /// that he can put the place right and close it again) and the closing
    /// ends once the step returns. True when the form stays open.
    bool keepOpenAfterCancelledSave(int failure);
    /// Makes the caption-strip label (objectName "lblModulo"); forms place it.
    QLabel* createModuloLabel();
    /// Lays a questionnaire form out: the caption strip on top, below it a
    /// tab control named `tabName` with `pages` pages, page k (from 1)
    /// holding element k of `frames`, which fills it. Returns the tab
    /// control; each frame gets its own layout from the form.
    platform::TabControl* createPagedLayout(const QString& tabName, int pages,
                                            platform::ControlArray<platform::Frame>& frames);

    void closeEvent(QCloseEvent* event) override;

private:
    /// For a load that did not read everything stored: tells the clerk that
    /// the form does not show all that is stored and that closing it stores
    /// nothing, and makes the closing step store neither the answers nor
    /// the open issues, so that what the form could not show is never
    /// overwritten. `tellClerk` false marks it without a box.
    void loadNotFinished(bool tellClerk);
    /// For the closing of a form whose load did not read everything stored:
    /// tells the clerk, when she typed or changed anything in it, that
    /// nothing of it was stored.
    void tellNothingStored();
    /// The form that holds `inside` (itself included); null for none.
    static Form* holding(const QObject* inside);
    /// Save and open-issue rewrite in one transaction; false when nothing
    /// was committed.
    bool storeOnClose();
    /// The end of every closing: the form is hidden, forgotten by the form
    /// manager and deleted once control returns to the event loop.
    void goAway();
    /// mayEnd for a loaded form, inside the scope of its body.
    bool leaveFocusedBox();
    /// Brings the form's window in front of the main window's other forms,
    /// restored when minimized, its activation steps not run.
    void comeForward();

    QLabel* m_lblModulo = nullptr;
    int m_helpContextId = 0;
    QString m_codigoTipoOrgao;
    QString m_sequenciaOrgao;
    bool m_loaded = false;
    bool m_loadFinished = true;
    bool m_loading = false;
    /// The clerk was told that the form's closing stores nothing.
    bool m_toldNotAllRead = false;
    /// The clerk typed or changed something in the form (a field's value,
    /// a box ticked, an option chosen, a line of a list).
    bool m_changedByClerk = false;
    bool m_unloading = false;
    bool m_unloaded = false;
    bool m_keepOpen = false;
    /// While the form comes forward to show a box it refused.
    bool m_comingForward = false;
    int m_keptUnsavedAfter = 0;
};

}  // namespace frame
