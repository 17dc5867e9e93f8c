/*
 * Turns rows of Clientes into Pessoa records and supplies the lists and lookups around them. Two
 * readers share one conversion: a cursor row, or a row fetched by code that also gets a
 * fingerprint. The conversion replaces the activity and city codes with names through further
 * queries, and keeps the city codes beside the names shown. The column list in FormaPessoa drives
 * the fetch by code, so that list and the conversion have to change together.
 */
#include "Pessoa.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/ImpressaoDocumento.h"
#include "core/Tipos.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QSqlRecord>

namespace pessoas {

namespace {

// A person from one row, each column read through `v`; the names of its activity and cities looked
// up.
template <class Valor> Pessoa PessoaDe(comum::BancoDados& banco, const Valor& v) {
    // A NULL column becomes an empty but non-null QString, a difference Qt keeps between the two.
    const auto texto = [&](const char* c) {
        const QVariant x = v(c);
        return x.isNull() ? QString(QLatin1String("")) : x.toString();
    };
    // NULL converts to 0, which NomeCidade and NomeAtividade take as no code and answer without a
    // query.
    const auto inteiro = [&](const char* c) { return v(c).toLongLong(); };
    Pessoa p;
    p.codigo = inteiro("Codigo");
    p.nome = texto("Nome");
    p.codigoAtividade = inteiro("Atividade");
    p.atividade = NomeAtividade(banco, p.codigoAtividade).trimmed();
    p.pessoaFisica = comum::LogicoDoBanco(v("PessoaFisica"));
    p.restricao = comum::LogicoDoBanco(v("Restricao"));
    p.cgc = texto("CGC");
    p.ie = texto("IE");
    p.fone = texto("Fone");
    p.fax = texto("Fax");
    p.email = texto("Email");
    p.url = texto("URL");
    const qint64 cidadeCom = inteiro("CidadeCom"), cidadeRes = inteiro("CidadeRes");
    // The values fill Endereco by position, in the order its members are declared. All seven are
    // strings, so reordering the members would swap columns without a compile error.
    p.com = {texto("EndCom"),    texto("BairroCom"),  texto("CepCom"), NomeCidade(banco, cidadeCom),
             texto("EstadoCom"), texto("ContatoCom"), texto("MemoCom")};
    p.res = {texto("EndRes"),    texto("BairroRes"),  texto("CepRes"), NomeCidade(banco, cidadeRes),
             texto("EstadoRes"), texto("ContatoRes"), texto("MemoRes")};
    // Each code is paired with the name exactly as looked up, untrimmed, billing address first.
    p.cidadesLidas = {Pessoa::CidadeLida{cidadeCom, p.com.cidade}, Pessoa::CidadeLida{cidadeRes, p.res.cidade}};
    return p;
}

} // namespace

// Leaves impressao empty: only LePessoa computes a fingerprint.
Pessoa PessoaDoCursor(comum::BancoDados& banco, const comum::Cursor& c) {
    return PessoaDe(banco, [&](const char* coluna) { return c.valor(QLatin1String(coluna)); });
}

// Built once, on the first call. PessoaDe asks for columns by name, and one left out of this list
// would reach LePessoa as an invalid value, read as empty text or 0.
const comum::FormaDocumento& FormaPessoa() {
    static const comum::FormaDocumento forma{
        QStringLiteral("Clientes"),
        QStringLiteral("Codigo"),
        {},
        QStringLiteral("Codigo, Tipo, Nome, Atividade, PessoaFisica, Restricao, CGC, IE, Fone, Fax, Email, URL, "
                       "EndCom, BairroCom, CepCom, CidadeCom, EstadoCom, ContatoCom, MemoCom, EndRes, BairroRes, "
                       "CepRes, CidadeRes, EstadoRes, ContatoRes, MemoRes")
            .split(QStringLiteral(", "))};
    return forma;
}

std::optional<Pessoa> LePessoa(comum::BancoDados& banco, qint64 codigo) {
    const comum::FormaDocumento& forma = FormaPessoa();
    // Held until the function returns, so the activity and city lookups belong to the same reading
    // as the row.
    comum::LeituraUnica leitura(banco);
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT %1 FROM Clientes WHERE Codigo = ?").arg(forma.colunas.join(", ")), {codigo});
    if (!q.next()) return std::nullopt;
    // The record is a copy of the row's values, so the query can be finished before the lookups
    // start and the values stay usable.
    const QSqlRecord linha = q.record();
    q.finish();
    comum::Impressao impressao;
    // The fingerprint is fed the raw row, before PessoaDe turns NULLs into empty text or 0.
    impressao.cabecalho(linha);
    Pessoa p = PessoaDe(banco, [&](const char* coluna) { return linha.value(QLatin1String(coluna)); });
    p.impressao = impressao.digest();
    return p;
}

QString NomeCidade(comum::BancoDados& banco, qint64 codigo) {
    if (codigo == 0) return {};
    return banco.valor(QStringLiteral("SELECT Nome FROM Cidades WHERE Codigo = ?"), {codigo}).toString();
}

QString NomeAtividade(comum::BancoDados& banco, qint64 codigo) {
    if (codigo == 0) return {};
    return banco.valor(QStringLiteral("SELECT Nome FROM Atividades WHERE Codigo = ?"), {codigo}).toString();
}

QString EstadoDaCidade(comum::BancoDados& banco, const QString& cidade, bool* achou) {
    // Several cities may hold the same name; ordering by Codigo makes the lowest code the one that
    // answers.
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Estado FROM Cidades WHERE Nome = ? ORDER BY Codigo LIMIT 1"),
                                 {cidade.trimmed()});
    const bool tem = q.next();
    // A city whose state is NULL counts as not found, while one whose state is an empty text
    // counts as found. Both return an empty string, so only achou tells them apart.
    if (achou) *achou = tem && !q.value(0).isNull();
    return tem ? q.value(0).toString() : QString();
}

