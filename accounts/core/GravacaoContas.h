#pragma once
// Insert, alter and save of one account of the chart, as plain calls the main window makes. Every
// refusal comes back as a message for the window to show once the command's transaction is over.
#include "core/ImpressaoDocumento.h"
#include "core/Servicos.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace comum {
class BancoDados;
}

namespace contas {

// A message box the window shows: text, caption (empty: the program's title), buttons and icon.
struct Aviso {
    QString Texto;
    QString Titulo;
    int Estilo = comum::vb::Information;
};

// What the screen holds when the save is asked.
struct ContaNaTela {
    int Nivel = 4;             // NivelAtual: 1 to 3 the level view (Texto), 4 the item view (Combo)
    QStringList Nomes;         // the five boxes or pickers by level, as typed
    qint64 CodigoAlterado = 0; // the account being altered; 0 while inserting
    QByteArray Impressao;      // its fingerprint, read when Alterar began (LeParaAlterar)
};

// The columns of one account of a level the window reads and writes (its name, its parent and, for
// a locked Setor or Grupo or a tied item, the lock or the tie).
const comum::FormaDocumento& FormaNivel(int nivel);

// The account as stored now, read when Alterar begins: its name and its fingerprint in one read;
// nullopt when another PC deleted it.
struct ContaLida {
    QString Nome;
    QByteArray Impressao;
};
std::optional<ContaLida> LeParaAlterar(comum::BancoDados& banco, int nivel, qint64 codigo);

// The blank-field test: in the item view every picker, in the level view the box of the level
// (the parents above are checked by the save). nullopt when the record may be stored.
std::optional<Aviso> PodeGravar(const ContaNaTela& tela);

enum class FimGravacao {
    Gravado,  // the row is stored
    JaExiste, // insert refused as a duplicate: the edit ends on the existing row
    Recusado, // blank, a parent gone, a locked or tied account: the edit stays open
    Conflito, // another PC changed or deleted the account since Alterar read it: nothing written,
              // the edit ends on the list read again
};

struct ResultadoGravacao {
    FimGravacao Fim = FimGravacao::Recusado;
    qint64 CodigoAchado = 0;                                    // the stored row, or the existing row of a duplicate
    Aviso Mensagem;                                             // JaExiste and Recusado; Texto empty when Gravado
    comum::Conferencia Conferencia = comum::Conferencia::Igual; // Conflito: which of the two
    // Confirmado of the save: the edit ends and the list is rebuilt on CodigoAchado.
    bool Confirmado() const { return Fim != FimGravacao::Recusado; }
};

// Gravando(0): one row of the level, inserted or altered. In the item view a Setor, Grupo or Conta
// missing under the parent above it is created on the way, then the item with CodigoProduto 0,
// all in one transaction. Names are stored as typed and found under their parent's code without
// regard to letter case. A database failure throws comum::ErroBanco with nothing written.
ResultadoGravacao Gravando(comum::BancoDados& banco, const ContaNaTela& tela);

// Alterando's refusals in order: an item tied to a product or input, an empty list, a locked Setor
// or Grupo of the level view (renaming it would lose the rules that find it by name).
// codigoAtual: the current account of the list in use (nullopt when there is none).
std::optional<Aviso> RecusaAlteracao(comum::BancoDados& banco, int nivel, int totalRegistros,
                                     std::optional<qint64> codigoAtual);

// Texts of the two edit modes: the status text and, while inserting, the record counter.
QString TextoAlterando();
QString TextoInserindo();
QString ContadorInsercao(int totalRegistros); // "Registro 8/8" for 7 rows

// The names of the input lines (Insumo true) or the product lines, by name; blank names left out.
QStringList TodasAsLinhas(comum::BancoDados& banco, bool Insumo);

struct ProdutosDaLinha {
    bool Preenche = false;         // false: the Conta picker is blank, the Item list is left as it was
    QStringList Nomes;             // the products of the line, by name (empty when not found)
    std::optional<Aviso> Mensagem; // the line has no products or is not a line of that kind
};
// The products of the line named in the Conta picker, matched as a value among the lines of the
// kind that have products.
ProdutosDaLinha PreencherProdutos(comum::BancoDados& banco, bool Insumo, const QString& textoConta);

} // namespace contas
