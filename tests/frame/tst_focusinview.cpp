// The box a clerk types into is always in sight: with the main window
// restored to its first size, every form of the questionnaire opened from
// the tree, and Tab, Shift+Tab, Enter, access keys, page changes, the load
// and a refused value moving the focus, the focused box and its caption lie
// inside the visible part of the window's area; the clerk's own scrolling
// stays when the focus did not move.
#include "app/FormCatalog.h"
#include "frame/FocusInView.h"
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "frame/NavigationRoutes.h"
#include "frame/NavigationTree.h"
#include "platform/db/Database.h"
#include "platform/widgets/TreeView.h"
#include "support/ClerkView.h"
#include "support/AnnexedBody.h"
#include "support/ChildRun.h"
#include "support/FocusMoves.h"
#include "support/FormTyping.h"
#include "support/KeyDriver.h"
#include "support/Screenshot.h"
#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using frame::Form;
using frame::FormManager;
using testing::KeyDriver;

namespace {

/// The annexed body the forms of the bodies are opened for.
const QString kBodyType = QStringLiteral("03");
const QString kBodySequence = QStringLiteral("002");

/// Where the part of a widget the clerk must see lies in the area's viewport.
QRect inViewport(const QWidget* w, const QWidget* viewport)
{
    const QRect part = frame::shownPart(w);
    return {w->mapTo(viewport, part.topLeft()), part.size()};
}

/// What the clerk types on each page of a form before walking it, so that
/// its boxes open: "box=keys", the box named with or without the index of
/// its page or element (each matching box of the page gets the keys).
QStringList openingKeys(const QString& form)
{
    static const QHash<QString, QStringList> keys = {
        {QStringLiteral("frmServicosPublicos"), {QStringLiteral("chkServicoPublico= ")}},
        {QStringLiteral("frmAdministrativo"),
         {QStringLiteral("txtQtdeOrgaosAdmDireta=1"), QStringLiteral("txtQtdeOrgaosAdmIndireta=1")}},
        {QStringLiteral("frmEndereco"), {QStringLiteral("txtEndereco=RUA DAS FLORES")}},
        {QStringLiteral("frmPrefeituraPrefeito"), {QStringLiteral("txtNome=FULANO DE TAL")}},
        {QStringLiteral("frmPrefeituraVice"), {QStringLiteral("txtNome=FULANO DE TAL")}},
        {QStringLiteral("frmResponsavelControleInterno"), {QStringLiteral("txtNome=FULANO DE TAL")}},
        {QStringLiteral("frmComissaoPermanenteLicitacao"), {QStringLiteral("txtNome=FULANO DE TAL")}},
        {QStringLiteral("frmCamaraMesaAtual"), {QStringLiteral("txtNome=FULANO DE TAL")}},
        {QStringLiteral("frmCamaraMesaExercicio"), {QStringLiteral("txtNome=FULANO DE TAL")}},
        {QStringLiteral("frmAnexosDirigente"), {QStringLiteral("txtNome=FULANO DE TAL")}},
    };
    return keys.value(form);
}

/// The first node of the navigation tree that opens each form, as the
/// program builds the tree with one annexed body.
QHash<QString, QString> nodesOfForms()
{
    platform::TreeView tree;
    frame::addFixedNodes(tree);
    const frame::AnnexKind& kind = *frame::annexKindOfType(kBodyType);
    frame::addBodyNodes(tree, kind.parentKey, kind.newBodyKey + kBodyType + kBodySequence, QStringLiteral("X"));
    QHash<QString, QString> nodes;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const QString key = platform::TreeView::keyOf(*it);
        QString form;
        if (const frame::Route* route = frame::routeOf(key))
            form = QString::fromUtf16(route->form);
        else if (const int child = key.right(1).toInt(); key.size() == 12 && child >= 1 && child <= 7)
            form = frame::bodyChildForm(child);
        if (!form.isEmpty() && !nodes.contains(form))
            nodes.insert(form, key);
    }
    return nodes;
}

