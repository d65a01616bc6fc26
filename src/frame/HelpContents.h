#pragma once

#include <QObject>

namespace frame {

/// The help's contents as the main window asks for them: the desktop's
/// opener is asked to show the help file, and the clerk is told what its
/// answer means when it did not. One request at a time: while the desktop
/// has not answered, asking again (F1 pressed or held down, the menu chosen
/// again) starts no other opener and shows no other box.
class HelpContents final : public QObject {
public:
    using QObject::QObject;

    void show();

private:
    /// The desktop has been asked and has not answered yet.
    bool m_awaited = false;
};

}  // namespace frame
