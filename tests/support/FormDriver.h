#pragma once

#include "frame/Form.h"
#include "support/TestEnvironment.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {
class TabControl;
class TextBox;
}

namespace testing {

/// Opens a registered questionnaire form as the navigation does: the body
/// set first, then the form loaded, shown and activated. Null when it did
/// not open or was not made active.
frame::Form* openForm(const QString& formName, const QString& codigoTipoOrgao = QStringLiteral("00"),
                      const QString& sequenciaOrgao = QStringLiteral("000"));
/// Closes the form through its closing step (save and open issues), as
/// the navigation does before opening another, and lets it be deleted.
void closeForm(const QString& formName);

/// One open-issue row as "Ordem|Item|Descricao|Mensagem|Formulario".
QString issueRow(const QString& ordem, const QString& item, const QString& descricao,
                 const QString& mensagem, const QString& formulario);
/// The "Dados OK" row of a form under its group title.
QString okRow(const QString& formulario);
/// The open-issue rows a form wrote, in Ordem order, as issueRow gives them.
QStringList openIssues(const QString& formName);

/// Finds a control of a form by its design name; a missing control ends
/// the test run, naming it.
QObject* controlNamed(QWidget* form, const QString& name);

/// Puts the focus into the box as a Tab would, types the keys and leaves
/// it with Tab, as the user fills a field in.
void typeInto(platform::TextBox* box, const QString& keys);

/// Pictures of a form's pages, "<base>-pagina<n>.png" in the test output
/// folder, are taken on a real (virtual) X display. Off screen: the old
/// pictures are removed, the running test function runs again on such a
/// display, and true comes back once every page's picture is there (the
/// caller returns). On the display: false, the caller shows the form.
bool pagePicturesTakenOnX(const QString& base, int pages);
/// Shows each page of the tab control in turn; each must show its fields
/// and captions whole (unseenOnPage), then the form's picture is saved.
/// False, after the failed check, when one is not.
bool picturePages(QWidget& form, platform::TabControl& tabs, const QString& base);

/// The setting of a questionnaire form's test: a fresh database for
/// municipality "0001" and the exercise given, every form registered, the
/// registry rows of the exercise in place; the form under test opened and
/// closed as the navigation does.
class FormFixture {
public:
    explicit FormFixture(const QString& formName) : m_formName(formName) {}

    /// For init(): a fresh environment.
    void start(const QString& exercise);
    /// For cleanup(): the form dropped without its closing, the globals reset.
    void finish();

    TestEnvironment& env() { return *m_env; }
    frame::Form* form() const { return m_form; }

    frame::Form* open(const QString& codigoTipoOrgao = QStringLiteral("00"),
                      const QString& sequenciaOrgao = QStringLiteral("000"));
    void close() { closeForm(m_formName); }

    template <class T>
    T* control(const QString& name) const
    {
        return qobject_cast<T*>(controlNamed(m_form, name));
    }
    platform::TextBox* box(const QString& name) const;
    /// typeInto the box of that name.
    void type(const QString& name, const QString& keys) const;
    /// The open-issue rows the form wrote.
    QStringList issues() const { return openIssues(m_formName); }

private:
    QString m_formName;
    std::unique_ptr<TestEnvironment> m_env;
    QPointer<frame::Form> m_form;
};

}  // namespace testing
