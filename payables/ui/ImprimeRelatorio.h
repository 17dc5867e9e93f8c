#pragma once
// The payables program's report launcher: one design and one preview window per call, both
// released when the preview closes (comum::ImprimeRelatorio).
//    1 RelPagtos     the instalments of the document on screen, as the window shows them
//    2 ReciboRec     the receipt of a received instalment  } the data the receipt dialog
//    3 ReciboPago    the receipt of a paid instalment      } confirmed (nothing without it)
//    4 RelTesmira, 5 RelPagar, 6 RelReceber, 7 RelPagas, 8 RelRecebidas: Consulta as its builder
//      just left it, for the period the picker last confirmed
#include <memory>

namespace comum {
class Relatorio;
}

namespace pagar {

class Principal;
struct DadosRecibo;

// The design of report Numero; nullptr for a number outside 1..8, for 2 and 3 without receipt data,
// and for 4..8 without a confirmed period.
std::unique_ptr<comum::Relatorio> CriaRelatorio(Principal& janela, int Numero, const DadosRecibo* recibo = nullptr);

// Shows report Numero in its own preview, modally; returns when it is closed.
void ImprimeRelatorio(Principal& janela, int Numero, const DadosRecibo* recibo = nullptr);

} // namespace pagar
