#pragma once

#include "frame/Form.h"

class QFrame;
class QLabel;
class QTimer;

namespace frame {

/// Splash form: shown at start-up, its timer goes on with the connection,
/// the selection of municipality and exercise and the main window. Shown
/// modally from the Help menu it is the About box, which closes itself.
class FrmApresentacao final : public Form {
    Q_OBJECT

public:
    explicit FrmApresentacao(QWidget* parent = nullptr);

    /// Delay of the timer in milliseconds (4000; tests shorten it).
    static int timerInterval();
    static void setTimerInterval(int ms);

    QTimer* timer() const { return Timer1; }

protected:
    void formLoad() override;
    // Shown before the connection is opened.
    bool usesDatabase() const override { return false; }

private:
    void connectHandlers();
    void Timer1_Timer();
    void startSelection();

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
};

}  // namespace frame
