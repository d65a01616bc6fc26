#pragma once

#include "questionnaire/general/ListEditor.h"

namespace platform {
class ComboBox;
class TextBox;
}  // namespace platform

namespace general {

/// The local holidays of item 1.8: a day, a month and what is celebrated,
/// added, altered and removed at once in `Feriados`; the day is checked
/// against the month when either combo is left.
class HolidayListEditor final : public ListEditor {
    Q_OBJECT

public:
    HolidayListEditor(platform::ComboBox* cmbDiaFeriado, platform::ComboBox* cmbMesFeriado,
                      platform::TextBox* txtDescrFeriado, platform::ListBox* lstFeriados,
                      platform::CommandButton* cmdAdicionarFeriado, platform::CommandButton* cmdAlterarFeriado,
                      platform::CommandButton* cmdRemoverFeriado, QObject* parent);

    void PreencheFeriados();

private:
    void fill() override { PreencheFeriados(); }
    void connectHandlers();
    bool ValidaDiaFeriado() const;
    // Day then month as the combos show them ("0709").
    QString chosenDate() const;
    void cmbDiaFeriado_LostFocus();
    void cmbMesFeriado_LostFocus();
    void txtDescrFeriado_Change();
    void lstFeriados_Click();
    void cmdAdicionarFeriado_Click();
    void cmdAlterarFeriado_Click();
    void cmdRemoverFeriado_Click();

    platform::ComboBox* cmbDiaFeriado;
    platform::ComboBox* cmbMesFeriado;
    platform::TextBox* txtDescrFeriado;
    platform::ListBox* lstFeriados;
    platform::CommandButton* cmdAdicionarFeriado;
    platform::CommandButton* cmdAlterarFeriado;
    platform::CommandButton* cmdRemoverFeriado;
};

}  // namespace general
