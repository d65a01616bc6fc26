// A value a box refuses keeps the clerk in that box also when she clicks
// another control that acts at once: the control takes the focus first,
// so that the box's leave rule runs (one box, the focus back in the box),
// and the click is then dropped: no calendar, list or menu opens, no value
// steps, nothing is pasted. Once the value is mended, the same click opens
// the calendar, the list or the menu, steps the value or pastes. The
// clicks are on a date picker's arrow, a list's arrow and an up-down's
// arrows, on a date picker's text with the middle button (which pastes
// the X selection), and on a date picker's or a text box's text with the
// right button (which opens its menu), while a date box (a text box with
// the date rule) or a date picker refuses the date typed in it: in the
// real forms, opened from the main window's tree (Saúde, the mayor's), and
// in a small window that puts an up-down beside a date box and a picker,
// as no form does. Everything runs on a virtual X display managed by a
// real window manager (openbox), the clicks and keys sent through the X
// server (xdotool), Qt's real boxes answered by Enter.
#include "frame/FieldHelpers.h"
#include "frame/FieldTable.h"
#include "frame/Form.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/db/Database.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/TextBox.h"
#include "platform/widgets/UpDown.h"
#include "support/ChildRun.h"
#include "support/DeskSteps.h"
#include "support/FormDriver.h"
#include "support/FormTyping.h"
#include "support/ShowWindow.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

const QSize kScreen(1366, 768);
const QString kRefused = QStringLiteral("message: Data inválida !");

/// Where and how the clerk clicks a control.
enum class Click {
    Calendar,      // a date picker's arrow, which opens its calendar
    List,          // a list's arrow, which opens the list
    StepUp,        // an up-down's upper arrow
    StepDown,      // an up-down's lower arrow
    MiddleButton,  // the middle button on a date picker's text, which pastes the X selection
    RightButton,   // the right button on a date picker's or a box's text, which opens its menu
};

/// The date in the X selection the middle button pastes.
const QString kSelected = QStringLiteral("15/03/2005");

/// The name of the widget that has the focus, for a comparison that says
/// where it is.
QString focusedName()
{
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(none)");
}

/// The pop-up open now (a calendar, a list), by its class, for a
/// comparison that says which; empty for none.
QString openPopup()
{
    const QWidget* popup = QApplication::activePopupWidget();
    return popup ? QString::fromLatin1(popup->metaObject()->className()) : QString();
}

/// Records the first pop-up that opens while it lives (a calendar, a list,
/// a menu) by its class, and closes it: a menu's own loop would otherwise
/// hold the run.
class PopupCatcher final : public QObject {
public:
    PopupCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                if (caught.isEmpty())
                    caught = QString::fromLatin1(popup->metaObject()->className());
                popup->close();
            }
        });
        m_timer.start(20);
    }

    QString caught;

private:
    QTimer m_timer;
};

/// A small window as no form is laid out: a date box, an up-down with its
/// year box, a list and a date picker, each named as a form names its
/// controls; the date box has the date rule of the forms' date boxes.
class ArrowsWindow : public QWidget {
public:
    ArrowsWindow()
    {
        setObjectName(QStringLiteral("frmSetas"));
        setWindowTitle(QStringLiteral("Setas"));
        auto* layout = new QFormLayout(this);
        auto* date = new platform::TextBox(this);
        date->setObjectName(QStringLiteral("txtDataBase"));
        layout->addRow(QStringLiteral("Data Base"), date);
        auto* year = new platform::TextBox(this);
        year->setObjectName(QStringLiteral("txtAno"));
        auto* upDown = new platform::UpDown(this);
        upDown->setObjectName(QStringLiteral("UpDown1"));
        upDown->setBuddy(year);
        upDown->setRange(1997, 2030);
        upDown->setValue(2008);
        auto* yearRow = new QHBoxLayout;
        yearRow->addWidget(year);
        yearRow->addWidget(upDown);
        layout->addRow(QStringLiteral("Ano"), yearRow);
        auto* list = new platform::ComboBox(this);
        list->setObjectName(QStringLiteral("cmbLista"));
        for (const char* entry : {"Mensal", "Semanal", "Diário"})
            list->addItem(QString::fromUtf8(entry));
        list->setListIndex(0);
        layout->addRow(QStringLiteral("Periodicidade"), list);
        auto* picker = new platform::DatePicker(this);
        picker->setObjectName(QStringLiteral("dtpckrData"));
        picker->setValue(QDate(2008, 1, 1));
        layout->addRow(QStringLiteral("Data"), picker);
        frame::wireFieldTable(this, {frame::FieldRow(date, frame::FieldKind::Date)});
        // As every form does: a date a picker cannot hold brings the box of
        // the date boxes.
        platform::DatePicker::setRefusalNotice(frame::warnInvalidDate);
    }
};

}  // namespace

Q_DECLARE_METATYPE(Click)

class TestArrowClicks : public QObject, private testing::DeskFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusedValueDropsTheClick_data();
    void refusedValueDropsTheClick();

