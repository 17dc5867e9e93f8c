/*
 * Reads, checks, saves and deletes one row of BancosControle while keeping its account's two
 * balances in step with it. A save first looks for empty boxes, then opens a transaction, compares
 * the stored row with the fingerprint taken when it was read, and settles category, cheque number
 * and balances before it writes the row. A deletion takes the stored amounts back out and removes
 * the row. Both work out balance changes from EfeitoDe, and what they write lasts only once
 * confirma is reached.
 */
#include "MovimentoBanco.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace banco {

using comum::Moeda;

namespace {

// MovimentoDaLinha reads these columns by position, 0 to 12, so a change of order here must be
// made there too. FormaMovimento splits the text at a comma and one space: a name joined by a bare
// comma would stay glued to its neighbour.
const QString Colunas =
    QStringLiteral("Codigo, CodigoBanco, CodigoConta, Operacao, NumCheque, Historico, Favorecido, Valor, Nominal, "
                   "Cruzado, Conciliado, DataEmissao, DataPagamento");

// Null in Operacao or Valor reads as a cheque or as zero. Impressao stays empty here; LeMovimento
// fills it.
Movimento MovimentoDaLinha(const QSqlQuery& q) {
    Movimento m;
    m.Codigo = q.value(0).toLongLong();
    m.CodigoBanco = q.value(1).toLongLong();
    m.CodigoConta = q.value(2).toLongLong();
    m.Tipo = OperacaoDe(q.value(3).isNull() ? 0 : q.value(3).toInt());
    m.NumCheque = q.value(4).toString();
    m.Historico = q.value(5).toString();
    m.Favorecido = q.value(6).toString();
    m.Valor = q.value(7).isNull() ? Moeda() : Moeda::deDouble(q.value(7).toDouble());
    m.Nominal = comum::LogicoDoBanco(q.value(8));
    m.Cruzado = comum::LogicoDoBanco(q.value(9));
    m.Conciliado = comum::LogicoDoBanco(q.value(10));
    m.DataEmissao = comum::DataDoBanco(q.value(11));
    m.DataPagamento = comum::DataDoBanco(q.value(12));
    return m;
}

// The movement's share of each balance: the book balance always, the reconciled one while reconciled.
struct Efeito {
    Moeda Atual;
    Moeda Banco;
};

// The stored value carries no direction, so the kind supplies it. A reconciled debit of 50 gives
// {-50, -50}; an unreconciled cheque of 50 gives {-50, 0}.
Efeito EfeitoDe(const Movimento& m) {
    const Moeda v = SinalDe(m.Tipo) > 0 ? m.Valor : -m.Valor;
    return {v, m.Conciliado ? v : Moeda()};
}

bool Branco(const QString& s) {
    return s.trimmed().isEmpty();
}

} // namespace

std::optional<Movimento> LeMovimento(comum::BancoDados& banco, qint64 Codigo) {
    comum::LeituraUnica leitura(banco);
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT %1 FROM BancosControle WHERE Codigo = ?").arg(Colunas), {Codigo});
    if (!q.next()) return std::nullopt;
    Movimento m = MovimentoDaLinha(q);
    // Taken from the very record that filled m, so values and fingerprint describe the same state
    // of the row.
    comum::Impressao impressao;
    impressao.cabecalho(q.record());
    m.Impressao = impressao.digest();
    return m;
}

// Built on the first call and kept for the life of the program, so the reference may be held.
const comum::FormaDocumento& FormaMovimento() {
    static const comum::FormaDocumento forma{
        QStringLiteral("BancosControle"), QStringLiteral("Codigo"), {}, Colunas.split(QStringLiteral(", "))};
    return forma;
}

// A movement not found in the account leaves both the row and the fingerprint empty; leitura spans
// the two calls so that they belong to one read.
MovimentoLido LeParaAlterar(comum::BancoDados& banco, qint64 codigoBanco, qint64 Codigo) {
    comum::LeituraUnica leitura(banco);
    MovimentoLido r;
    r.linha = LeLinha(banco, codigoBanco, Codigo);
    if (r.linha) r.impressao = comum::ImpressaoDocumento(banco, FormaMovimento(), Codigo);
    return r;
}

// Selecting the constant 1 makes the answer depend on a row being found, not on what one of its
// columns holds.
bool ContaExiste(comum::BancoDados& banco, qint64 CodigoBanco) {
    return banco.valor(QStringLiteral("SELECT 1 FROM BancosContas WHERE CodigoBanco = ?"), {CodigoBanco}).isValid();
}

