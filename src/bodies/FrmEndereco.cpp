/*
 * Builds and runs the "Endereço" page of one body: its CNPJ, its address block, a telephone editor
 * and its e-mail and home page. The constructor builds the widgets, sets the box limits and
 * connects the handlers. formLoad then reads the phone types, marks the form for the body's kind,
 * reads the body row and, when there is one, its stored contacts. It ends by setting the block's
 * look from the street. The CNPJ lives twice: m_cnpj holds the bare digits, while the box shows
 * them masked except while it has the focus. formSave writes the CNPJ, replaces the records, and
 * writes new ones only when a street is given.
 */
#include "bodies/FrmEndereco.h"

#include "bodies/BodyFields.h"
#include "bodies/BodyFunctions.h"
#include "bodies/ContactRecords.h"
#include "bodies/EnderecoRules.h"
#include "bodies/TelephoneEditor.h"
#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/FieldKinds.h"
#include "frame/FormRegistry.h"
#include "frame/Globals.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/Frame.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace bodies {

namespace {

// These three rows go together to marcaFormularioPorOrgao in formLoad; when that call fails the
// load stops before the body row is read.
constexpr int kCityHallRow = 7;
constexpr int kCouncilRow = 13;
constexpr int kAnnexedBodyRow = 1;

platform::Label* caption(const QString& text, QWidget* parent)
{
    return new platform::Label(text, parent);
}

}  // namespace

FrmEndereco::FrmEndereco(QWidget* parent) : frame::Form(QStringLiteral("frmEndereco"), parent)
{
    setWindowTitle(QStringLiteral("Endereço"));
    createControls();
    wireFields();
    connectHandlers();
}

void FrmEndereco::createControls()
{
    // The module label sits on top and the tab control takes all the stretch below it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(createModuloLabel());

    tbstrpEndereco = new platform::TabControl(this);
    tbstrpEndereco->setObjectName(QStringLiteral("tbstrpEndereco"));
    // One page only: page(0) is the only page, and every field below is placed in it.
    tbstrpEndereco->setPageCount(1);
    layout->addWidget(tbstrpEndereco, 1);
    QWidget* page = tbstrpEndereco->page(0);
    // Narrow margins: the page fits beside the navigation tree at the main
    // window's first size.
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(2, 2, 2, 2);
    ssfraEndereco = new platform::Frame(page);
    ssfraEndereco->setObjectName(QStringLiteral("ssfraEndereco"));
    pageLayout->addWidget(ssfraEndereco);
    QWidget* f = ssfraEndereco;
    auto* frameLayout = new QVBoxLayout(f);
    frameLayout->setContentsMargins(4, 4, 4, 4);

    pnlEndereco = platform::captionPanel(QString(), f, Qt::AlignLeft);
    pnlEndereco->setObjectName(QStringLiteral("pnlEndereco"));
    frameLayout->addWidget(pnlEndereco);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    frameLayout->addLayout(grid);

    txtCNPJ = textField(QStringLiteral("txtCNPJ"), f, -1, true);
    txtEndereco = textField(QStringLiteral("txtEndereco"), f);
    txtNumero = textField(QStringLiteral("txtNumero"), f, -1, true);
    txtComplemento = textField(QStringLiteral("txtComplemento"), f);
    txtBairro = textField(QStringLiteral("txtBairro"), f);
    txtCidade = textField(QStringLiteral("txtCidade"), f);
    cmbEstado = listField(QStringLiteral("cmbEstado"), f);
    txtCEP = textField(QStringLiteral("txtCEP"), f, -1, true);
    txtEmail = textField(QStringLiteral("txtEmail"), f);
    txtSite = textField(QStringLiteral("txtSite"), f);

    // Row 0 of the grid holds the CNPJ; layOutAddress fills the rows from 1 down.
    grid->addWidget(caption(QStringLiteral("C.N.P.J. nº"), f), 0, 0);
    grid->addWidget(txtCNPJ, 0, 1, Qt::AlignLeft);

    layOutAddress(grid, 1, QStringLiteral("Logradouro"),
                  {txtEndereco, txtNumero, txtComplemento, txtBairro, txtCidade, cmbEstado, txtCEP}, f);

    auto* phones = new platform::Frame(QStringLiteral("Telefones"), f);
    phones->setObjectName(QStringLiteral("fraTelefones"));
    auto* phoneGrid = new QGridLayout(phones);
    phoneGrid->setContentsMargins(2, 4, 2, 4);
    m_telefones = new TelephoneEditor(phones);
    m_telefones->layOut(phoneGrid, 0);
    frameLayout->addWidget(phones);

    auto* internet = new platform::Frame(QStringLiteral("Internet"), f);
    internet->setObjectName(QStringLiteral("fraInternet"));
    auto* internetGrid = new QGridLayout(internet);
    internetGrid->setContentsMargins(2, 4, 2, 4);
    // Both boxes were created under the frame f; they are moved into the Internet frame before
    // layOutInternet places them, so they show inside its border.
    txtEmail->setParent(internet);
    txtSite->setParent(internet);
    layOutInternet(internetGrid, txtEmail, txtSite, internet);
    frameLayout->addWidget(internet);
    frameLayout->addStretch(1);

    // Tab order: the CNPJ, the address fields in screen order, the telephone editor's own order,
    // then e-mail and site.
    QList<QWidget*> order = {txtCNPJ, txtEndereco, txtNumero, txtComplemento, txtBairro, txtCidade, cmbEstado, txtCEP};
    order << m_telefones->tabOrder() << txtEmail << txtSite;
    tbstrpEndereco->setPageFields(0, order);
    // The activation orders the page; the load's page choice moves no focus.
    tbstrpEndereco->setPageOrderEnabled(false);
    // With a single page, the hook always sends the focus to the CNPJ.
    tbstrpEndereco->setFocusHook([this](int, const QList<QWidget*>&) { txtCNPJ->setFocus(Qt::OtherFocusReason); });
    resize(640, 480);
}

