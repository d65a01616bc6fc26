#pragma once

#include <QList>
#include <QString>

namespace frame {

class Procedure;

/// True in the city hall's mode ("PREFEITURA", the program's only one):
/// only then do the forms let the clerk edit, mark their registry row,
/// store their answers and write their open issues.
bool modoPrefeitura();

/// One row of the form registry that every exercise starts with.
struct RegistryEntry {
    int numeroOrdem;
    QString codigoTipoOrgao;
    QString sequenciaOrgao;
    QString nomeFormulario;
};

/// The seventeen registry rows of the municipality-wide, city-hall and
/// council forms, in order.
const QList<RegistryEntry>& standardRegistry();
/// Titles of the five registry rows of an annexed body, in order.
const QStringList& annexedBodyRegistryTitles();

/// Seeds the registry of the current municipality and exercise when it has
/// no row yet, all seventeen rows in one transaction. False when its
/// procedure left (the clerk gave its reading or its writing up, or the
/// program ended) or a statement of it was passed over: the registry may
/// still be unmade, and whoever asked for it goes no further. Its writing
/// records the general information's first opening, as marcaFormulario.
bool CriaFormularios();

/// Marks as loaded the registry row numbered numeroOrdem of the current
/// body, in a transaction of its own, under the caller's procedure. A row
/// marked already is only read. Its writing records the opening of the form
/// that calls it: a failure of it speaks of that recording, and given up
/// (false) the form's opening is given up whole (LoadWatch::openingGivenUp).
bool marcaFormulario(Procedure& proc, int numeroOrdem);
/// Marks as loaded the k-th (1..5) registry row of the current annexed body.
bool marcaFormularioOrgao(Procedure& proc, int k);
/// Marks the row of a form used for the city hall, the council and the
/// annexed bodies: number cityHall for "01", council for "02", otherwise
/// the body's k-th row.
bool marcaFormularioPorOrgao(Procedure& proc, int cityHall, int council, int k);

/// One failed rule of a form.
struct OpenIssue {
    int rule;  // 1, 2, ... (written with two digits)
    QString item;
    QString descricao;
    QString mensagem;
};

/// Letter and report title of the forms of a body of the given type
/// ("01" city hall ... "06" public company).
QString bodyLetter(const QString& codigoTipoOrgao);
QString bodyTitle(const QString& codigoTipoOrgao);

/// Rewrites the open issues of a form for the current municipality,
/// exercise and body: deletes its rows, writes one row per failed rule, or
/// the single "Dados OK" row when none failed. The ok row goes in a second
/// transaction when okRowApart is true (the general information does so).
/// Called by a form's closing step inside the transaction of its save, so
/// its own transactions nest in that one. Each statement is a step of its
/// own for the error classifier.
bool gravaPendencias(Procedure& proc, const QString& formName, const QString& letter,
                     const QString& title, const QList<OpenIssue>& failed,
                     bool okRowApart = false);

/// What the single "Dados OK" row carries besides its fixed texts: its Item
/// (a blank by default) and its report title (the rules' title when empty).
struct OkRow {
    QString item = QStringLiteral(" ");
    QString title;
};
/// As above, with the ok row's Item and title given by the form.
bool gravaPendencias(Procedure& proc, const QString& formName, const QString& letter,
                     const QString& title, const QList<OpenIssue>& failed, const OkRow& ok);

}  // namespace frame
