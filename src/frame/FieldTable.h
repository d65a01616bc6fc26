#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace platform {
class TextBox;
}

/// A form lists its text boxes as rows of a table (the box, its kind, its
/// length limit and any handlers of its own) and wires them all with one
/// call. Each kind is one of the standard wirings of frame/FieldKinds; the
/// table adds nothing to how a kind behaves.
namespace frame {

enum class FieldKind {
    /// Whole number ("#,##0"); default limit 7.
    Count,
    /// Whole number edited as shown (its points stay while it has the
    /// focus); the limit holds until the box is first left; default 3.
    ShownCount,
    /// Digits kept as typed (area code, telephone); default limit 8.
    Digits,
    /// Whole number of a law or an article, digits only; default limit 5.
    LawNumber,
    /// Whole number of a law that takes one comma while typed, rounded away
    /// on exit; default limit 5.
    LawNumberComma,
    /// Money ("#,##0.00", eleven digits before the comma); default limit 14.
    Money,
    /// Decimal number with at most three digits before the comma (a
    /// coefficient); default limit 6.
    Decimal,
    /// Percentage capped at 100 while typing, short comma rule; default limit 6.
    Percent,
    /// Capped at 100 like a percentage but shown like money; default limit 6.
    PercentAsMoney,
    /// Date dd/mm/yyyy; limit always 10.
    Date,
    /// Free text, upper-cased; default limit 30.
    FreeText,
};

/// Handlers of a field of its own; each runs after the kind's handler of
/// the same event.
struct FieldHandlers {
    /// A click resets the comma flag `gVirgulaDigitada` (number kinds).
    bool clickClearsComma = false;
    /// The thousands points are removed on exit before formatting (number
    /// kinds).
    bool pointsRemovedOnExit = false;
    /// False for a free-text box whose click does not select its text: the
    /// caret goes where the user clicked.
    bool clickSelects = true;
    std::function<void()> click;
    std::function<void()> keyUp;
    std::function<void()> lostFocus;
};

/// One field of a form: the box itself or its objectName under the form,
/// the kind, the limit (0 takes the kind's default) and its own handlers.
struct FieldRow {
    FieldRow(platform::TextBox* box, FieldKind kind, int limit = 0, FieldHandlers handlers = {});
    FieldRow(const QString& objectName, FieldKind kind, int limit = 0, FieldHandlers handlers = {});

    platform::TextBox* box = nullptr;
    QString objectName;
    FieldKind kind;
    int limit = 0;
    FieldHandlers handlers;
};

using FieldTable = QList<FieldRow>;

/// Rows of one kind, limit and handlers for several boxes (the elements of
/// a control array, say).
FieldTable fieldRows(const QList<platform::TextBox*>& boxes, FieldKind kind, int limit = 0,
                     const FieldHandlers& handlers = {});

/// The limit a row of `kind` gets when it gives none.
int defaultLimit(FieldKind kind);

/// Wires every row of the table, in its order: the kind through
/// frame/FieldKinds, then the row's handlers. A row named by objectName is
/// looked up among the children of `form`; a name that is missing, or
/// names no text box, is a mistake of the form and throws
/// std::logic_error naming it, before any row is wired.
void wireFieldTable(QWidget* form, const FieldTable& table);

}  // namespace frame
