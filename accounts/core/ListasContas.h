#pragma once
// The lists the main window browses and the level pickers it fills. A level's list is its table
// joined upward to NivelCategoria0 (left joins, so a row whose parent is gone still lists), in chart
// order: the names from level 0 down, each followed by its code, so equal names never interleave
// and every position is stable. The pickers resolve each level's name under the code found for the
// level above, never by name alone: the default chart repeats "Outros", "Seguros" ...
#include "GravacaoContas.h"
#include "core/Cursor.h"
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace comum {
class BancoDados;
}

namespace contas {

// The list of a level 1 to 4 (the window's Dados(0) for 4, Dados(1) for 1 to 3), keyed by the
// level's own row. Every column of every joined table, read by qualified name
// ("NivelCategoria3.Nome", "NivelCategoria4.Codigo"); a missing parent reads as null.
comum::FonteCursor FonteListaNivel(int nivel);
// The list of every level the window browses.
QList<comum::ListaNomeada> ListasContas();
// The statement the list runs, as text (the window's TextoSQL).
QString TextoListaNivel(int nivel);

// The row with that code made current; its position from 1, or 0 when the list does not hold it
// (the cursor then stays where it was).
int PosicionaNoCodigo(comum::Cursor& lista, int nivel, qint64 codigo);
// The list run again and positioned on CodigoAchado: the position of the current row from 1 (the
// first row when CodigoAchado is 0 or is not in the list), 0 when the list is empty.
int ReconstroiLista(comum::Cursor& lista, int nivel, qint64 CodigoAchado);

// The current row's code and its names from level 0 down to its own, stopping before the first
// level whose row is missing or whose name is null (what the boxes or pickers show).
qint64 CodigoDaLinha(const comum::Cursor& lista, int nivel);
QStringList NomesDaLinha(const comum::Cursor& lista, int nivel);

// The six navigation buttons Movimento(0..5).
enum Movimento {
    MovePrimeiro = 0,    // "primeiro registro"
    MoveAnterior = 1,    // "registro anterior"
    MovePaiAnterior = 2, // "Volta um nível abaixo": last row of the previous parent's group
    MoveProximoPai = 3,  // "Avança um nível acima": first row of the next parent's group
    MoveProximo = 4,     // "próximo registro"
    MoveUltimo = 5,      // "último registro"
};
// One move on a list of level nivel; returns the position of the current row from 1 (0 when the
// list is empty). A list of one row or none does not move. The parent moves take a group to be the
// adjacent rows whose parents bear one name (letter case ignored), so two parents of one name
// under different grandparents are one group; from the first group "Volta" lands on the first row,
// from the last group "Avança" on the last row.
int MovendoLista(comum::Cursor& lista, int nivel, int botao);

// A picker's or box's list as the window shows it.
struct ListaSeletor {
    bool Muda = false; // the list is replaced by Nomes; false: it keeps its entries
    QStringList Nomes; // by name
    // The parent the list was found under (PreencherCombo's CodigoAchado): a code of the level
    // above, never a row of the list being browsed, so no rebuild may be positioned on it.
    qint64 CodigoPai = 0;
    std::optional<Aviso> Mensagem; // a parent level not found, for the window to show
};

// PreencherCombo(0): every Categoria by name.
ListaSeletor NomesCategorias(comum::BancoDados& banco);
// PreencherCombo(n), n 1 to 4: the children of the name shown in Combo(n - 1), every level above
// resolved in turn under the one before it (texts of Combo(0..n-1), blanks at the ends ignored).
// A level not found gives its message ("Categoria não encontrada", "Depto. não encontrado",
// "Grupo não encontrado", "Conta não encontrada"; the same text as caption, information icon) and
// leaves the list as it was. The window clears the list itself, without a call, when the text of
// Combo(n - 1) is not an entry of its own list.
ListaSeletor PreencherCombo(comum::BancoDados& banco, int n, const QStringList& textos);
// PreencherTexto(L), L 1 to 3: the same for the box of the level view, silent when a level above
// is not found.
ListaSeletor PreencherTexto(comum::BancoDados& banco, int L, const QStringList& textos);

// The product-line mode of the supplier groups, told by the Setor and Grupo shown (exact texts).
struct ModoProduto {
    bool GrupoProduto = false; // Contas are product or input lines, Items their products
    bool GrupoInsumo = false;  // input lines ("Fornecedores Insumos"); product lines otherwise
};
ModoProduto ModoDoGrupo(const QString& setor, const QString& grupo);

// What a choice in Combo(k) does while inserting or altering.
struct EscolhaSeletor {
    bool Age = false;   // false: nothing changes (browsing, or a choice in the Item picker)
    int Limpa = 5;      // the pickers from Limpa to 4 get an empty text and an empty list
    ListaSeletor Lista; // then the list of Combo(Limpa) gets Lista when Lista.Muda
    ModoProduto Modo;   // the mode of the Setor and Grupo shown
};
// The cascade: a Categoria, Setor or Grupo chosen lists its children under the chain above it; in
// the product-line mode a Grupo lists the lines and a Conta (a line) its products. A Categoria
// gone meanwhile gives "CodigoProcurado não encontrado" (the program's title, no icon); any other
// level gone leaves the lists below empty. textos: Combo(0..k), as shown.
EscolhaSeletor EscolhendoNoSeletor(comum::BancoDados& banco, int k, const QStringList& textos, bool editando);

} // namespace contas
