#include "ImprimeRelatorio.h"
#include "Visualiza.h"
#include "reports/Relatorio.h"

namespace comum {

void ImprimeRelatorio(int Numero, const ListaRelatorios& lista) {
    std::unique_ptr<Relatorio> rpt = lista ? lista(Numero) : nullptr;
    if (!rpt) return;
    // A fresh window for every report, never a shared one; no owner window.
    auto janela = std::make_unique<Visualiza>();
    janela->RunReport(std::move(rpt));
    janela->exec();
}

} // namespace comum