/// A form wider than the area, two pages of captioned boxes in one row,
/// that gives the focus to the last box of a page before it is shown: in
/// its load or in its activation. Its pages may lie in a scrolling part of
/// their own, narrower than they are.
class WideForm final : public Form {
public:
    WideForm(bool inLoad, int page, bool scrolling)
        : Form(QStringLiteral("frmLargo")), m_inLoad(inLoad), m_page(page), m_tabs(new QTabWidget)
    {
        for (int p = 0; p < 2; ++p) {
            auto* pageWidget = new QWidget;
            auto* row = new QHBoxLayout(pageWidget);
            for (int b = 0; b < 8; ++b) {
                row->addWidget(new QLabel(QStringLiteral("Caixa %1").arg(b + 1), pageWidget));
                auto* box = new QLineEdit(pageWidget);
                box->setObjectName(QStringLiteral("box%1_%2").arg(p).arg(b));
                box->setMinimumWidth(120);
                row->addWidget(box);
            }
            m_tabs->addTab(pageWidget, QStringLiteral("Página &%1").arg(p + 1));
        }
        auto* layout = new QVBoxLayout(this);
        if (!scrolling) {
            layout->addWidget(m_tabs);
            return;
        }
        auto* part = new QScrollArea(this);
        part->setWidget(m_tabs);
        part->setWidgetResizable(true);
        part->setFixedSize(900, 200);
        layout->addWidget(part);
    }

protected:
    void formLoad() override
    {
        if (m_inLoad)
            focusLast();
    }
    void formActivate() override
    {
        if (!m_inLoad)
            focusLast();
    }
    bool usesDatabase() const override { return false; }

private:
    void focusLast()
    {
        m_tabs->setCurrentIndex(m_page);
        findChild<QWidget*>(QStringLiteral("box%1_7").arg(m_page))->setFocus(Qt::OtherFocusReason);
    }

    bool m_inLoad;
    int m_page;
    QTabWidget* m_tabs;
};

}  // namespace

class TestFocusInView : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionNamesTheBox_data();
    void captionNamesTheBox();
    void everyBoxOfEveryPageInView_data();
    void everyBoxOfEveryPageInView();
    void clerkMoveShowsTheBox_data();
    void clerkMoveShowsTheBox();
    void clerksScrollingStaysWhenTheFocusComesBack();
    void focusGivenBeforeTheFormShows_data();
    void focusGivenBeforeTheFormShows();

private:
    /// The main window at its first size with the form opened from the tree
    /// node; null when it did not open.
    Form* openFromTheTree(const QString& node, const QString& form, const QString& exercise);
    /// Why the focused box, or its captions where they fit in the area with
    /// it, are not whole in the visible part of the area; empty when they are.
    QString unseenFocus() const;
    /// Switches the form's pages as the clerk does: Alt and the page's
    /// access key, or a click on its tab.
    void showPage(QTabWidget* tabs, int page);
    QMdiArea* area() const { return m_window->findChild<QMdiArea*>(QStringLiteral("mdiArea")); }

    std::unique_ptr<testing::TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
};

void TestFocusInView::init()
{
    m_env = std::make_unique<testing::TestEnvironment>();
}

void TestFocusInView::cleanup()
{
    m_window.reset();
    FormManager::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

Form* TestFocusInView::openFromTheTree(const QString& node, const QString& form, const QString& exercise)
{
    m_env->selectMunicipality(QStringLiteral("1001"), exercise);
    app::registerAllForms();
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio});
    testing::addAnnexedBody(kBodyType, kBodySequence, QStringLiteral("SERVICO AUTONOMO DE AGUA"));
    // The advice some forms give on entering a page is answered OK.
    m_env->dialogs().allowUnscriptedOk();
    m_window = testing::mainWindowAtFirstSize();
    if (!m_window)
        return nullptr;
    Form* opened = testing::openThroughNode(*m_window, node, form);
    QApplication::processEvents();
    return opened && opened->isVisible() ? opened : nullptr;
}

