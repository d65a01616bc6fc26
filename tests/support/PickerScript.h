#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace testing {

/// What the user does inside the municipality and exercise pickers, for
/// ScriptedDialogs::answerModal. An empty name presses OK on the list's
/// own selection.
std::function<int(QWidget&)> chooseMunicipality(const QString& name);
/// Sets the year with the arrow keys of the up-down control and presses OK.
std::function<int(QWidget&)> chooseExercise(int year);
/// Presses the picker's "Cancelar".
std::function<int(QWidget&)> cancelPicker();

}  // namespace testing
