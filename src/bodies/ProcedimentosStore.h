#pragma once

#include "bodies/BodyRow.h"
#include "frame/FormRegistry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace frame {
class Procedure;
}

/// The bidding procedures and information-technology answers of one body
/// (tables ProcedimentoLicitatorio, AreaInformatica, AmbienteUtilizado and
/// SistemaUtilizado): read, stored and checked.
namespace bodies {

/// Kinds of bidding procedure, one grid row each (item code = row + 1).
constexpr int kItensLicitatorios = 7;
/// Operating-environment boxes; the last one is "Nenhum" and never stored.
constexpr int kAmbientes = 6;
constexpr int kAmbienteNenhum = kAmbientes - 1;
/// Information-system boxes (system code = box + 1).
constexpr int kSistemas = 13;
/// The first system of the court of accounts; its captions come from the
/// reference list of systems.
constexpr int kPrimeiroSistemaTribunal = 7;

/// The answers as the form shows them at closing.
struct ProcedimentosRow {
    std::array<QString, kItensLicitatorios> qtde;
    std::array<QString, kItensLicitatorios> valorGlobal;
    std::array<QString, kItensLicitatorios> procRemetidos;
    std::array<bool, kAmbientes> ambiente{};
    bool rhEfetivos = false;
    bool rhTerceirizados = false;
    bool rhNenhum = false;
    std::array<bool, kSistemas> sistemas{};
};

/// The stored answers of the current body, in the order they were read.
struct StoredProcedimentos {
    struct Item {
        int codigo = 0;
        QVariant qtde;
        QVariant valorGlobal;
        QVariant procRemetidos;
    };
    struct Area {
        QString recursoEfetivo;
        QString recursoTercerizado;
    };
    QList<Item> itens;
    QList<int> ambientes;
    QList<Area> areas;
    QList<int> sistemas;
};

/// The number of the IT questions of a body of type `tipo` (their items
/// are it followed by ".1" to ".3"): "12" for the city hall and the
/// autarchies, "11" for the council, "14" for the other annexed bodies.
QString itemInformatica(const QString& tipo);

/// Reads what is stored for the current body. False when the procedure
/// was told to leave.
bool carregaProcedimentos(frame::Procedure& proc, StoredProcedimentos& stored);
/// The captions of the court's systems, box kPrimeiroSistemaTribunal on,
/// from the reference list (an empty caption for a code it lacks).
bool sistemasTribunal(frame::Procedure& proc, QStringList& captions);

/// Replaces the stored answers of the current body by `row`, each statement
/// in a transaction of its own nested in the caller's: the body's key row
/// when the load found none, the four deletes, the grid rows that hold any
/// text, the staff row, the ticked environments and systems.
bool gravaProcedimentos(frame::Procedure& proc, const BodyRow& body, const ProcedimentosRow& row);

/// The failed rules (environment, staff, systems) of a body of type `tipo`;
/// an annexed body's descriptions end in its name.
QList<frame::OpenIssue> verificaProcedimentos(const ProcedimentosRow& row, const QString& tipo,
                                              const QString& razaoOrgao);
/// The "Dados OK" row of the form: a blank Item and the body's own kind
/// as its title.
frame::OkRow procedimentosOkRow(const QString& tipo);

}  // namespace bodies
