#pragma once
// A loaded cash-book window on a fresh data folder (the blank database's default chart, plus what
// `prepara` adds), the fakes answering every message, and helpers that work a modal dialog or a
// pop-up menu from inside its event loop.
//
//   teste::JanelaLivro j(teste::LivroMarco);  // loaded and activated on the last day
//   QVERIFY(j.clica("ID_Entradas"));
//   QCOMPARE(j.status(3), "Diário 3/3");
#include "testing/JanelaTeste.h"
#include "testing/Modais.h"
#include "ui/Livro.h"
#include <QtTest>

namespace teste {

using comum::teste::QuandoModal;
using comum::teste::QuandoPopup;

// Opening balance 1.000,00 and seven entries over four days of March 2009 (accounts of the default
// chart: 1 and 2 receipt accounts, 20 and 21 payment accounts):
//   02-03 receipt 100,10 "Venda balcão", payment 0,50 "Café"
//   05-03 payment 1.234,56 "Cimento", receipt 10,125 "Juros"
//   09-03 payments 0,10 "Selos" and 0,20 "Envelopes"
//   12-03 receipt 50,00 "Parcela pedido 77" (posted by the sales program: CodVendaCompra 77)
inline void LivroMarco(comum::BancoDados& b) {
    b.executa("UPDATE DadosEmpresa SET SaldoCaixa = 1000");
    b.executa(
        "INSERT INTO Ordalim (Codigo, CodVendaCompra, Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
        "VALUES (1, NULL, 1, 'Venda balcão', 0, -1, 100.10, '2009-03-02', 0), "
        "(2, NULL, 20, 'Café', 0, 0, 0.50, '2009-03-02', 0), "
        "(3, NULL, 21, 'Cimento', 0, 0, 1234.56, '2009-03-05', 0), "
        "(4, NULL, 2, 'Juros', 0, -1, 10.125, '2009-03-05', 0), "
        "(5, NULL, 20, 'Selos', 0, 0, 0.1, '2009-03-09', 0), "
        "(6, NULL, 20, 'Envelopes', 0, 0, 0.2, '2009-03-09', 0), "
        "(7, 77, 1, 'Parcela pedido 77', 0, -1, 50, '2009-03-12', 0)");
}

struct JanelaLivro : comum::teste::JanelaTeste<caixa::Livro> {
    // `prepara` writes to the database before the window loads; `ativa` runs the first activation.
    explicit JanelaLivro(const Prepara& prepara = {}, bool ativa = true)
        : JanelaTeste(QStringLiteral("Ordalim"), QStringLiteral("Ajuda\\Contas.chm"), prepara, ativa) {}
};

} // namespace teste
