/*
 * Holds the fixed table behind the launcher's entries and the lookup by entry number. ModuloDe
 * turns a number into a position in the table from Modulos, so the order of the rows is part of
 * the contract. NomeExecutavel adapts a program's base name to the platform.
 */
#include "ModulosMenu.h"

namespace menu {

// The table is built on the first call and lives until the program ends, so references to it or
// its entries may be kept. Row order must follow numero, because ModuloDe finds entry 7 at index 6
// without comparing numbers. When adding a row, raise TotalModulos too: an extra row without it
// does not compile, while a larger total without the row compiles and leaves a blank entry with
// number 0. Entry 12 has an empty executavel, so it has no program to start.
const std::array<Modulo, TotalModulos>& Modulos() {
    static const std::array<Modulo, TotalModulos> tabela{{
        {1, QStringLiteral("Duvavoza de Produtos"), QStringLiteral("Produtos"),
         QStringLiteral("Duvavoza de linhas e seus produtos. Tabela de Preços de Venda. Preços de insumos e matérias "
                        "primas. Formas de Pagamento. Composição dos produtos e estoques.")},
        {2, QStringLiteral("Traços de Concreto"), QStringLiteral("Deviro"),
         QStringLiteral("Duvavoza de traços de concreto utilizados na indústria. Traços alternativos. Assistente para "
                        "obtenção de um traço com caracteristicas definidas pelo usuário. Preços do m3 do concreto. "
                        "Vários relatórios.")},
        {3, QStringLiteral("Duvavoza de Pessoas"), QStringLiteral("Duvavoza"),
         QStringLiteral("Duvavoza de Clientes, Fornecedores, Vendedores e Compradores. Todos dados cadastrais.")},
        {4, QStringLiteral("Duvavoza de Contas"), QStringLiteral("Contas"),
         QStringLiteral(
             "Gerencia o Duvavoza do Plano de Contas da indústria. Pode-se inserir, editar e excluir contas.")},
        {5, QStringLiteral("Controle Bancário"), QStringLiteral("Quiroza"),
         QStringLiteral("Controle Bancário. Gerencia cheques emitidos, saldo e extratos. Preenchimento de cheques.")},
        {6, QStringLiteral("Controle do Duzerarivuza"), QStringLiteral("Duzerarivuza"),
         QStringLiteral(
             "Controle do Duzerarivuza. Gerencia todos os patrimonios que estão armazenados no almoxarifado.")},
        {7, QStringLiteral("Orçamentos e Pedidos"), QStringLiteral("Rezove"),
         QStringLiteral("Para fazer orçamento ou pedido. Transforma um orçamento em pedido. Edita o orçamento ou "
                        "pedido em 2 formas: formulário ou documento editável. Prazo de entrega e validade de uma "
                        "proposta. Análise da eficiência das vendas. Vários gráficos.")},
        {8, QStringLiteral("Contas à Pagar e Receber"), QStringLiteral("Tesmira"),
         QStringLiteral("Controla todas as contar à pagar e receber. Gerencia entrega de produtos comprados e "
                        "vendidos. Mostra contas à receber, pagar, recebidas e pagas.")},
        {9, QStringLiteral("Relatório de Produção"), QStringLiteral("Vedididu"),
         QStringLiteral("Controle da produçao da indústria. Através de Relatórios de Produção gerencia as ordens de "
                        "fabricação. Quantidade produzida e que falta produzir. Indices de consumo de cimento e aço e "
                        "produtividade.")},
        {10, QStringLiteral("Manutenção do Banco de Dados"), QStringLiteral("Dadirurizi"),
         QStringLiteral("Manutenção dos arquivos do banco de dados. Repara e Compacta. Grava Backup. Recupera Backup. "
                        "Transfere para arquivo morto. Carrega arquivo morto. Restaura o arquivo corrente.")},
        {11, QStringLiteral("Livro Caixa  Movimentação Financeira"), QStringLiteral("Ordalim"),
         QStringLiteral("Livro Caixa - movimentação financeira diária. Lançamentos de entradas e saídas de recursos "
                        "financeiros.")},
        {12, QStringLiteral("Aprendendo Passo a Passo"), QString(),
         QStringLiteral("Ajuda para ter uma visão mais ampla sobre o sistema Lumetra. É conveniente ler os manuais "
                        "para tirar as dúvidas.")},
    }};
    return tabela;
}

const Modulo& ModuloDe(int numero) {
    // A static object, because the function returns a reference that must outlive the call.
    // Callers recognise it by numero being 0, a number no row of the table uses.
    static const Modulo nenhum{0, {}, {}, {}};
    // Both ends are checked before indexing: 0 would otherwise become index -1, and 13 would
    // become index 12, one past the last row.
    if (numero < 1 || numero > TotalModulos) return nenhum;
    return Modulos()[numero - 1];
}

// The choice is made at compile time. The name is not checked for being empty, so the tutorial's
// entry has to be told apart before calling this: on Windows an empty name would come back as
// ".exe".
QString NomeExecutavel(const QString& nome) {
#ifdef Q_OS_WIN
    return nome + QStringLiteral(".exe");
#else
    return nome;
#endif
}

} // namespace menu
