/*
 * Turns a form's table of field rows into wired text boxes. wireFieldTable resolves each row to
 * its box, either given directly or looked up by objectName among the form's children. It then
 * applies the kind's standard wiring from FieldKinds and connects the row's own handlers
 * afterwards, so Qt calls them after the kind's handlers for the same event. A limit of zero or
 * less takes defaultLimit of the kind, and the row's click and exit flags become NumberOptions.
 */
#include "frame/FieldTable.h"

#include "frame/FieldKinds.h"
#include "frame/Globals.h"
#include "platform/widgets/TextBox.h"

#include <QWidget>

#include <stdexcept>

namespace frame {

namespace {

using platform::TextBox;

// The options reach only numberBox and percentBox, and clickSelects reaches only freeTextBox. Date
// ignores the limit, and digit and shown-count boxes get none of the flags.
void wireKind(TextBox* box, FieldKind kind, int limit, NumberOptions options, bool clickSelects)
{
    switch (kind) {
    case FieldKind::Count:
    case FieldKind::LawNumber:
        numberBox(box, limit, false, false, options);
        break;
    case FieldKind::LawNumberComma:
        // The row's own options are kept, and CommaRoundedAway is added on top of them.
        numberBox(box, limit, false, false, options | CommaRoundedAway);
        break;
    case FieldKind::ShownCount:
        shownCountBox(box, limit);
        break;
    case FieldKind::Digits:
        digitsBox(box, limit);
        break;
    case FieldKind::Money:
        numberBox(box, limit, true, false, options);
        break;
    case FieldKind::Decimal:
        numberBox(box, limit, true, true, options);
        break;
    case FieldKind::Percent:
        percentBox(box, limit, true, options);
        break;
    case FieldKind::PercentAsMoney:
        percentBox(box, limit, false, options);
        break;
    case FieldKind::Date:
        dateBox(box);
        break;
    case FieldKind::FreeText:
        freeTextBox(box, limit, clickSelects);
        break;
    }
}

void wireHandlers(TextBox* box, const FieldHandlers& handlers)
{
    if (handlers.click)
        QObject::connect(box, &TextBox::click, box, handlers.click);
    if (handlers.keyUp)
        QObject::connect(box, &TextBox::keyUp, box, [run = handlers.keyUp](int&, int) { run(); });
    if (handlers.lostFocus)
        QObject::connect(box, &TextBox::lostFocus, box, handlers.lostFocus);
}

// A row holding a box pointer wins over its objectName. With a null form, a named row always
// throws, and the message names an empty form.
TextBox* findBox(QWidget* form, const FieldRow& row)
{
    if (row.box)
        return row.box;
    const QString where = form ? form->objectName() : QString();
    QObject* found = form ? form->findChild<QObject*>(row.objectName) : nullptr;
    if (!found)
        throw std::logic_error(("field table of " + where + ": no field " + row.objectName).toStdString());
    auto* box = qobject_cast<TextBox*>(found);
    if (!box)
        throw std::logic_error(("field table of " + where + ": " + row.objectName + " is no text box")
                                   .toStdString());
    return box;
}

}  // namespace

FieldRow::FieldRow(TextBox* box_, FieldKind kind_, int limit_, FieldHandlers handlers_)
    : box(box_), kind(kind_), limit(limit_), handlers(std::move(handlers_))
{
}

FieldRow::FieldRow(const QString& objectName_, FieldKind kind_, int limit_, FieldHandlers handlers_)
    : objectName(objectName_), kind(kind_), limit(limit_), handlers(std::move(handlers_))
{
}

FieldTable fieldRows(const QList<TextBox*>& boxes, FieldKind kind, int limit, const FieldHandlers& handlers)
{
    FieldTable rows;
    rows.reserve(boxes.size());
    for (TextBox* box : boxes)
        rows.append(FieldRow(box, kind, limit, handlers));
    return rows;
}

int defaultLimit(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Count:
        return 7;
    case FieldKind::ShownCount:
        return 3;
    case FieldKind::Digits:
        return 8;
    case FieldKind::LawNumber:
    case FieldKind::LawNumberComma:
        return 5;
    case FieldKind::Money:
        return 14;
    case FieldKind::Decimal:
    case FieldKind::Percent:
    case FieldKind::PercentAsMoney:
        return 6;
    case FieldKind::Date:
        return 10;
    case FieldKind::FreeText:
        return 30;
    }
    // Reached only for a value outside the enum; the caller then passes a limit of zero to the
    // wiring.
    return 0;
}

void wireFieldTable(QWidget* form, const FieldTable& table)
{
    // Every box is found before any is wired: a wrong name leaves no form
    // half wired.
    QList<TextBox*> boxes;
    boxes.reserve(table.size());
    for (const FieldRow& row : table)
        boxes.append(findBox(form, row));
    for (qsizetype i = 0; i < table.size(); ++i) {
        const FieldRow& row = table[i];
        NumberOptions options;
        options.setFlag(ClickClearsComma, row.handlers.clickClearsComma);
        options.setFlag(PointsRemovedOnExit, row.handlers.pointsRemovedOnExit);
        // For example, a Money row with limit 0 (or -3) gets 14, while one with limit 10 keeps 10.
        wireKind(boxes[i], row.kind, row.limit > 0 ? row.limit : defaultLimit(row.kind), options,
                 row.handlers.clickSelects);
        wireHandlers(boxes[i], row.handlers);
    }
}

}  // namespace frame
