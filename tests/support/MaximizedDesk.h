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
/// (the forms of the bodies are laid out alike in every exercise); then
/// what the menus and the forms' buttons open.
QList<WindowOpening> windowOpenings();

/// A name fit for a picture file.
QString pictureName(const QString& tag);

/// A widget's place in another it lies in.
QRect placeIn(const QWidget* w, const QWidget* in);

/// Every window a clerk opens, as he meets it on the most common laptop
/// screen (1366x768) with the main window maximized, on a real (virtual) X
/// display; the pictures of each page go to the test output folder.
/// init() calls startDesk(), cleanup() endDesk().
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

    /// The rows of windowShowsWhole(): the forms the tree opens
    /// (`treeForms`), or the windows the menus and the forms' buttons open.
    static void windowRows(bool treeForms);
    /// The row's window opens inside the main window's area with no scroll
    /// bar there, every page showing its boxes, captions and column headers
    /// whole, or inside the screen, whole.
    void windowShowsWhole();

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
};

}  // namespace testing
