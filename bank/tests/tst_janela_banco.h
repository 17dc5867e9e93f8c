#pragma once
// A loaded bank accounts window on a fresh data folder (the blank database's chart and company row,
// plus what `prepara` adds), the fakes answering every message, and the helpers that work a modal
// dialog or a pop-up menu from inside its event loop.
//
//   teste::JanelaBanco j(teste::RegistroBanco);  // loaded and activated on the first account
//   QVERIFY(j.clica("ID_Alterar"));
//   QCOMPARE(j.status(3), "Registro 1/2");
//
// The fake clock says 31-08-2009; the blank database's last bank archive is that day (frequency 1),
// so the load asks nothing unless a test moves DataArquivoBanco back.
#include "bank/ui/Controle.h"
#include "core/BancoDados.h"
#include "testing/JanelaTeste.h"
#include "testing/Modais.h"
#include <QtTest>

namespace teste {

using comum::teste::QuandoModal;
using comum::teste::QuandoPopup;

// The bank list and two accounts the company holds, in list order:
//   1 "Banco do Brasil" (1)  "BB Movimento"  agency "0123-4" account "5678-9", last cheque "106"
//   2 "Itaú" (341)           "Itaú Obras"    agency "0001"   account "9999-1", last cheque "12"
// The bank list also knows 237 "Bradesco" and 33 "Santander".
inline void ContasBanco(comum::BancoDados& b) {
    b.executa("UPDATE DadosEmpresa SET Cidade = 'Itu'");
    b.executa("INSERT INTO BancosExistentes (NumeroBanco, NomeBanco) VALUES (1, 'Banco do Brasil'), "
              "(237, 'Bradesco'), (341, 'Itaú'), (33, 'Santander')");
    b.executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, NumeroBanco, Agencia, Conta, "
              "NumUltimoCheque, DataExtrato, DataConciliacao, SaldoAnterior, ValorCredito, ValorDebito, SaldoAtual, "
              "SaldoBanco, Aberta) VALUES "
              "(1, 'Banco do Brasil', 'BB Movimento', 1, '0123-4', '5678-9', '106', '2009-03-01', '2009-03-01', 0, 0, "
              "0, 2741.41, 7416.70, -1), "
              "(2, 'Itaú', 'Itaú Obras', 341, '0001', '9999-1', '12', '2009-03-01', '2009-03-01', 0, 0, 0, 9291.50, "
              "9291.50, -1)");
}

// ContasBanco and a dozen movements of every kind on account 1, three on account 2 (March 2009;
// categories of the blank chart: 16 "Fornecedores Insumos", 18 "Outras" of the suppliers, 32 "Outras"
// administrative, 34 "Folha Pagamento", 47 "Juros Empréstimos", 50 "Despesas Bancárias", 1 "Rezove
// Produtos", 5 "Juros de Aplicações", 7 "Outros" financial receipts, 12 "Aporte de Capital").
// Account 1: cheques 101 (reconciled), 102 (open, posted by the payables program: CodigoCompra 55),
// 103 and 105 (post-dated), "0104" (reconciled, apostrophes), 106 (open); debits 6 (reconciled) and 7;
// deposits 8 (reconciled) and 9; credits 10 (reconciled) and 11. The stored balances agree with
// them: SaldoAtual 2.741,41, SaldoBanco 7.416,70. Account 2: all reconciled, both balances 9.291,50.
inline void RegistroBanco(comum::BancoDados& b) {
    ContasBanco(b);
    b.executa(
        "INSERT INTO BancosControle (Codigo, CodigoBanco, CodigoConta, CodigoCompra, NumCheque, Historico, Valor, "
        "Operacao, Favorecido, Nominal, Cruzado, DataEmissao, DataPagamento, Cancelado, Conciliado, Marca) VALUES "
        "(1, 1, 32, NULL, '101', 'Aluguel do galpão', 1500, 0, 'Imobiliária Sol', -1, 0, '2009-03-02', NULL, 0, -1, "
        "0), "
        "(2, 1, 16, 55, '102', 'Cimento', 2350.40, 0, 'Votorantim', -1, -1, '2009-03-05', NULL, 0, 0, 0), "
        "(3, 1, 16, NULL, '103', 'Areia lavada', 480, 0, 'Areial São João', 0, 0, '2009-03-06', '2009-04-15', 0, 0, "
        "0), "
        "(4, 1, 16, NULL, '0104', 'Ferragens D''Ávila', 95.50, 0, 'D''Ávila & Filhos', 0, -1, '2009-03-09', NULL, 0, "
        "-1, 0), "
        "(5, 1, 18, NULL, '105', 'Frete', 300, 0, 'Transportes Lima', 0, 0, '2009-03-10', '2009-05-10', 0, 0, 0), "
        "(6, 1, 50, NULL, '', 'Tarifa bancária', 32.90, 1, 'BB Movimento', 0, 0, '2009-03-02', NULL, 0, -1, 0), "
        "(7, 1, 47, NULL, '', 'Juros cheque especial', 12.35, 1, 'BB Movimento', 0, 0, '2009-03-31', NULL, 0, 0, 0), "
        "(8, 1, 1, NULL, '', 'Depósito vendas', 9000, 2, '', 0, 0, '2009-03-03', NULL, 0, -1, 0), "
        "(9, 1, 1, NULL, '', 'Depósito pedido 77', 1234.56, 2, '', 0, 0, '2009-03-12', NULL, 0, 0, 0), "
        "(10, 1, 5, NULL, '', 'Rendimento aplicação', 45.10, 3, '', 0, 0, '2009-03-31', NULL, 0, -1, 0), "
        "(11, 1, 7, NULL, '', 'Estorno tarifa', 32.90, 3, '', 0, 0, '2009-03-20', NULL, 0, 0, 0), "
        "(12, 1, 34, NULL, '106', 'Salários', 2800, 0, 'Folha', -1, -1, '2009-03-31', NULL, 0, 0, 0), "
        "(13, 2, 16, NULL, '12', 'Brita', 700, 0, 'Pedreira', 0, -1, '2009-03-04', NULL, 0, -1, 0), "
        "(14, 2, 12, NULL, '', 'Depósito inicial', 10000, 2, '', 0, 0, '2009-03-01', NULL, 0, -1, 0), "
        "(15, 2, 50, NULL, '', 'Tarifa DOC', 8.50, 1, 'Itaú Obras', 0, 0, '2009-03-04', NULL, 0, -1, 0)");
}

struct JanelaBanco : comum::teste::JanelaTeste<banco::Controle> {
    // `prepara` writes to the database before the window loads; `ativa` runs the first activation.
    explicit JanelaBanco(const Prepara& prepara = ContasBanco, bool ativa = true)
        : JanelaTeste(QStringLiteral("Quiroza"), QStringLiteral("Ajuda\\Quiroza.chm"), prepara, ativa) {}
    banco::Controle& controle() const { return *janela; }
};

} // namespace teste