QString TestFocusInView::unseenFocus() const
{
    QWidget* focus = KeyDriver::focused();
    if (!focus)
        return QStringLiteral("no focus");
    QWidget* viewport = area()->viewport();
    if (!viewport->isAncestorOf(focus))
        return QStringLiteral("the focus is outside the area: ") + focus->objectName();
    QWidget* box = frame::focusedBox(focus);
    // What the area shows, and of it what the scrolling parts of the form
    // around the box show.
    QRect shown = viewport->rect();
    for (QWidget* up = box->parentWidget(); up != viewport; up = up->parentWidget()) {
        if (const auto* part = qobject_cast<const QAbstractScrollArea*>(up))
            shown &= QRect(part->viewport()->mapTo(viewport, QPoint(0, 0)), part->viewport()->size());
    }
    const QRect b = inViewport(box, viewport);
    const QString where = box->objectName() + testing::rectText(b) + QStringLiteral(" in ") + testing::rectText(shown);
    // A box wider or taller than the area shows from its start.
    const QRect seen = b.intersected(shown);
    if (seen.topLeft() != b.topLeft() || seen.width() < std::min(b.width(), shown.width())
        || seen.height() < std::min(b.height(), shown.height()))
        return QStringLiteral("box out of sight: ") + where;
    // Its captions where they fit in the area together with it, else the
    // nearest one where that fits.
    const QList<QLabel*> captions = frame::captionsOf(box);
    QRect all = b;
    for (const QLabel* caption : captions)
        all |= inViewport(caption, viewport);
    const auto fits = [&](const QRect& r) { return r.width() <= shown.width() && r.height() <= shown.height(); };
    for (const QLabel* caption : captions) {
        const QRect c = inViewport(caption, viewport);
        if ((fits(all) || (caption == captions.first() && fits(b | c))) && !shown.contains(c))
            return QStringLiteral("caption \"%1\" %2 out of sight: ").arg(caption->text(), testing::rectText(c)) + where;
    }
    return {};
}

void TestFocusInView::showPage(QTabWidget* tabs, int page)
{
    const QString caption = tabs->tabText(page);
    const int key = caption.indexOf(u'&');
    // Pages sharing an access key ("&1", "&10") take turns.
    for (int press = 0; key >= 0 && press < tabs->count() && tabs->currentIndex() != page; ++press)
        QVERIFY(KeyDriver::press(Qt::Key(caption.at(key + 1).toUpper().unicode()), {}, Qt::AltModifier));
    if (tabs->currentIndex() != page)
        testing::clickTab(tabs, page);
    QApplication::processEvents();
    QCOMPARE(tabs->currentIndex(), page);
}

// ---- the caption of a box -------------------------------------------------

void TestFocusInView::captionNamesTheBox_data()
{
    QTest::addColumn<QString>("box");
    // Its captions, the nearest first, "|" between them.
    QTest::addColumn<QString>("captions");
    // A small page: a caption left of its box, a grid with row captions
    // and column headings, a buddy above another label, a check box.
    QTest::newRow("left on its row") << "name" << "Nome";
    QTest::newRow("heading over its column, then the row") << "date1" << "Data Base|Municipal";
    QTest::newRow("heading nearer than the row caption") << "source2" << "Fonte|Estadual";
    QTest::newRow("row caption nearer than the heading") << "units2" << "Estadual|Unidades";
    QTest::newRow("buddy alone, though a label is nearer") << "mail" << "E-mail";
    QTest::newRow("check box names itself") << "check" << "";
    QTest::newRow("hidden label is no caption") << "lone" << "";
    QTest::newRow("heading whose text ends short of the box") << "count" << "Qtde";
}

void TestFocusInView::captionNamesTheBox()
{
    QFETCH(QString, box);
    QFETCH(QString, captions);
    QWidget page;
    auto* grid = new QGridLayout(&page);
    const auto label = [&](const QString& text, int row, int column, int columns = 1) {
        auto* l = new QLabel(text, &page);
        grid->addWidget(l, row, column, 1, columns);
        return l;
    };
    const auto field = [&](const QString& name, int row, int column) {
        auto* f = new QLineEdit(&page);
        f->setObjectName(name);
        grid->addWidget(f, row, column);
        return f;
    };
    label(QStringLiteral("Nome"), 0, 0);
    field(QStringLiteral("name"), 0, 1);
    label(QStringLiteral("Unidades"), 1, 1);
    label(QStringLiteral("Fonte"), 1, 2);
    label(QStringLiteral("Data Base"), 1, 3);
    label(QStringLiteral("Municipal"), 2, 0);
    field(QStringLiteral("units1"), 2, 1);
    field(QStringLiteral("source1"), 2, 2);
    field(QStringLiteral("date1"), 2, 3);
    label(QStringLiteral("Estadual"), 3, 0);
    field(QStringLiteral("units2"), 3, 1);
    field(QStringLiteral("source2"), 3, 2);
    // The e-mail box: a note on its left, its caption above it.
    label(QStringLiteral("(opcional)"), 4, 0);
    label(QStringLiteral("E-mail"), 4, 1)->setBuddy(field(QStringLiteral("mail"), 5, 1));
    auto* check = new QCheckBox(QStringLiteral("Possui"), &page);
    check->setObjectName(QStringLiteral("check"));
    grid->addWidget(check, 6, 1);
    label(QStringLiteral("Oculto"), 7, 0)->hide();
    field(QStringLiteral("lone"), 7, 4);
    // A heading over the whole row, its text over the first column only.
    label(QStringLiteral("Pessoal"), 8, 0, 5);
    label(QStringLiteral("Qtde"), 9, 3);
    field(QStringLiteral("count"), 9, 4);
    // Rows wide apart, so that a heading over a column is far above its
    // lower boxes.
    grid->setVerticalSpacing(30);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, testing::kWindowDeadline));

    auto* named = page.findChild<QWidget*>(box);
    QVERIFY(named);
    QStringList found;
    for (const QLabel* caption : frame::captionsOf(named))
        found << caption->text();
    QCOMPARE(found.join(u'|'), captions);
}

