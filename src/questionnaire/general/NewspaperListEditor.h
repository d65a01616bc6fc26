#pragma once

#include "questionnaire/general/ListEditor.h"

namespace platform {
class ComboBox;
class TextBox;
}  // namespace platform

namespace general {

/// The newspapers of item 1.6.1: a name and a periodicity, added, altered
/// and removed at once in `Jornais`.
class NewspaperListEditor final : public ListEditor {
    Q_OBJECT

public:
    NewspaperListEditor(platform::TextBox* txtNomeJornal, platform::ComboBox* cmbPeriodicidade,
                        platform::ListBox* lstJornais, platform::CommandButton* cmdAdicionarJornal,
                        platform::CommandButton* cmdAlterarJornal, platform::CommandButton* cmdRemoverJornal,
                        QObject* parent);

    void PreencheJornais();

private:
    void fill() override { PreencheJornais(); }
    void connectHandlers();
    // Code of the periodicity chosen in the combo.
    QVariant chosenPeriodicity() const;
    void txtNomeJornal_Change();
    void lstJornais_Click();
    void cmdAdicionarJornal_Click();
    void cmdAlterarJornal_Click();
    void cmdRemoverJornal_Click();

    platform::TextBox* txtNomeJornal;
    platform::ComboBox* cmbPeriodicidade;
    platform::ListBox* lstJornais;
    platform::CommandButton* cmdAdicionarJornal;
    platform::CommandButton* cmdAlterarJornal;
    platform::CommandButton* cmdRemoverJornal;
};

}  // namespace general
