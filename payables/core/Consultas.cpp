#include "Consultas.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace pagar {

namespace {

enum class Lado { Venda, Compra };
enum class Estado { Abertas, Pagas };

// The period as bound values: due dates are stored as ISO days, perhaps with a time, so the end
// bound is the day after the period.
QVariantList Periodo(const QDate& de, const QDate& ate) {
    return {comum::DataParaBanco(de), comum::DataParaBanco(ate.addDays(1))};
}

const QString Colunas = QStringLiteral("Codigo, DataVencto, DataPagto, NumeroDup, CodigoBanco, NumeroCheque, "
                                       "ValorPagto, ValorMora, Pagou");

// The open instalments' index under its name, when the file has it (a file a start could not
// give it to still reads, by the index of due dates).
bool TemIndiceDasAbertas(comum::BancoDados& banco, Lado lado) {
    return banco
               .valor(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'index' AND name = ?"),
                      {lado == Lado::Venda ? QStringLiteral("ix_VendaPagamentos_Abertas")
                                           : QStringLiteral("ix_CompraPagamentos_Abertas")})
               .toInt() > 0;
}

ParteConsulta Parte(comum::BancoDados& banco, Lado lado, Estado estado, const QDate& de, const QDate& ate) {
    ParteConsulta p;
    p.credito = lado == Lado::Venda;
    const QString pago = estado == Estado::Pagas ? QStringLiteral("ISDATE(p.DataPagto) <> 0")
                                                 : QStringLiteral("ISDATE(p.DataPagto) = 0");
    // The open ones through the index of open instalments, named: it holds the document's code,
    // so the first part of an open report passes over years of quotes' instalments without reading
    // each. Left to itself the planner takes the index of due dates, which gives a due date's rows
    // in the order they were saved without putting them in order.
    const QString tabela = lado == Lado::Venda ? QStringLiteral("VendaPagamentos") : QStringLiteral("CompraPagamentos");
    const QString indice = estado == Estado::Abertas && TemIndiceDasAbertas(banco, lado)
                               ? QStringLiteral(" INDEXED BY ix_%1_Abertas").arg(tabela)
                               : QString();
    // Orders only (a quote is no receivable), and only documents with a person.
    if (lado == Lado::Venda) {
        p.origem = QStringLiteral("VendaPagamentos p%1 INNER JOIN Venda d ON p.Codigo = d.Codigo").arg(indice);
        p.condicao = QStringLiteral("d.Venda <> 0 AND d.CodigoCliente <> 0");
        p.pessoa = QStringLiteral("d.CodigoCliente");
    } else {
        p.origem = QStringLiteral("CompraPagamentos p%1 INNER JOIN Compra d ON p.Codigo = d.Codigo").arg(indice);
        p.condicao = QStringLiteral("d.CodigoFornecedor <> 0");
        p.pessoa = QStringLiteral("d.CodigoFornecedor");
    }
    p.condicao += QStringLiteral(" AND p.DataVencto >= ? AND p.DataVencto < ? AND ") + pago;
    p.parametros = Periodo(de, ate);
    return p;
}

// Appends the instalments of one side and state due in the period; Credito is true for the sale side.
void Copia(comum::BancoDados& banco, Lado lado, Estado estado, const QDate& de, const QDate& ate) {
    const ParteConsulta p = Parte(banco, lado, estado, de, ate);
    const QString selecao = QStringLiteral("p.") + Colunas.split(QStringLiteral(", ")).join(QStringLiteral(", p."));
    banco.executa(QStringLiteral("INSERT INTO temp.Consulta (%1, Credito) SELECT %2, ? FROM %3 WHERE %4")
                      .arg(Colunas, selecao, p.origem, p.condicao),
                  QVariantList{comum::LogicoParaBanco(p.credito)} + p.parametros);
}

using Partes = std::initializer_list<std::pair<Lado, Estado>>;

Partes PartesDe(int numero) {
    static const Partes nenhuma{};
    static const Partes abertas{{Lado::Venda, Estado::Abertas}, {Lado::Compra, Estado::Abertas}};
    static const Partes pagar{{Lado::Compra, Estado::Abertas}};
    static const Partes receber{{Lado::Venda, Estado::Abertas}};
    static const Partes pagas{{Lado::Compra, Estado::Pagas}};
    static const Partes recebidas{{Lado::Venda, Estado::Pagas}};
    switch (numero) {
    case 4:
        return abertas;
    case 5:
        return pagar;
    case 6:
        return receber;
    case 7:
        return pagas;
    case 8:
        return recebidas;
    default:
        return nenhuma;
    }
}

// Empties Consulta and fills it with the given parts, in one transaction.
void Monta(comum::BancoDados& banco, Partes partes, const QDate& de,
           const QDate& ate) {
    CriaConsultaPrivada(banco);
    comum::Transacao t(banco);
    banco.executa(QStringLiteral("DELETE FROM temp.Consulta"));
    for (const auto& [lado, estado] : partes)
        Copia(banco, lado, estado, de, ate);
    t.confirma();
}

} // namespace

