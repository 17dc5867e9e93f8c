// The payables program's receipt on a busy factory's database: the receipt text of a sale's
// instalment composed as the dialog opens it (customer checked, its numbers read, the amount in
// words), and the receipt made and shown in the preview window.
//   bench_tesmira_recibo [database file]   (a copy of the kept generated database when not given)
#include "core/BancoDados.h"
#include "core/Extenso.h"
#include "core/Programa.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "payables/core/Recibos.h"
#include "payables/reports/Recibo.h"
#include "ui/Visualiza.h"
#include <QSqlQuery>
#include <cstdio>

using bench::Mede;
using bench::Mostra;

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv);
    try {
        ambiente.abre(QStringLiteral("Tesmira"));
        comum::BancoDados& banco = *comum::programa().banco;
        QSqlQuery venda = banco.consulta("SELECT v.CodigoCliente, c.Nome, v.NumeroDocumento, v.Historico "
                                         "FROM Venda v INNER JOIN Clientes c ON c.Codigo = v.CodigoCliente "
                                         "WHERE v.Venda <> 0 ORDER BY v.Codigo DESC LIMIT 1");
        if (!venda.next()) {
            std::printf("  no order with a customer\n");
            return 1;
        }
        const qint64 cliente = venda.value(0).toLongLong();
        const QString nome = venda.value(1).toString();
        const QString numero = venda.value(2).toString();
        const QString historico = venda.value(3).toString();
        std::printf("  customers and suppliers: %d\n", banco.valor("SELECT COUNT(*) FROM Clientes").toInt());

        pagar::DadosRecibo dados;
        const double texto = Mede(20, [&] {
            pagar::PagadorRecibo pagador;
            pagar::PagadorCliente(banco, cliente, nome, pagador);
            const QString frase = pagar::FraseCorrespondencia(true, 3, 2, numero);
            dados.TextoRecibo = pagar::TextoDoRecibo(true, pagador, QStringLiteral("12.345,67"), QStringLiteral("D-1"),
                                                     frase, historico, comum::LeNomesMoeda(banco));
        });
        Mostra({.nome = "receipt text composed for the dialog (median of 20)", .valor = texto, .alvo = 50});

        dados.DataPagto = QStringLiteral("31-08-2009");
        dados.ValorPagto = QStringLiteral("12.345,67");
        const double tela = Mede(10, [&] {
            comum::Visualiza previa;
            previa.RunReport(std::make_unique<pagar::ReciboRec>(banco, dados, QString()));
        });
        Mostra({.nome = "customer receipt made and shown in the preview (median of 10)", .valor = tela, .alvo = 200});
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_tesmira_recibo: %s\n", qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
