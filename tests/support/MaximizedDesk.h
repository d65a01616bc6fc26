#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QMdiArea;
class QWidget;

namespace frame {
struct AnnexKind;
class Form;
class MdiZUVO;
}

namespace testing {

class TestEnvironment;

/// The most common laptop screen.
inline constexpr QSize kLaptopScreen(1366, 768);
inline constexpr QSize kFirstSize(1024, 720);
/// What a desktop takes of the laptop screen: a task bar below, and a title
/// bar above each window. The virtual display has no window manager: the
/// test gives a maximized window the room one would leave inside its frame.
inline constexpr int kTaskBar = 40;
inline constexpr int kTitleBar = 30;
inline const QRect kMaximizedRoom(0, kTitleBar, 1366, 768 - kTaskBar - kTitleBar);

/// A body of each annexed kind, by its node key.
QString bodyKey(const frame::AnnexKind& kind);

/// How a window is opened and what it is.
struct WindowOpening {
    QString tag;
    QString how;     // a node of the tree, a menu entry, or a button of a form
    QString window;  // its design name
    QString exercise;
};

/// Every node of the navigation tree that opens a form, with the bodies of
/// each annexed kind; the questionnaire's parts in both kinds of exercise
/// (the forms of the bodies are laid out alike in every exercise). Tagged
/// "exercise node part / node".
QList<WindowOpening> treeOpenings();

/// A name fit for a picture file.
QString pictureName(const QString& tag);

/// A widget's place in another it lies in.
QRect placeIn(const QWidget* w, const QWidget* in);

/// Every window a clerk opens, as he meets it on the most common laptop
/// screen (1366x768) with the main window maximized, on a real (virtual) X
/// display; the pictures of each page go to the test output folder.
/// init() calls startDesk(), cleanup() endDesk(); or, for rows that share
/// one main window, each row calls mainWindowKeptFor(), cleanup()
/// closeForms() and cleanupTestCase() endDesk().
class MaximizedDesk {
protected:
    MaximizedDesk();
    ~MaximizedDesk();
    MaximizedDesk(const MaximizedDesk&) = delete;
    MaximizedDesk& operator=(const MaximizedDesk&) = delete;

    void startDesk();
    void endDesk();

    /// The main window of an exercise with general data and a body of each
    /// annexed kind, maximized (or at its first size), made the active one.
    bool openMainWindow(const QString& exercise, bool maximized = true);
    /// A form opened from its node of the tree; null when none opened.
    frame::Form* openNode(const QString& key, const QString& form);
    QMdiArea* area() const;
    /// What is not whole of a form hosted in the area, page by page; the
    /// pictures of its pages are saved under the tag's name.
    QStringList unseenInTheArea(frame::Form* form, const QString& tag);

    /// The main window of the exercise, kept from one row to the next: a
    /// fresh program folder and main window (as startDesk() and
    /// openMainWindow() make them, an open issue stored for the report)
    /// when there is none, or it is of another exercise.
    bool mainWindowKeptFor(const QString& exercise);
    /// The forms a row opened closed through their closing step; when one
    /// stays open, the desk is ended for the next row to start afresh.
    void closeForms();

    /// The form the node opens shows whole inside the main window's area:
    /// no scroll bar there, every page showing its boxes, captions and
    /// column headers whole; the pictures of its pages are saved under the
    /// row's tag.
    void treeFormShowsWhole(const QString& node, const QString& form);
    /// The window the menu entry or the form's button (`how`) opens shows
    /// whole inside the screen or the main window's area, in a fresh main
    /// window of 2008 with an open issue stored for the report.
    void windowShowsWhole(const QString& how, const QString& window);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;

private:
    /// The exercise of the main window open.
    QString m_exercise;
};

}  // namespace testing