void FrmEndereco::wireFields()
{
    // The mask "99.999.999/9999-99" is 2+1+3+1+3+1+4+1+2 = 18 characters, which is why the limit
    // below is 18 and not the 14 digits.
    frame::digitsBox(txtCNPJ, 14, false, QStringLiteral("99.999.999/9999-99"));
    frame::freeTextBox(txtEndereco, 50);
    frame::freeTextBox(txtNumero, 10);
    frame::freeTextBox(txtComplemento, 30);
    frame::freeTextBox(txtBairro, 30);
    frame::freeTextBox(txtCidade, 30);
    postcodeBox(txtCEP);
    frame::freeTextBox(txtEmail, 50);
    frame::freeTextBox(txtSite, 50);
    // Limits while the box is not being edited.
    txtCNPJ->setMaxLength(18);
    // The same limits as the freeTextBox calls above, set again on the boxes themselves.
    for (auto [box, limit] : {std::pair{txtEndereco, 50}, {txtNumero, 10}, {txtComplemento, 30}, {txtBairro, 30},
                              {txtCidade, 30}, {txtEmail, 50}, {txtSite, 50}}) {
        box->setMaxLength(limit);
    }
    // The CNPJ, number and CEP boxes are capped at their minimum width, so the grid's stretching
    // column does not widen them.
    for (platform::TextBox* box : {txtCNPJ, txtNumero, txtCEP})
        box->setMaximumWidth(box->minimumWidth());
    fillStates(cmbEstado);
}

void FrmEndereco::connectHandlers()
{
    connect(tbstrpEndereco, &platform::TabControl::click, this, &FrmEndereco::tbstrpEndereco_Click);
    connect(txtCNPJ, &platform::TextBox::gotFocus, this, &FrmEndereco::txtCNPJ_GotFocus);
    connect(txtCNPJ, &platform::TextBox::lostFocus, this, &FrmEndereco::txtCNPJ_LostFocus);
    connect(txtEndereco, &platform::TextBox::change, this, &FrmEndereco::txtEndereco_Change);
    connect(txtEndereco, &platform::TextBox::lostFocus, this, &FrmEndereco::txtEndereco_LostFocus);
}

