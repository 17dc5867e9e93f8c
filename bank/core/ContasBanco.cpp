/*
 * Keeps the bank accounts' rows: reading them for display, saving them, and deleting them together
 * with their movements. One ORDER BY text serves the browsing cursor and the position lookups, so
 * a position reported after a write matches the row the cursor reaches. Showing an account also
 * yields a fingerprint of its columns, which the caller hands back on an alteration so that a row
 * changed in between is refused. Save and delete each run their database checks and writes in one
 * transaction, except the archive file search, which comes before the delete's transaction.
 * Refusals come back in the result, not as exceptions.
 */
#include "ContasBanco.h"
#include "core/BancoDados.h"
#include "core/ImpressaoDocumento.h"
#include "core/Transacao.h"
#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

namespace banco {

namespace {

// Aberta true is stored -1, so it sorts before false; an empty one goes with false.
const QString OrdemContas = QStringLiteral("NomeBanco, COALESCE(Aberta, 0), CodigoBanco");

// Reads every code in list order, so an index here plus 1 is the account's position. This must
// keep using OrdemContas, as the cursor does, or positions would point at other rows.
QList<qint64> CodigosNaOrdem(comum::BancoDados& banco) {
    QList<qint64> codigos;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT CodigoBanco FROM BancosContas ORDER BY ") + OrdemContas);
    while (q.next())
        codigos.append(q.value(0).toLongLong());
    return codigos;
}

// A null QString binds as NULL: the record's texts are stored as '' when empty.
QString Texto(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

bool TemNumeroNaLista(comum::BancoDados& banco, qint32 numero) {
    return !banco.valor(QStringLiteral("SELECT 1 FROM BancosExistentes WHERE NumeroBanco = ? LIMIT 1"), {numero})
                .isNull();
}

} // namespace

comum::FonteCursor FonteContas() {
    comum::FonteCursor f;
    f.tabela = QStringLiteral("BancosContas");
    f.ordem = OrdemContas;
    return f;
}

QList<comum::ListaNomeada> ListasContas() {
    return {{QStringLiteral("Contas"), FonteContas()}};
}

int TotalDeRegistros(comum::BancoDados& banco) {
    return banco.valor(QStringLiteral("SELECT COUNT(*) FROM BancosContas")).toInt();
}

// With codes 7, 3, 9 in order, code 3 has index 1 and position 2; a missing code has index -1,
// which becomes 0.
int PosicaoDaConta(comum::BancoDados& banco, qint64 codigo) {
    return int(CodigosNaOrdem(banco).indexOf(codigo)) + 1;
}

// nomes and numerosDosNomes grow together and share an index. numeros gets bank-list entries
// alone, so its indexes do not line up with nomes. A bank can appear twice among the names, once
// from an account with 0 and once from the list with its number.
ListasConta LeListasConta(comum::BancoDados& banco) {
    ListasConta l;
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT NomeBanco FROM BancosContas ORDER BY ") + OrdemContas);
        while (q.next()) {
            // An account without a name adds no empty entry to pick.
            if (q.value(0).toString().isEmpty()) continue;
            l.nomes.append(q.value(0).toString());
            l.numerosDosNomes.append(0);
        }
    }
    for (const comum::BancoConhecido& b : comum::LeBancosExistentes(banco)) {
        l.nomes.append(b.nome);
        l.numerosDosNomes.append(b.numero);
        l.numeros.append(QString::number(b.numero));
    }
    return l;
}

// Used both when the fingerprint is taken and when it is checked before a save. A column added to
// the window must be added here and to the SELECT in MostraConta and the UPDATE in GravandoConta,
// or changes to it by another PC go unnoticed.
const comum::FormaDocumento& FormaConta() {
    static const comum::FormaDocumento forma{
        QStringLiteral("BancosContas"),
        QStringLiteral("CodigoBanco"),
        {},
        {QStringLiteral("CodigoBanco"), QStringLiteral("NumeroBanco"), QStringLiteral("NomeBanco"),
         QStringLiteral("Descricao"), QStringLiteral("Agencia"), QStringLiteral("Conta"), QStringLiteral("Aberta")}};
    return forma;
}

std::optional<ContaMostrada> MostraConta(comum::BancoDados& banco, qint64 codigo) {
    comum::LeituraUnica leitura(banco);
    // The subquery stops at one row, so a number listed twice still yields one account row. Its
    // rowid is needed just as a presence test: NULL when the list lacks the number or the account
    // has none.
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT c.NumeroBanco, c.NomeBanco, c.Descricao, c.Agencia, c.Conta, c.Aberta, "
                                      "(SELECT e.rowid FROM BancosExistentes e WHERE e.NumeroBanco = c.NumeroBanco "
                                      "ORDER BY e.rowid LIMIT 1) AS linha FROM BancosContas c WHERE c.CodigoBanco = ?"),
                       {codigo});
    if (!q.next()) return std::nullopt;
    ContaMostrada m;
    m.CodigoBanco = codigo;
    comum::ContaBancaria& c = m.campos;
    // A missing number shows as blank and not as "0", because 0 is a number the save accepts.
    c.numeroBanco = q.value(0).isNull() ? QString() : QString::number(q.value(0).toLongLong());
    c.nomeBanco = q.value(1).toString();
    c.descricao = q.value(2).toString();
    c.agencia = q.value(3).toString();
    c.conta = q.value(4).toString();
    c.aberta = q.value(5).toInt() != 0;
    // The account's own name, not the list's for its number: an alteration saves the field back, so
    // showing the list's name would overwrite the stored one.
    m.naLista = !q.value(6).isNull();
    q.finish();
    m.impressao = comum::ImpressaoDocumento(banco, FormaConta(), codigo);
    return m;
}