PadraoOperacao PadraoDaOperacao(Operacao tipo, const QDate& hoje, const QString& DescricaoConta) {
    PadraoOperacao p;
    p.DataEmissao = hoje;
    switch (tipo) {
    case Operacao::Cheque:
        p.Setor = QStringLiteral("Despesas Fornecedores");
        p.Categoria = QStringLiteral("Fornecedores Insumos");
        p.Historico = QStringLiteral("Pagto");
        // Returning here skips the shared lines at the end: a cheque keeps the number box, an
        // invalid pay date and its free marks.
        return p;
    case Operacao::Debito:
        // The account's description may be longer than the payee column.
        p.Favorecido = DescricaoConta.left(TamanhoFavorecido);
        p.Setor = QStringLiteral("Despesas Financeiras");
        p.Categoria = QStringLiteral("Taxas e Serviços");
        p.Historico = QStringLiteral("Valor debitado em conta");
        break;
    case Operacao::Deposito:
        p.Favorecido = QStringLiteral("Conta Corrente");
        p.Setor = QStringLiteral("Receitas Clientes");
        p.Categoria = QStringLiteral("Clientes");
        p.Historico = QStringLiteral("Depósito Bancário");
        break;
    case Operacao::Credito:
        p.Favorecido = QStringLiteral("Conta Corrente");
        p.Setor = QStringLiteral("Receitas Clientes");
        p.Categoria = QStringLiteral("Clientes");
        p.Historico = QStringLiteral("Valor Creditado");
        break;
    }
    // Reached by the three kinds other than the cheque. Since they come out reconciled, saving
    // them with these defaults moves both balances, not just the book one.
    p.LimpaNumero = true;
    p.DataPagamento = hoje;
    p.Conciliado = true;
    p.MarcasLivres = false;
    return p;
}

// The first failing test wins: a cheque without digits in its number and without an issue date
// reports Numero. The value is only tested against zero here; GravandoMovimento checks its range.
CampoMovimento CampoFaltando(const Movimento& m, const NomesCategoria& nomes) {
    if (m.Tipo == Operacao::Cheque && NumeroDoCheque(m.NumCheque) == 0) return CampoMovimento::Numero;
    if (!m.DataEmissao.isValid()) return CampoMovimento::DataEmissao;
    if (Branco(m.Favorecido)) return CampoMovimento::Favorecido;
    if (Branco(m.Historico)) return CampoMovimento::Historico;
    if (m.Valor.zero()) return CampoMovimento::Valor;
    if (Branco(nomes.Setor)) return CampoMovimento::Setor;
    if (Branco(nomes.Categoria)) return CampoMovimento::Categoria;
    return CampoMovimento::Nenhum;
}

QString TituloFaltaCompletar() {
    return QStringLiteral("Preenchimento de Dados");
}

QString TextoExclusao() {
    return QStringLiteral("Ao excluir um lançamento, os saldos serão alterados.\r"
                          "Não confundir exclusão com arquivamento (arquivo morto).\r"
                          "Tem certeza que deseja excluir o lançamento selecionado?");
}

QString TituloExclusao() {
    return QStringLiteral("Exclusão de Registro");
}

