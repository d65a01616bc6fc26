#pragma once

#include "frame/FormRegistry.h"
#include "questionnaire/general/DadosGeraisRow.h"

#include <QList>
#include <QString>

namespace general {

/// What the open-issue rules of the general information look at when the
/// form closes: the row just saved, the area total as shown and the number
/// of banks listed.
struct GeneralChecks {
    DadosGeraisRow row;
    QString areaTotal;  // caption of the area total
    int bankCount = 0;
};

/// The rules that fail, in their order (rule numbers 01, 02, 03, 05, 06,
/// 07, 08).
QList<frame::OpenIssue> checkInformacoesGerais(const GeneralChecks& checks);

}  // namespace general
