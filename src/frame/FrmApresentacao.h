#pragma once

#include "frame/Form.h"

#include <memory>

class QFrame;
class QLabel;
class QTimer;

namespace frame {

class StartupWork;

/// Splash form: shown at start-up. Once it is on the screen it opens and
/// checks the connection (StartupWork); when its timer ends it tells a
/// failure of that work and ends the program, or goes on with the selection
/// of municipality and exercise and the main window. Shown modally from the
/// Help menu it is the About box, which does none of that work and closes
/// itself when its timer ends.
class FrmApresentacao final : public Form {
    Q_OBJECT

public:
    explicit FrmApresentacao(QWidget* parent = nullptr);
    ~FrmApresentacao() override;

    /// Delay of the timer in milliseconds (4000; tests shorten it).
    static int timerInterval();
    static void setTimerInterval(int ms);

    QTimer* timer() const { return Timer1; }

protected:
    void formLoad() override;
    void paintEvent(QPaintEvent* event) override;
    // Shown before the connection is opened.
    bool usesDatabase() const override { return false; }

private:
    void connectHandlers();
    void Timer1_Timer();
    void startSelection();
    void scheduleWorkStep();

    QFrame* SSPanel1 = nullptr;
    QLabel* picLogoMorvast = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblModulo = nullptr;
    QLabel* Label4 = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* Image2 = nullptr;  // decoration
    QFrame* Shape1 = nullptr;  // frame around the program's name
    QTimer* Timer1 = nullptr;
    // Made at the load at start-up only, never for the About box.
    std::unique_ptr<StartupWork> m_work;
    bool m_workStarted = false;
};

}  // namespace frame