private:
    /// The row's form opened from the tree (or the small window shown),
    /// its "before" boxes typed into; false (after the failed check)
    /// otherwise.
    bool openTheForm();
    QWidget* control(const QString& name) const
    {
        auto* found = qobject_cast<QWidget*>(testing::controlNamed(m_form, name));
        [&] { QVERIFY2(found, qPrintable(name)); }();
        return found;
    }
    /// A click on a control (on its arrow, or on its text with another
    /// button); true once the program has had it and what it set going has
    /// run.
    bool clickOn(QWidget& control, Click click);
    /// What a control holds, for a comparison.
    static QString valueOf(const QWidget& control);

    std::unique_ptr<testing::WindowManager> m_windowManager;
    std::unique_ptr<testing::BoxAnswerer> m_answerer;
    std::unique_ptr<ArrowsWindow> m_arrows;
    QPointer<QWidget> m_form;
};

void TestArrowClicks::initTestCase()
{
    m_windowManager = std::make_unique<testing::WindowManager>();
    QVERIFY2(m_windowManager->failure().isEmpty(), qPrintable(m_windowManager->failure()));
}

void TestArrowClicks::init()
{
    QVERIFY(startDesk());
    // The general data of the municipality's year, which the forms of the
    // questionnaire need before they open.
    frame::db().exec(QStringLiteral("INSERT INTO DadosGerais (CodigoMunicipio, AnoExercicio) VALUES (?, ?)"),
                     {frame::g().gCodigoMunicipio, frame::g().gAnoExercicio});
    frame::VerificaDadosGerais();
    m_answerer = std::make_unique<testing::BoxAnswerer>();
}

void TestArrowClicks::cleanup()
{
    // A calendar or list a failed row left open goes before its window.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    m_answerer.reset();
    m_arrows.reset();
    endDesk();
}

bool TestArrowClicks::openTheForm()
{
    QFETCH(QString, node);
    QFETCH(QString, formName);
    QFETCH(QStringList, before);
    [&] {
        if (node.isEmpty()) {
            m_arrows = std::make_unique<ArrowsWindow>();
            m_arrows->show();
            m_arrows->activateWindow();
            QVERIFY(testing::waitFor([this] { return testing::keysGoTo(*m_arrows); }, testing::kWindowDeadline));
            m_form = m_arrows.get();
        } else {
            m_form = testing::openThroughNodeOnScreen(*m_window, node, formName);
            QVERIFY2(m_form, qPrintable(m_dialogs->shownText()));
        }
        for (const QString& typed : std::as_const(before)) {
            const qsizetype at = typed.indexOf(u'=');
            testing::typeInto(m_form, typed.left(at), typed.mid(at + 1));
        }
        QVERIFY(testing::inputSettled());
    }();
    return !QTest::currentTestFailed();
}

bool TestArrowClicks::clickOn(QWidget& target, Click click)
{
    bool done = false;
    const auto* box = qobject_cast<const QLineEdit*>(&target);
    const QLineEdit* text = box ? box : target.findChild<QLineEdit*>();
    switch (click) {
    case Click::Calendar:
    case Click::List:
        done = testing::clickOn(target, testing::dropDownArrow(target));
        break;
    case Click::StepUp:
    case Click::StepDown: {
        auto* upDown = qobject_cast<platform::UpDown*>(&target);
        done = upDown && testing::clickOn(click == Click::StepUp ? *upDown->upButton() : *upDown->downButton());
        break;
    }
    case Click::MiddleButton:
        QApplication::clipboard()->setText(kSelected, QClipboard::Selection);
        done = text && testing::clickOn(*text, text->rect().center(), Qt::MiddleButton);
        break;
    case Click::RightButton:
        done = text && testing::clickOn(*text, text->rect().center(), Qt::RightButton);
        break;
    }
    return done && testing::inputSettled();
}

QString TestArrowClicks::valueOf(const QWidget& control)
{
    if (const auto* picker = qobject_cast<const platform::DatePicker*>(&control))
        return picker->valueText();
    if (const auto* list = qobject_cast<const platform::ComboBox*>(&control))
        return list->text();
    if (const auto* upDown = qobject_cast<const platform::UpDown*>(&control))
        return QString::number(upDown->value());
    if (const auto* box = qobject_cast<const platform::TextBox*>(&control))
        return box->text();
    return QStringLiteral("<no value>");
}

// ---- a refused value and another control's arrow -----------------------------

