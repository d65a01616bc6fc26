// The small windows as the clerk meets them on a desktop, framed by a real
// window manager (openbox) on a virtual X display: the exercise picker
// shows where the focus is from the moment it opens, and Tab then Enter
// does what the focus mark shows; each small window, a window of its own or
// a form inside the main window framed by its work area, holds its title
// whole, and so does the box listing the forms never opened.
#include "frame/Form.h"
#include "frame/FormManager.h"
#include "frame/Globals.h"
#include "frame/MdiZUVO.h"
#include "platform/dialogs/QtDialogService.h"
#include "support/ChildRun.h"
#include "support/FramedWindows.h"
#include "support/NextModal.h"
#include "support/PendencyFixture.h"
#include "support/DeskSteps.h"
#include "support/ShowWindow.h"
#include "support/SmallWindowsDesk.h"
#include "support/TestEnvironment.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>
#include <optional>

using frame::g;
using testing::generalInformation;
using testing::Opening;
using testing::openings;
using testing::triggerMenu;

namespace {

/// A paint engine that keeps the texts drawn, not their pixels.
class TextsDrawn final : public QPaintEngine {
public:
    TextsDrawn() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QStringList texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
};

/// A surface of the screen's resolution that keeps the texts painted on it.
class TextSurface final : public QPaintDevice {
public:
    explicit TextSurface(const QSize& size) : m_size(size) {}
    QStringList texts() const { return m_engine.texts; }

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDpiX:
        case PdmPhysicalDpiX: return qRound(screen->logicalDotsPerInchX());
        case PdmDpiY:
        case PdmPhysicalDpiY: return qRound(screen->logicalDotsPerInchY());
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    QSize m_size;
    mutable TextsDrawn m_engine;
};

/// The texts a form's sub-window paints in its frame, as the main window's
/// work area shows it: its title, whole or cut short. (Only a painter whose
/// transformation scales takes the painting itself rather than a picture of
/// it; a scale of 1.000001 keeps every length.)
QStringList titlePainted(QMdiSubWindow& sub)
{
    TextSurface surface(sub.size());
    QPainter painter(&surface);
    painter.scale(1.000001, 1.000001);
    sub.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    painter.end();
    return surface.texts();
}

}  // namespace

class TestSmallWindowTitles : public QObject, private testing::SmallWindowsDesk {
    Q_OBJECT

private slots:
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void exercisePickerShowsWhereTheFocusIs();
    void smallWindowsHoldTheirTitles_data();
    void smallWindowsHoldTheirTitles();
    void listOfFormsNeverOpenedHoldsItsTitle();
};

void TestSmallWindowTitles::exercisePickerShowsWhereTheFocusIs()
{
    // The exercise picker as the clerk meets it on a desktop: the control
    // that has the focus shows it from the moment the picker opens, and
    // Tab then Enter does what the focus mark shows.
    const testing::WindowManager manager;
    QVERIFY2(manager.failure().isEmpty(), qPrintable(manager.failure()));
    QVERIFY(testing::showActive(*m_window));
    // The picker offers 2010 first, another exercise than 2008.
    g().today = [] { return QDate(2011, 5, 2); };
    platform::QtDialogService real;
    g().dialogs = &real;

    auto picture = [](QWidget& window) {
        testing::letEventsRun();
        QTest::qWait(200);
        testing::letEventsRun();
        return window.screen()->grabWindow(0, window.frameGeometry().x(), window.frameGeometry().y(),
                                           window.frameGeometry().width(), window.frameGeometry().height())
            .toImage();
    };
    // The pixels along a control's edge, inside it, in the window's picture.
    auto edge = [](const QImage& shot, QWidget& window, QWidget& control) {
        const QPoint at = control.mapToGlobal(QPoint(0, 0)) - window.frameGeometry().topLeft();
        QList<QRgb> pixels;
        const QRect r(at, control.size());
        for (int x = r.left(); x <= r.right(); ++x)
            pixels << shot.pixel(x, r.top()) << shot.pixel(x, r.top() + 1) << shot.pixel(x, r.bottom())
                   << shot.pixel(x, r.bottom() - 1);
        for (int y = r.top(); y <= r.bottom(); ++y)
            pixels << shot.pixel(r.left(), y) << shot.pixel(r.left() + 1, y) << shot.pixel(r.right(), y)
                   << shot.pixel(r.right() - 1, y);
        return pixels;
    };
    QStringList faults;
    QPointer<QWidget> first;
    QPointer<QWidget> second;
    QString firstName;
    QString secondName;
    testing::NextModal inside([&](QWidget& picker) {
        if (!QTest::qWaitForWindowExposed(&picker, testing::kWindowDeadline) || !testing::activeOnScreen(picker)) {
            faults << QStringLiteral("the picker is not shown active");
            picker.close();
            return;
        }
        first = QApplication::focusWidget();
        const QImage opened = picture(picker);
        opened.save(testing::outputDir() + QStringLiteral("/exercicio-ao-abrir.png"));
        // The focus is read once the program has had the Tab.
        if (!testing::pressKey(QStringLiteral("Tab")) || !testing::inputHandled())
            faults << QStringLiteral("the Tab did not reach the picker");
        second = QApplication::focusWidget();
        firstName = first ? first->objectName() : QString();
        secondName = second ? second->objectName() : QString();
        const QImage tabbed = picture(picker);
        tabbed.save(testing::outputDir() + QStringLiteral("/exercicio-depois-do-tab.png"));
        if (!first || !second || first == second || !picker.isAncestorOf(first) || !picker.isAncestorOf(second)) {
            faults << QStringLiteral("the focus did not move from one control of the picker to another");
        } else {
            // The control that has the focus shows it along its edge, and
            // stops showing it once the focus leaves.
            if (edge(opened, picker, *first) == edge(tabbed, picker, *first))
                faults << QStringLiteral("%1 shows no focus mark when the picker opens").arg(first->objectName());
            if (edge(opened, picker, *second) == edge(tabbed, picker, *second))
                faults << QStringLiteral("%1 shows no focus mark after Tab").arg(second->objectName());
        }
        if (!testing::pressKey(QStringLiteral("Return")))
            faults << QStringLiteral("xdotool failed");
        if (!QTest::qWaitFor([&] { return !picker.isVisible(); }, testing::kWindowDeadline)) {
            faults << QStringLiteral("Enter did not close the picker");
            picker.close();
        }
    });
    testing::pressToolButton(*m_window, QStringLiteral("MudarExercicio"));
    g().dialogs = &m_env->dialogs();
    QVERIFY(inside.seen());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QCOMPARE(firstName, QStringLiteral("UpDown1"));
    // Enter did what the button marked with the focus does.
    QCOMPARE(secondName, QStringLiteral("sscmdOk"));
    QCOMPARE(g().gAnoExercicio, QStringLiteral("2010"));
}