comum::FonteCursor FontePessoas(int tipo) {
    comum::FonteCursor f;
    f.tabela = QStringLiteral("Clientes");
    f.onde = QStringLiteral("Tipo = ?");
    f.parametros = {tipo};
    // Codigo settles the order among people with equal names.
    f.ordem = QStringLiteral("Nome, Codigo");
    return f;
}

QList<comum::ListaNomeada> ListasPessoas() {
    QList<comum::ListaNomeada> r;
    for (int t = 0; t < TiposDePessoa; ++t)
        r.append({Tipo(t).plural, FontePessoas(t)});
    return r;
}

namespace {
QStringList Nomes(comum::BancoDados& banco, const QString& sql, const QVariantList& parametros = {}) {
    QStringList nomes;
    QSqlQuery q = banco.consulta(sql, parametros);
    // Repeated names are kept: two people called the same give two entries.
    while (q.next())
        nomes << q.value(0).toString();
    return nomes;
}
} // namespace

qint64 CodigoPeloNome(comum::BancoDados& banco, int tipo, const QString& nome) {
    // The name goes in untrimmed, unlike the city in EstadoDaCidade. With duplicates the lowest
    // code wins.
    return banco
        .valor(QStringLiteral("SELECT Codigo FROM Clientes WHERE Nome = ? AND Tipo = ? ORDER BY Codigo LIMIT 1"),
               {nome, tipo})
        .toLongLong();
}

QStringList NomesDePessoas(comum::BancoDados& banco, int tipo) {
    return Nomes(banco, QStringLiteral("SELECT Nome FROM Clientes WHERE Tipo = ? AND Nome IS NOT NULL ORDER BY Nome"),
                 {tipo});
}

QStringList NomesDeAtividades(comum::BancoDados& banco, int tipo) {
    return Nomes(banco, QStringLiteral("SELECT Nome FROM Atividades WHERE Tipo = ? AND Nome IS NOT NULL ORDER BY Nome"),
                 {tipo});
}

QStringList NomesDeCidades(comum::BancoDados& banco) {
    return Nomes(banco, QStringLiteral("SELECT Nome FROM Cidades WHERE Nome IS NOT NULL ORDER BY Nome"));
}

} // namespace pessoas
