#pragma once

#include "bodies/BodyRow.h"
#include "frame/FormRegistry.h"

#include <QList>
#include <QString>

namespace frame {
class Procedure;
}

/// The staff totals of one body (its body row) and, for the council, its
/// number of members (table OrgaoVereadores): read, stored and checked.
namespace bodies {

/// The staff totals form's figures as the screen shows them ("1.234", or
/// empty when never stored).
struct ServidoresRow {
    QString qtdeServidorAtivo;
    QString qtdeServidorInativo;
    QString qtdeVereadores;
};

/// Whether the current body is the council, the one body with members.
bool isCouncil();

/// Reads the current body's row and, for the council, its members' row.
/// `body` says afterwards whether the body row was found.
bool carregaServidores(frame::Procedure& proc, BodyRow& body, ServidoresRow& row);
/// Stores the figures: the body's key-only row when the load found none,
/// the council's members, the two staff counts; every figure a number.
bool gravaServidores(frame::Procedure& proc, const BodyRow& body, const ServidoresRow& row);
/// The failed rules: for the council, a member count of 0 or none.
QList<frame::OpenIssue> verificaServidores(const ServidoresRow& row);

}  // namespace bodies
