#pragma once
// A loaded production window on a fresh data folder with a small factory: two sales with their
// fabrication orders, a stand-alone order and three stored reports of two months, the fakes
// answering every message, and helpers that work a modal dialog or a pop-up menu from inside its
// event loop.
//
//   teste::JanelaProducao j;               // loaded and activated, the first report shown
//   QVERIFY(j.clica("ID_Incluir"));        // a click on a tool the user can reach
//   QCOMPARE(j.status(3), "Registro 1/3");
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/JanelaTeste.h"
#include "testing/Modais.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/FormVedididu.h"
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace teste {

using comum::teste::QuandoModal;
using comum::teste::QuandoPopup;

// The small factory. Products: 101 "Poste" and 102 "Viga" (precast line 10, unit 1 "peça"; Viga
// is made of 2 of 103), 103 "Arame" (input line 3, unit 6 "kg").
// Sale 1 (PAA0001, customer "Construtora Alfa") buys 10 Poste and 10 Viga: order FAA0001 makes
// 10 Poste and 6 Viga, FAA0002 the other 4 Viga. Sale 2 (PAA0002, "Beta Engenharia") buys 5
// Poste: FAA0003. FAA0004 is a stand-alone order of 8 Poste and 2 Viga.
// Stored reports (NumRelatorio 1..3, browse order): MAA0001 of 2009-01-20 makes 4 Poste on
// FAA0001; MAA0002 of 2009-02-10 makes 2 Viga on FAA0002; MAA0003 of 2009-02-25 makes 1 Poste
// on FAA0003. Their effects on the sale items and stock are already in the rows.
inline void DadosPadrao(comum::BancoDados& b) {
    // The blank data folder comes with units, lines and products of its own.
    for (const char* t : {"Unidades", "Linhas", "Produtos"})
        b.executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    b.executa("INSERT INTO Unidades (CodigoUnidade, NomeUnidade) VALUES (1, 'peça'), (6, 'kg')");
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (10, 'Pré-moldados', 0), "
              "(3, 'Aço', -1)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Fisico, Reservado, "
              "Disponivel, SemDono) VALUES (101, 'Poste', 10, 1, 0, 100, 50, 50, 0), "
              "(102, 'Viga', 10, 1, -1, 100, 50, 50, 0), (103, 'Arame', 3, 6, 0, 100, 50, 50, 0)");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (102, 103, 2)");
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome, Ativo) VALUES (1, 0, 'Construtora Alfa', -1), "
              "(2, 0, 'Beta Engenharia', -1)");
    b.executa("INSERT INTO Venda (Codigo, NumeroDocumento, CodigoCliente, Venda) VALUES (1, 'PAA0001', 1, -1), "
              "(2, 'PAA0002', 2, -1)");
    b.executa("INSERT INTO VendaProdutos (Codigo, CodigoProduto, QdeComprada, QdeProduzida, Produzido) VALUES "
              "(1, 101, 10, 4, 0), (1, 102, 10, 2, 0), (2, 101, 5, 1, 0)");
    b.executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, Produzido) VALUES "
              "(1, 1, 'FAA0001', 0), (2, 1, 'FAA0002', 0), (3, 2, 'FAA0003', 0), (4, 0, 'FAA0004', 0)");
    b.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar) VALUES "
              "(1, 101, 10), (1, 102, 6), (2, 102, 4), (3, 101, 5), (4, 101, 8), (4, 102, 2)");
    b.executa("INSERT INTO VendaOrdemProd (NumRelatorio, NumeroDocto, DataEmissao, HomemConcreto, HomemFerragem, "
              "ConsumoCimento, ConsumoFerragem, Marca) VALUES "
              "(1, 'MAA0001', '2009-01-20', 3, 1, 120, 15, 0), "
              "(2, 'MAA0002', '2009-02-10', 2, 1, 80, 10, 0), "
              "(3, 'MAA0003', '2009-02-25', 1, 0, 30, 0, 0)");
    b.executa("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto, NumeroDocto, QdeVedididu, QdeFaltante) VALUES "
              "(1, 101, 'FAA0001', 4, 6), (2, 102, 'FAA0002', 2, 2), (3, 101, 'FAA0003', 1, 4)");
}

struct JanelaProducao : comum::teste::JanelaTeste<producao::FormVedididu> {
    // `prepara` writes the fixture before the window loads (DadosPadrao when none is given);
    // `ativa` runs the first activation.
    explicit JanelaProducao(const Prepara& prepara = DadosPadrao, bool ativa = true)
        : JanelaTeste(QStringLiteral("Vedididu"), QStringLiteral("Ajuda\\Vedididu.chm"), prepara, ativa) {}
};

} // namespace teste
