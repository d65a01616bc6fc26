/*
 * Supplies the values the indicators read. ScreenSource reads control texts either live from a
 * form, through a name index built on first use, or from a copy frozen by snapshot, which no
 * longer touches the form. RowSource reads the same names from a stored record, with the "txt"
 * prefix dropped to get the column name. Both kinds of source turn an empty value into a zero
 * amount.
 */
#include "questionnaire/economic/ValueSource.h"

#include "platform/db/Database.h"
#include "platform/errors/RunTimeError.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/Label.h"

#include <QLineEdit>
#include <QWidget>

namespace economic {

using platform::Money;
using platform::RunTimeError;

ScreenSource::ScreenSource(const QWidget& form) : m_form(&form) {}

ScreenSource ScreenSource::snapshot(const QWidget& form)
{
    ScreenSource frozen(form);
    // With m_form null, control() raises ObjectNotSet, so a frozen source answers only from
    // m_texts.
    frozen.m_form = nullptr;
    frozen.m_frozen = true;
    // findChildren searches recursively. QHash::insert replaces an existing entry, so a later
    // widget of the same name overwrites an earlier one in the copy. Only labels, line edits and
    // date pickers are kept.
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty())
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            frozen.m_texts.insert(name, label->text());
        else if (const auto* box = qobject_cast<const QLineEdit*>(w))
            frozen.m_texts.insert(name, box->text());
        else if (const auto* picker = qobject_cast<const platform::DatePicker*>(w))
            frozen.m_texts.insert(name, picker->valueText());
    }
    return frozen;
}

namespace {

/// Every named widget below `parent`, met in the order a search by name
/// meets them (a parent's own children before their descendants); the
/// first of a name stands for it.
void indexNamed(const QObject& parent, QHash<QString, QPointer<QWidget>>& index)
{
    const QObjectList& children = parent.children();
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->objectName().isEmpty() && !index.contains(widget->objectName()))
            index.insert(widget->objectName(), widget);
    }
    // Recursion starts only after every child of this level is indexed, so a shallower widget of a
    // name wins over a deeper one.
    for (const QObject* child : children)
        indexNamed(*child, index);
}

}  // namespace

QWidget* ScreenSource::control(const QString& field) const
{
    if (!m_form)
        throw RunTimeError(RunTimeError::ObjectNotSet, field);
    // The computations read dozens of controls of a form of hundreds: the
    // form is walked once; a control made later is still found by name.
    if (!m_indexed) {
        indexNamed(*m_form, m_controls);
        m_indexed = true;
    }
    // operator[] inserts a null entry for an unknown name. QPointer becomes null when its widget
    // is destroyed, so the findChild fallback also covers controls that were replaced.
    QPointer<QWidget>& found = m_controls[field];
    if (!found)
        found = m_form->findChild<QWidget*>(field);
    if (!found)
        throw RunTimeError(RunTimeError::ObjectNotSet, field);
    return found;
}

QString ScreenSource::text(const QString& field) const
{
    if (m_frozen) {
        const auto it = m_texts.constFind(field);
        if (it == m_texts.constEnd())
            throw RunTimeError(RunTimeError::ObjectNotSet, field);
        return *it;
    }
    QWidget* w = control(field);
    // A live read accepts only labels and line edits; any other named control raises TypeMismatch.
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* box = qobject_cast<const QLineEdit*>(w))
        return box->text();
    throw RunTimeError(RunTimeError::TypeMismatch, field);
}

Money ScreenSource::amount(const QString& field) const
{
    // A text that Money::fromScreen cannot parse counts as a zero amount, not as an error.
    return Money::fromScreen(text(field)).value_or(Money());
}

RowSource::RowSource(const platform::RecordSet& row) : m_row(row) {}

QString RowSource::column(const QString& field)
{
    // "txtValorAplicacao" becomes "ValorAplicacao"; a name without the prefix is used as it is.
    return field.startsWith(QLatin1String("txt")) ? field.mid(3) : field;
}

Money RowSource::amount(const QString& field) const
{
    const QString name = column(field);
    const QVariant v = m_row.value(name);
    // Null values and blank strings give zero. A non-blank string that does not parse raises
    // TypeMismatch, integers are converted through double, and a value outside the money range
    // raises Overflow.
    if (v.isNull())
        return Money();
    std::optional<Money> m;
    switch (v.typeId()) {
    case QMetaType::QString:
        if (v.toString().trimmed().isEmpty())
            return Money();
        m = Money::fromText(v.toString());
        if (!m)
            throw RunTimeError(RunTimeError::TypeMismatch, name);
        return *m;
    case QMetaType::LongLong:
    case QMetaType::Int:
        m = Money::fromDouble(double(v.toLongLong()));
        break;
    default:
        m = Money::fromDouble(v.toDouble());
        break;
    }
    if (!m)
        throw RunTimeError(RunTimeError::Overflow, name);
    return *m;
}

}  // namespace economic
