// The layout check that the form tests rely on finds each kind of fault a
// clerk would meet, and nothing on a page laid out well.
#include "support/ClerkView.h"
#include "support/ShowWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

using Spoil = std::function<void(QWidget& page)>;
// Registers the std::function type with the meta-type system so that QTest can carry it as a data
// column; each row's lambda spoils the well-laid-out page in one way.
Q_DECLARE_METATYPE(Spoil)

namespace {

/// Puts a caption `text` on the row of the box `boxName`, before it
/// (`side` -1) or after it (1), `spacing` pixels from it; a caption wider
/// than its text when `width` is given, its text placed by `align`.
void beside(QWidget& page, const char* boxName, const QString& text, int spacing, Qt::Alignment align, int side,
            int width = 0)
{
    // The box is looked up by object name, so it has to be a QLineEdit that already sits directly
    // in the page's top-level layout; its index there is where the new row goes.
    auto* box = page.findChild<QLineEdit*>(boxName);
    auto* caption = new QLabel(text, &page);
    caption->setObjectName("lblBeside");
    caption->setAlignment(align | Qt::AlignVCenter);
    if (width)
        caption->setFixedWidth(width);
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    // The page's layout is the QHBoxLayout built by the test function; the cast gives access to
    // insertLayout.
    auto* layout = static_cast<QHBoxLayout*>(page.layout());
    // The index is read before the box is removed, so the new row goes back into the same slot
    // between the box's old neighbours.
    const int at = layout->indexOf(box);
    layout->removeWidget(box);
    // A negative side puts the caption first; any other value puts the box first. The cast gives
    // both branches of the conditional the common type QWidget*.
    row->addWidget(side < 0 ? static_cast<QWidget*>(caption) : box);
    row->addWidget(side < 0 ? static_cast<QWidget*>(box) : caption);
    layout->insertLayout(at, row);
    // The page keeps its current size if that is larger than its new size hint, and always gains
    // 40 px of width, so the added caption does not squeeze the rest of the row.
    page.resize(page.sizeHint().expandedTo(page.size()) + QSize(40, 0));
}

}  // namespace

class TestClerkView : public QObject {
    Q_OBJECT

private slots:
    void findsWhatTheClerkCannotSee_data();
    void findsWhatTheClerkCannotSee();
};

