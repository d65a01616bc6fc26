#pragma once

#include "frame/Form.h"
#include "platform/dialogs/DialogService.h"

class QLabel;
class QPushButton;
class QGroupBox;

namespace frame {

/// Back-up and restore of the database file, as the copy "BKPZUVOM.MDB" in
/// a folder the user picks. Modal; gOperacaoCopia tells which operation.
class BackupForm final : public Form {
    Q_OBJECT

public:
    explicit BackupForm(QWidget* parent = nullptr);

    static QString copyName() { return QStringLiteral("BKPZUVOM.MDB"); }

    void sscmdOk_Click();
    void sscmdCancelar_Click();

protected:
    void formActivate() override;
    // A restore is the way back when the database no longer opens.
    bool usesDatabase() const override { return false; }
    void showEvent(QShowEvent* event) override;

private:
    void connectHandlers();
    void ExibeAvisoCompactacao();
    bool isBackup() const;
    void tell(const QString& text, platform::MsgIcon icon);

    QGroupBox* SSFrame1 = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblAction = nullptr;
    QPushButton* sscmdOk = nullptr;
    QPushButton* sscmdCancelar = nullptr;
    // Set when the copy was made or restored (left alone when the form is
    // gone before it is read).
    bool* m_done = nullptr;

    friend bool abreCopiaSeguranca(bool backup);
};

/// Menu and tool-bar entry: closes every questionnaire form, then shows the
/// copy form modally for a back-up (true) or a restore (false). True when
/// the copy was made or restored, the connection opened anew on the
/// database: what the main window shows of it is read again. Otherwise
/// nothing of the database changed, and what stood in the way was told.
bool abreCopiaSeguranca(bool backup);

}  // namespace frame