// ---- every form, every box ------------------------------------------------

void TestFocusInView::everyBoxOfEveryPageInView_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("exercise");
    const QHash<QString, QString> nodes = nodesOfForms();
    // Every form shown in the main window's area; the exercise and
    // municipality pickers open as boxes of their own.
    for (const QString& form : frame::formsClosedTogether()) {
        if (form == u"frmExercicio" || form == u"frmMunicipios")
            continue;
        QString node = nodes.value(form);
        QString exercise = QStringLiteral("2008");
        // From 2009 on, the economic-financial node opens the later form.
        if (form == u"frmEconomicoFinanceiroApos2009") {
            node = nodes.value(QStringLiteral("frmEconomicoFinanceiro"));
            exercise = QStringLiteral("2009");
        }
        QTest::newRow(qPrintable(form)) << node << exercise;
    }
}

void TestFocusInView::everyBoxOfEveryPageInView()
{
    QFETCH(QString, node);
    QFETCH(QString, exercise);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY2(!node.isEmpty(), qPrintable(QStringLiteral("no node of the tree opens ") + name));
    Form* form = openFromTheTree(node, name, exercise);
    QVERIFY2(form, qPrintable(name));

    // The first focus of the load.
    if (form->isAncestorOf(KeyDriver::focused()))
        QVERIFY2(unseenFocus().isEmpty(), qPrintable(QStringLiteral("on opening: ") + unseenFocus()));

    auto* tabs = form->findChild<QTabWidget*>();
    const int pages = tabs ? tabs->count() : 1;
    QSet<QString> typed;
    for (int page = 0; page < pages; ++page) {
        QWidget* shown = form;
        if (tabs) {
            showPage(tabs, page);
            shown = tabs->widget(page);
            const QString where = QStringLiteral("page %1 shown: ").arg(page + 1);
            if (form->isAncestorOf(KeyDriver::focused()))
                QVERIFY2(unseenFocus().isEmpty(), qPrintable(where + unseenFocus()));
        }
        for (const QString& step : openingKeys(name)) {
            for (QWidget* field : testing::keyboardFields(shown)) {
                if (field->objectName().section(u'_', 0, 0) != step.section(u'=', 0, 0))
                    continue;
                QVERIFY(testing::focusInto(field));
                QVERIFY(KeyDriver::type(step.section(u'=', 1)));
                typed << step;
            }
        }
        const QList<QWidget*> fields = testing::keyboardFields(shown);
        if (fields.isEmpty())
            continue;
        QSet<QWidget*> seen;
        // Tab and Shift+Tab round the page from its first box, each stop seen.
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers()},
                                             std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            QVERIFY(testing::focusInto(fields.first()));
            QList<QWidget*> visited;
            for (QWidget* at = KeyDriver::focused(); at && form->isAncestorOf(at) && !visited.contains(at);
                 at = KeyDriver::focused()) {
                visited << at;
                seen << frame::focusedBox(at);
                const QString where = QStringLiteral("page %1, %2 to %3: ")
                                          .arg(page + 1)
                                          .arg(key == Qt::Key_Tab ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab"),
                                               at->objectName());
                QVERIFY2(unseenFocus().isEmpty(), qPrintable(where + unseenFocus()));
                QVERIFY(KeyDriver::press(key, {}, modifiers));
            }
        }
        // A box Tab does not reach gets the focus as the program gives it.
        for (QWidget* field : fields) {
            if (seen.contains(field))
                continue;
            QVERIFY(testing::focusInto(field));
            QApplication::processEvents();
            QVERIFY2(unseenFocus().isEmpty(), qPrintable(QStringLiteral("page %1, focus set to %2: ")
                                                             .arg(page + 1)
                                                             .arg(field->objectName())
                                                         + unseenFocus()));
        }
    }
    for (const QString& step : openingKeys(name))
        QVERIFY2(typed.contains(step), qPrintable(QStringLiteral("no box for ") + step));
}