void FrmEndereco::formLoad()
{
    // Until formActivate clears this flag, tbstrpEndereco_Click returns at once, so nothing during
    // the load reorders the page.
    m_carregando = true;
    for (int i = 0; i < tbstrpEndereco->pageCount(); ++i)
        tbstrpEndereco->setPageCaption(i, QStringLiteral("Página &") + QString::number(i + 1));
    tbstrpEndereco->setCurrentPage(0);
    pnlEndereco->setCaption(enderecoCaption(frame::g().gCodigoTipoOrgao));

    frame::Procedure proc(formName());
    QList<PhoneType> types;
    // The types reach the editor before loadRecords hands it any stored lines; when they cannot be
    // read, the load stops here.
    if (!readPhoneTypes(proc, types))
        return;
    m_telefones->setTypes(types);
    if (!frame::marcaFormularioPorOrgao(proc, kCityHallRow, kCouncilRow, kAnnexedBodyRow))
        return;
    // readBodyRow fills m_body. When m_body.found is false the boxes stay empty, and formSave's
    // ensureBodyRow inserts the row later.
    if (!readBodyRow(proc, m_body))
        return;
    if (m_body.found)
        loadRecords(proc);
    // loadRecords returns nothing, so a failed read inside it is seen only through proc; the final
    // state is then skipped.
    if (proc.left())
        return;

    // The final state, reached with or without a body row.
    defaultState(cmbEstado);
    // Called directly so the block's look follows the street even when no row or no address was
    // read.
    txtEndereco_Change();
    m_telefones->setRemoveEnabled(!txtEndereco->text().trimmed().isEmpty());
}

void FrmEndereco::loadRecords(frame::Procedure& proc)
{
    // m_cnpj keeps the stored digits; the box shows them through mascaraCNPJ.
    m_cnpj = m_body.cnpj;
    txtCNPJ->setText(mascaraCNPJ(m_cnpj));
    StoredContacts contacts;
    if (!readBodyContacts(proc, contacts))
        return;
    if (contacts.hasAddress) {
        const AddressRecord& a = contacts.address;
        // Writing the street runs its gate.
        txtEndereco->setText(a.endereco);
        txtNumero->setText(a.numero);
        txtComplemento->setText(a.complemento);
        txtBairro->setText(a.bairro);
        txtCidade->setText(a.cidade);
        txtCEP->setText(FormataCEP(a.cep));
        // A stored state that chooseState cannot find leaves the list with no choice at all.
        if (!chooseState(cmbEstado, a.estado))
            cmbEstado->setListIndex(-1);
    }
    if (contacts.hasInternet) {
        txtEmail->setText(contacts.email);
        txtSite->setText(contacts.homePage);
    }
    // Phone lines are set whether or not an address record was found.
    m_telefones->setLines(contacts.phones);
}

void FrmEndereco::formActivate()
{
    // The load is over: from here on, tab clicks order the page. Passing 1 as the previous tab
    // runs the ordering of page 0 at once.
    m_carregando = false;
    tbstrpEndereco->setCurrentPage(0);
    tbstrpEndereco_Click(1);
}

void FrmEndereco::tbstrpEndereco_Click(int /*previousTab*/)
{
    if (m_carregando)
        return;
    tbstrpEndereco->orderPage(tbstrpEndereco->currentPage());
}

// The box shows mascaraCNPJ(m_cnpj) while not edited; on focus that text is swapped for the bare
// digits, and any other text is left as it is.
void FrmEndereco::txtCNPJ_GotFocus()
{
    // The bare digits of the number held while edited; digits the box
    // refused as the form ended stay as she typed them, to be mended.
    if (txtCNPJ->text() == mascaraCNPJ(m_cnpj))
        txtCNPJ->setText(m_cnpj);
    frame::SelecionaTexto(txtCNPJ);
}

void FrmEndereco::txtCNPJ_LostFocus()
{
    // A blank box, even one holding only spaces, clears the stored digits with no message.
    const QString text = txtCNPJ->text().trimmed();
    if (text.isEmpty()) {
        m_cnpj.clear();
        return;
    }
    // A valid number becomes the new m_cnpj as typed (trimmed) and is shown masked; the limit goes
    // back to 18 so that the masked text fits.
    if (ValidaCNPJ(text)) {
        txtCNPJ->setMaxLength(18);
        m_cnpj = text;
        txtCNPJ->setText(mascaraCNPJ(m_cnpj));
        return;
    }
    // Refused as the form ends, the stored number stays until the clerk
    // mends what she typed or empties the box.
    if (refuseDigits(txtCNPJ, QStringLiteral("Nº do C.N.P.J. inválido!")))
        m_cnpj.clear();
}