int CampoEmBranco(const comum::ContaBancaria& campos) {
    return comum::PodeGravarBanco(campos);
}

QString TextoCampoEmBranco(int campo) {
    // The accounts window writes "numero" without its accent here; the other four are the quick entry's.
    if (campo == 3) return QStringLiteral("Preencher o numero da agência");
    return comum::TextoFaltaBanco(campo);
}

comum::ContaBancaria EscolhendoBanco(const QList<comum::BancoConhecido>& bancos, int campo,
                                     comum::ContaBancaria campos) {
    // Picking an unknown number empties name and description, while picking an unknown name keeps
    // the number already in the field. In both cases the description ends up equal to the name,
    // replacing what was typed there.
    if (campo == 0) {
        const int i = comum::ProcuraNumeroBanco(bancos, campos.numeroBanco);
        campos.nomeBanco = i >= 0 ? bancos[i].nome : QString();
        campos.descricao = campos.nomeBanco;
    } else if (campo == 1) {
        const int i = comum::ProcuraNomeBanco(bancos, campos.nomeBanco);
        if (i >= 0) campos.numeroBanco = QString::number(bancos[i].numero);
        campos.descricao = campos.nomeBanco;
    }
    return campos;
}

comum::LayoutCheque MedidasPadrao() {
    return comum::Padrao();
}

GravacaoConta GravandoConta(comum::BancoDados& banco, qint64 codigo, const comum::ContaBancaria& campos,
                            const QString& nomeSalvo, const QDate& hoje, const QByteArray& impressao) {
    GravacaoConta r;
    r.campo = CampoEmBranco(campos);
    if (r.campo >= 0) {
        r.mensagem = TextoCampoEmBranco(r.campo);
        r.titulo = TituloCampoEmBranco();
        return r;
    }
    qint32 numero = 0;
    // The result needs no test here: CampoEmBranco has already refused a number that cannot be
    // read.
    comum::LeNumeroBanco(campos.numeroBanco, numero);
    comum::ContaBancaria c = campos;
    c.nomeBanco = Texto(c.nomeBanco);
    c.descricao = Texto(c.descricao);
    // Clearing the box discards agency and account before the duplicate search, so two such
    // accounts with the same name and description count as repeated whatever was typed in those
    // fields.
    c.agencia = c.aberta ? Texto(c.agencia) : QStringLiteral("");
    c.conta = c.aberta ? Texto(c.conta) : QStringLiteral("");

    // IMMEDIATE: the duplicate search and the writes hold the write lock together, so two PCs
    // saving the same account make one row and one bank-list entry.
    comum::Transacao t(banco);
    // Comes before the first write, so a refusal leaves the bank list untouched too. A new account
    // has no stored row to compare with.
    if (codigo != 0) {
        const comum::Conferencia c = comum::ConfereDocumento(banco, FormaConta(), codigo, impressao);
        if (c != comum::Conferencia::Igual) {
            r.situacao = c == comum::Conferencia::Excluido ? SituacaoGravacao::Excluida : SituacaoGravacao::Alterada;
            return r;
        }
    }
    if (codigo == 0) {
        // COALESCE lets a stored NULL agency or account equal the empty text bound here. The bank
        // number takes no part, so the same four texts under another number are still refused.
        const bool repetida =
            !banco
                 .valor(QStringLiteral("SELECT 1 FROM BancosContas WHERE NomeBanco = ? AND Descricao = ? "
                                       "AND COALESCE(Agencia, '') = ? COLLATE PTBR "
                                       "AND COALESCE(Conta, '') = ? COLLATE PTBR LIMIT 1"),
                        {c.nomeBanco, c.descricao, c.agencia, c.conta})
                 .isNull();
        if (repetida) {
            r.situacao = SituacaoGravacao::Repetida;
            r.mensagem = TextoContaRepetida();
            r.titulo = TituloContaRepetida();
            return r;
        }
    }
    // Runs for inserts and alterations alike. When the number is already listed, a different name
    // typed for it stays in the account alone.
    if (!TemNumeroNaLista(banco, numero)) {
        banco.executa(QStringLiteral("INSERT INTO BancosExistentes (NumeroBanco, NomeBanco) VALUES (?, ?)"),
                      {numero, c.nomeBanco});
        r.bancoNovo = true;
    }
    if (codigo == 0) {
        codigo = comum::InsereContaBancaria(banco, c, numero, hoje, false);
    } else {
        banco.executa(
            QStringLiteral("UPDATE BancosContas SET NumeroBanco = ?, NomeBanco = ?, Descricao = ?, Agencia = ?, "
                           "Conta = ?, Aberta = ? WHERE CodigoBanco = ?"),
            {numero, c.nomeBanco, c.descricao, c.agencia, c.conta, c.aberta, codigo});
        // Compares with the caller's text from the start of the edit, ignoring outer blanks:
        // "Banco A " to "Banco A" is no change.
        r.mudouNome = nomeSalvo.trimmed() != c.nomeBanco.trimmed();
    }
    r.codigo = codigo;
    // Read after the write and inside the transaction, since a new name can move the account
    // elsewhere in the list.
    r.posicao = PosicaoDaConta(banco, codigo);
    r.total = TotalDeRegistros(banco);
    t.confirma();
    r.situacao = SituacaoGravacao::Gravada;
    return r;
}

