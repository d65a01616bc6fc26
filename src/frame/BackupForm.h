#pragma once

#include "frame/Form.h"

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
    void finish();

    QGroupBox* SSFrame1 = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblAction = nullptr;
    QPushButton* sscmdOk = nullptr;
    QPushButton* sscmdCancelar = nullptr;
};

/// Menu and tool-bar entry: closes every questionnaire form, then shows the
/// copy form modally for a back-up (true) or a restore (false).
void abreCopiaSeguranca(bool backup);

}  // namespace frame