// ---- single moves of the clerk --------------------------------------------

void TestFocusInView::clerkMoveShowsTheBox_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("from");
    // What the clerk types from the box `from` on: keys named in angle
    // brackets as a key sequence names them ("<Tab>"), else text.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("to");
    // A caption of the box the focus ends in, which the clerk sees with it.
    QTest::addColumn<QString>("caption");
    const QString tab = QStringLiteral("<Tab>");
    const QString saude = QStringLiteral("frmSaude");
    QTest::newRow("health, six Tabs from the law box to the base date")
        << "F014" << saude << "txtLeiFundoMunicipal" << QStringList(6, tab) << "txtDataBaseHospital_0" << "Data Base";
    QTest::newRow("health, Enter from the source to the base date")
        << "F014" << saude << "txtFonteHospital_1" << QStringList{"<Return>"} << "txtDataBaseHospital_1"
        << "Data Base";
    QTest::newRow("health, Shift+Tab from the next row back to the base date")
        << "F014" << saude << "txtQtdeUnidHospital_1" << QStringList{"<Shift+Backtab>"} << "txtDataBaseHospital_0"
        << "Data Base";
    // A date that does not exist is refused when the clerk leaves it: the
    // focus goes back to it from the next row's first box.
    QTest::newRow("health, refused date puts the focus back")
        << "F014" << saude << "txtDataBaseHospital_0" << QStringList{"31022005", tab} << "txtDataBaseHospital_0"
        << "Data Base";
    QTest::newRow("health, Tab back to the first column")
        << "F014" << saude << "txtDataBaseHospital_0" << QStringList{tab} << "txtQtdeUnidHospital_1" << "Estado";
    const QString educacao = QStringLiteral("frmEducacao");
    QTest::newRow("education, Tab to the last network")
        << "F013" << educacao << "txtQtdeMatrEdInfantilCreche_0" << QStringList(4, tab)
        << "txtQtdeMatrEdInfantilCreche_4" << "Filantrópica";
    QTest::newRow("education, access key to the second page")
        << "F013" << educacao << "txtQtdeMatrEdInfantilCreche_4" << QStringList{"<Alt+2>"} << "txtPercentAprovacao_0"
        << "Município";
    QTest::newRow("education, Tab to the transfers")
        << "F013" << educacao << "txtLeiFundoMunicipal" << QStringList{"<Alt+2>"} + QStringList(13, tab)
        << "txtTransfDeOutrasRedes" << "De outras redes";
    QTest::newRow("administration, the servants open to the right")
        << "P03" << "frmAdministrativo" << "txtQtdeOrgaosAdmDireta" << QStringList{"3", tab}
        << "txtQtdeServidorAtivoAdmDireta" << "3.1.2 - Nº Total de Servidores Ativos";
    QTest::newRow("address, the number after the street")
        << "F0411" << "frmEndereco" << "txtEndereco" << QStringList{"RUA DAS FLORES", tab} << "txtNumero" << "Nº";
}

