#pragma once

#include <QString>

namespace frame {

/// The program folder: the ZUVO_PROGRAM_FOLDER setting when it names one,
/// otherwise the folder of the program file; without a closing separator.
QString programFolder();

/// A value of the parameter file (exercise year or municipality code) is
/// usable only when it is exactly four digits.
bool isValidParameter(const QString& value);

/// Start-up: fixes mode, version, help file and parameter-file path, reads
/// the parameter file and shows the splash form, which opens and checks the
/// connection while it is shown and, when its timer ends, goes on with the
/// selection and the main window. False when the program ends at once (no
/// parameter file, or it cannot be read).
bool Main();

/// Reads the parameter file into gAnoExercicio (line 1) and
/// gCodigoMunicipio (line 2); a value that is not four digits is left empty.
/// Throws platform::FileError when the file cannot be read.
void LeParametros();

/// Rewrites the parameter file with exactly the two current values.
/// Reports a failure in a box and returns false.
bool GravaParametros();

}  // namespace frame
