#pragma once
// The figures of the "Consumo e Produtividade" tab of a production report (predicted cement, steel
// and concrete, the deviation of what was recorded, the ratios per man) and the concrete made per
// day over a period for the chart. Read only.
#include "sales/core/Reserva.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace comum {
class BancoDados;
}

namespace producao {

// One line of the report as the window keeps it for the save; a line deleted from the list stays
// with quantity 0.
struct ItemProduzido {
    qint64 CodigoProduto = 0;
    double Quantidade = 0;
};

// What the user recorded on the tab (fields 0 to 3): men on concrete and on reinforcement, cement
// and steel consumed in kg. Empty counts as 0.
struct ConsumoRegistrado {
    double HomemConcreto = 0;
    double HomemFerragem = 0;
    double ConsumoCimento = 0;
    double ConsumoFerragem = 0;
};

// A computed field: its value and its text. Not Calculado when a figure it needs is 0: the field
// then shows nothing (never the previous report's figure).
struct ValorConta {
    bool Calculado = false;
    double Valor = 0;
    QString Texto;
};

// A deviation in percent, always shown positive: red when more was consumed than predicted
// (Maior), blue otherwise.
struct DesvioConta : ValorConta {
    bool Maior = false;
};

struct ContasRelatorio {
    ValorConta CimentoPrevisto;        // field 4, kg, "##,##0.0"
    ValorConta AcoPrevisto;            // field 5, kg, "##,##0.0"
    ValorConta ConcretoPrevisto;       // field 6, m3, "##,##0.000"
    ValorConta ConcretoPorHomem;       // field 7, m3/homem - dia, "##,##0.00"
    ValorConta ArmaduraPorHomem;       // field 8, kg/homem - dia
    ValorConta ConcretoArmadoPorHomem; // field 9, m3/homem - dia
    DesvioConta DesvioCimento;         // field 10, %, "##,##0.00"
    DesvioConta DesvioAco;             // field 11
    vendas::AvisosReserva Avisos;      // "Traço não encontrado!", for after the call
};

// The tab's figures for the report's lines. Fields 4 to 6 are always calculated (0 without lines);
// the ratios use them as shown (rounded to their formats). Throws produtos::ErroComposicao when a
// product's composition is circular, and comum::ErroBanco.
ContasRelatorio FazendoContas(comum::BancoDados& banco, const QList<ItemProduzido>& itens,
                              const ConsumoRegistrado& registrado);

// One production day with concrete: the day as "dd/mm/yyyy" and its volume in m3.
struct DiaVedididu {
    QDate Data;
    QString Dia;
    double Volume = 0;
};

struct DadosVedididu {
    QList<DiaVedididu> DiasVedididu; // days of the period with a volume, in date order
    double TotalPeriodo = 0;         // m3, the sum of those volumes
    vendas::AvisosReserva Avisos;    // each distinct message once
};

} // namespace producao
