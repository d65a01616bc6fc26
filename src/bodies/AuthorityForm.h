#pragma once

#include "bodies/AuthorityFormConfig.h"
#include "bodies/BodyRow.h"
#include "frame/Form.h"
#include "platform/widgets/ControlArray.h"

#include <QDate>
#include <QList>

namespace platform {
class ComboBox;
class DatePicker;
class Frame;
class Label;
class TabControl;
class TextBox;
}  // namespace platform

namespace bodies {

class TelephoneEditor;
struct StoredContacts;

/// A form whose pages are persons holding roles of the current body (the
/// mayor and the vice-mayor, the internal-control officer, the bidding
/// committee's president, the council board, an annexed body's head). Each
/// page has the same controls, members of control arrays indexed by the
/// page: name, sex, mandate, home address, telephones, e-mail and site. The
/// name opens the rest of its page. Reads the persons of the form's codes
/// on opening; on closing replaces them as a whole and rewrites the open
/// issues, all in one transaction. What members differ in is their
/// AuthorityFormConfig.
class AuthorityForm : public frame::Form {
    Q_OBJECT

public:
    explicit AuthorityForm(AuthorityFormConfig config, QWidget* parent = nullptr);
    ~AuthorityForm() override;

    const AuthorityFormConfig& config() const { return m_config; }
    int pageCount() const { return int(m_config.pages.size()); }
    /// The name typed on a page, as the rules read it.
    QString nome(int page) const;
    /// The telephone editor of a page.
    TelephoneEditor* telefones(int page) const { return m_telefones.value(page); }
    /// The body's name as read at opening (empty when it had no row).
    QString razaoOrgao() const { return m_body.razaoOrgao; }

protected:
    void formLoad() override;
    void formActivate() override;
    bool savesOnClose() const override { return true; }
    bool formSave(frame::Procedure& proc) override;
    bool VerificaPendencias(frame::Procedure& proc) override;

private:
    void createControls();
    void createPage(int page);
    void connectHandlers();

    QDate exerciseDay(const QString& dayMonth) const;
    /// The end of a Null mandate and of a page's reset.
    QDate emptyEnd() const;
    int pageOfRow(const QString& codigo, const QString& sequencia) const;
    void fillPage(int page, const QString& nome, const QVariant& inicio, const QVariant& fim,
                  const QString& sexo, const StoredContacts& contacts);
    void lastPass(int page);
    void openPage(int page, bool open);
    QList<QWidget*> addressDetails(int page) const;

    void tabControl_Click(int previousTab);
    void txtNome_Change(int page);
    void txtNome_LostFocus(int page);
    void txtEndereco_Change(int page);
    void txtEndereco_LostFocus(int page);

    AuthorityFormConfig m_config;
    bool m_carregando = false;
    BodyRow m_body;

    platform::TabControl* m_tabs = nullptr;
    platform::ControlArray<platform::Frame> m_pageFrames;
    platform::ControlArray<platform::Label> lblTitulo;
    platform::ControlArray<QWidget> fraBarrinha{QStringLiteral("fraBarrinha")};
    platform::ControlArray<QWidget> fraMensagem{QStringLiteral("fraMensagem")};
    platform::ControlArray<platform::TextBox> txtNome{QStringLiteral("txtNome")};
    platform::ControlArray<platform::ComboBox> cmbSexo{QStringLiteral("cmbSexo")};
    platform::ControlArray<platform::DatePicker> dtpckrInicioMandato{QStringLiteral("dtpckrInicioMandato")};
    platform::ControlArray<platform::DatePicker> dtpckrFimMandato{QStringLiteral("dtpckrFimMandato")};
    platform::ControlArray<platform::TextBox> txtEndereco{QStringLiteral("txtEndereco")};
    platform::ControlArray<platform::TextBox> txtNumero{QStringLiteral("txtNumero")};
    platform::ControlArray<platform::TextBox> txtComplemento{QStringLiteral("txtComplemento")};
    platform::ControlArray<platform::TextBox> txtBairro{QStringLiteral("txtBairro")};
    platform::ControlArray<platform::TextBox> txtCidade{QStringLiteral("txtCidade")};
    platform::ControlArray<platform::ComboBox> cmbEstado{QStringLiteral("cmbEstado")};
    platform::ControlArray<platform::TextBox> txtCEP{QStringLiteral("txtCEP")};
    QList<TelephoneEditor*> m_telefones;
    platform::ControlArray<platform::TextBox> txtEmail{QStringLiteral("txtEmail")};
    platform::ControlArray<platform::TextBox> txtSite{QStringLiteral("txtSite")};
};

}  // namespace bodies