void TestFocusInView::clerkMoveShowsTheBox()
{
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, from);
    QFETCH(QStringList, keys);
    QFETCH(QString, to);
    QFETCH(QString, caption);
    Form* opened = openFromTheTree(node, form, QStringLiteral("2008"));
    QVERIFY(opened);
    auto* start = opened->findChild<QWidget*>(from);
    QVERIFY2(start, qPrintable(from));
    QVERIFY(testing::focusInto(start));
    for (const QString& step : keys) {
        if (step.startsWith(u'<') && step.endsWith(u'>')) {
            const QKeyCombination key = QKeySequence::fromString(step.mid(1, step.size() - 2))[0];
            const QString text = key.key() == Qt::Key_Return ? QStringLiteral("\r") : QString();
            QVERIFY2(KeyDriver::press(key.key(), text, key.keyboardModifiers()), qPrintable(step));
        } else {
            QVERIFY(KeyDriver::type(step));
        }
    }
    QApplication::processEvents();
    QCOMPARE(KeyDriver::focused()->objectName(), to);
    const QString picture = QString::fromLatin1(QTest::currentDataTag()).remove(u',').replace(u' ', u'-');
    QVERIFY(testing::saveScreenshot(*m_window, QStringLiteral("foco-") + picture + QStringLiteral(".png")));
    QVERIFY2(unseenFocus().isEmpty(), qPrintable(unseenFocus()));
    // The caption the clerk reads for the box is one of its captions, in sight.
    QStringList named;
    for (const QLabel* label : frame::captionsOf(frame::focusedBox(KeyDriver::focused()))) {
        if (area()->viewport()->rect().contains(inViewport(label, area()->viewport())))
            named << label->text();
    }
    QVERIFY2(named.contains(caption), qPrintable(named.join(QStringLiteral(", "))));
}

void TestFocusInView::clerksScrollingStaysWhenTheFocusComesBack()
{
    Form* opened = openFromTheTree(QStringLiteral("F014"), QStringLiteral("frmSaude"), QStringLiteral("2008"));
    QVERIFY(opened);
    QVERIFY(testing::focusInto(opened->findChild<QWidget*>(QStringLiteral("txtLeiFundoMunicipal"))));
    QScrollBar* across = area()->horizontalScrollBar();
    QVERIFY2(across->maximum() > 0, "the health form is wider than the area");
    // The clerk drags the bar to the far right: the law box leaves his sight.
    across->setValue(across->maximum());
    QApplication::processEvents();
    QVERIFY(!unseenFocus().isEmpty());
    // A box comes up over the window and goes; the focus comes back to the
    // box it left, and the area stays where the clerk put it.
    QVERIFY(testing::showBoxOver(*m_window, QMessageBox::Information, QStringLiteral("ZUVO"), QStringLiteral("Aviso")));
    QApplication::processEvents();
    QCOMPARE(KeyDriver::focused()->objectName(), QStringLiteral("txtLeiFundoMunicipal"));
    QCOMPARE(across->value(), across->maximum());
    // Tab and Shift+Tab are moves: the date and the law box come into
    // sight again, with their captions.
    QVERIFY(KeyDriver::press(Qt::Key_Tab));
    QVERIFY2(unseenFocus().isEmpty(), qPrintable(unseenFocus()));
    QVERIFY(KeyDriver::press(Qt::Key_Backtab, {}, Qt::ShiftModifier));
    QCOMPARE(KeyDriver::focused()->objectName(), QStringLiteral("txtLeiFundoMunicipal"));
    QVERIFY2(unseenFocus().isEmpty(), qPrintable(unseenFocus()));
}

void TestFocusInView::focusGivenBeforeTheFormShows_data()
{
    QTest::addColumn<bool>("inLoad");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("scrolling");
    QTest::newRow("in the load") << true << 0 << false;
    QTest::newRow("in the load, on a page never shown") << true << 1 << false;
    QTest::newRow("in the activation, on a page never shown") << false << 1 << false;
    QTest::newRow("in the load, in a scrolling part of the form") << true << 0 << true;
}

void TestFocusInView::focusGivenBeforeTheFormShows()
{
    QFETCH(bool, inLoad);
    QFETCH(int, page);
    QFETCH(bool, scrolling);
    m_env->selectMunicipality(QStringLiteral("1001"), QStringLiteral("2008"));
    m_window = testing::mainWindowAtFirstSize();
    QVERIFY(m_window);
    FormManager& manager = FormManager::instance();
    manager.registerForm(QStringLiteral("frmLargo"), [=] { return new WideForm(inLoad, page, scrolling); });
    manager.show(manager.form(QStringLiteral("frmLargo")));
    QApplication::processEvents();
    QCOMPARE(KeyDriver::focused()->objectName(), QStringLiteral("box%1_7").arg(page));
    QVERIFY2(unseenFocus().isEmpty(), qPrintable(unseenFocus()));
}

int main(int argc, char* argv[])
{
    // The forms are measured as a real display draws them (its fonts, the
    // main window's frame), all rows on one display: each makes its own
    // main window.
    if (!testing::wholeRunOnX(argv, QSize(1280, 800)))
        return 1;
    QApplication app(argc, argv);
    TestFocusInView test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_focusinview.moc"