void TestArrowClicks::refusedValueDropsTheClick_data()
{
    QTest::addColumn<QString>("node");           // empty: the small window
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QStringList>("before");     // "box=keys" typed first
    QTest::addColumn<QString>("refusing");       // the control she types a refused date in
    QTest::addColumn<QStringList>("mending");    // what she does in it once told
    QTest::addColumn<QString>("clicked");        // the control whose arrow she clicks
    QTest::addColumn<Click>("click");
    QTest::addColumn<QString>("after");          // the value once the mended click acted; empty: it opened a pop-up

    const QStringList mendBox = {QStringLiteral("keys End") + QStringLiteral(" BackSpace").repeated(10),
                                 QStringLiteral("type 28/02/2008")};
    // Once refused, a picker shows the date typed selected: the next digit
    // starts a new one.
    const QStringList mendPicker = {QStringLiteral("type 15/03/2005")};

    // Saúde: the base date of the municipal hospitals, the law date's picker.
    QTest::newRow("health, a date box refusing, the law date's calendar")
        << "F014" << "frmSaude" << QStringList() << "txtDataBaseHospital_0" << mendBox
        << "dtpckrDataLeiFundoMunicipal" << Click::Calendar << QString();
    // The mayor: his mandate's start refused; the end, his sex, his state.
    const QString mayor = QStringLiteral("F0412");
    const QString mayorForm = QStringLiteral("frmPrefeituraPrefeito");
    const QStringList named = {QStringLiteral("txtNome_0=FULANO DE TAL")};
    QTest::newRow("mayor, a picker refusing, the other picker's calendar")
        << mayor << mayorForm << named << "dtpckrInicioMandato_0" << mendPicker << "dtpckrFimMandato_0"
        << Click::Calendar << QString();
    QTest::newRow("mayor, a picker refusing, the sex list")
        << mayor << mayorForm << named << "dtpckrInicioMandato_0" << mendPicker << "cmbSexo_0" << Click::List
        << QString();
    QTest::newRow("mayor, a picker refusing, the state list")
        << mayor << mayorForm << named << "dtpckrInicioMandato_0" << mendPicker << "cmbEstado_0" << Click::List
        << QString();
    // The small window: an up-down, and a list beside a date box.
    QTest::newRow("a date box refusing, an up-down's upper arrow")
        << QString() << QString() << QStringList() << "txtDataBase" << mendBox << "UpDown1" << Click::StepUp
        << "2009";
    QTest::newRow("a date box refusing, an up-down's lower arrow")
        << QString() << QString() << QStringList() << "txtDataBase" << mendBox << "UpDown1" << Click::StepDown
        << "2007";
    QTest::newRow("a picker refusing, an up-down's upper arrow")
        << QString() << QString() << QStringList() << "dtpckrData" << mendPicker << "UpDown1" << Click::StepUp
        << "2009";
    QTest::newRow("a date box refusing, a list")
        << QString() << QString() << QStringList() << "txtDataBase" << mendBox << "cmbLista" << Click::List
        << QString();
    QTest::newRow("a date box refusing, a picker's calendar")
        << QString() << QString() << QStringList() << "txtDataBase" << mendBox << "dtpckrData" << Click::Calendar
        << QString();
    // The picker's text: the middle button's paste, the right button's menu.
    QTest::newRow("a date box refusing, the middle button on a picker")
        << QString() << QString() << QStringList() << "txtDataBase" << mendBox << "dtpckrData"
        << Click::MiddleButton << kSelected;
    QTest::newRow("a date box refusing, the right button on a picker")
        << QString() << QString() << QStringList() << "txtDataBase" << mendBox << "dtpckrData"
        << Click::RightButton << QString();
    // Another box's text.
    QTest::newRow("a date box refusing, the right button on another box")
        << QString() << QString() << QStringList() << "txtDataBase" << mendBox << "txtAno" << Click::RightButton
        << QString();
}

void TestArrowClicks::refusedValueDropsTheClick()
{
    QFETCH(QString, refusing);
    QFETCH(QStringList, mending);
    QFETCH(QString, clicked);
    QFETCH(Click, click);
    QFETCH(QString, after);

    QVERIFY(openTheForm());
    QWidget* target = control(clicked);
    QVERIFY(target);
    const QString before = valueOf(*target);
    QVERIFY(testing::actOnX(m_form, {QStringLiteral("click ") + refusing, QStringLiteral("type 31/02/2008")}));
    QCOMPARE(m_dialogs->shownText(), QString());
    QCOMPARE(focusedName(), refusing);

    // Refused: one box, the focus back, the click dropped.
    {
        const PopupCatcher opened;
        const bool handled = clickOn(*target, click);
        QCOMPARE(opened.caught, QString());
        QVERIFY(handled);
    }
    QCOMPARE(m_dialogs->shownText(), kRefused);
    QCOMPARE(focusedName(), refusing);
    QCOMPARE(valueOf(*target), before);
    // She reads the box: nothing goes on stepping meanwhile. Her next click
    // comes then, not as the second click of a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QCOMPARE(valueOf(*target), before);

    // Mended, the same click works, with no box.
    m_dialogs->shown.clear();
    QVERIFY(testing::actOnX(m_form, mending));
    QVERIFY(clickOn(*target, click));
    QCOMPARE(m_dialogs->shownText(), QString());
    if (after.isEmpty()) {
        QTRY_VERIFY2_WITH_TIMEOUT(!openPopup().isEmpty(), "the mended click opened nothing", testing::kWindowDeadline);
        QVERIFY(testing::pressKey(QStringLiteral("Escape")) && testing::inputSettled());
        QCOMPARE(openPopup(), QString());
        QCOMPARE(valueOf(*target), before);
    } else {
        QCOMPARE(valueOf(*target), after);
    }
    QCOMPARE(focusedName(), clicked);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestArrowClicks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_arrowclicks.moc"
