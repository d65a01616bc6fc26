#pragma once

#include "platform/format/Money.h"

#include <QHash>
#include <QPointer>
#include <QString>

class QWidget;

namespace platform {
class RecordSet;
}

namespace economic {

/// Where the economic-financial indicators read their inputs: the screen of
/// an open economic-financial form, or a stored AspectoEconFinanceiro row.
/// Inputs are named by the design name of the form's control
/// ("txtValorRecIPTU"); the row reads the column of the same name without
/// the "txt" prefix ("ValorRecIPTU"). A computation decides its source once
/// and hands the same source to every indicator it uses.
class ValueSource {
public:
    virtual ~ValueSource() = default;
    /// True for the screen, false for a stored row.
    virtual bool isScreen() const = 0;
    /// The input as a money amount.
    virtual platform::Money amount(const QString& field) const = 0;
};

/// The screen of an open form: the text of a box or the caption of a label
/// (platform::Label), found by design name among the form's children.
/// An empty text or a lone comma counts as 0 (a number begun with its
/// comma, before the box is left); so does a text that is no number or an
/// amount past the money range (typed after a refusal lifted the box's
/// limit): a recomputation never fails on what a box holds.
class ScreenSource final : public ValueSource {
public:
    explicit ScreenSource(const QWidget& form);
    /// The screen of the form as it stands now, read once: the text of
    /// every named box and the caption of every named label among its
    /// children, and a date picker's date as "dd/mm/yyyy". Later changes of
    /// the form do not reach it, and it may outlive the form.
    static ScreenSource snapshot(const QWidget& form);

    bool isScreen() const override { return true; }
    platform::Money amount(const QString& field) const override;
    /// The text of the box or the caption of the label, as shown.
    QString text(const QString& field) const;

private:
    QWidget* control(const QString& field) const;

    const QWidget* m_form = nullptr;
    mutable QHash<QString, QPointer<QWidget>> m_controls;
    mutable bool m_indexed = false;
    /// The texts read by snapshot(); empty for the live screen.
    QHash<QString, QString> m_texts;
    bool m_frozen = false;
};

/// The current row of a record set over AspectoEconFinanceiro. Null counts
/// as 0; a stored value past the money range raises an overflow (6), one
/// that is no number a type mismatch (13).
class RowSource final : public ValueSource {
public:
    explicit RowSource(const platform::RecordSet& row);

    bool isScreen() const override { return false; }
    platform::Money amount(const QString& field) const override;
    /// The column a field name stands for: the name without "txt".
    static QString column(const QString& field);

private:
    const platform::RecordSet& m_row;
};

}  // namespace economic
