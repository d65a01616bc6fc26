#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

namespace frame {
class Form;
class MdiZUVO;
}

namespace platform {
class TextBox;
}

namespace testing {

class TestEnvironment;

/// Ends a desk: a menu or list a failed step left open is closed, then the
/// main window with its forms, then the program folder.
void endDesk(std::unique_ptr<frame::MdiZUVO>& window, std::unique_ptr<TestEnvironment>& env);

/// A questionnaire form as the clerk opens it from the main window's tree,
/// on a display where the clicks go through the X server: a fresh program
/// folder for municipality "0001" and the exercise asked for, its general
/// information stored, every box the program shows recorded (the advice
/// some forms give answered OK), the main window at its first size.
class TreeFormDesk {
public:
    TreeFormDesk();
    ~TreeFormDesk();
    TreeFormDesk(const TreeFormDesk&) = delete;
    TreeFormDesk& operator=(const TreeFormDesk&) = delete;

    /// Opens the form of that node with a click on the tree, each
    /// "box=keys" of `before` typed into its box; null (after the failed
    /// check) when it did not open.
    frame::Form* open(const QString& exercise, const QString& node, const QString& formName,
                      const QStringList& before = {});
    /// Opens the form of that node (open()), takes the clerk's `steps`
    /// there (actOnX, so that the box opens), shows the page of the text box
    /// of that name and clicks into it; with `held`, types it there, leaves
    /// with Tab and comes back with Shift+Tab, as she comes back to a value
    /// she typed (its text selected). The box, or null (after the failed
    /// check).
    platform::TextBox* openAtBox(const QString& exercise, const QString& node, const QString& formName,
                                 const QStringList& steps, const QString& boxName, const QString& held);
    /// Closes the form through the close box of its window, as the clerk
    /// does; fails the running test when it stays open.
    void closeTheForm();
    /// For cleanup(): the main window, its forms and the folder gone.
    void end();

    TestEnvironment& env() { return *m_env; }
    frame::MdiZUVO* window() const { return m_window.get(); }
    frame::Form* form() const { return m_form; }
    /// The texts of the boxes shown so far.
    QStringList boxes() const;

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frame::MdiZUVO> m_window;
    QPointer<frame::Form> m_form;
};

}  // namespace testing
