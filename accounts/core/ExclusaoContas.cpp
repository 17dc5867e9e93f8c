/*
 * Deletes one account of levels 1 to 4, or says why it must stay. RecusaAntesDaPergunta and
 * PerguntaExclusao serve the dialogue before the answer; Excluindo then notes the current row's
 * neighbour and hands the row's code to ExcluiConta, which repeats the tie check, makes the
 * remaining ones and deletes, in one transaction. The first check that finds a use of the account
 * ends the attempt with a message. A refusal leaves Excluido and Recarregar false, which tells it
 * apart from a delete and from a row that was already gone.
 */
#include "ExclusaoContas.h"
#include "PlanoContas.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Transacao.h"
#include <QSqlQuery>
#include <QVariant>

namespace contas {

namespace {

// The queries passed in select the constant 1, so a row that is found cannot be mistaken for a
// null result.
bool Existe(comum::BancoDados& banco, const QString& sql, qint64 codigo) {
    return !banco.valor(sql, {codigo}).isNull();
}

ResultadoExclusao Recusa(const QString& texto, const QString& titulo) {
    ResultadoExclusao r;
    r.Mensagem = Aviso{texto, titulo};
    return r;
}

// The children that keep an account in place, by level: text and title of the refusal.
struct Filhos {
    const char* texto;
    const char* titulo;
};
// Indexed by the level of the account being deleted, 1 to 3. The empty first entry only keeps
// level and index equal.
const Filhos filhos[] = {
    {},
    {"Este setor não pode ser excluido!\rExistem grupos neste setor.", "Não pode excluir Setor"},
    {"Este grupo não pode ser excluido!\rExistem contas neste grupo.", "Não pode excluir Grupo"},
    {"Esta conta não pode ser excluida!\rExistem itens nesta conta.", "Não pode excluir Conta"},
};

// Item: the sale lines for a receipts item (Categoria 1), else the purchase lines, also when its
// chain of parents is broken.
bool ItemEmUso(comum::BancoDados& banco, qint64 codigo) {
    // A parent missing anywhere in the chain leaves N0.Codigo NULL, so receita is false and
    // CompraProdutos is searched. An item under Categoria 1 is searched in VendaProdutos instead.
    const QVariant categoria = banco.valor(
        QStringLiteral("SELECT N0.Codigo FROM NivelCategoria4 N4 "
                       "LEFT JOIN NivelCategoria3 N3 ON N3.Codigo = N4.CodigoCategoria3 "
                       "LEFT JOIN NivelCategoria2 N2 ON N2.Codigo = N3.CodigoCategoria2 "
                       "LEFT JOIN NivelCategoria1 N1 ON N1.Codigo = N2.CodigoCategoria1 "
                       "LEFT JOIN NivelCategoria0 N0 ON N0.Codigo = N1.CodigoCategoria0 WHERE N4.Codigo = ?"),
        {codigo});
    const bool receita = !categoria.isNull() && categoria.toLongLong() == 1;
    return Existe(banco,
                  receita ? QStringLiteral("SELECT 1 FROM VendaProdutos WHERE CodigoProduto = ? LIMIT 1")
                          : QStringLiteral("SELECT 1 FROM CompraProdutos WHERE CodigoProduto = ? LIMIT 1"),
                  codigo);
}

// A Grupo named by cash-book entries or bank movements: deleting it would leave them without
// their account.
bool GrupoEmUso(comum::BancoDados& banco, qint64 codigo) {
    return Existe(banco, QStringLiteral("SELECT 1 FROM Ordalim WHERE Categoria = ? LIMIT 1"), codigo) ||
           Existe(banco, QStringLiteral("SELECT 1 FROM BancosControle WHERE CodigoConta = ? LIMIT 1"), codigo);
}

// A Grupo or Conta marked in a report definition: the definition's row would point at nothing.
bool EmRelatorio(comum::BancoDados& banco, int nivel, qint64 codigo) {
    // The level label has to match what ContasSalvar stores, "N2" for a Grupo. Without it, a
    // report row for Conta 7 would also hold back Grupo 7.
    return !banco
                .valor(QStringLiteral("SELECT 1 FROM RelatorioItens WHERE CodigoConta = ? AND Nivel = ? LIMIT 1"),
                       {codigo, QStringLiteral("N%1").arg(nivel)})
                .isNull();
}

// An account line of a purchase or a sale (Produto false) names the Setor above its item.
bool SetorEmUso(comum::BancoDados& banco, const QString& tabela, qint64 codigo) {
    // A NULL Produto counts as false, so such a line also keeps its Setor. The table name is put
    // in with arg because SQL placeholders stand for values only.
    return Existe(
        banco,
        QStringLiteral("SELECT 1 FROM %1 WHERE CodigoSetor = ? AND COALESCE(Produto, 0) = 0 LIMIT 1").arg(tabela),
        codigo);
}

bool Vinculado(comum::BancoDados& banco, qint64 codigo) {
    return banco
               .valor(QStringLiteral("SELECT COALESCE(CodigoProduto, 0) FROM NivelCategoria4 WHERE Codigo = ?"),
                      {codigo})
               .toLongLong() != 0;
}

Aviso RecusaVinculo() {
    return {QStringLiteral("Não se pode excluir produto ou insumo"), QStringLiteral("Não pode excluir")};
}

} // namespace

std::optional<Aviso> RecusaAntesDaPergunta(comum::BancoDados& banco, int nivel, int totalRegistros,
                                           std::optional<qint64> codigoAtual) {
    // Comes before the empty-list check, so a tied current item gives this message whatever
    // totalRegistros says.
    if (nivel == 4 && codigoAtual && Vinculado(banco, *codigoAtual)) return RecusaVinculo();
    if (totalRegistros <= 0 || !codigoAtual)
        return Aviso{QStringLiteral("Não tem nenhum registro"), QStringLiteral("Excluir")};
    return std::nullopt;
}

Aviso PerguntaExclusao(int nivel) {
    static const char* const textos[] = {"Deseja excluir este Setor?", "Deseja excluir este Grupo?",
                                         "Deseja excluir esta Conta?", "Deseja excluir este Item?"};
    // The level is clamped, then shifted to the array: level 1 reads entry 0 and level 4 entry 3.
    // A level outside 1 to 4 gets the nearest question.
    return {QString::fromUtf8(textos[qBound(1, nivel, 4) - 1]), QStringLiteral("Exclusão"),
            comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton2};
}

std::optional<qint64> VizinhoNaLista(comum::Cursor& lista, int nivel) {
    if (lista.BOF() || lista.EOF()) return std::nullopt;
    const QString coluna = TabelaNivel(nivel) + QStringLiteral(".Codigo");
    const comum::Cursor::Marcador volta = lista.Bookmark();
    const qint64 codigo = lista.inteiro(coluna);
    // With codes 4, 7 and 9, row 7 moves on to 9. Row 9 runs into EOF, MoveLast brings it back to
    // 9, and the equal code sends it to the previous row, 7. In a list holding just 4, both moves
    // end on 4 again, and the equal codes below give nullopt.
    lista.MoveNext();
    if (lista.EOF()) lista.MoveLast();
    if (lista.inteiro(coluna) == codigo) {
        lista.MovePrevious();
        if (lista.BOF()) lista.MoveFirst();
    }
    const qint64 vizinho = lista.inteiro(coluna);
    // Must come before both returns, as the caller goes on using the list on its original row.
    lista.setBookmark(volta);
    if (vizinho == codigo) return std::nullopt;
    return vizinho;
}

ResultadoExclusao ExcluiConta(comum::BancoDados& banco, int nivel, qint64 codigo) {
    // A level outside the range, the Categoria included, gives an empty result: nothing deleted
    // and no message.
    if (nivel < 1 || nivel > 4) return {};
    comum::Transacao t(banco);
    // Checked again here: another PC may have tied, locked or filled the account since the question.
    if (nivel == 4 && Vinculado(banco, codigo)) {
        ResultadoExclusao r;
        r.Mensagem = RecusaVinculo();
        return r;
    }
    const QString tabela = TabelaNivel(nivel);
    if (nivel == 1 || nivel == 2) {
        QSqlQuery q = banco.consulta(
            QStringLiteral("SELECT COALESCE(Travado, 0) <> 0, Nome FROM %1 WHERE Codigo = ?").arg(tabela), {codigo});
        // A row that no longer exists is not refused here. It goes on to the checks below and, if
        // none of them refuses, to a delete that matches nothing.
        if (q.next() && q.value(0).toInt() != 0) {
            const QString nome = q.value(1).toString();
            return nivel == 1 ? Recusa(QStringLiteral("Não se pode excluir o setor: ") + nome,
                                       QStringLiteral("Setor não pode ser excluído"))
                              : Recusa(QStringLiteral("Não se pode excluir o grupo: ") + nome,
                                       QStringLiteral("Grupo não pode ser excluído"));
        }
    }
    if (nivel == 4) {
        if (ItemEmUso(banco, codigo))
            return Recusa(QStringLiteral("Este item não pode ser excluido!\rExistem lançamentos com este item."),
                          QStringLiteral("Não pode excluir Item"));
    } else {
        // The children are in the next level's table: for a Setor, level 1, this searches the
        // level 2 table by its parent column. An Item has no level below it, hence the separate
        // branch.
        const QString sql =
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(TabelaNivel(nivel + 1), ColunaPai(nivel + 1));
        if (Existe(banco, sql, codigo))
            return Recusa(QString::fromUtf8(filhos[nivel].texto), QString::fromUtf8(filhos[nivel].titulo));
        if (nivel == 2 && GrupoEmUso(banco, codigo))
            return Recusa(QStringLiteral("Este grupo não pode ser excluido!\rExistem lançamentos com este grupo."),
                          QStringLiteral("Não pode excluir Grupo"));
        if (nivel == 1 && SetorEmUso(banco, QStringLiteral("CompraProdutos"), codigo))
            return Recusa(QStringLiteral("Este setor não pode ser excluido!\rExistem compras com este setor."),
                          QStringLiteral("Não pode excluir Setor"));
        if (nivel == 1 && SetorEmUso(banco, QStringLiteral("VendaProdutos"), codigo))
            return Recusa(QStringLiteral("Este setor não pode ser excluido!\rExistem vendas com este setor."),
                          QStringLiteral("Não pode excluir Setor"));
        if (nivel == 2 && EmRelatorio(banco, nivel, codigo))
            return Recusa(QStringLiteral("Este grupo não pode ser excluido!\rExistem relatórios com este grupo."),
                          QStringLiteral("Não pode excluir Grupo"));
        if (nivel == 3 && EmRelatorio(banco, nivel, codigo))
            return Recusa(QStringLiteral("Esta conta não pode ser excluida!\rExistem relatórios com esta conta."),
                          QStringLiteral("Não pode excluir Conta"));
    }
    ResultadoExclusao r;
    r.Recarregar = true;
    // Only a delete of exactly one row is confirmed. Recarregar is already set, so the list is
    // rebuilt on both outcomes, as a row that vanished also makes it out of date.
    if (banco.executa(QStringLiteral("DELETE FROM %1 WHERE Codigo = ?").arg(tabela), {codigo}) == 1) {
        r.Excluido = true;
        t.confirma();
    } else {
        // Gone meanwhile (another user): nothing else is deleted in its place.
        r.Mensagem = Aviso{QStringLiteral("Não encontrei registro"), QString(), comum::vb::OKOnly};
    }
    return r;
}

Exclusao Excluindo(comum::BancoDados& banco, comum::Cursor& lista, int nivel) {
    Exclusao e;
    if (lista.BOF() || lista.EOF()) return e;
    const qint64 codigo = lista.inteiro(TabelaNivel(nivel) + QStringLiteral(".Codigo"));
    // Chosen before the delete, while the row still has a place in the list to count from.
    e.Vizinho = VizinhoNaLista(lista, nivel);
    e.Resultado = ExcluiConta(banco, nivel, codigo);
    return e;
}

Aviso AvisoUltimoRegistro() {
    return {QStringLiteral("Excluindo o último Registro"), QStringLiteral("Excluindo Nome"), comum::vb::OKOnly};
}

} // namespace contas
