#pragma once

#include <QString>

class QGridLayout;
class QWidget;

namespace platform {
class ComboBox;
class TextBox;
}  // namespace platform

/// Fields that the forms of bodies and authorities share.
namespace bodies {

/// The object name of a control: its design name, or with `page` >= 0 the
/// name of the page's member of its control array ("txtNome_1").
QString designName(const QString& name, int page = -1);
/// A text box named as its design name (`page` >= 0: the page's member of
/// its control array).
platform::TextBox* textField(const QString& name, QWidget* parent, int page = -1, bool rightAligned = false);
/// A drop-down list named the same way.
platform::ComboBox* listField(const QString& name, QWidget* parent, int page = -1);

/// Fills a state list with the 26 states (code 0 each); nothing chosen.
void fillStates(platform::ComboBox* list);
/// Chooses the first entry whose text is `estado`; returns false, leaving
/// the list as it was, when none is.
bool chooseState(platform::ComboBox* list, const QString& estado);
/// Chooses the court's state when no entry is chosen.
void defaultState(platform::ComboBox* list);

/// Postcode box: eight digits while edited (`virgula`: one comma, per
/// visit unless it keeps the comma flag of the last number box, see
/// frame::digitsBox); left with fewer than eight characters it is refused
/// with the stop box "Nº do CEP inválido!" (refuseDigits), otherwise it
/// shows the postcode with its hyphen (nine characters). A blank box is
/// left alone.
void postcodeBox(platform::TextBox* box, bool virgula = false, bool resetsVirgula = true);

/// The leave rule of a box of digits refuses what the clerk typed: the stop
/// box `message`, then the box is emptied and she goes on where she went.
/// Left as its form ends, the box keeps what she typed instead, and she is
/// put back in it: the form stays open for her to mend it or empty it
/// (frame::Form::mayEnd). True when the box was emptied.
bool refuseDigits(platform::TextBox* box, const QString& message);

/// The boxes of an address.
struct AddressBoxes {
    QWidget* street;
    QWidget* number;
    QWidget* complement;
    QWidget* district;
    QWidget* city;
    QWidget* state;
    QWidget* postcode;
};
/// Lays an address out from `row` of a grid with the captions in column 0
/// and the boxes in column 1: the street (its caption given) on a row of
/// its own, the number with the complement, the district, then the city
/// with its state and postcode; so a page fits beside the navigation tree
/// at the main window's first size. Returns the next free row.
int layOutAddress(QGridLayout* grid, int row, const QString& streetCaption, const AddressBoxes& boxes,
                  QWidget* parent);
/// Lays the e-mail and site boxes out on a grid of their own, each on a
/// row with its caption before it.
void layOutInternet(QGridLayout* grid, QWidget* email, QWidget* site, QWidget* parent);

}  // namespace bodies
