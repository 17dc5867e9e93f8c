// The bank program's cheque windows on a busy factory's database (five accounts of 20,000
// movements each): the cheque print window opened on a cheque of the busiest account, with its
// layout load and its two compositions, shown and painted; the cheque layout editor opened on the
// same account; the preferences window; and one composition alone, for information.
//   bench_quiroza_cheques [database file]   (a copy of the kept generated database when not given)
#include "bank/core/Cheques.h"
#include "bank/core/EmpresaBanco.h"
#include "bank/core/PreferenciasCheque.h"
#include "bank/reports/ImprimirCheque.h"
#include "bank/ui/ImpCheque.h"
#include "bank/ui/Modelo.h"
#include "bank/ui/Prefere.h"
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "core/VB.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "testing/Falsos.h"
#include "ui/VisualizaVisor.h"
#include <QApplication>
#include <QSqlQuery>
#include <cstdio>
#include <memory>

using bench::Mede;
using bench::Mostra;

namespace {

[[noreturn]] void Falha(const QString& texto) {
    throw comum::ErroBanco(3000, texto);
}

// The last open cheque of the account, as the register's entry frame shows it.
banco::DadosCheque UltimoCheque(comum::BancoDados& banco, qint64 conta, banco::DadosCopia& copia) {
    QSqlQuery q = banco.consulta("SELECT NumCheque, Favorecido, Historico, Valor, Nominal, Cruzado, DataEmissao, "
                                 "DataPagamento FROM BancosControle WHERE CodigoBanco = ? AND Operacao = 0 "
                                 "ORDER BY Codigo DESC LIMIT 1",
                                 {conta});
    if (!q.next()) Falha(QStringLiteral("the account has no cheque"));
    banco::DadosCheque d;
    d.Valor = comum::Moeda::deDouble(q.value(3).toDouble());
    d.Favorecido = q.value(1).toString();
    d.Nominal = comum::LogicoDoBanco(q.value(4));
    d.Cruzado = comum::LogicoDoBanco(q.value(5));
    d.Emissao = comum::Format(comum::DataDoBanco(q.value(6)), QStringLiteral("dd-mm-yyyy"));
    d.Pagamento = comum::Format(comum::DataDoBanco(q.value(7)), QStringLiteral("dd-mm-yyyy"));
    copia = {q.value(0).toString(), QStringLiteral("Conta de teste"), d.Favorecido, q.value(2).toString()};
    return d;
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        ambiente.abre(QStringLiteral("Quiroza"));
        comum::BancoDados& banco = *comum::programa().banco;
        const qint64 conta = banco
                                 .valor("SELECT CodigoBanco FROM BancosControle GROUP BY CodigoBanco "
                                        "ORDER BY COUNT(*) DESC, CodigoBanco LIMIT 1")
                                 .toLongLong();
        banco::estadoBanco().CodigoBancoAtual = conta;
        banco::estadoBanco().empresa = banco::LeEmpresaBanco(banco);
        std::printf("  account %lld: %d movements\n", conta,
                    banco.valor("SELECT COUNT(*) FROM BancosControle WHERE CodigoBanco = ?", {conta}).toInt());
        // The generated accounts carry no layout: the default one, as a new account gets it.
        banco::MedidasPadrao(banco::MedidasCheque());
        banco::GravarMedidas(banco, conta);

        banco::DadosCopia copia;
        const banco::DadosCheque cheque = UltimoCheque(banco, conta, copia);
        std::printf("  cheque %s: %s to %s\n", qPrintable(copia.Numero),
                    qPrintable(comum::Format(cheque.Valor, QStringLiteral("Currency"))), qPrintable(cheque.Favorecido));

        // One composition alone: the preferences file read, the words, the page.
        std::shared_ptr<comum::Documento> pagina;
        Mostra({.nome = "cheque face composed (preferences read, words split and filled; median of 7)",
                .valor =
                    Mede(7, [&] { pagina = banco::ImprimirFolha(banco::OrigemDoPrograma(), false, cheque, copia); })});
        if (!pagina || pagina->textos(0).size() < 6)
            Falha(QStringLiteral("the cheque face holds %1 texts").arg(pagina ? pagina->textos(0).size() : 0));

        // The print window as the register opens it: built from the entry fields, shown, activated
        // (the account's layout and two compositions) and painted.
        std::unique_ptr<banco::ImpCheque> janela;
        Mostra({.nome = "cheque print window opened (load, layout read, two compositions, shown; median of 7)",
                .valor = Mede(7,
                              [&] {
                                  janela.reset();
                                  janela = std::make_unique<banco::ImpCheque>(cheque, copia);
                                  janela->show();
                                  janela->Ativando();
                                  QApplication::processEvents();
                              }),
                .alvo = 300});
        if (!janela->Folha()->documento() || janela->Folha()->documento()->paginas() != 1)
            Falha(QStringLiteral("the print window shows no page"));
        janela.reset();

        std::unique_ptr<banco::Modelo> editor;
        Mostra({.nome = "cheque layout editor opened (load, layout read, field 0 picked, shown; median of 7)",
                .valor = Mede(7,
                              [&] {
                                  editor.reset();
                                  editor = std::make_unique<banco::Modelo>();
                                  editor->show();
                                  QApplication::processEvents();
                              }),
                .alvo = 200});
        if (banco::MedidasCheque().Topo[0] != 9) Falha(QStringLiteral("the editor did not load the layout"));
        editor.reset();

        std::unique_ptr<banco::Prefere> prefere;
        Mostra({.nome = "cheque preferences window opened (file read, shown; median of 7)",
                .valor = Mede(7, [&] {
                    prefere.reset();
                    prefere = std::make_unique<banco::Prefere>();
                    prefere->show();
                    QApplication::processEvents();
                })});
        prefere.reset();
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_quiroza_cheques: %s\n", qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
