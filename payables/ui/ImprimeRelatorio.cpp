/*
 * Builds the design for a report number and hands the common launcher a callback that makes it.
 * Report 1 reads the window's current fields, 2 and 3 need the caller's receipt data, and 4 to 8
 * take their period from the program-wide state.
 */
#include "ImprimeRelatorio.h"
#include "Principal.h"
#include "common/ui/ImprimeRelatorio.h" // the common launcher (this program has one of the same name)
#include "core/Programa.h"
#include "core/VB.h"
#include "reports/Relatorio.h"
#include "reports/Relatorios.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/Recibos.h"
#include "ui/Tela.h"

namespace pagar {

namespace {

// The statement prints the header as it stands on screen, an edit not yet saved included.
DadosRelPagtos DadosDaJanela(Principal& j) {
    const Tela& t = j.tela();
    // Must come first: the assignments below replace the stored document's values with those on
    // screen.
    DadosRelPagtos d = DadosDoDocumento(t.doc);
    const int parte = t.ModoVenda ? 0 : 1;
    d.NomeParte = t.Editando() ? j.Parte(parte)->Texto() : j.Texto(0)->Texto();
    d.NumeroDocumento = j.NumeroComoGravado();
    d.DataDocumento = j.DataDocumento()->Texto();
    d.Total = j.VrTotal()->ValorMoeda();
    // A document being inserted goes out as 0, whatever CodigoAtual holds.
    d.CodigoDocumento = t.EstaInserindo ? 0 : j.CodigoAtual;
    return d;
}

} // namespace

std::unique_ptr<comum::Relatorio> CriaRelatorio(Principal& janela, int Numero, const DadosRecibo* recibo) {
    comum::BancoDados& banco = janela.banco();
    switch (Numero) {
    case 1:
        return CriaRelPagtos(banco, DadosDaJanela(janela), janela.CaminhoLogo);
    case 2:
    case 3:
        // The receipt must match the window's mode: 3 in sale mode gives false != true, so
        // nullptr.
        if (!recibo || (Numero == 2) != janela.tela().ModoVenda) return nullptr;
        return CriaRecibo(banco, *recibo, OrigemDaJanela(janela), janela.CaminhoLogo);
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: {
        const comum::Programa& p = comum::programa();
        const QDate de = comum::CDate(p.PeriodoInicial), ate = comum::CDate(p.PeriodoFinal);
        // One invalid date is enough to refuse the report.
        if (!de.isValid() || !ate.isValid()) return nullptr;
        return CriaRelatorioPeriodo(Numero, banco, de, ate, janela.CaminhoLogo);
    }
    default:
        return nullptr;
    }
}

void ImprimeRelatorio(Principal& janela, int Numero, const DadosRecibo* recibo) {
    // Capturing by reference relies on the launcher returning only after the preview closes.
    comum::ImprimeRelatorio(Numero, [&](int n) { return CriaRelatorio(janela, n, recibo); });
}

} // namespace pagar
