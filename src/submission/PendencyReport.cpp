/*
 * Turns the Pendencias rows of one municipality and exercise into a paged, banded report of open
 * issues. read runs two queries on the shared database: one for the distinct groups and one for
 * every issue row. It files the issues under a composite key and copies them into each matching
 * group. build then wraps the groups into BandedReport bands: a fixed page header, one header band
 * per group followed by one detail band per issue, and a footer with the report's page text. Every
 * band is a painting lambda that captures its text by value, so the built report no longer depends
 * on the arguments that built it.
 */
#include "submission/PendencyReport.h"

#include "platform/db/Database.h"
#include "platform/format/Format.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>

namespace submission {

namespace {

using printing::Band;
using printing::BandedReport;
using printing::PageInfo;

// Band heights in the painter's units. The page header's parts end with the rule at 104, inside
// the 118 reserved here. A detail band holds a 14-high item line and a message box from 15 to 43,
// within its 46.
constexpr qreal kPageHeaderHeight = 118;
constexpr qreal kGroupHeaderHeight = 24;
constexpr qreal kDetailHeight = 46;
constexpr qreal kPageFooterHeight = 24;
// Column starts inside a detail band: "Item:" runs from 8 to 40, the item text from 40 to 70 (30
// wide), and the description from 70 to the right end; the message starts under the item text at
// 40.
constexpr qreal kItemIndent = 40;
constexpr qreal kMessageIndent = 70;

// Key that ties an issue row to its group. The three fields are joined by U+001F, so title "A"
// with type "BC" and title "AB" with type "C" give different keys, as long as no field contains
// that character.
QString groupKey(const QString& formulario, const QString& tipo, const QString& seq)
{
    return formulario + QChar(0x1F) + tipo + QChar(0x1F) + seq;
}

/// The fixed picture across the top of the page.
void paintBanner(QPainter& painter, const QRectF& rect)
{
    // The gradient runs from the strip's left edge to its right edge, and the word is drawn on it
    // 10 in from the left.
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    gradient.setColorAt(0, QColor(0x1F, 0x4E, 0x79));
    gradient.setColorAt(1, QColor(0x9D, 0xC3, 0xE6));
    painter.fillRect(rect, gradient);
    painter.setPen(Qt::white);
    painter.setFont(BandedReport::font(16, true));
    painter.drawText(rect.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("KOLMA"));
}

Band pageHeader(const QString& nomeMunicipio, const QString& exercicio, const QDate& emissao)
{
    // Formatted once here rather than on every paint of every page.
    const QString date = platform::fmt::formatDate(emissao);
    // [=] copies the name, exercise and formatted date into the lambda, so the band can still
    // paint every page after this function's arguments are gone.
    return {kPageHeaderHeight, [=](QPainter& p, const QRectF& r, const PageInfo&) {
                const qreal x = r.left();
                const qreal w = r.width();
                paintBanner(p, QRectF(x, r.top(), w, 34));                  // Image1
                p.setPen(Qt::black);
                p.setFont(BandedReport::font(12, true));
                p.drawText(QRectF(x, r.top() + 38, w, 18), Qt::AlignCenter,
                           QStringLiteral("ZUVO - Zuvotrama"));              // Label1
                p.setFont(BandedReport::font(11, true));
                // Across the page up to the issue date at its right end.
                p.drawText(QRectF(x, r.top() + 58, w - 125, 18), Qt::AlignCenter,
                           QStringLiteral("Relatório de Pendências de Preenchimento Verificadas"));  // Label2
                p.setFont(BandedReport::font(9));
                // Right end of the title row: "Emissão:" sits right-aligned from w-120 to w-70 and
                // the date from w-66 to the edge, which is why the title above stops at w-125.
                p.drawText(QRectF(x + w - 120, r.top() + 58, 50, 18), Qt::AlignVCenter | Qt::AlignRight,
                           QStringLiteral("Emissão:"));                      // Label3
                p.drawText(QRectF(x + w - 66, r.top() + 58, 66, 18), Qt::AlignVCenter | Qt::AlignLeft,
                           date);                                            // Label4
                p.setFont(BandedReport::font(10, true));
                p.drawText(QRectF(x, r.top() + 80, 70, 18), Qt::AlignVCenter | Qt::AlignLeft,
                           QStringLiteral("Município:"));                    // Label7
                p.setFont(BandedReport::font(10));
                // The name's box runs from 70 to w-170, ending 20 short of the "Exercício:" label
                // at w-150; a longer name is not wrapped.
                p.drawText(QRectF(x + 70, r.top() + 80, w - 240, 18), Qt::AlignVCenter | Qt::AlignLeft,
                           nomeMunicipio);                                   // rptlblMunicipio
                p.setFont(BandedReport::font(10, true));
                p.drawText(QRectF(x + w - 150, r.top() + 80, 70, 18), Qt::AlignVCenter | Qt::AlignRight,
                           QStringLiteral("Exercício:"));                    // Label5
                p.setFont(BandedReport::font(10));
                p.drawText(QRectF(x + w - 76, r.top() + 80, 76, 18), Qt::AlignVCenter | Qt::AlignLeft,
                           exercicio);                                       // rptlblAnoExercicio
                p.setPen(QPen(Qt::black, 1));
                p.drawLine(QPointF(x, r.top() + 104), QPointF(x + w, r.top() + 104));  // Line1
            }};
}

// Header band of one group: only its title, drawn 4 below the band's top.
Band groupHeader(const QString& formulario)
{
    return {kGroupHeaderHeight, [=](QPainter& p, const QRectF& r, const PageInfo&) {
                p.setPen(Qt::black);
                p.setFont(BandedReport::font(11, true));
                p.drawText(r.adjusted(0, 4, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, formulario);  // txtFormulario
            }};
}

// Detail band of one issue, copied into the lambda: a bold "Item:" label, the item and description
// on the first line, and the message word-wrapped under them.
Band detail(const PendencyReport::Issue& issue)
{
    return {kDetailHeight, [=](QPainter& p, const QRectF& r, const PageInfo&) {
                p.setPen(Qt::black);
                p.setFont(BandedReport::font(9, true));
                p.drawText(QRectF(r.left() + 8, r.top(), kItemIndent - 8, 14),
                           Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Item:"));   // Label10
                p.setFont(BandedReport::font(9));
                p.drawText(QRectF(r.left() + kItemIndent, r.top(), kMessageIndent - kItemIndent, 14),
                           Qt::AlignLeft | Qt::AlignVCenter, issue.item);                  // txtItem
                p.drawText(QRectF(r.left() + kMessageIndent, r.top(), r.width() - kMessageIndent, 14),
                           Qt::AlignLeft | Qt::AlignVCenter, issue.descricao);             // txtDescricao
                p.drawText(QRectF(r.left() + kItemIndent, r.top() + 15, r.width() - kItemIndent, 28),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, issue.mensagem);  // txtMensagem
            }};
}

// The only band that reads the PageInfo, so its text changes from page to page.
Band pageFooter()
{
    return {kPageFooterHeight, [](QPainter& p, const QRectF& r, const PageInfo& info) {
                p.setPen(Qt::black);
                p.setFont(BandedReport::font(9));
                p.drawText(r, Qt::AlignCenter, BandedReport::pageText(info));  // Label9
            }};
}

}  // namespace

// Two passes: the first collects the distinct groups in report order, the second collects all
// issue rows filed by key. Rows whose Ordem is '99999999' are left out of both.
QList<PendencyReport::Group> PendencyReport::read(platform::Database& db, const QString& municipio,
                                                  const QString& exercicio)
{
    // Filled inside its own scope, so the first record set is destroyed before the second query
    // runs.
    QList<Group> groups;
    {
        // Command1: the groups. Groups of one letter (annexed bodies of one
        // kind) follow the body type and sequence.
        platform::RecordSet rs = db.query(
            QStringLiteral("SELECT DISTINCT Formulario, CodigoTipoOrgao AS TipoOrgao, "
                           "SequenciaOrgao AS SeqOrgao, substr(Ordem, 1, 1) AS Ordem "
                           "FROM Pendencias WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                           "AND Ordem <> '99999999' "
                           "ORDER BY substr(Ordem, 1, 1), CodigoTipoOrgao, SequenciaOrgao"),
            {municipio, exercicio});
        while (!rs.eof()) {
            groups.append({rs.text(QStringLiteral("Formulario")), rs.text(QStringLiteral("TipoOrgao")),
                           rs.text(QStringLiteral("SeqOrgao")), rs.text(QStringLiteral("Ordem")), {}});
            rs.moveNext();
        }
    }
    // Command2: the issues, related to their group by title, body type and
    // body sequence.
    QHash<QString, QList<Issue>> issues;
    platform::RecordSet rs = db.query(
        QStringLiteral("SELECT * FROM Pendencias WHERE CodigoMunicipio = ? AND AnoExercicio = ? "
                       "AND Ordem <> '99999999' ORDER BY Ordem"),
        {municipio, exercicio});
    while (!rs.eof()) {
        // Rows arrive in Ordem order and are appended, so each group's issues keep that order. The
        // type and sequence are read under their column names, matching the aliases of the first
        // query.
        issues[groupKey(rs.text(QStringLiteral("Formulario")), rs.text(QStringLiteral("CodigoTipoOrgao")),
                        rs.text(QStringLiteral("SequenciaOrgao")))]
            .append({rs.text(QStringLiteral("Item")), rs.text(QStringLiteral("Descricao")),
                     rs.text(QStringLiteral("Mensagem"))});
        rs.moveNext();
    }
    // A group whose key no row produced gets an empty list, since QHash::value returns a
    // default-constructed value.
    for (Group& group : groups)
        group.issues = issues.value(groupKey(group.formulario, group.tipoOrgao, group.seqOrgao));
    return groups;
}

// The page header and footer go on every page. Each group becomes one header band followed by its
// detail bands, in the order given, and a group with no issues still prints its header.
printing::BandedReport PendencyReport::build(const QList<Group>& groups, const QString& nomeMunicipio,
                                             const QString& exercicio, const QDate& emissao)
{
    BandedReport report;
    report.setPageHeader(pageHeader(nomeMunicipio, exercicio, emissao));
    report.setPageFooter(pageFooter());
    for (const Group& group : groups) {
        BandedReport::Group bands;
        bands.header = groupHeader(group.formulario);
        for (const Issue& issue : group.issues)
            bands.details.append(detail(issue));
        // The bands are built fresh for each group and not used again, so they are moved in.
        report.addGroup(std::move(bands));
    }
    return report;
}

}  // namespace submission