void TestSmallWindowTitles::smallWindowsHoldTheirTitles_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < openings().size(); ++i)
        QTest::addRow("%s", openings().at(i).tag) << i;
}

void TestSmallWindowTitles::smallWindowsHoldTheirTitles()
{
    // Each small window as the clerk opens it on a virtual display: a window
    // of its own framed by a real window manager, a form inside the main
    // window framed by its work area. Either way its title shows whole.
    const testing::WindowManager manager;
    QVERIFY2(manager.failure().isEmpty(), qPrintable(manager.failure()));
    const Opening& how = opening();
    const QString name = QLatin1String(how.window);
    if (name == u"frmBancos")
        QVERIFY(generalInformation(*m_window));
    m_env->dialogs().allowUnscriptedOk();
    QString title;
    QImage bar;           // a window of its own: its title bar on the screen
    QStringList painted;  // a form inside the main window: the texts its frame paints
    int frameWidth = 0;
    const auto look = [&](QWidget& window) {
        QVERIFY(testing::showActive(window));
        title = window.windowTitle();
        bar = testing::titleBarOnScreen(window);
    };
    const auto cancel = [](QWidget& form) {
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")), Qt::LeftButton);
    };
    if (how.modal) {
        m_env->dialogs().answerModal([&](QWidget& window) {
            look(window);
            cancel(window);
            return 0;
        });
    }
    how.open(*m_window);
    if (!how.modal) {
        frame::Form* form = frame::FormManager::instance().find(name);
        QVERIFY(form);
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        QVERIFY(sub);
        QVERIFY(QTest::qWaitForWindowExposed(sub, testing::kWindowDeadline));
        title = sub->windowTitle();
        frameWidth = sub->width();
        painted = titlePainted(*sub);
        cancel(*form);
    }
    testing::letEventsRun();
    QVERIFY(m_env->dialogs().scriptUsed());
    QVERIFY(!title.isEmpty());
    if (how.modal) {
        const std::optional<QString> cut = testing::titleNotWhole(name, title, bar);
        QVERIFY2(!cut, qPrintable(cut.value_or(QString())));
    } else {
        // The texts of the frame are its title (twice where it has a shadow).
        const bool whole = !painted.isEmpty() && painted.count(title) == painted.size();
        painted.removeDuplicates();
        QVERIFY2(whole, qPrintable(QStringLiteral("%1 \"%2\": its frame, %3 px wide, paints \"%4\"")
                                       .arg(name, title)
                                       .arg(frameWidth)
                                       .arg(painted.join(QStringLiteral("\", \"")))));
    }
}

void TestSmallWindowTitles::listOfFormsNeverOpenedHoldsItsTitle()
{
    // The real box the clerk reads, framed by a real window manager on a
    // virtual display: its forms never opened, and its title whole.
    const testing::WindowManager manager;
    QVERIFY2(manager.failure().isEmpty(), qPrintable(manager.failure()));
    platform::QtDialogService real;
    g().dialogs = &real;
    QString title;
    QImage bar;
    QStringList lines;
    std::unique_ptr<testing::NextModal> more;
    testing::NextModal box([&](QWidget& shown) {
        more = std::make_unique<testing::NextModal>([](QWidget& next) { next.close(); });
        if (auto* message = qobject_cast<QMessageBox*>(&shown)) {
            title = message->windowTitle();
            lines = message->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (testing::showActive(shown))
                bar = testing::titleBarOnScreen(shown);
        }
        shown.close();
    });
    // A fresh exercise: every form is still to be opened.
    testing::pendency::seedRegistry(false);
    triggerMenu(*m_window, "mnuFormPendencias");
    g().dialogs = &m_env->dialogs();
    QVERIFY(box.seen());
    QCOMPARE(title, QStringLiteral("Relação das telas de preenchimento obrigatório ainda não acessadas"));
    QVERIFY(!lines.isEmpty());
    if (QWidget* report = m_window->findChild<QWidget*>(QStringLiteral("dtrptPendencias")))
        report->close();
    const std::optional<QString> cut = testing::titleNotWhole(QStringLiteral("formsNeverOpened"), title, bar);
    QVERIFY2(!cut, qPrintable(cut.value_or(QString())));
}

int main(int argc, char* argv[])
{
    // Every row on one virtual X display, each with its own main window and
    // a window manager of its own started over it, as the desktop frames the
    // windows the program opens.
    if (!testing::wholeRunOnX(argv, QSize(1280, 800)))
        return 1;
    QApplication app(argc, argv);
    TestSmallWindowTitles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallwindowtitles.moc"