// Refusals come back in the result, through Faltando, ContaExcluida or Conferencia, with Saldos
// and the captions left at their defaults. A caller must look at those three before it shows any
// balance.
ResultadoGravacao GravandoMovimento(comum::BancoDados& banco, const Movimento& m, const NomesCategoria& nomes) {
    ResultadoGravacao r;
    r.Faltando = CampoFaltando(m, nomes);
    if (r.Faltando != CampoMovimento::Nenhum) return r;
    // The limit itself is accepted, with either sign; one step past it throws before a transaction
    // is opened.
    if (m.Valor > MaiorValor || m.Valor < -MaiorValor) throw comum::ErroBanco(6, QStringLiteral("Estouro"));

    comum::Transacao t(banco);
    if (!ContaExiste(banco, m.CodigoBanco)) {
        r.ContaExcluida = true;
        return r;
    }
    // The old movement as stored now; it must be the one the window read.
    std::optional<Movimento> antigo;
    // Codigo 0 leaves antigo empty, and that alone decides later between INSERT and UPDATE and
    // whether there is an old effect to undo.
    if (m.Codigo != 0) {
        r.Conferencia = comum::ConfereDocumento(banco, FormaMovimento(), m.Codigo, m.Impressao);
        if (r.Conferencia != comum::Conferencia::Igual) return r;
        // m holds the new values only, so the stored ones are read again for the balances to give
        // back.
        antigo = LeMovimento(banco, m.Codigo);
    }

    // Comes after the refusals, so a refused save adds no category. The family follows the kind:
    // the same names are looked up among receipts for a deposit and among expenses for a debit.
    r.Categoria = NiveisGravando(banco, FamiliaDe(m.Tipo), nomes.Setor, nomes.Categoria);
    r.NumCheque = m.NumCheque;
    if (m.Tipo == Operacao::Cheque) {
        // Another PC may have saved a cheque of this number since it was proposed; an altered cheque
        // that keeps its number and account keeps it.
        const bool mesmo = antigo && antigo->Tipo == Operacao::Cheque && antigo->CodigoBanco == m.CodigoBanco &&
                           NumeroDoCheque(antigo->NumCheque) == NumeroDoCheque(m.NumCheque);
        if (!mesmo) r.NumCheque = ChequeLivre(banco, m.CodigoBanco, m.NumCheque, m.Codigo);
        r.NumeroTrocado = r.NumCheque != m.NumCheque;
        // Asks about the number first wanted, not the one that replaced it.
        if (r.NumeroTrocado) r.NumeroDestaConexao = ChequeDaConexao(banco, m.CodigoBanco, m.NumCheque, m.Codigo);
        // Takes the final number: if 101 was asked for and 102 given, the counter is compared with
        // 102.
        r.ChequeElevado = ElevaNumUltimoCheque(banco, m.CodigoBanco, r.NumCheque);
    }

    // Balances move by the difference between new and old effect. A reconciled cheque altered from
    // 100 to 150 has novo -150 and saida -100, so -50 goes to each balance.
    const Efeito novo = EfeitoDe(m);
    Efeito saida;
    if (antigo) {
        saida = EfeitoDe(*antigo);
        if (antigo->CodigoBanco != m.CodigoBanco) {
            // Moved to another account: the old one gives the movement back on its own.
            if (antigo->Conciliado) AtualizaSaldoBanco(banco, antigo->CodigoBanco, saida.Banco, false);
            AtualizaSaldoAtual(banco, antigo->CodigoBanco, saida.Atual, false);
            // With the old effect already returned to the other account, nothing is left to
            // subtract from this one. A cheque of 100 moved from A to B gives A its 100 back and
            // charges B the full 100.
            saida = {};
        }
    }
    // Either state being reconciled is enough. Clearing the mark on a cheque of 100 posts 0 -
    // (-100), which returns 100 to the reconciled balance.
    if (m.Conciliado || (antigo && antigo->Conciliado))
        r.LegendaBanco = AtualizaSaldoBanco(banco, m.CodigoBanco, novo.Banco - saida.Banco, true);
    r.LegendaAtual = AtualizaSaldoAtual(banco, m.CodigoBanco, novo.Atual - saida.Atual, true);

    // The order matches the placeholders of both statements below; the UPDATE adds Codigo at the
    // end. Number and category come from r, since the steps above may have changed them.
    const QVariantList valores{m.CodigoBanco,
                               static_cast<int>(m.Tipo),
                               r.NumCheque,
                               comum::DataParaBanco(m.DataEmissao),
                               m.Favorecido,
                               m.Historico,
                               m.Conciliado,
                               m.Valor.paraDouble(), // a DOUBLE column
                               comum::DataParaBanco(m.DataPagamento),
                               m.Nominal,
                               m.Cruzado,
                               r.Categoria.CodigoConta};
    if (antigo) {
        // CodigoBanco is among the columns set, so a movement sent to another account keeps its
        // row and its Codigo.
        banco.executa(QStringLiteral("UPDATE BancosControle SET CodigoBanco = ?, Operacao = ?, NumCheque = ?, "
                                     "DataEmissao = ?, Favorecido = ?, Historico = ?, Conciliado = ?, Valor = ?, "
                                     "Cancelado = 0, DataPagamento = ?, Nominal = ?, Cruzado = ?, CodigoConta = ?, "
                                     "Marca = 0 WHERE Codigo = ?"),
                      valores + QVariantList{m.Codigo});
        r.Codigo = m.Codigo;
    } else {
        banco.executa(QStringLiteral("INSERT INTO BancosControle (CodigoBanco, Operacao, NumCheque, DataEmissao, "
                                     "Favorecido, Historico, Conciliado, Valor, Cancelado, DataPagamento, Nominal, "
                                     "Cruzado, CodigoConta, Marca) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0)"),
                      valores);
        r.Codigo = banco.ultimoCodigo();
    }
    // Needs r.Codigo, which both branches have set by now.
    if (m.Tipo == Operacao::Cheque) AnotaChequeDaConexao(banco, r.Codigo);
    r.Saldos = LeSaldos(banco, m.CodigoBanco);
    // Still empty when neither the old nor the new movement is reconciled; the caption then comes
    // from the balance just read.
    if (r.LegendaBanco.isEmpty()) r.LegendaBanco = LegendaSaldoBanco(r.Saldos.SaldoBanco);
    t.confirma();
    return r;
}

// The balances moved are those of the account in the stored row, while the captions are those of
// the CodigoBanco passed in.
ResultadoExclusao ExcluindoMovimento(comum::BancoDados& banco, qint64 Codigo, qint64 CodigoBanco) {
    ResultadoExclusao r;
    comum::Transacao t(banco);
    if (const std::optional<Movimento> m = LeMovimento(banco, Codigo)) {
        const Efeito e = EfeitoDe(*m);
        // The effect is signed, so taking it out reverses it: deleting a cheque of 100 removes
        // -100 and the balance rises by 100.
        if (m->Conciliado) AtualizaSaldoBanco(banco, m->CodigoBanco, e.Banco, false);
        AtualizaSaldoAtual(banco, m->CodigoBanco, e.Atual, false);
        banco.executa(QStringLiteral("DELETE FROM BancosControle WHERE Codigo = ?"), {Codigo});
        r.Excluido = true;
    }
    // Runs even when the row was already gone, so the window can refresh its captions.
    r.Saldos = LeSaldos(banco, CodigoBanco);
    r.LegendaAtual = LegendaSaldoAtual(r.Saldos.SaldoAtual);
    r.LegendaBanco = LegendaSaldoBanco(r.Saldos.SaldoBanco);
    t.confirma();
    return r;
}

} // namespace banco
