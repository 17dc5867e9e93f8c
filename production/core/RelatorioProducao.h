#pragma once
// The production report record: a header in VendaOrdemProd and one VendaVedididu line per
// fabrication order and product. The window holds the report as read (the stored copy) and as
// edited; the save and the delete each run in one transaction and leave nothing half done.
//
// What a report's lines did is undone from the lines as stored when the command runs, not from the
// window's copy, so another PC's change since the report was shown is undone and not leaked. Every
// order a command touches, and every sale item, is then set by rule from the rows as they are,
// whatever order the reports came in:
// - an order (of a sale or stand-alone) is produced when each product it planned to make
//   (QdeFabricar > 0) has been made, over all reports, to the sixth decimal place;
// - a sale item is produced when some order of its sale plans its product and every such order
//   has made it.
#include "core/ImpressaoDocumento.h"
#include "sales/core/Reserva.h"
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace comum {
class BancoDados;
}

namespace producao {

// One line of the report, as the item list shows it (nine columns).
struct ItemRelatorio {
    QString NumeroOrdem; // as shown, "FAA-0001"
    QString NomeProduto;
    QString NomeUnidade;
    double QdeProduzida = 0; // 0: a removed line, not written
    double QdeFalta = 0;     // what the order still owed right after this report
    qint64 CodigoProduto = 0;
    qint64 CodigoVenda = 0; // the order's sale; 0 for a stand-alone order or an order that is gone
    qint64 NumOrdem = 0;
    int Posicao = 0;
    bool Alterado = false; // set by the line entry when the line is altered or removed

    bool operator==(const ItemRelatorio&) const = default;
};
// Positions 1..n; element 0 is an empty item (index = Posicao).
using ItensRelatorio = QList<ItemRelatorio>;

// The row of the item list: the nine columns separated by a tab.
QString LinhaDoItem(const ItemRelatorio& item);

struct RelatorioProducao {
    qint64 NumRelatorio = 0; // 0: a new report, not stored yet
    QString NumeroDocto;     // stored form, "MAA0001"
    QDate DataEmissao;
    double HomemConcreto = 0;
    double HomemFerragem = 0;
    double ConsumoCimento = 0;
    double ConsumoFerragem = 0;
    ItensRelatorio Itens;     // as edited
    ItensRelatorio Guardados; // as read
    QByteArray Impressao;     // the fingerprint of the report as read (FormaRelatorio)
};

// The report's header columns and its lines: the save check's shape.
const comum::FormaDocumento& FormaRelatorio();

// The report number as stored from the value of the masked field (the six characters typed after
// the fixed "M"), and as shown ("MAA-0001").
QString NumeroRelatorioArmazenado(const QString& valorCampo);
QString NumeroRelatorioMostrado(const QString& armazenado);

// The report as stored now, its lines in stored order with current product and unit names; a
// product, unit or order that is gone leaves its fields empty or 0. Both item arrays hold the
// lines, and Impressao its fingerprint from the same read. nullopt when no such report is left.
std::optional<RelatorioProducao> LeRelatorio(comum::BancoDados& banco, qint64 NumRelatorio);

// Another report already holding the number (stored form).
struct ConflitoNumero {
    qint64 NumRelatorio = 0; // the report holding it, for the window to show
    QString texto;
    QString titulo;
};
// The number check: RelatorioAtual is the report under alteration (0 while inserting). A number
// held only by that report is no conflict.
std::optional<ConflitoNumero> VerificaNumero(comum::BancoDados& banco, const QString& NumeroDocto,
                                             qint64 RelatorioAtual);

// The lines count as changed (the save rewrites them): sizes differ, or an item carries its
// changed mark, or differs from the stored one in any field but its position.
bool ItensMudaram(const ItensRelatorio& itens, const ItensRelatorio& guardados);

struct GravacaoRelatorio {
    enum Resultado {
        Gravado,
        Excluido,
        NumeroExistente, // refused: conflito says who holds the number; nothing written
        NaoEncontrado,   // another PC deleted the report meanwhile; nothing written
        Alterado         // another PC saved the report since it was read; nothing written
    };
    Resultado resultado = Gravado;
    qint64 NumRelatorio = 0; // the report saved (a new one's counter) or deleted
    std::optional<ConflitoNumero> conflito;
    bool LinhasGravadas = false;  // the lines were rewritten (the order picker needs a refill)
    vendas::AvisosReserva avisos; // the stock movement's, to show after the command
};

// Saves the report in one transaction: the number checked again first, then an altered report
// against its fingerprint (relatorio.Impressao); the header always; when the lines changed, the
// lines stored now undone (sale items, stock) and removed, the current lines with a quantity
// written and applied, each with what its order still owes right after this report as stored
// (not as the screen computed it), then the sale items and orders touched set by rule.
// Throws produtos::ErroComposicao (a stored cycle) and comum::ErroBanco, leaving nothing written.
GravacaoRelatorio GravandoRelatorio(comum::BancoDados& banco, const RelatorioProducao& relatorio);

// Deletes the report in one transaction: every stored line undone, lines and header removed, the
// sale items and orders touched set by rule. NaoEncontrado when it was already gone. Throws like
// GravandoRelatorio.
GravacaoRelatorio ExcluindoRelatorio(comum::BancoDados& banco, qint64 NumRelatorio);

} // namespace producao
