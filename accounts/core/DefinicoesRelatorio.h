#pragma once
// Report definitions: a named choice of branches and items of the chart, made on a tree of the whole
// chart with three-state marks and stored as one Relatorios row plus one RelatorioItens row per node
// marked "Alguns" or "Todos". The tree here is a plain model: the editor and the main window draw it
// and call the marking rule, the reading, the save and the walk that hands the choice to the report.
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace comum {
class BancoDados;
}

namespace contas {

// The node's image: 1 "Nenhum", 2 "Alguns", 3 "Todos"; RelatorioItens.Imagem holds 2 or 3.
enum class Marca { Nenhum = 1, Alguns = 2, Todos = 3 };
QString ChaveImagem(Marca marca); // "Nenhum", "Alguns", "Todos"

struct NoRelatorio {
    QString Chave;     // "NI" for the root, else the account's Codigo followed by "N<nivel>" ("15N2")
    QString Texto;     // "Despesas e Receitas" for the root, else the account's Nome as stored
    int Nivel = -1;    // -1 for the root, 0 to 4
    qint64 Codigo = 0; // 0 for the root
    int Pai = -1;
    QList<int> Filhos; // in sibling order
    Marca marca = Marca::Nenhum;
};

// A chart row that could not be hung in the tree because its parent names no node; the rows below
// it are left out too, each listed on its own.
struct ContaSemPai {
    int Nivel = 0;
    qint64 Codigo = 0;
    qint64 Pai = 0;
    QString Nome;
};

class ArvoreRelatorio {
public:
    static constexpr int Raiz = 0;
    ArvoreRelatorio(); // the root alone

    // Nodes by position in the order they were added: the root, then level 0 to 4, each level in
    // its table's order.
    int total() const { return int(nos_.size()); }
    const NoRelatorio& no(int i) const { return nos_.at(std::size_t(i)); }
    int acha(const QString& chave) const { return indice_.value(chave, -1); }
    Marca marca(int i) const { return no(i).marca; }
    void defineMarca(int i, Marca m) { nos_.at(std::size_t(i)).marca = m; }
    const QList<ContaSemPai>& semPai() const { return semPai_; }

    // The marking rule: toggle ("Nenhum"/"Alguns" become "Todos", "Todos" becomes "Nenhum"), give
    // the whole subtree the node's mark, then recompute every ancestor from its children.
    void AlternandoMarca(int i);
    void MarcandoFilhos(int i);
    void MarcandoPais(int i);

private:
    friend ArvoreRelatorio ColocaConta(comum::BancoDados& banco);
    int adiciona(int pai, const QString& chave, const QString& texto, int nivel, qint64 codigo);
    std::vector<NoRelatorio> nos_;
    QHash<QString, int> indice_;
    QList<ContaSemPai> semPai_;
};

// The tree of the whole chart, every mark "Nenhum" (the main window's fill).
ArvoreRelatorio ColocaConta(comum::BancoDados& banco);
// The editor's fill: first clears this connection's search filter marks, then ColocaConta.
ArvoreRelatorio ColocaDados(comum::BancoDados& banco);
// Sets every mark from the stored rows of the report as they are, recomputing nothing; a node
// without a row, or whose row holds neither 2 nor 3, is "Nenhum". Rows naming accounts no longer
// in the chart are ignored. The main window's ContasLendo is the same reading.
void ContasLer(comum::BancoDados& banco, ArvoreRelatorio& arvore, qint64 CodigoRelatorio);

// The name the editor shows for a new report until the user types one.
QString TextoDigiteNome(); // "Digite o nome do relatório"
constexpr int TamanhoNomeRelatorio = 50;
enum ModoRelatorio { Fechado = 0, NovoRelatorio = 1, AlteraRelatorio = 2 };

struct RecusaRelatorio {
    QString texto;
    QString titulo;
};

struct GravacaoRelatorio {
    bool gravado = false;
    qint64 CodigoRelatorio = 0; // the stored report's code (new for a new report)
    bool nomeMudou = false;     // the report list's entry must be replaced (or added)
    RecusaRelatorio recusa;     // when refused: the message the caller shows once the save has ended
};

// The name checks and the save of the definition, in one transaction: a new report's row added, or
// the altered report's name rewritten and its items replaced; then one item row per node marked
// other than "Nenhum". The name is stored as typed. Refused: a new report still named with the
// prompt, a blank name, more than 50 characters, a name another report holds (letter case ignored;
// the report being altered is left out, so changing only the case of its own name is accepted), and
// an altered report that another PC deleted meanwhile. Throws comum::ErroBanco and leaves nothing
// written when the database fails.
GravacaoRelatorio ContasSalvar(comum::BancoDados& banco, const ArvoreRelatorio& arvore, int modo, const QString& nome,
                               const QString& NomeRelatorioAtual, qint64 CodigoRelatorioAtual);

// Deletes the report's items and its row in one transaction; false when no such report remained.
bool ExcluindoRelatorio(comum::BancoDados& banco, qint64 CodigoRelatorio);

struct RelatorioExistente {
    qint64 CodigoRelatorio = 0;
    QString NomeRelatorio;
};
// Every stored definition in table order, as the main window's list shows them.
QList<RelatorioExistente> RelatoriosExistentes(comum::BancoDados& banco);

// One entry of the selection list: the node's text, its level digit and "N" when it has children
// in the tree or "S" when it has none ("Receitas Clientes1N"). The node's level and code go with it,
// so the report finds the account by its code rather than by its name.
struct ContaEscolhida {
    QString Entrada;
    int Nivel = 0;
    qint64 Codigo = 0;
};
// Appends the marked descendants of the node, a node before its children and siblings in tree order;
// a node marked "Nenhum" is skipped with everything below it. TotalEscolhidas is the list's size.
void PercorreArvore(const ArvoreRelatorio& arvore, int no, QList<ContaEscolhida>& ContasEscolhidas);

} // namespace contas