void TestClerkView::findsWhatTheClerkCannotSee_data()
{
    // Each row gives the start of the single report the check must make; an empty string means no
    // report at all.
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<QString>("fault");
    QTest::newRow("well laid out") << Spoil([](QWidget&) {}) << QString();
    QTest::newRow("caption cut") << Spoil([](QWidget& page) {
        page.findChild<QLabel*>("lblNome")->setFixedWidth(20);
    }) << "lblNome \"Nome do responsável\": caption";
    QTest::newRow("check box caption cut") << Spoil([](QWidget& page) {
        page.findChild<QCheckBox*>("chkAtivo")->setFixedWidth(30);
    }) << "chkAtivo \"Ativo no exercício\": caption";
    QTest::newRow("button caption cut") << Spoil([](QWidget& page) {
        page.findChild<QPushButton*>("cmdGravar")->setFixedWidth(25);
    }) << "cmdGravar \"&Gravar dados\": caption";
    QTest::newRow("box too narrow for its value") << Spoil([](QWidget& page) {
        auto* box = page.findChild<QLineEdit*>("txtValor");
        // The widestValue property names the text the check must fit into the box, and 60 px is
        // too narrow for it.
        box->setProperty("widestValue", QStringLiteral("12.345.678.901,23"));
        box->setFixedWidth(60);
    }) << "txtValor: \"12.345.678.901,23\" needs";
    QTest::newRow("box outside the page") << Spoil([](QWidget& page) {
        auto* box = new QLineEdit(&page);
        box->setObjectName("txtFora");
        // The box starts 20 px before the page's right edge but is 80 px wide, so 60 px of it hang
        // outside the page.
        box->setGeometry(page.width() - 20, 10, 80, 24);
        box->show();
    }) << "txtFora: at";
    QTest::newRow("box covered") << Spoil([](QWidget& page) {
        auto* box = page.findChild<QLineEdit*>("txtValor");
        auto* cover = new QLabel(QStringLiteral("Capa"), &page);
        cover->setObjectName("lblCapa");
        // The cover is 4 px larger than the box on every side, and raise puts it on top of the
        // box.
        cover->setGeometry(box->geometry().adjusted(-4, -4, 4, 4));
        cover->setAutoFillBackground(true);
        cover->show();
        cover->raise();
    }) << "txtValor: covered by lblCapa";
    QTest::newRow("box covered at its end") << Spoil([](QWidget& page) {
        auto* box = page.findChild<QLineEdit*>("txtValor");
        auto* cover = new QFrame(&page);
        cover->setObjectName("fraCapa");
        // The left edge moves right by the box's width minus 12. For a box at x 100 and 120 px
        // wide, the cover runs from 208 to 224, so only the box's last 12 px are hidden.
        cover->setGeometry(box->geometry().adjusted(box->width() - 12, -4, 4, 4));
        cover->setAutoFillBackground(true);
        cover->show();
        cover->raise();
    }) << "txtValor: covered by fraCapa";
    QTest::newRow("wrapping caption with a word wider than it") << Spoil([](QWidget& page) {
        auto* label = new QLabel(QStringLiteral("Resultado\n(%)"), &page);
        label->setObjectName("lblResultado");
        label->setWordWrap(true);
        // The label is 8 px narrower than the word "Resultado", so word wrap cannot fit that word
        // on one line.
        label->setFixedSize(label->fontMetrics().horizontalAdvance(QStringLiteral("Resultado")) - 8, 60);
        page.layout()->addWidget(label);
    }) << "lblResultado \"Resultado\n(%)\": a line";
    QTest::newRow("column header cut") << Spoil([](QWidget& page) {
        auto* list = new QTreeWidget(&page);
        list->setObjectName("lstvwBancos");
        list->setHeaderLabels({QStringLiteral("Quantidade de agências")});
        // A 120 px list is narrower than its single column header's text.
        list->setFixedSize(120, 60);
        page.layout()->addWidget(list);
    }) << "lstvwBancos: header \"Quantidade de agências\"";
    // Captions beside a box, on a row laid out with no spacing.
    QTest::newRow("caption touching its box") << Spoil([](QWidget& page) {
        beside(page, "txtValor", QStringLiteral("Valor"), 0, Qt::AlignLeft, -1);
    }) << "lblBeside \"Valor\": 0 px before txtValor";
    QTest::newRow("caption touching the box before it") << Spoil([](QWidget& page) {
        beside(page, "txtValor", QStringLiteral("de"), 0, Qt::AlignLeft, 1);
    }) << "lblBeside \"de\": 0 px after txtValor";
    QTest::newRow("caption right-aligned 2 px from its box") << Spoil([](QWidget& page) {
        // The 60 px caption's text is right-aligned, so it ends 2 px from the box's start.
        beside(page, "txtValor", QStringLiteral("Valor"), 2, Qt::AlignRight, -1, 60);
    }) << "lblBeside \"Valor\": 2 px before txtValor";
    QTest::newRow("caption wider than its text, the text clear of its box") << Spoil([](QWidget& page) {
        // The 90 px caption touches the box, but its left-aligned text ends well before the box,
        // so nothing is reported.
        beside(page, "txtValor", QStringLiteral("Valor"), 0, Qt::AlignLeft, -1, 90);
    }) << QString();
    QTest::newRow("brackets around a box") << Spoil([](QWidget& page) {
        beside(page, "txtValor", QStringLiteral("("), 0, Qt::AlignLeft, -1);
    }) << QString();
}

void TestClerkView::findsWhatTheClerkCannotSee()
{
    QFETCH(Spoil, spoil);
    QFETCH(QString, fault);
    QWidget page;
    auto* layout = new QHBoxLayout(&page);
    auto* nome = new QLabel(QStringLiteral("Nome do responsável"), &page);
    nome->setObjectName("lblNome");
    auto* ativo = new QCheckBox(QStringLiteral("Ativo no exercício"), &page);
    ativo->setObjectName("chkAtivo");
    auto* valor = new QLineEdit(&page);
    valor->setObjectName("txtValor");
    auto* gravar = new QPushButton(QStringLiteral("&Gravar dados"), &page);
    gravar->setObjectName("cmdGravar");
    for (QWidget* w : QList<QWidget*>{nome, ativo, valor, gravar})
        layout->addWidget(w);
    // The stretch keeps every widget at its size hint and leaves the spare width at the row's end.
    layout->addStretch();
    // The spare 40 px by 20 px means the page as first laid out cuts nothing off.
    page.resize(page.sizeHint() + QSize(40, 20));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, testing::kWindowDeadline));
    // The page is spoiled only after it is exposed, so geometry and width read by the lambdas are
    // the laid-out ones.
    spoil(page);
    // Activating the layout and processing events applies the spoiling before the check measures
    // the page.
    layout->activate();
    QApplication::processEvents();

    const QStringList unseen = testing::unseenOnPage(&page);
    if (fault.isEmpty()) {
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
        return;
    }
    // Exactly one report must appear, and it must begin with the row's fault; the rest of its text
    // is not compared. On failure, every report is printed.
    QVERIFY2(unseen.size() == 1 && unseen.first().startsWith(fault), qPrintable(unseen.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestClerkView)
#include "tst_clerkview.moc"
