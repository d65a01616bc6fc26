#pragma once

#include "frame/FormRegistry.h"
#include "platform/format/Money.h"

#include <QList>
#include <QString>

namespace economic {

class ScreenSource;

/// The open issues of the economic-financial form up to 2008: the rules
/// that fail on the screen as it stood when the form closed, in the order
/// they are judged. A single field counts by the value it shows rounded to
/// cents (an empty field is zero); the groups of fields count by their sums
/// in money arithmetic. A sum past the money range counts as a field past
/// it does, as zero, so that no screen ends the program here.
QList<frame::OpenIssue> verificaEconomicoFinanceiro(const ScreenSource& tela);

/// A field's text or a label's caption as the rules read it: rounded to
/// cents; an empty text, a lone comma, a text that is no number and an
/// amount past the money range read zero, as on the screen.
platform::Money valorRegra(const ScreenSource& tela, const QString& field);

}  // namespace economic
