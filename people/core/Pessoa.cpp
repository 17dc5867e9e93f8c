#include "Pessoa.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Tipos.h"

namespace pessoas {

Pessoa PessoaDoCursor(comum::BancoDados& banco, const comum::Cursor& c) {
    Pessoa p;
    p.codigo = c.inteiro("Codigo");
    p.nome = c.texto("Nome");
    p.codigoAtividade = c.inteiro("Atividade");
    p.atividade = NomeAtividade(banco, p.codigoAtividade).trimmed();
    p.pessoaFisica = c.logico("PessoaFisica");
    p.restricao = c.logico("Restricao");
    p.cgc = c.texto("CGC");
    p.ie = c.texto("IE");
    p.fone = c.texto("Fone");
    p.fax = c.texto("Fax");
    p.email = c.texto("Email");
    p.url = c.texto("URL");
    p.com = {c.texto("EndCom"),    c.texto("BairroCom"),  c.texto("CepCom"), NomeCidade(banco, c.inteiro("CidadeCom")),
             c.texto("EstadoCom"), c.texto("ContatoCom"), c.texto("MemoCom")};
    p.res = {c.texto("EndRes"),    c.texto("BairroRes"),  c.texto("CepRes"), NomeCidade(banco, c.inteiro("CidadeRes")),
             c.texto("EstadoRes"), c.texto("ContatoRes"), c.texto("MemoRes")};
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
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Estado FROM Cidades WHERE Nome = ? ORDER BY Codigo LIMIT 1"),
                                 {cidade.trimmed()});
    const bool tem = q.next();
    if (achou) *achou = tem && !q.value(0).isNull();
    return tem ? q.value(0).toString() : QString();
}

comum::FonteCursor FontePessoas(int tipo) {
    comum::FonteCursor f;
    f.tabela = QStringLiteral("Clientes");
    f.onde = QStringLiteral("Tipo = ?");
    f.parametros = {tipo};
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
    while (q.next())
        nomes << q.value(0).toString();
    return nomes;
}
} // namespace

qint64 CodigoPeloNome(comum::BancoDados& banco, int tipo, const QString& nome) {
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