// This answers a question for the caller and blocks nothing: ExcluindoConta does not consult it.
bool PodeExcluirBanco(comum::BancoDados& banco, qint64 codigo) {
    return banco
        .valor(QStringLiteral("SELECT 1 FROM BancosControle WHERE VAL(NumCheque) > 0 AND CodigoBanco = ? LIMIT 1"),
               {codigo})
        .isNull();
}

QStringList ArquivosMortosDaConta(comum::BancoDados& banco, const QString& pastaMorto, qint64 codigo) {
    QStringList r;
    if (pastaMorto.isEmpty()) return r;
    const QDir pasta(pastaMorto);
    // Takes six digits followed by the fixed ending, in either letter case: "202403morto.mdb"
    // matches, "2403morto.mdb" does not.
    static const QRegularExpression mes(QStringLiteral("^\\d{6}morto\\.mdb$"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (const QString& nome : pasta.entryList(QDir::Files, QDir::Name)) {
        if (!mes.match(nome).hasMatch()) continue;
        const QString apelido = QStringLiteral("contamorta");
        // Each file is attached under the same alias, so it must be detached before the next turn.
        // Attaching stays outside the try because a failure there leaves nothing to detach.
        banco.anexa(pasta.filePath(nome), apelido);
        bool tem = false;
        try {
            tem = !banco
                       .valor(QStringLiteral("SELECT 1 FROM contamorta.BancosControle WHERE CodigoBanco = ? LIMIT 1"),
                              {codigo})
                       .isNull();
        } catch (...) {
            banco.desanexa(apelido);
            throw;
        }
        banco.desanexa(apelido);
        if (tem) r << nome;
    }
    return r;
}

ExclusaoConta ExcluindoConta(comum::BancoDados& banco, qint64 codigo, const QString& pastaMorto) {
    ExclusaoConta r;
    // Archived movements keep pointing at the account's code: deleting it would orphan them.
    if (!ArquivosMortosDaConta(banco, pastaMorto, codigo).isEmpty()) {
        r.mensagem = TextoContaNoArquivoMorto();
        r.total = TotalDeRegistros(banco);
        r.atual = codigo;
        r.posicao = PosicaoDaConta(banco, codigo);
        return r;
    }
    comum::Transacao t(banco);
    QList<qint64> codigos = CodigosNaOrdem(banco);
    const int i = int(codigos.indexOf(codigo));
    // An account already gone skips this refusal and falls through to the branch that picks a new
    // current account. A missing company row reads as 0, meaning no months loaded.
    if (i >= 0 && banco.valor(QStringLiteral("SELECT Morto FROM DadosEmpresa LIMIT 1")).toInt() != 0) {
        // The loaded months go back to their files by account code.
        r.mensagem = TextoArquivoMortoCarregado();
        r.total = int(codigos.size());
        r.atual = codigo;
        r.posicao = i + 1;
        return r;
    }
    if (i >= 0) {
        r.movimentos = banco.executa(QStringLiteral("DELETE FROM BancosControle WHERE CodigoBanco = ?"), {codigo});
        r.excluida = banco.executa(QStringLiteral("DELETE FROM BancosContas WHERE CodigoBanco = ?"), {codigo}) > 0;
        // With codes 4, 7, 9, deleting 7 (index 1) leaves 4, 9 and makes 9 current at position 2.
        // Deleting 9 (index 2) is held to index 1, so 7 becomes current.
        codigos.removeAt(i);
        // The next account took the deleted one's place; after the last, the new last.
        if (!codigos.isEmpty()) r.atual = codigos.at(qMin(i, int(codigos.size()) - 1));
    } else if (!codigos.isEmpty()) {
        // Deleted by another PC already: the window starts over from the first.
        r.atual = codigos.first();
    }
    r.posicao = int(codigos.indexOf(r.atual)) + 1;
    // Code 0 stands for no account, so the position is 0 whatever the search found.
    if (r.atual == 0) r.posicao = 0;
    r.total = int(codigos.size());
    t.confirma();
    return r;
}

} // namespace banco
