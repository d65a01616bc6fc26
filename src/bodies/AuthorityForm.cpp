/*
 * Builds and runs a tabbed form with one page per entry of the config's pages, each holding one
 * person: name, sex, mandate, address, telephones and internet fields, kept in control arrays
 * indexed by page. Loading sets captions and default mandate dates, marks the registry row, reads
 * the phone types and the body row, then reads the persons of the config's role codes and places
 * each on a page through pageOfRow. lastPass then opens or closes each page by whether it is
 * named. m_carregando stays true from formLoad until formActivate, so tab clicks made while
 * loading raise no warning. Saving deletes every person of the form's codes and writes the named
 * pages again; VerificaPendencias writes the open issues from the config's rules.
 */
#include "bodies/AuthorityForm.h"

#include "bodies/BodyFields.h"
#include "bodies/BodyFunctions.h"
#include "bodies/ContactRecords.h"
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
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/Frame.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace bodies {

namespace {

using platform::TextBox;

platform::Label* caption(const QString& text, QWidget* parent)
{
    return new platform::Label(text, parent);
}

// A sunken horizontal rule, used beside titles and on both sides of the advice.
QFrame* line(QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

}  // namespace

// m_pageFrames and lblTitulo read their names from m_config, which is declared before them and so
// is already moved in; the controls exist before the handlers are connected to them.
AuthorityForm::AuthorityForm(AuthorityFormConfig config, QWidget* parent)
    : frame::Form(config.formName, parent),
      m_config(std::move(config)),
      m_pageFrames(m_config.pageFrameName),
      lblTitulo(m_config.headingName)
{
    setWindowTitle(m_config.windowTitle);
    createControls();
    connectHandlers();
}

AuthorityForm::~AuthorityForm() = default;

QString AuthorityForm::nome(int page) const
{
    // Gives an empty string when the page has no name box.
    return txtNome[page] ? txtNome[page]->text() : QString();
}

void AuthorityForm::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(createModuloLabel());
    m_tabs = new platform::TabControl(this);
    m_tabs->setObjectName(m_config.tabName);
    // The page count is set before createPage, because createPage fetches each page from the tab
    // control.
    m_tabs->setPageCount(pageCount());
    layout->addWidget(m_tabs, 1);
    for (int page = 0; page < pageCount(); ++page)
        createPage(page);
    // The page handler orders the page itself; a page chosen while loading
    // moves no focus.
    m_tabs->setPageOrderEnabled(false);
    resize(660, 460);
}

void AuthorityForm::createPage(int p)
{
    const AuthorityPageConfig& pageConfig = m_config.pages.at(p);
    QWidget* page = m_tabs->page(p);
    // Narrow margins: the page fits beside the navigation tree at the main
    // window's first size.
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(2, 2, 2, 2);
    // The page frames are numbered from 1, while every other array uses the page index from 0;
    // formLoad reads them back as p + 1.
    auto* f = m_pageFrames.add(p + 1, new platform::Frame(page));
    pageLayout->addWidget(f);
    auto* frameLayout = new QVBoxLayout(f);
    frameLayout->setContentsMargins(4, 4, 4, 4);

    // Title, with a line beside it; on a page with advice, the bar beside
    // it is hidden and the red advice shown once the form is activated.
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(lblTitulo.add(p, platform::headingLabel(QString(), f)));
    frameLayout->addLayout(titleRow);
    if (pageConfig.advice.isEmpty()) {
        titleRow->addWidget(line(f), 1);
    } else {
        // The message frames are numbered from the first page that has one.
        int k = p;
        for (int q = 0; q < p && m_config.pages.at(q).advice.isEmpty(); ++q)
            --k;
        auto* bar = fraBarrinha.add(k, line(f));
        auto* message = fraMensagem.add(k, new QWidget(f));
        message->hide();  // until the form is activated
        auto* messageRow = new QHBoxLayout(message);
        messageRow->setContentsMargins(0, 0, 0, 0);
        messageRow->addWidget(line(message), 1);
        auto* advice = caption(pageConfig.advice, message);
        // The advice label shares the index k with its bar and frame.
        advice->setObjectName(platform::ControlArray<QWidget>::elementName(QStringLiteral("lblMensagem"), k));
        platform::setForeColor(advice, 0x0000FF);
        messageRow->addWidget(advice);
        messageRow->addWidget(line(message), 1);
        titleRow->addWidget(bar, 1);
        // The advice goes under the title (beside it a long title would be
        // cut); its room is kept while it is hidden, so nothing moves when
        // it shows.
        QSizePolicy keep = message->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        message->setSizePolicy(keep);
        frameLayout->addWidget(message);
    }

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    frameLayout->addLayout(grid);

    TextBox* nome = txtNome.add(p, textField(QString(), f));
    auto* sexo = cmbSexo.add(p, listField(QString(), f));
    sexo->addItem(QStringLiteral("F"));
    sexo->addItem(QStringLiteral("M"));
    auto* inicio = dtpckrInicioMandato.add(p, new platform::DatePicker(f));
    auto* fim = dtpckrFimMandato.add(p, new platform::DatePicker(f));
    TextBox* endereco = txtEndereco.add(p, textField(QString(), f));
    TextBox* numero = txtNumero.add(p, textField(QString(), f, -1, true));
    TextBox* complemento = txtComplemento.add(p, textField(QString(), f));
    TextBox* bairro = txtBairro.add(p, textField(QString(), f));
    TextBox* cidade = txtCidade.add(p, textField(QString(), f));
    auto* estado = cmbEstado.add(p, listField(QString(), f));
    TextBox* cep = txtCEP.add(p, textField(QString(), f, -1, true));

    auto* nameRow = platform::captionRow();
    nameRow->addWidget(nome, 1);
    nameRow->addWidget(caption(QStringLiteral("Sexo"), f));
    nameRow->addWidget(sexo);
    grid->addWidget(caption(QStringLiteral("Nome"), f), 0, 0);
    grid->addLayout(nameRow, 0, 1);

    auto* mandateRow = platform::captionRow();
    auto* mandateCaption = caption(QStringLiteral("Mandato de"), f);
    mandateCaption->setObjectName(platform::ControlArray<QWidget>::elementName(QStringLiteral("lblInicioMandato"), p));
    auto* until = caption(QStringLiteral("até"), f);
    until->setObjectName(platform::ControlArray<QWidget>::elementName(QStringLiteral("lblFimMandato"), p));
    mandateRow->addWidget(inicio);
    mandateRow->addWidget(until);
    mandateRow->addWidget(fim);
    mandateRow->addStretch(1);
    grid->addWidget(mandateCaption, 1, 0);
    grid->addLayout(mandateRow, 1, 1);
    // The mandate controls are built on every page, which keeps the arrays indexed by page; they
    // are only hidden where the config does not show them.
    const bool mandateShown = pageConfig.mandate == AuthorityPageConfig::Mandate::Shown;
    for (QWidget* w : {static_cast<QWidget*>(mandateCaption), static_cast<QWidget*>(until),
                       static_cast<QWidget*>(inicio), static_cast<QWidget*>(fim)}) {
        w->setVisible(mandateShown);
    }

    layOutAddress(grid, 2, QStringLiteral("End. Resid."), {endereco, numero, complemento, bairro, cidade, estado, cep},
                  f);

    auto* phonesTitle = new QHBoxLayout;
    phonesTitle->addWidget(caption(QStringLiteral("Telefones"), f));
    phonesTitle->addWidget(line(f), 1);
    frameLayout->addLayout(phonesTitle);
    auto* phoneGrid = new QGridLayout;
    auto* editor = new TelephoneEditor(f, p, m_config.virgula);
    editor->layOut(phoneGrid, 0);
    m_telefones << editor;
    frameLayout->addLayout(phoneGrid);

    auto* internetTitle = new QHBoxLayout;
    internetTitle->addWidget(caption(QStringLiteral("Internet"), f));
    internetTitle->addWidget(line(f), 1);
    frameLayout->addLayout(internetTitle);
    TextBox* email = txtEmail.add(p, textField(QString(), f));
    TextBox* site = txtSite.add(p, textField(QString(), f));
    auto* internetGrid = new QGridLayout;
    layOutInternet(internetGrid, email, site, f);
    frameLayout->addLayout(internetGrid);
    frameLayout->addStretch(1);

    // Field kinds and limits.
    frame::freeTextBox(nome, 50);
    frame::freeTextBox(endereco, 50);
    frame::freeTextBox(numero, 10);
    frame::freeTextBox(complemento, 30);
    frame::freeTextBox(bairro, 30);
    frame::freeTextBox(cidade, 30);
    postcodeBox(cep, m_config.virgula, m_config.postcodeResetsVirgula);
    frame::freeTextBox(email, 50);
    frame::freeTextBox(site, 50);
    // These are the same limits given to freeTextBox above, applied as each box's own maximum
    // length.
    for (auto [box, limit] : {std::pair{nome, 50}, {endereco, 50}, {numero, 10}, {complemento, 30},
                              {bairro, 30}, {cidade, 30}, {email, 50}, {site, 50}}) {
        box->setMaxLength(limit);
    }
    // The number and CEP boxes are kept no wider than their minimum width.
    for (TextBox* box : {numero, cep})
        box->setMaximumWidth(box->minimumWidth());
    fillStates(estado);

    // This is the page's tab order: the person, the address, the telephone editor's own order,
    // then e-mail and site. The tab control applies it when orderPage is called.
    QList<QWidget*> order = {nome, sexo, inicio, fim, endereco, numero, complemento, bairro, cidade, estado, cep};
    order << editor->tabOrder() << email << site;
    m_tabs->setPageFields(p, order);
}

void AuthorityForm::connectHandlers()
{
    // connectAll hands each handler the index of the page whose control fired.
    connect(m_tabs, &platform::TabControl::click, this, &AuthorityForm::tabControl_Click);
    txtNome.connectAll(&TextBox::change, this, [this](int page) { txtNome_Change(page); });
    txtNome.connectAll(&TextBox::lostFocus, this, [this](int page) { txtNome_LostFocus(page); });
    txtEndereco.connectAll(&TextBox::change, this, [this](int page) { txtEndereco_Change(page); });
    txtEndereco.connectAll(&TextBox::lostFocus, this, [this](int page) { txtEndereco_LostFocus(page); });
}

QDate AuthorityForm::exerciseDay(const QString& dayMonth) const
{
    // Appends the exercise year to a "dd/MM" text and parses the whole as dd/MM/yyyy; a text that
    // does not parse gives an invalid QDate.
    return QDate::fromString(dayMonth + QLatin1Char('/') + frame::g().gAnoExercicio, QStringLiteral("dd/MM/yyyy"));
}

int AuthorityForm::pageOfRow(const QString& codigo, const QString& sequencia) const
{
    // A config with its own pageOf decides alone; otherwise the candidates are the pages whose
    // role code matches.
    if (m_config.pageOf)
        return m_config.pageOf(codigo, sequencia);
    QList<int> pages;
    for (int p = 0; p < pageCount(); ++p) {
        if (m_config.pages.at(p).codigoAutoridade == codigo)
            pages << p;
    }
    // Gives -1 when no page has the code, and formLoad then skips that person.
    if (pages.isEmpty())
        return -1;
    // The first candidate page still without a name takes the person; when all are named, the last
    // candidate is overwritten.
    if (m_config.firstUnnamedPage) {
        for (int p : pages) {
            if (nome(p).trimmed().isEmpty())
                return p;
        }
        return pages.last();
    }
    // When sequenciaTexto gives "001" the person goes to the first candidate page, and any other
    // sequence goes to the last; with two pages of one code, the sequences "001" and "002" land on
    // different pages.
    return sequenciaTexto(sequencia) == u"001" ? pages.first() : pages.last();
}

QDate AuthorityForm::emptyEnd() const
{
    // Uses fimVazio when the config sets it, and fimPadrao otherwise.
    return exerciseDay(m_config.fimVazio.isEmpty() ? m_config.fimPadrao : m_config.fimVazio);
}

QList<QWidget*> AuthorityForm::addressDetails(int p) const
{
    // Everything of the address but the street; on configs with streetOpensDetails the street
    // opens and closes these.
    return {txtNumero[p], txtComplemento[p], txtBairro[p], txtCidade[p], cmbEstado[p], txtCEP[p]};
}

// The name box is never touched here, so a closed page can still be named.
void AuthorityForm::openPage(int p, bool open)
{
    platform::setEnabledLook(cmbSexo[p], open);
    // The mandate pickers get plain setEnabled; the other fields get setEnabledLook.
    dtpckrInicioMandato[p]->setEnabled(open);
    dtpckrFimMandato[p]->setEnabled(open);
    platform::setEnabledLook(txtEndereco[p], open);
    for (QWidget* field : addressDetails(p))
        platform::setEnabledLook(field, open);
    m_telefones[p]->setBlockOpen(open);
    platform::setEnabledLook(txtEmail[p], open);
    platform::setEnabledLook(txtSite[p], open);
    m_telefones[p]->setRemoveEnabled(open);
}

// ---- load and activation --------------------------------------------------

void AuthorityForm::formLoad()
{
    // This makes tabControl_Click return at once while pages are selected during loading.
    m_carregando = true;
    for (int p = 0; p < pageCount(); ++p) {
        // The ampersand gives each page caption its digit as a keyboard accelerator.
        m_tabs->setPageCaption(p, QStringLiteral("Página &") + QString::number(p + 1));
        lblTitulo[p]->setCaption(m_config.pages.at(p).heading(frame::g().gCodigoTipoOrgao));
        dtpckrInicioMandato[p]->setValue(exerciseDay(m_config.inicioPadrao));
        dtpckrFimMandato[p]->setValue(exerciseDay(m_config.fimPadrao));
    }
    m_tabs->setCurrentPage(0);
    // Nothing can be changed where editing is not allowed.
    if (!frame::modoPrefeitura()) {
        for (int p = 0; p < pageCount(); ++p)
            m_pageFrames[p + 1]->setEnabled(false);
    }

    frame::Procedure proc(formName());
    const QString& tipo = frame::g().gCodigoTipoOrgao;
    // Body type "01" picks the city-hall registry, "02" the council registry, and any other type
    // the annexed one. The form is marked only when the chosen entry is set, and the call is then
    // given all three.
    const int registry = tipo == u"01"   ? m_config.registryCityHall
                         : tipo == u"02" ? m_config.registryCouncil
                                         : m_config.registryAnnexed;
    if (registry
        && !frame::marcaFormularioPorOrgao(proc, m_config.registryCityHall, m_config.registryCouncil,
                                           m_config.registryAnnexed)) {
        return;
    }
    QList<PhoneType> types;
    // Each failed read leaves formLoad at once, and then no page gets its lastPass.
    if (!readPhoneTypes(proc, types))
        return;
    // The phone types are read once and shared by every page's editor.
    for (TelephoneEditor* editor : m_telefones)
        editor->setTypes(types);
    if (!readBodyRow(proc, m_body))
        return;

    // With no body row no persons are read, and only lastPass runs on the empty pages.
    if (m_body.found) {
        // The persons of the form's codes, in the order they were saved.
        QStringList codes;
        for (const AuthorityPageConfig& page : m_config.pages) {
            // Several pages can share one code, so each code is kept once for the IN list and its
            // parameters.
            if (!codes.contains(page.codigoAutoridade))
                codes << page.codigoAutoridade;
        }
        const frame::Globals& g = frame::g();
        QVariantList params = {g.gCodigoMunicipio, g.gAnoExercicio, g.gCodigoTipoOrgao, g.gSequenciaOrgao};
        for (const QString& code : codes)
            params << code;
        struct Person {
            QString codigo, sequencia, nome, sexo;
            QVariant inicio, fim;
        };
        QList<Person> persons;
        if (!proc.run([&] {
                // Cleared inside the lambda so that each run of it starts from an empty list.
                persons.clear();
                platform::RecordSet rs = frame::db().query(
                    QStringLiteral("SELECT * FROM AutoridadeInformacao WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                                   "AND CodigoTipoOrgao = ? AND SequenciaOrgao = ? AND CodigoAutoridade IN (%1) "
                                   "ORDER BY CodigoAutoridade, SequenciaAutoridade")
                        .arg(QStringLiteral("?, ").repeated(int(codes.size()) - 1) + QLatin1Char('?')),
                    params);
                for (; !rs.eof(); rs.moveNext()) {
                    persons << Person{rs.text(QStringLiteral("CodigoAutoridade")),
                                      rs.text(QStringLiteral("SequenciaAutoridade")), rs.text(QStringLiteral("Nome")),
                                      rs.text(QStringLiteral("Sexo")), rs.value(QStringLiteral("InicioMandato")),
                                      rs.value(QStringLiteral("FimMandato"))};
                }
            })) {
            return;
        }
        for (const Person& person : persons) {
            // Persons with a blank name are read but never placed on a page.
            if (person.nome.trimmed().isEmpty())
                continue;
            const int page = pageOfRow(person.codigo, person.sequencia);
            if (page < 0)
                continue;
            StoredContacts contacts;
            if (!readPersonContacts(proc, person.codigo, person.sequencia, contacts))
                return;
            fillPage(page, person.nome, person.inicio, person.fim, person.sexo, contacts);
        }
    }
    // Every page gets lastPass, whether or not a person was placed on it.
    for (int p = 0; p < pageCount(); ++p)
        lastPass(p);
}

void AuthorityForm::fillPage(int p, const QString& nome, const QVariant& inicio, const QVariant& fim,
                             const QString& sexo, const StoredContacts& contacts)
{
    // Writing the name runs the name gate (sex "M", type "(Nenhum)"); the
    // sex is set after it.
    txtNome[p]->setText(nome);
    // Only pages set to load a mandate take the stored dates. A null date, or one the picker
    // refuses, falls back to the default start, or to emptyEnd for the end.
    if (m_config.pages.at(p).mandateLoaded) {
        if (inicio.isNull() || !dtpckrInicioMandato[p]->setValueText(inicio.toString()))
            dtpckrInicioMandato[p]->setValue(exerciseDay(m_config.inicioPadrao));
        if (fim.isNull() || !dtpckrFimMandato[p]->setValueText(fim.toString()))
            dtpckrFimMandato[p]->setValue(emptyEnd());
    }
    // Any stored sex other than "F" shows as "M", which is index 1.
    cmbSexo[p]->setListIndex(sexo == u"F" ? 0 : 1);
    if (contacts.hasAddress) {
        const AddressRecord& a = contacts.address;
        txtEndereco[p]->setText(a.endereco);
        txtNumero[p]->setText(a.numero);
        txtComplemento[p]->setText(a.complemento);
        txtBairro[p]->setText(a.bairro);
        txtCidade[p]->setText(a.cidade);
        txtCEP[p]->setText(FormataCEP(a.cep));
        chooseState(cmbEstado[p], a.estado);
    }
    if (contacts.hasInternet) {
        txtEmail[p]->setText(contacts.email);
        txtSite[p]->setText(contacts.homePage);
    }
    // The phone lines are set even when the person has none.
    m_telefones[p]->setLines(contacts.phones);
}

// Sets the state default, resets the phone type and opens or closes the page by its name. Pages
// without lastPassSetsMandate get back the mandate pickers' enabled state from before openPage,
// which undoes openPage's change to them.
void AuthorityForm::lastPass(int p)
{
    const bool named = !txtNome[p]->text().trimmed().isEmpty();
    defaultState(cmbEstado[p]);
    m_telefones[p]->resetType();
    const bool inicioEnabled = dtpckrInicioMandato[p]->isEnabled();
    const bool fimEnabled = dtpckrFimMandato[p]->isEnabled();
    openPage(p, named);
    if (!m_config.pages.at(p).lastPassSetsMandate) {
        dtpckrInicioMandato[p]->setEnabled(inicioEnabled);
        dtpckrFimMandato[p]->setEnabled(fimEnabled);
    }
}

void AuthorityForm::formActivate()
{
    // Loading is over from here, so the tab handler acts from now on.
    m_carregando = false;
    // The advice is in place before a page's warning is shown over it.
    if (frame::modoPrefeitura()) {
        for (int k : fraMensagem.indexes()) {
            fraBarrinha[k]->hide();
            fraMensagem[k]->show();
        }
    }
    // Selects the first page, then runs the click handler by hand so that page's warning and focus
    // take effect; the handler ignores the argument.
    m_tabs->setCurrentPage(0);
    tabControl_Click(1);
}

// ---- handlers -------------------------------------------------------------

void AuthorityForm::tabControl_Click(int /*previousTab*/)
{
    // Outside frame::modoPrefeitura(), and while loading, no warning is shown and no focus moves.
    if (m_carregando || !frame::modoPrefeitura())
        return;
    const int p = m_tabs->currentPage();
    const QString& warning = m_config.pages.at(p).entryWarning;
    // An empty name only: one of blanks is left alone.
    if (!warning.isEmpty() && txtNome[p]->text().isEmpty())
        frame::dialogs().message(warning, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    // The page's tab order is applied before the focus goes to its name.
    m_tabs->orderPage(p);
    txtNome[p]->setFocus(Qt::OtherFocusReason);
}

void AuthorityForm::txtNome_Change(int p)
{
    // A name gives sex "M", and a blank one gives no selection (index -1); the page opens or
    // closes with it.
    const bool named = !txtNome[p]->text().trimmed().isEmpty();
    // Every change of a name sets the sex back to "M".
    cmbSexo[p]->setListIndex(named ? 1 : -1);
    openPage(p, named);
    m_telefones[p]->resetType();
}

void AuthorityForm::txtNome_LostFocus(int p)
{
    // Only a name that is blank once trimmed resets the page.
    if (!txtNome[p]->text().trimmed().isEmpty())
        return;
    // Resets the page to its defaults: sex "M", the default mandate, empty boxes and no phone
    // lines with their remove button off; the state list is left as it is.
    cmbSexo[p]->setListIndex(1);
    dtpckrInicioMandato[p]->setValue(exerciseDay(m_config.inicioPadrao));
    dtpckrFimMandato[p]->setValue(emptyEnd());
    for (TextBox* box : {txtEndereco[p], txtNumero[p], txtComplemento[p], txtBairro[p], txtCidade[p], txtCEP[p],
                         txtEmail[p], txtSite[p]}) {
        box->clear();
    }
    m_telefones[p]->clearLines();
    m_telefones[p]->resetType();
    m_telefones[p]->setRemoveEnabled(false);
}

void AuthorityForm::txtEndereco_Change(int p)
{
    // On configs without streetOpensDetails, the street leaves the details as openPage set them.
    if (!m_config.streetOpensDetails)
        return;
    const bool open = !txtEndereco[p]->text().trimmed().isEmpty();
    for (QWidget* field : addressDetails(p))
        platform::setEnabledLook(field, open);
}

void AuthorityForm::txtEndereco_LostFocus(int p)
{
    // A blank street clears its details, and the state list is left as it is.
    if (!txtEndereco[p]->text().trimmed().isEmpty())
        return;
    for (TextBox* box : {txtNumero[p], txtComplemento[p], txtBairro[p], txtCidade[p], txtCEP[p]})
        box->clear();
    if (m_config.blankStreetClearsAll) {
        // The remove button is left as it was: pressed on the empty list it
        // removes nothing and closes itself.
        txtEmail[p]->clear();
        txtSite[p]->clear();
        m_telefones[p]->clearLines();
        m_telefones[p]->resetType();
    }
}

// ---- save and open issues -------------------------------------------------

bool AuthorityForm::formSave(frame::Procedure& proc)
{
    // Outside frame::modoPrefeitura() nothing is written, and true lets the closing go on.
    if (!frame::modoPrefeitura())
        return true;
    if (!ensureBodyRow(proc, m_body))
        return false;
    // Every person of the form's codes goes; the named pages are written
    // again.
    QStringList cleared;
    for (const AuthorityPageConfig& page : m_config.pages) {
        if (cleared.contains(page.codigoAutoridade))
            continue;
        cleared << page.codigoAutoridade;
        // Each code is deleted once; a page whose name was emptied is thereby gone from the store,
        // since only named pages are written below.
        if (!Apaga_AutoridadeInformacoes(proc, page.codigoAutoridade))
            return false;
    }
    for (int p = 0; p < pageCount(); ++p) {
        if (txtNome[p]->text().trimmed().isEmpty())
            continue;
        const AuthorityPageConfig& page = m_config.pages.at(p);
        const QString& code = page.codigoAutoridade;
        // Grava_Autoridade gives the person's sequence number, and its address, internet and phone
        // rows are keyed by it; an empty result stops the save.
        const std::optional<int> numero =
            Grava_Autoridade(proc, page.mandateSaved, code, txtNome[p]->text(), cmbSexo[p]->text(),
                             dtpckrInicioMandato[p]->value(), dtpckrFimMandato[p]->value());
        if (!numero)
            return false;
        const QString seq = QString::number(*numero);
        // The address is stored only with a street that is not blank; the state is the list's
        // text, and the CEP is formatted as on loading.
        if (!txtEndereco[p]->text().trimmed().isEmpty()) {
            const AddressRecord address{txtEndereco[p]->text(), txtNumero[p]->text(), txtComplemento[p]->text(),
                                        txtBairro[p]->text(),   txtCidade[p]->text(), cmbEstado[p]->text(),
                                        FormataCEP(txtCEP[p]->text())};
            if (!Grava_AutoridadeEndereco(proc, code, seq, address))
                return false;
        }
        // The internet row is written when either the e-mail or the site is not blank.
        if (!(txtEmail[p]->text() + txtSite[p]->text()).trimmed().isEmpty()
            && !Grava_AutoridadeInternet(proc, code, seq, txtEmail[p]->text(), txtSite[p]->text())) {
            return false;
        }
        for (const PhoneLine& phone : m_telefones[p]->lines()) {
            if (!Grava_AutoridadeTelefone(proc, code, seq, phone))
                return false;
        }
    }
    return true;
}

bool AuthorityForm::VerificaPendencias(frame::Procedure& proc)
{
    // Without rules no open issues are written, and the check passes.
    if (!m_config.rules)
        return true;
    const QString tipo = frame::g().gCodigoTipoOrgao;
    frame::OkRow ok;
    // When the config has okItem, it sets the item of the OK row for the body type; the rules get
    // the form itself, so they can read names and telephone editors.
    if (m_config.okItem)
        ok.item = m_config.okItem(tipo);
    return frame::gravaPendencias(proc, formName(), frame::bodyLetter(tipo), frame::bodyTitle(tipo),
                                  m_config.rules(*this), ok);
}

}  // namespace bodies
