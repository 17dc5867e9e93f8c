#include "ProcuraLivro.h"

namespace caixa {

namespace {

// Every (account code, name) pair a "Categoria" criterion is tried on: the account's own name and
// its group's name. "não contenha" is thus met when either name lacks the value.
const QLatin1StringView NomesDaCategoria("(SELECT Codigo AS Codigo, Nome AS Nome FROM NivelCategoria2 "
                                         "UNION ALL SELECT c2.Codigo, c1.Nome FROM NivelCategoria2 AS c2 "
                                         "JOIN NivelCategoria1 AS c1 ON c1.Codigo = c2.CodigoCategoria1)");

} // namespace

comum::DefinicaoProcura DefinicaoProcuraLivro(Visao visao) {
    comum::DefinicaoProcura d;
    d.tabela = QStringLiteral("Ordalim");
    d.condicao = FiltroVisao(visao);
    d.titulo = QStringLiteral("Critérios do Filtro de Procura - Livro Caixa");
    d.topicoAjuda = 25000;
    d.escolhaVazia = true;
    d.campos = {
        comum::CampoProcuraData(QStringLiteral("Data"), QStringLiteral("Data")),
        // Valor is kept in reais as a double: compared in ten-thousandths, as the amount shows.
        comum::CampoProcuraValor(QStringLiteral("Valor"), QStringLiteral("round(Valor * 10000)")),
        comum::CampoBusca(QStringLiteral("Categoria"), QStringLiteral("Categoria"), QString(NomesDaCategoria)),
        comum::CampoDireto(QStringLiteral("Histórico"), QStringLiteral("Historico")),
    };
    return d;
}

comum::DefinicaoProcura DefinicaoProcuraLivro(const QString& visao) {
    return DefinicaoProcuraLivro(VisaoDoId(visao));
}

} // namespace caixa