void FrmEndereco::txtEndereco_Change()
{
    // A street of only spaces counts as none, so the block stays closed.
    const bool open = !txtEndereco->text().trimmed().isEmpty();
    for (QWidget* field : {static_cast<QWidget*>(txtNumero), static_cast<QWidget*>(txtComplemento),
                           static_cast<QWidget*>(txtBairro), static_cast<QWidget*>(txtCidade),
                           static_cast<QWidget*>(cmbEstado), static_cast<QWidget*>(txtCEP),
                           static_cast<QWidget*>(txtEmail), static_cast<QWidget*>(txtSite)}) {
        platform::setEnabledLook(field, open);
    }
    m_telefones->setBlockOpen(open);
    m_telefones->setRemoveEnabled(open);
    // Every change of the street, even a single letter, resets the editor's phone type.
    m_telefones->resetType();
}

void FrmEndereco::txtEndereco_LostFocus()
{
    // Only an emptied street clears anything. The state list and the CNPJ are not cleared, and the
    // stored records stay until the save replaces them.
    if (!txtEndereco->text().trimmed().isEmpty())
        return;
    for (platform::TextBox* box : {txtNumero, txtComplemento, txtBairro, txtCidade, txtCEP, txtEmail, txtSite})
        box->clear();
    m_telefones->clearLines();
    m_telefones->resetType();
    m_telefones->setRemoveEnabled(false);
}

EnderecoRow FrmEndereco::collectRow() const
{
    // Carries the CNPJ as shown (masked, not m_cnpj), the street, number, district, city and CEP,
    // and the count of phone lines. The complement, state, e-mail and site are not part of it.
    return {txtCNPJ->text(), txtEndereco->text(), txtNumero->text(), txtBairro->text(), txtCidade->text(),
            txtCEP->text(), m_telefones->lstTelefone->listCount()};
}

bool FrmEndereco::formSave(frame::Procedure& proc)
{
    // The body row: its CNPJ digits, the row inserted first when the load
    // found none.
    if (!ensureBodyRow(proc, m_body))
        return false;
    // m_cnpj is written even when empty, which clears the stored CNPJ; the row is found by the
    // globals for city, year, body type and sequence.
    if (!proc.run([&] {
            const frame::Globals& g = frame::g();
            frame::db().exec(QStringLiteral("UPDATE OrgaoInformacao SET CNPJ = ? WHERE CodigoMunicipio = ? "
                                            "AND AnoExercicio = ? AND CodigoTipoOrgao = ? AND SequenciaOrgao = ?"),
                             {m_cnpj, g.gCodigoMunicipio, g.gAnoExercicio, g.gCodigoTipoOrgao, g.gSequenciaOrgao});
        })) {
        return false;
    }
    // The records are replaced as a whole.
    if (!Apaga_OrgaoInformacoes(proc))
        return false;
    // With a blank street, the deletion above leaves the body with no address, internet or phone
    // records.
    if (txtEndereco->text().trimmed().isEmpty())
        return true;
    // The state is stored as the list's text and the CEP passes through FormataCEP before it is
    // written.
    const AddressRecord address{txtEndereco->text(), txtNumero->text(), txtComplemento->text(), txtBairro->text(),
                                txtCidade->text(),   cmbEstado->text(), FormataCEP(txtCEP->text())};
    if (!Grava_OrgaoEndereco(proc, address))
        return false;
    // The internet record is written only when e-mail and site together hold more than spaces.
    if (!(txtEmail->text() + txtSite->text()).trimmed().isEmpty()
        && !Grava_OrgaoInternet(proc, txtEmail->text(), txtSite->text())) {
        return false;
    }
    // Each phone line is written in the editor's order, and the first failure ends the save with
    // false.
    for (const PhoneLine& line : m_telefones->lines()) {
        if (!Grava_OrgaoTelefone(proc, line))
            return false;
    }
    return true;
}

bool FrmEndereco::VerificaPendencias(frame::Procedure& proc)
{
    const QString tipo = frame::g().gCodigoTipoOrgao;
    // The rules read collectRow with the body type and the name read into m_body at load;
    // gravaPendencias stores their result under this form's name.
    return frame::gravaPendencias(proc, formName(), frame::bodyLetter(tipo), frame::bodyTitle(tipo),
                                  verificaEndereco(collectRow(), tipo, m_body.razaoOrgao));
}

}  // namespace bodies
