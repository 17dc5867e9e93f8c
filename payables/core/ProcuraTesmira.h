#pragma once
// The payables program's search (ProcurarEntr) as a definition of the common search design
// (core/Procura.h): the fields of purchase and sale mode, each criterion restricted to the
// documents of the current view, and the combination marking Compra.Marca or Venda.Marca.
//
//   comum::DefinicaoProcura def = pagar::DefinicaoProcuraTesmira(TipoConta);
//   comum::PreparaProcura(banco, def);                                  // when the dialog opens
//   int Encontrados = comum::MontandoFiltro(banco, def, criterios);     // at OK
//   QList<qint64> marcados = pagar::CodigosMarcados(banco, TipoConta);  // what filter mode browses
#include "core/Procura.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace comum {
class BancoDados;
}

namespace pagar {

// The captions of the field lists, in the order the dialog offers them.
QStringList CamposProcuraTesmira(bool venda);

// The documents of view TipoConta (1 ContasReceber ... 4 ContasPagas) as a condition on the view's
// document table (Venda or Compra, unqualified columns): an order or purchase of the view's paid and
// delivered state whose person is of the view's kind. Empty for any other view.
QString DeclaraSQL(int TipoConta);

// The text trimmed and every "," turned into ".".
QString TiraVirgula(const QString& texto);

// The search of the view: table, candidate rows, fields, caption "Critérios do Filtro dos Registros -
// Entradas", help text and layout of the payables dialog. An empty definition (no fields) for no view.
comum::DefinicaoProcura DefinicaoProcuraTesmira(int TipoConta);

// The marked documents of the view, in the view's order (what the filter mode walks through).
// Throws comum::ErroBanco.
QList<qint64> CodigosMarcados(comum::BancoDados& banco, int TipoConta);

// This connection's marked documents, in no particular order: for a caller that holds the view's
// codes already (PosicoesMarcadas). Throws comum::ErroBanco.
QList<qint64> CodigosDaProcura(comum::BancoDados& banco);

} // namespace pagar
