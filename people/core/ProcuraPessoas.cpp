/*
 * Describes the people search as data: a table, a fixed condition that limits it to one kind, and
 * the fields a user can search by.
 */
#include "ProcuraPessoas.h"

namespace pessoas {

comum::DefinicaoProcura DefinicaoProcuraPessoas(int tipo) {
    using comum::CampoBusca;
    using comum::CampoDireto;
    comum::DefinicaoProcura d;
    d.tabela = QStringLiteral("Clientes");
    d.condicao = QStringLiteral("Tipo = ?");
    d.parametros = {tipo};
    // Contact, city and state look at the billing columns only. Atividade and CidadeCom hold
    // codes, so those two fields name the table that has the text; the activity also carries its
    // own kind condition.
    d.campos = {
        CampoDireto(QStringLiteral("Nome"), QStringLiteral("Nome")),
        CampoDireto(QStringLiteral("Contato"), QStringLiteral("ContatoCom")),
        CampoDireto(QStringLiteral("CNPJ/CPF"), QStringLiteral("CGC")),
        CampoBusca(QStringLiteral("Atividade"), QStringLiteral("Atividade"), QStringLiteral("Atividades"),
                   QStringLiteral("Tipo = ?"), {tipo}),
        CampoDireto(QStringLiteral("Fone"), QStringLiteral("Fone")),
        CampoDireto(QStringLiteral("Fax"), QStringLiteral("Fax")),
        // Cities are shared by every kind: any city of that name counts.
        CampoBusca(QStringLiteral("Cidade"), QStringLiteral("CidadeCom"), QStringLiteral("Cidades")),
        CampoDireto(QStringLiteral("Estado"), QStringLiteral("EstadoCom")),
    };
    return d;
}

} // namespace pessoas
