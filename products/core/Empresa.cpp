/*
 * Reads and writes two groups of columns of the same company row through a pair of templates, Le
 * and Grava. The public functions only choose the column list. Position is the link between the
 * two sides: value i belongs to column i, so reordering a list moves the values that callers see.
 */
#include "Empresa.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include <QSqlQuery>
#include <QStringList>

namespace produtos {

namespace {

// The column names are the fixed lists above, never typed text: only the values are bound.
template <std::size_t N>
std::array<QString, N> Le(comum::BancoDados& banco, const std::array<const char*, N>& colunas) {
    QStringList nomes;
    for (const char* c : colunas)
        nomes << QString::fromLatin1(c);
    std::array<QString, N> valores;
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT %1 FROM DadosEmpresa ORDER BY rowid LIMIT 1").arg(nomes.join(", ")));
    if (q.next())
        for (std::size_t i = 0; i < N; ++i)
            valores[i] = q.value(int(i)).isNull() ? QString() : q.value(int(i)).toString();
    return valores;
}

// N is shared by both arrays, so a column list and a value list of different lengths do not
// compile.
template <std::size_t N>
void Grava(comum::BancoDados& banco, const std::array<const char*, N>& colunas, const std::array<QString, N>& valores) {
    QStringList atribuicoes, nomes, marcas;
    QVariantList parametros;
    for (std::size_t i = 0; i < N; ++i) {
        const QString nome = QString::fromLatin1(colunas[i]);
        atribuicoes << nome + QStringLiteral(" = ?");
        nomes << nome;
        marcas << QStringLiteral("?");
        // An empty box is stored empty, not Null: other programs compare the text.
        parametros << (valores[i].isNull() ? QString(QLatin1String("")) : valores[i]);
    }
    // Covers the update and the insert that may follow it, so the test for an existing row and the
    // new row stay together.
    comum::Transacao t(banco);
    const int linhas = banco.executa(QStringLiteral("UPDATE DadosEmpresa SET %1 WHERE rowid = "
                                                    "(SELECT MIN(rowid) FROM DadosEmpresa)")
                                         .arg(atribuicoes.join(", ")),
                                     parametros);
    // In an empty table MIN(rowid) is Null and matches nothing, so no row is changed and one is
    // inserted. The parameters serve both statements because the two list the columns in the same
    // order.
    if (linhas == 0)
        banco.executa(
            QStringLiteral("INSERT INTO DadosEmpresa (%1) VALUES (%2)").arg(nomes.join(", "), marcas.join(", ")),
            parametros);
    t.confirma();
}

} // namespace

IdentidadeEmpresa LeIdentidade(comum::BancoDados& banco) {
    return Le(banco, ColunasEmpresa);
}

NomesMoeda LeMoeda(comum::BancoDados& banco) {
    return Le(banco, ColunasMoeda);
}

void GravaIdentidade(comum::BancoDados& banco, const IdentidadeEmpresa& valores) {
    Grava(banco, ColunasEmpresa, valores);
}

void GravaMoeda(comum::BancoDados& banco, const NomesMoeda& valores) {
    Grava(banco, ColunasMoeda, valores);
}

void MostraErroEmRede(const comum::ErroBanco& erro) {
    comum::MsgBox(QStringLiteral("Erro Número: %1\r%2").arg(erro.numero()).arg(erro.descricao()),
                  comum::vb::Information, QStringLiteral("Erro em Rede"));
}

} // namespace produtos
