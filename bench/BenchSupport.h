#pragma once

// What the benchmarks share: a dialog service that never waits for a
// person, and a watch on the paints a widget receives.

#include "platform/dialogs/DialogService.h"

#include <QEvent>
#include <QObject>
#include <QStringList>

namespace bench {

/// Any box the measured work raises is a fault of the set-up: it is noted
/// and answered at once.
class NoBoxes final : public platform::DialogService {
public:
    platform::MsgResult message(const QString& text, platform::MsgButtons, platform::MsgIcon, const QString&,
                                int) override
    {
        raised << text;
        return platform::MsgResult::Ok;
    }
    std::optional<QString> input(const QString& prompt, const QString&, const QString&) override
    {
        raised << prompt;
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(const QString& title, const QString&) override
    {
        raised << title;
        return std::nullopt;
    }
    std::optional<QString> chooseOpenFile(const QString& title, const QString&, const QString&) override
    {
        raised << title;
        return std::nullopt;
    }
    std::optional<QString> chooseSaveFile(const QString& title, const QString&, const QString&) override
    {
        raised << title;
        return std::nullopt;
    }
    bool printerSetup(QPrinter&) override { return false; }
    void showHelp(const QString&, int, platform::HelpAnswer answered) override { answered(std::nullopt); }
    int execModal(QWidget&) override
    {
        raised << QStringLiteral("modal window");
        return 0;
    }

    QStringList raised;
};

/// Counts the paints the watched widgets receive.
class PaintCount final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace bench
