/*
 * Describes the account search form: its title, the item table it searches and the fields offered.
 * Item is a column of that table, while the four levels above are reached through chained lookups
 * built by CampoDoNivel.
 */
#include "ProcuraContas.h"

namespace contas {

namespace {

using Ligacao = comum::CampoProcura::Ligacao;

// The name of level `nivel` above an item, reached from the item's Conta code up the chain.
comum::CampoProcura CampoDoNivel(const QString& legenda, int nivel) {
    // Links run from the level just below the target down to Conta. For Setor (1) they are
    // NivelCategoria2 by CodigoCategoria1, then NivelCategoria3 by CodigoCategoria2; for Conta (3)
    // the list is empty, as the item's CodigoCategoria3 already points at the target.
    QList<Ligacao> ligacoes;
    for (int n = nivel + 1; n <= 3; ++n)
        ligacoes << Ligacao{QStringLiteral("NivelCategoria%1").arg(n), QStringLiteral("Codigo"),
                            QStringLiteral("CodigoCategoria%1").arg(n - 1)};
    return comum::CampoEncadeado(legenda, QStringLiteral("CodigoCategoria3"), ligacoes,
                                 QStringLiteral("NivelCategoria%1").arg(nivel), QStringLiteral("Codigo"),
                                 QStringLiteral("Nome"));
}

} // namespace

comum::DefinicaoProcura DefinicaoProcuraContas() {
    comum::DefinicaoProcura d;
    d.tabela = QStringLiteral("NivelCategoria4");
    d.titulo = QStringLiteral("Critérios do Filtro de Procura - Plano de Contas");
    d.campos = {
        comum::CampoQualquer(QStringLiteral("Qualquer campo"),
                             {CampoItem, CampoConta, CampoGrupo, CampoSetor, CampoCategoria}),
        CampoDoNivel(QStringLiteral("Categoria"), 0),
        CampoDoNivel(QStringLiteral("Setor"), 1),
        CampoDoNivel(QStringLiteral("Grupo"), 2),
        CampoDoNivel(QStringLiteral("Conta"), 3),
        comum::CampoDireto(QStringLiteral("Item"), QStringLiteral("Nome")),
    };
    return d;
}

} // namespace contas