void CriaConsultaPrivada(comum::BancoDados& banco) {
    // Same columns as the shared table, in the connection's temp schema, which SQLite searches first.
    banco.executa(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS Consulta (Codigo INTEGER, DataVencto TEXT, "
                                 "DataPagto TEXT, NumeroDup TEXT, CodigoBanco INTEGER, NumeroCheque TEXT, "
                                 "ValorPagto INTEGER, ValorMora INTEGER, Pagou INTEGER, Credito INTEGER)"));
    // The period reports read it in due-date order a part at a time.
    banco.executa(QStringLiteral("CREATE INDEX IF NOT EXISTS temp.ix_Consulta_DataVencto ON Consulta (DataVencto)"));
}

void MontandoConsulta(comum::BancoDados& banco, const QDate& de, const QDate& ate) {
    MontandoConsultaDoRelatorio(4, banco, de, ate);
}

void MontandoConsultaReceber(comum::BancoDados& banco, const QDate& de, const QDate& ate) {
    MontandoConsultaDoRelatorio(6, banco, de, ate);
}

void MontandoConsultaPagar(comum::BancoDados& banco, const QDate& de, const QDate& ate) {
    MontandoConsultaDoRelatorio(5, banco, de, ate);
}

void MontandoConsultaRecebidas(comum::BancoDados& banco, const QDate& de, const QDate& ate) {
    MontandoConsultaDoRelatorio(8, banco, de, ate);
}

void MontandoConsultaPagas(comum::BancoDados& banco, const QDate& de, const QDate& ate) {
    MontandoConsultaDoRelatorio(7, banco, de, ate);
}

bool MontandoConsultaDoRelatorio(int numero, comum::BancoDados& banco, const QDate& de, const QDate& ate) {
    const Partes partes = PartesDe(numero);
    if (partes.size() == 0) return false;
    Monta(banco, partes, de, ate);
    return true;
}

QList<ParteConsulta> PartesDoRelatorio(comum::BancoDados& banco, int numero, const QDate& de, const QDate& ate) {
    QList<ParteConsulta> r;
    for (const auto& [lado, estado] : PartesDe(numero))
        r << Parte(banco, lado, estado, de, ate);
    return r;
}

QList<SomaDiaria> SomarContas(comum::BancoDados& banco, const QDate& de, const QDate& ate) {
    CriaConsultaPrivada(banco);
    // One sum per day (the date part of the stored value) and side; a null fee counts 0, so an
    // instalment without one still adds its value.
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT substr(DataVencto, 1, 10) AS Dia, Credito <> 0, "
                                      "SUM(COALESCE(ValorPagto, 0) + COALESCE(ValorMora, 0)) FROM temp.Consulta "
                                      "WHERE DataVencto >= ? AND DataVencto < ? GROUP BY Dia, Credito <> 0"),
                       Periodo(de, ate));
    QList<SomaDiaria> receber, pagar;
    while (q.next()) {
        SomaDiaria s;
        s.Data = comum::DataDoBanco(q.value(0));
        s.Credito = q.value(1).toInt() != 0;
        s.Valor = comum::Moeda::deDezMilesimos(q.value(2).toLongLong());
        if (!s.Data.isValid() || s.Valor == comum::Moeda()) continue;
        (s.Credito ? receber : pagar).append(s);
    }
    // The receivables, then the payables; the stable sort by date keeps a day's receivable before
    // its payable.
    QList<SomaDiaria> somas = receber + pagar;
    OrdenaContas(somas);
    return somas;
}

void OrdenaContas(QList<SomaDiaria>& somas) {
    std::stable_sort(somas.begin(), somas.end(),
                     [](const SomaDiaria& a, const SomaDiaria& b) { return a.Data < b.Data; });
}

} // namespace pagar
