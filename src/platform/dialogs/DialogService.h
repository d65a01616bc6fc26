#pragma once

#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace platform {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgResult { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

/// Why the desktop did not show a help file. The desktop's opener
/// (xdg-open) tells it by how it ends: 2 when the file was not found, 3
/// when no program for the file's kind was found, 4 when the action failed
/// (which the desktops' own openers also say when they find no program for
/// the file's kind, so it does not say that a program failed).
enum class HelpRefusal {
    NoOpener,      // this computer has no program that opens a file by its kind
    FileNotFound,  // the opener did not find the file (its end 2)
    NoViewer,      // no program of this computer shows files of its kind (its end 3)
    NotShown,      // no program of this computer showed it (its end 4)
    OpenerFailed,  // the opener itself failed (any other end, or it crashed)
    Unreadable,    // the file cannot be read
};
/// Called once, when it is known whether a help file was shown: with no
/// refusal when it was, or when the program showing it is still open when
/// the answer is due; with the cause when it was not.
using HelpAnswer = std::function<void(std::optional<HelpRefusal>)>;

/// The application title used by boxes that give no title of their own.
inline QString applicationTitle() { return QStringLiteral("ZUVO"); }

/// Everything that asks the user something or shows a box goes through this
/// service, so that tests can answer from a script instead of blocking.
/// Texts may break lines with carriage returns, as the program writes them.
class DialogService {
public:
    virtual ~DialogService() = default;

    /// A message box. defaultButton counts the buttons from 1.
    virtual MsgResult message(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                              MsgIcon icon = MsgIcon::None,
                              const QString& title = applicationTitle(),
                              int defaultButton = 1) = 0;
    /// An input box; no value when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText = {}) = 0;
    /// A folder chooser; no value when the user cancels.
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& startDir) = 0;
    /// A file chooser for opening; no value when the user cancels.
    virtual std::optional<QString> chooseOpenFile(const QString& title, const QString& startDir,
                                                  const QString& filter) = 0;
    /// A file chooser for saving; no value when the user cancels.
    virtual std::optional<QString> chooseSaveFile(const QString& title, const QString& startDir,
                                                  const QString& filter) = 0;
    /// The printer set-up: the user chooses the printer (or the file, for a
    /// PDF) that the next print uses; nothing is printed. False when the
    /// user cancels.
    virtual bool printerSetup(QPrinter& printer) = 0;
    /// The print dialog shown just before printing: the user confirms the
    /// print on the printer chosen; false when the user cancels. By default
    /// the same choice as the set-up.
    virtual bool printDialog(QPrinter& printer) { return printerSetup(printer); }
    /// Asks the desktop to show the help file at a topic (0: its contents).
    /// The answer comes at once when the file cannot be asked for, or later,
    /// once the desktop's opener has ended or had its time; the program goes
    /// on meanwhile.
    virtual void showHelp(const QString& helpFile, int topic, HelpAnswer answered) = 0;
    /// Shows a modal window (pickers, previews) and returns when it closes.
    virtual int execModal(QWidget& window) = 0;
};

}  // namespace platform
