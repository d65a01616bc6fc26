#pragma once

#include <QString>

namespace bodies {

/// One telephone as a telephone list shows it and the writers store it: a
/// line of 100 characters with fixed columns. Area code in columns 1-2,
/// number in 4-12, the first three letters of the type in 14-16, the
/// complement in 18-37 and the one-digit type code in column 100; blanks
/// elsewhere. A value shorter than its field leaves the rest blank, a
/// longer one is cut. The loads build it from the stored rows, the
/// telephone editor from what the clerk typed, the writers take it apart.
class PhoneLine {
public:
    static constexpr int kWidth = 100;
    /// The columns a telephone list shows: area code to complement.
    static constexpr int kShownWidth = 37;

    PhoneLine() = default;
    /// Takes a line as it stands in a list (padded or cut to 100).
    explicit PhoneLine(const QString& text);
    /// Builds the line from its fields; the type code's first character
    /// goes into column 100.
    static PhoneLine build(const QString& ddd, const QString& telefone, const QString& tipo,
                           const QString& complemento, int codigoTipo);

    const QString& text() const { return m_text; }

    /// Columns 1-2, blanks included.
    QString ddd() const { return m_text.mid(0, 2); }
    /// Columns 4-12, blanks included.
    QString telefone() const { return m_text.mid(3, 9); }
    /// Columns 14-16, shown only.
    QString tipo() const { return m_text.mid(13, 3); }
    /// Columns 18-37, blanks included.
    QString complemento() const { return m_text.mid(17, 20); }
    /// The digit of column 100 (0 when it holds none).
    int codigoTipo() const;

private:
    QString m_text = QString(kWidth, u' ');
};

}  // namespace bodies
