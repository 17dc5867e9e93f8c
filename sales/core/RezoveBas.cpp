/*
 * Answers the sales program's name look-ups with parameterised queries on the database the caller
 * passes, and hands person look-ups and the quick save to the people registry. Two private helpers
 * carry the shared work: one turns a database failure during a code look-up into a shown message
 * and 0, the other gathers the first column of a query as texts. Functions outside the code
 * look-ups let comum::ErroBanco reach their caller.
 */
#include "RezoveBas.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "people/core/GravandoPessoa.h"
#include "people/core/Pessoa.h"

namespace vendas {

namespace {

// The caller gets 0 for a missing name and for a database failure alike, and cannot tell them
// apart. Exceptions other than ErroBanco pass through.
qint64 CodigoPeloNome(comum::BancoDados& banco, int tipo, const QString& nome, const QString& rotina) {
    try {
        return pessoas::CodigoPeloNome(banco, tipo, nome);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(rotina, e.descricao(), e.numero());
        return 0;
    }
}

// Skips null values but keeps empty texts and duplicates, so a caller that wants no blanks must
// remove them itself, as NomesDaLista does.
QStringList Nomes(comum::BancoDados& banco, const QString& sql, const QVariantList& parametros) {
    QStringList nomes;
    QSqlQuery q = banco.consulta(sql, parametros);
    while (q.next())
        if (!q.value(0).isNull()) nomes << q.value(0).toString();
    return nomes;
}

} // namespace

qint64 AchandoCodigoCliente(comum::BancoDados& banco, const QString& Nome) {
    return CodigoPeloNome(banco, TipoCliente, Nome, QStringLiteral("Encontrar Cliente"));
}

qint64 AchandoCodigoVendedor(comum::BancoDados& banco, const QString& Nome) {
    return CodigoPeloNome(banco, TipoVendedor, Nome, QStringLiteral("Encontrar Vendedor"));
}

std::optional<EnderecoEntrega> EnderecoDoCliente(comum::BancoDados& banco, const QString& Nome) {
    if (Nome.isEmpty()) return std::nullopt;
    // The LEFT JOIN keeps a customer whose CidadeRes matches no city. The ordering before LIMIT 1
    // makes the choice stable when customers share a name: the lowest Codigo wins.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT C.EndRes, C.BairroRes, C.EstadoRes, C.Fone, C.CidadeRes, Ci.Nome, Ci.Codigo "
                       "FROM Clientes C LEFT JOIN Cidades Ci ON Ci.Codigo = C.CidadeRes "
                       "WHERE C.Nome = ? AND C.Tipo = ? ORDER BY C.Codigo, Ci.Nome, Ci.Codigo LIMIT 1"),
        {Nome, TipoCliente});
    if (!q.next()) return std::nullopt;
    // A null column fills its field empty rather than stopping half-way through the address.
    EnderecoEntrega e;
    e.Endereco = q.value(0).toString().trimmed();
    e.Bairro = q.value(1).toString().trimmed();
    e.Estado = q.value(2).toString().trimmed();
    e.Fone = q.value(3).toString();
    // Column 6 is the city's own Codigo, null when the join found nothing. Testing it instead of
    // the name tells a missing city from one whose name is null.
    e.TemCidade = !q.value(6).isNull();
    if (e.TemCidade) e.Cidade = q.value(5).toString().trimmed();
    return e;
}

QString TrocandoVirgula(double numero) {
    QString texto = comum::TextoBR(numero).trimmed();
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    if (virgula >= 0) texto[virgula] = QLatin1Char('.');
    return texto;
}

// Both sides are compared as truth values, so any non-zero Insumo counts as an input line: a
// stored -1 gives 1 = 1 when Insumos is true.
QStringList NomesDeLinhas(comum::BancoDados& banco, bool Insumos) {
    return Nomes(
        banco,
        QStringLiteral("SELECT NomeLinha FROM Linhas WHERE (Insumo <> 0) = (? <> 0) ORDER BY NomeLinha, CodigoLinha"),
        {Insumos});
}

QStringList NomesDeProdutos(comum::BancoDados& banco, qint64 CodigoLinha) {
    return Nomes(banco,
                 QStringLiteral("SELECT NomeProduto FROM Produtos WHERE CodigoLinha = ? "
                                "ORDER BY NomeProduto, CodigoProduto"),
                 {CodigoLinha});
}

QStringList NomesDaLista(comum::BancoDados& banco, ListaVenda lista) {
    // The enum value is the index, so the queries must stay in the order of ListaVenda (Cidades is
    // 4, the fifth). The literals 0 and 2 must agree with TipoCliente and TipoVendedor.
    static const char* const consultas[] = {
        "SELECT NomeLinha FROM Linhas ORDER BY NomeLinha",
        "SELECT Nome FROM Clientes WHERE Tipo = 0 ORDER BY Nome",
        "SELECT Nome FROM Clientes WHERE Tipo = 2 ORDER BY Nome",
        "SELECT Descricao FROM BancosContas",
        "SELECT Nome FROM Cidades ORDER BY Nome",
    };
    QStringList nomes = Nomes(banco, QString::fromLatin1(consultas[static_cast<int>(lista)]), {});
    // A null QString compares equal to an empty one, so this removes the empty names that Nomes
    // kept.
    nomes.removeAll(QString());
    return nomes;
}

std::optional<pessoas::Pessoa> PessoaPeloNome(comum::BancoDados& banco, int tipo, const QString& nome) {
    return pessoas::PessoaPeloNome(banco, tipo, nome);
}

GravacaoNovoCli GravandoNovoCli(comum::BancoDados& banco, int tipo, const pessoas::Pessoa& p) {
    return pessoas::GravandoPessoaRapida(banco, tipo, p);
}

} // namespace vendas
