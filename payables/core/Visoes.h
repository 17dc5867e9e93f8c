#pragma once
// The four views of the payables window: which documents each walks through and in what order, what
// each lets the user do, and the position texts of the record counter.
#include "core/Documento.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace comum {
class BancoDados;
}

namespace pagar {

// The codes of the view's documents in the view's order (document date, person's name, document
// number, then code). Quotes never, a person missing or of the other kind never; a Null flag counts
// as false. An empty list for no view. Throws comum::ErroBanco.
QList<qint64> CodigosDaVisao(comum::BancoDados& banco, int TipoConta);

// The view's documents with their document dates (invalid when none is stored), in the view's order.
struct RegistrosDaVisao {
    QList<qint64> Codigos;
    QList<QDate> Datas;
    int Total = 0; // the view's documents, also those past the first dates read
};
// With `ate` > 0 only the view's first documents: its first dates, whole, until they hold `ate`
// documents (all of them on a shorter view), and the rest only counted; what a window shows first
// without putting years in order.
RegistrosDaVisao LeVisao(comum::BancoDados& banco, int TipoConta, int ate = 0);
// The statements LeVisao reads: the view's documents by date (code, date, party, number), and their
// count, the party's kind bound to its one value. "" for no view.
QString ListaDaVisao(int TipoConta);
QString ContagemDaVisao(int TipoConta);

// The date moves over a view's dates, from the 1-based position `posicao`; both give the position
// landed on. "data anterior": the last document of the nearest earlier date, else the first;
// "próxima data": the first document of the nearest later date, else the last. Real dates are
// compared (never their two-digit-year text); a document without a date matches neither way.
int PosicaoDataAnterior(const QList<QDate>& datas, int posicao);
int PosicaoProximaData(const QList<QDate>& datas, int posicao);

// The 1-based positions in the view `codigos` of the documents `marcados` (those of the last
// search), in the view's order: what filter mode browses, their count the view's found count.
QList<int> PosicoesMarcadas(const QList<qint64>& codigos, const QList<qint64>& marcados);
// A move of the filter row (0 first, 1 previous, 3 next, 4 last) from the view position `atual`
// over `marcadas`; gives the view position landed on, `atual` when nothing is marked. Previous and
// next stay put at the ends.
int PosicaoNoFiltro(const QList<int>& marcadas, int indice, int atual);

// 1-based position of `codigo` in the view; 0 when it is not there.
int PosicaoNaVisao(const QList<qint64>& codigos, qint64 codigo);

// The label the view's errors are reported under ("Ordenar Contas a Pagar"...); "" for no view.
QString RotuloVisao(int TipoConta);

// What a view turns on and off. The optional ones are left as they are when empty.
struct ComandosVisao {
    bool Pasta = false;     // the tab control
    bool Movimento = false; // the record navigation row
    bool Incluir = false;
    bool Alterar = false;
    bool Excluir = false;
    bool Filtrar = false;
    bool PessoasCompra = false;       // supplier and buyer entry tools
    bool PessoasVenda = false;        // customer and seller entry tools
    bool Relatorios = false;          // the three document report tools
    std::optional<bool> ItensBotoes;  // "Novo Item", "Alterar Item", "Excluir Item"
    std::optional<bool> Entregar;     // "Entregar tudo"
    std::optional<bool> PartesCompra; // the supplier and buyer boxes, and typing the party's name
    std::optional<bool> ModoVenda;
    int CategoriaRaiz = 0; // Combo(0)'s level-1 list: 1 receipts, 2 expenses, 0 not touched
};
// The view's set-up; with archive months loaded nothing can be added, altered or deleted.
ComandosVisao ComandosDaVisao(int TipoConta, bool MortoCarregado);

// "Registro 3/17"; "Registro 0/0" on an empty view.
QString NumerandoRegistro(int RegistroAtual, int TotalRegistros);
// The filter mode's text: "5 Registros 8/17", "1 Registro 8/17".
QString NumerandoFiltro(int achados, int RegistroAtual, int TotalRegistros);

// The level-1 category names under receipts (a sale) or expenses (a purchase), as stored.
QStringList CategoriasNivel1(comum::BancoDados& banco, bool venda);

// The document number as the header shows it: a sale's without a dash gets one after the third
// character ("PAA0001" shows "PAA-0001"); a purchase's, and an empty one, as stored.
QString NumeroMostrado(bool venda, const QString& numero);

// An empty document of the kind: code 0, nothing listed.
Documento NovoDocumento(bool venda);

} // namespace pagar
